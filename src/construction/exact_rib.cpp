// The exact construction: crossings of the outline computed from its edges, the sheets' seats as
// the skin swept by a disc of the sheet's thickness (the true parallel curve, through Clipper in
// hundredths), the notches on the skin's crossing at their front walls.
#include "construction/exact_rib.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/polygon_ops.h"
#include "rib/listed_spars.h"

namespace ribnest {
namespace {

using polygons::cInt;
using polygons::Ring;
using polygons::Rings;

constexpr double kMarginMm = 10;  // how far a sheet's strip reaches past the rib where it is open

std::int64_t Cmm(double mm) { return ConstructionCmm(mm); }
PointCmm Cmm(PointMm p) { return {Cmm(p.x), Cmm(p.y)}; }

void AddSegment(RibLines& lines, PointMm from, PointMm to, Layer layer) {
  lines.segments.push_back({Cmm(from), Cmm(to), layer});
}

double DistanceToSegment(double px, double py, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
  const double dx = double(b.X - a.X), dy = double(b.Y - a.Y);
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((px - double(a.X)) * dx + (py - double(a.Y)) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (double(a.X) + t * dx), py - (double(a.Y) + t * dy));
}

// The outline's edges by the millimetre of x they reach within kOnUm of: whether a point of a band
// lies on the outline, in micrometres, is asked of the few edges near it. A band's vertices are the
// outline's own or crossings with its edges, rounded to the micrometre; a seat lies a sheet's
// thickness (half a millimetre or more) away.
class OutlineEdges {
 public:
  explicit OutlineEdges(const Rings& outline) {
    bool first = true;
    cInt maxX = 0;
    for (const Ring& ring : outline)
      for (const ClipperLib::IntPoint& p : ring) {
        minX_ = first ? p.X : std::min(minX_, p.X);
        maxX = first ? p.X : std::max(maxX, p.X);
        first = false;
      }
    minX_ -= static_cast<cInt>(kOnUm) + 1;
    // Columns of a millimetre, wider only for an outline of metres, whose long edges would
    // otherwise stand in millions of columns each.
    columnUm_ = std::max(kColumnUm, std::ceil((double(maxX) - double(minX_)) / kMostColumns));
    for (const Ring& ring : outline)
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const ClipperLib::IntPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        const std::size_t last = Column(double(std::max(a.X, b.X)) + kOnUm);
        if (columns_.size() <= last) columns_.resize(last + 1);
        for (std::size_t c = Column(double(std::min(a.X, b.X)) - kOnUm); c <= last; ++c)
          columns_[c].push_back({a, b});
      }
  }

  bool Holds(double x, double y) const {
    if (x < double(minX_) || Column(x) >= columns_.size()) return false;
    for (const auto& [a, b] : columns_[Column(x)]) {
      // An edge whose box the point is more than the distance away from is farther still.
      if (x < double(std::min(a.X, b.X)) - kOnUm || x > double(std::max(a.X, b.X)) + kOnUm ||
          y < double(std::min(a.Y, b.Y)) - kOnUm || y > double(std::max(a.Y, b.Y)) + kOnUm)
        continue;
      if (DistanceToSegment(x, y, a, b) <= kOnUm) return true;
    }
    return false;
  }

 private:
  static constexpr double kOnUm = 5;
  static constexpr double kColumnUm = 1000;
  static constexpr double kMostColumns = 4096;
  std::size_t Column(double x) const {
    return static_cast<std::size_t>(std::floor((x - double(minX_)) / columnUm_));
  }
  cInt minX_ = 0;
  double columnUm_ = kColumnUm;
  std::vector<std::vector<std::pair<ClipperLib::IntPoint, ClipperLib::IntPoint>>> columns_;
};

// The lines of a band's boundary that are not skin: the steps at the ends of its range and the seat
// between them, each from nose to tail.
std::vector<std::vector<PointCmm>> SeatLines(const Rings& band, const OutlineEdges& outline) {
  std::vector<std::vector<PointCmm>> lines;
  for (const Ring& ring : band) {
    const std::size_t n = ring.size();
    if (n < 3) continue;
    std::vector<bool> onSkin(n);
    for (std::size_t i = 0; i < n; ++i) {
      const ClipperLib::IntPoint a = ring[i], b = ring[(i + 1) % n];
      onSkin[i] = outline.Holds(double(a.X), double(a.Y)) && outline.Holds(double(b.X), double(b.Y)) &&
                  outline.Holds((double(a.X) + double(b.X)) / 2, (double(a.Y) + double(b.Y)) / 2);
    }
    // Start after an edge on the skin, so that no run of seat edges is split at the ring's start.
    std::size_t start = 0;
    while (start < n && !onSkin[start]) ++start;
    if (start == n) continue;  // a band with no skin edge at all: a seat without a sheet over it
    std::vector<PointCmm> run;
    for (std::size_t k = 1; k <= n; ++k) {
      const std::size_t i = (start + k) % n;
      if (onSkin[i]) {
        if (run.size() >= 2) lines.push_back(run);
        run.clear();
        continue;
      }
      if (run.empty()) run.push_back({ring[i].X, ring[i].Y});
      const ClipperLib::IntPoint b = ring[(i + 1) % n];
      run.push_back({b.X, b.Y});
    }
    if (run.size() >= 2) lines.push_back(run);
  }
  for (std::vector<PointCmm>& line : lines)
    if (line.front().x > line.back().x) std::reverse(line.begin(), line.end());
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return std::pair{a.front().x, a.front().y} < std::pair{b.front().x, b.front().y};
  });
  return lines;
}

constexpr double kUmPerMm = 1000;
PointCmm Um(PointMm p) { return {std::llround(p.x * kUmPerMm), std::llround(p.y * kUmPerMm)}; }

Ring FineRingOf(const std::vector<PointMm>& points) {
  std::vector<PointCmm> um;
  um.reserve(points.size());
  for (const PointMm& p : points) um.push_back(Um(p));
  return polygons::ToRing(um);
}

// The skin swept by a disc of the sheet's thickness, in micrometres: its edge inside the rib is the
// sheet's seat, the true parallel curve, its arcs within a micrometre.
Rings SweptSkin(const std::vector<PointMm>& skin, double from, double to, double thick) {
  constexpr double kArcToleranceUm = 2;
  // Only the skin within the sheet's thickness of its range reaches into it: the points from the
  // last before that window to the first after it.
  std::size_t first = 0, last = skin.size() - 1;
  while (first + 1 < skin.size() && skin[first + 1].x < from - thick && skin[first].x < from - thick) ++first;
  while (last > first + 1 && skin[last - 1].x > to + thick && skin[last].x > to + thick) --last;
  std::vector<PointCmm> um;
  um.reserve(last - first + 1);
  for (std::size_t i = first; i <= last; ++i) um.push_back(Um(skin[i]));
  return polygons::AroundLine(polygons::ToRing(um), thick * kUmPerMm, kArcToleranceUm);
}

struct Extent {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
};
Extent ExtentOf(const std::vector<PointMm>& points) {
  Extent e{points[0].x, points[0].x, points[0].y, points[0].y};
  for (const PointMm& p : points) {
    e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
    e.minY = std::min(e.minY, p.y), e.maxY = std::max(e.maxY, p.y);
  }
  return e;
}

class Builder {
 public:
  Builder(const std::vector<PointMm>& outline, const ExactRibSettings& settings)
      : outline_(outline),
        s_(settings),
        skins_(SkinsOf(outline)),
        extent_(ExtentOf(outline)),
        region_(polygons::RegionOf({FineRingOf(outline)})) {
    const double c = s_.chordMm;
    ranges_.leCut = s_.leCutMm > 0 ? s_.leCutMm : extent_.minX - kMarginMm;
    ranges_.frontEnd = static_cast<double>(s_.sheeting.end.On(c, 1));
    ranges_.rearStart = ranges_.frontEnd + static_cast<double>(kRearSheetGapCmm) / 100;
    ranges_.rearEnd = s_.aileronCutMm > 0 ? c - s_.aileronCutMm : extent_.maxX + kMarginMm;
    ranges_.frontUpper = s_.frontUpper;
    ranges_.rear = s_.rear;
    ranges_.frontLower = s_.frontLower;
  }

  ExactRib Build() {
    // The order of the line form is the picture's: outline, the cuts, the listed spars and the
    // aileron sheet behind a positive aileron cut, the three sheets, the free spars last.
    for (std::size_t i = 0; i + 1 < outline_.size(); ++i)
      AddSegment(rib_.lines, outline_[i], outline_[i + 1], Layer::Outline);
    if (s_.leCutMm > 0) rib_.lines.leCutX = Cut(s_.leCutMm);
    if (s_.aileronCutMm > 0) {
      const double x = s_.chordMm - s_.aileronCutMm;
      rib_.lines.aileronX = Cut(x);
      for (int k = 0; k < 4; ++k) ListedNotch(k);
      if (s_.aileronPlankingMm > 0) Sheet(skins_.upper, x, extent_.maxX + kMarginMm, s_.aileronPlankingMm);
    }
    const double t = static_cast<double>(s_.sheeting.thicknessCmm) / 100;
    if (s_.frontUpper) Sheet(skins_.upper, ranges_.leCut, ranges_.frontEnd, t);
    if (s_.rear) Sheet(skins_.upper, ranges_.rearStart, ranges_.rearEnd, t);
    if (s_.frontLower) Sheet(skins_.lower, ranges_.leCut, ranges_.frontEnd, t);
    int number = 4;
    for (const FreeSpar& spar : s_.freeSpars) {
      const double at =
          spar.share ? s_.chordMm * static_cast<double>(spar.at) / 10000 : static_cast<double>(spar.at) / 100;
      Notch(++number, 0, at, static_cast<double>(spar.widthCmm) / 100,
            static_cast<double>(spar.depthCmm) / 100, spar.lower);
    }
    for (const Ring& ring : region_) rib_.lines.outlineRegionUm.push_back(polygons::ToPolygon(ring));
    return std::move(rib_);
  }

 private:
  // A cut from skin to skin at x; its place when it meets the rib.
  std::optional<std::int64_t> Cut(double x) {
    const std::optional<Crossing> at = CrossingAt(outline_, x);
    if (!at) return std::nullopt;
    AddSegment(rib_.lines, {x, at->top}, {x, at->bottom}, Layer::Cut);
    return Cmm(x);
  }

  void ListedNotch(int k) {
    const ListedSparSize* size = FindListedSparSize(s_.sparItems[static_cast<std::size_t>(k)]);
    if (size == nullptr) return;
    const ListedSparPlace& place = kListedSparPlaces[static_cast<std::size_t>(k)];
    Notch(k + 1, k + 1, s_.chordMm * place.numerator / place.denominator, size->widthMm, size->depthMm,
          place.lowerSkin);
  }

  void Notch(int spar, int listedSpar, double frontX, double width, double depth, bool lower) {
    const std::optional<Crossing> front = CrossingAt(outline_, frontX);
    if (!front) return;  // the spar's place misses the rib
    const double rearX = frontX + width;
    const std::optional<Crossing> rear = CrossingAt(outline_, rearX);
    const double skinFront = lower ? front->bottom : front->top;
    const double skinRear = rear ? (lower ? rear->bottom : rear->top) : skinFront;
    if (SheetOverNotch(ranges_, s_.sheeting.end.Moved(), listedSpar, frontX, lower))
      depth += static_cast<double>(s_.sheeting.thicknessCmm) / 100;
    const double bottom = lower ? skinFront - depth : skinFront + depth;
    rib_.notches.push_back({spar, lower, frontX, rearX, skinFront, skinRear, bottom});
    rib_.drawnNotches.push_back({spar, static_cast<int>(rib_.lines.segments.size()) + 1, lower});
    AddSegment(rib_.lines, {frontX, skinFront}, {frontX, bottom}, Layer::Spar);
    AddSegment(rib_.lines, {rearX, skinRear}, {rearX, bottom}, Layer::Spar);
    AddSegment(rib_.lines, {frontX, bottom}, {rearX, bottom}, Layer::Spar);
    rib_.lines.notches.push_back({Cmm(frontX), Cmm(rearX), Cmm(skinFront), Cmm(bottom)});
  }

  // The sheet on a skin from x = from to x = to, thickness thick: the wood within thick of the skin
  // over its range, and its seat line with a step at each end.
  void Sheet(const std::vector<PointMm>& skin, double from, double to, double thick) {
    // Past the rib's extent by more than the sheet's reach the strip takes nothing; a range from a
    // cut far off the rib would otherwise put coordinates beyond what the polygon library holds.
    const double reach = kMarginMm + thick;
    from = std::max(from, extent_.minX - reach);
    to = std::min(to, extent_.maxX + reach);
    if (skin.size() < 2 || !(to > from)) return;
    const Ring strip = polygons::Rect(Um({from, 0}).x, Um({0, extent_.minY - kMarginMm}).y, Um({to, 0}).x,
                                      Um({0, extent_.maxY + kMarginMm}).y);
    // What the sheet takes reaches out past the skin, so that taking it from the rib leaves no edge
    // of it along the skin, where rounding would leave a sliver.
    const Rings taken = polygons::Intersect({strip}, SweptSkin(skin, from, to, thick));
    for (const std::vector<PointCmm>& seat : SeatLines(polygons::Intersect(region_, taken), edges_)) {
      std::vector<PointCmm> line;
      for (const PointCmm& p : seat) {
        const PointCmm q{std::llround(double(p.x) / 10), std::llround(double(p.y) / 10)};
        if (line.empty() || !(line.back() == q)) line.push_back(q);
      }
      for (std::size_t i = 0; i + 1 < line.size(); ++i)
        rib_.lines.segments.push_back({line[i], line[i + 1], Layer::Planking});
    }
    for (const Ring& ring : taken) rib_.lines.bandsUm.push_back(polygons::ToPolygon(ring));
  }

  const std::vector<PointMm>& outline_;
  const ExactRibSettings& s_;
  const Skins skins_;
  const Extent extent_;
  const Rings region_;  // in micrometres
  const OutlineEdges edges_{region_};
  SheetRanges ranges_;
  ExactRib rib_;
};

}  // namespace

Skins SkinsOf(const std::vector<PointMm>& outline) {
  Skins skins;
  if (outline.size() < 2) return skins;
  const double midX = (outline.front().x + outline.back().x) / 2,
               midY = (outline.front().y + outline.back().y) / 2;
  std::size_t nose = 0;
  double farthest = -1;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const double d = std::hypot(outline[i].x - midX, outline[i].y - midY);
    if (d > farthest) farthest = d, nose = i;
  }
  std::vector<PointMm> first(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(nose) + 1);
  std::reverse(first.begin(), first.end());
  std::vector<PointMm> second(outline.begin() + static_cast<std::ptrdiff_t>(nose), outline.end());
  const auto meanY = [](const std::vector<PointMm>& points) {
    double sum = 0;
    for (const PointMm& p : points) sum += p.y;
    return sum / static_cast<double>(points.size());
  };
  // y grows downward: the upper skin is the one of smaller y.
  if (meanY(first) <= meanY(second)) {
    skins.upper = std::move(first);
    skins.lower = std::move(second);
  } else {
    skins.upper = std::move(second);
    skins.lower = std::move(first);
  }
  return skins;
}

std::optional<Crossing> CrossingAt(const std::vector<PointMm>& outline, double x) {
  std::optional<Crossing> at;
  const std::size_t n = outline.size();
  const auto note = [&](double y) {
    if (!at)
      at = Crossing{y, y};
    else
      at->top = std::min(at->top, y), at->bottom = std::max(at->bottom, y);
  };
  for (std::size_t i = 0; i < n && n >= 2; ++i) {
    const PointMm a = outline[i], b = outline[(i + 1) % n];
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
    if (a.x == b.x) {  // deliberate exact comparison: a vertical edge on the line itself
      note(a.y);
      note(b.y);
    } else {
      note(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
  }
  return at;
}

std::int64_t ConstructionCmm(double mm) { return std::llround(double(std::llround(mm * 1000)) / 10); }

ExactRib BuildExactRib(const std::vector<PointMm>& outline, const ExactRibSettings& settings) {
  if (outline.size() < 2) return {};
  ExactRib rib = Builder(outline, settings).Build();
  for (const PointMm& p : outline) rib.lines.outlineUm.push_back(Um(p));
  return rib;
}

}  // namespace ribnest
