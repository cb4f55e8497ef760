// The core's geometry: placing, offsetting through Clipper, splitting, resampling and the wire's
// straight line out to the towers.
#include "foam/foam_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "base/number_format.h"
#include "drawing/polygon_ops.h"

namespace ribnest {
namespace {

// Clipper's integers are tenths of a micrometre: a core's rounding stays far inside the 0.01 mm
// that its faces are checked to, and the longest chord times four stays in Clipper's fast range.
constexpr double kUnitsPerMm = 10000;
// Round joins (the trailing edge, every convex corner) within half a micrometre of the true arc.
constexpr double kArcToleranceUnits = 5;

FoamPoint Minus(FoamPoint a, FoamPoint b) { return {a.x - b.x, a.y - b.y}; }
FoamPoint Along(FoamPoint a, FoamPoint d, double t) { return {a.x + d.x * t, a.y + d.y * t}; }
double Length(FoamPoint d) { return std::hypot(d.x, d.y); }
FoamPoint Unit(FoamPoint d) {
  const double length = Length(d);
  return {d.x / length, d.y / length};
}

// The face's section in the core's frame before its origin is chosen: the root face's leading edge
// at x = 0, x forward, y up from the root's chord line.
std::vector<FoamPoint> Placed(const FoamFace& face) {
  const double c = face.chordMm, angle = face.washout * std::numbers::pi / 180;
  const double cosA = std::cos(angle), sinA = std::sin(angle);
  std::vector<FoamPoint> placed;
  placed.reserve(face.section.size());
  for (const FoamPoint& p : face.section) {
    // Along the chord from its 25 % point and up from it, turned nose-down (the trailing edge rises).
    const double u = p.x * c - c / 4, v = p.y * c;
    const double back = face.leadingEdgeMm + c / 4 + cosA * u - sinA * v;
    placed.push_back({-back, sinA * u + cosA * v});
  }
  return placed;
}

struct Hit {
  std::size_t edge;  // from ring point edge to the next
  FoamPoint at;
};

// Where the ray from `start` along d first leaves the closed ring. It is cast from a micrometre
// behind its start, so that a ring through the start (a kerf of 0) is still left ahead of it.
std::optional<Hit> RayExit(const std::vector<FoamPoint>& ring, FoamPoint start, FoamPoint d) {
  const FoamPoint from = Along(start, d, -0.001);
  std::optional<Hit> best;
  double bestT = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const FoamPoint a = ring[i], b = ring[(i + 1) % ring.size()];
    const FoamPoint e = Minus(b, a), w = Minus(a, from);
    const double denominator = d.x * e.y - d.y * e.x;
    if (denominator == 0) continue;  // parallel: the ray meets the edge's ends on the neighbours
    const double t = (w.x * e.y - w.y * e.x) / denominator;  // along the ray
    const double s = (w.x * d.y - w.y * d.x) / denominator;  // along the edge
    if (t > 0 && s >= 0 && s <= 1 && t < bestT) bestT = t, best = Hit{i, Along(from, d, t)};
  }
  return best;
}

// The offset outline: the outer ring of the section grown by half the kerf, clockwise (x forward,
// y up: from the trailing edge over the top), in millimetres.
std::vector<FoamPoint> OffsetRing(const std::vector<FoamPoint>& section, double kerfMm) {
  polygons::Ring ring;
  for (const FoamPoint& p : section)
    ring.push_back({static_cast<polygons::cInt>(std::llround(p.x * kUnitsPerMm)),
                    static_cast<polygons::cInt>(std::llround(p.y * kUnitsPerMm))});
  polygons::Rings region = polygons::RegionOf({ring});
  if (kerfMm > 0)
    region = polygons::Offset(region, kerfMm / 2 * kUnitsPerMm, ClipperLib::jtRound, 2, kArcToleranceUnits);
  const polygons::Ring* outer = nullptr;
  for (const polygons::Ring& r : region)
    if (outer == nullptr || std::fabs(ClipperLib::Area(r)) > std::fabs(ClipperLib::Area(*outer))) outer = &r;
  std::vector<FoamPoint> out;
  if (outer == nullptr) return out;
  for (const ClipperLib::IntPoint& p : *outer)
    out.push_back({double(p.X) / kUnitsPerMm, double(p.Y) / kUnitsPerMm});
  if (ClipperLib::Area(*outer) > 0) std::reverse(out.begin(), out.end());
  return out;
}

double PolylineLength(const std::vector<FoamPoint>& line) {
  double length = 0;
  for (std::size_t i = 1; i < line.size(); ++i) length += Length(Minus(line[i], line[i - 1]));
  return length;
}

// The points at fractions 1/n, 2/n, ..., 1 of the polyline's length.
std::vector<FoamPoint> Resampled(const std::vector<FoamPoint>& line, int n) {
  const double total = PolylineLength(line);
  std::vector<FoamPoint> out;
  out.reserve(static_cast<std::size_t>(n));
  std::size_t i = 1;
  double before = 0;  // the length up to line[i - 1]
  for (int j = 1; j <= n; ++j) {
    if (j == n) {
      out.push_back(line.back());
      break;
    }
    const double at = total * j / n;
    while (i + 1 < line.size() && before + Length(Minus(line[i], line[i - 1])) < at)
      before += Length(Minus(line[i], line[i - 1])), ++i;
    const double piece = Length(Minus(line[i], line[i - 1]));
    const double t = piece > 0 ? std::clamp((at - before) / piece, 0.0, 1.0) : 0;
    out.push_back(Along(line[i - 1], Minus(line[i], line[i - 1]), t));
  }
  return out;
}

// The face cut with its kerf, before the origin is chosen; nothing when the section gives no
// outline to follow.
std::optional<FaceCut> CutOf(const FoamFace& face, double kerfMm, double leadInMm) {
  FaceCut cut;
  cut.kerfMm = kerfMm;
  cut.section = Placed(face);
  if (cut.section.size() < 3 || face.nose >= cut.section.size()) return std::nullopt;
  cut.nose = cut.section[face.nose];
  cut.trailingEdge = {(cut.section.front().x + cut.section.back().x) / 2,
                      (cut.section.front().y + cut.section.back().y) / 2};
  if (Length(Minus(cut.trailingEdge, cut.nose)) == 0) return std::nullopt;
  const FoamPoint back = Unit(Minus(cut.trailingEdge, cut.nose));  // along the chord line, rearward
  const std::vector<FoamPoint> ring = OffsetRing(cut.section, kerfMm);
  if (ring.size() < 3) return std::nullopt;
  const std::optional<Hit> tail = RayExit(ring, cut.trailingEdge, back);
  const std::optional<Hit> head = RayExit(ring, cut.nose, {-back.x, -back.y});
  if (!tail || !head || tail->edge == head->edge) return std::nullopt;
  // Clockwise from the point behind the trailing edge: over the top to the point ahead of the nose,
  // then under it back.
  const std::size_t n = ring.size();
  cut.upper.push_back(tail->at);
  for (std::size_t i = (tail->edge + 1) % n;; i = (i + 1) % n) {
    cut.upper.push_back(ring[i]);
    if (i == head->edge) break;
  }
  cut.upper.push_back(head->at);
  cut.lower.push_back(head->at);
  for (std::size_t i = (head->edge + 1) % n;; i = (i + 1) % n) {
    cut.lower.push_back(ring[i]);
    if (i == tail->edge) break;
  }
  cut.lower.push_back(tail->at);
  cut.entry = Along(tail->at, back, leadInMm);
  return cut;
}

void Shift(FaceCut& cut, FoamPoint by) {
  for (std::vector<FoamPoint>* line : {&cut.section, &cut.upper, &cut.lower})
    for (FoamPoint& p : *line) p = Minus(p, by);
  for (FoamPoint* p : {&cut.nose, &cut.trailingEdge, &cut.entry}) *p = Minus(*p, by);
}

std::string Mm(double mm) { return MillimetreText(std::llround(mm * 100)); }

// The first tower that would run beyond its travel, and how far. None goes below or behind its
// zero: the start is the corner behind and below every point of the cut.
// The chord of the cut (nose point less trailing edge point) at a position along the wire, in
// shares of the span from the root face: the faces' chords carried on linearly.
FoamPoint ChordAt(const FoamCore& core, double share) {
  const FoamPoint r = Minus(core.rootPath[core.nose], core.rootPath[core.cutStart]);
  const FoamPoint t = Minus(core.tipPath[core.nose], core.tipPath[core.cutStart]);
  return Along(r, Minus(t, r), share);
}

// Where along the wire, in shares of the span from the root face, the cut's chord turns across the
// root face's: where the faces' shapes carried on shrink through nothing.
double ApexShare(const FoamCore& core) {
  const FoamPoint r = ChordAt(core, 0), t = ChordAt(core, 1);
  const double along = (r.x * r.x + r.y * r.y) - (t.x * r.x + t.y * r.y);  // (r - t) . r
  return (r.x * r.x + r.y * r.y) / along;
}

// The first tower whose path would turn over or run beyond its travel, and how far.
std::string TowerRefusal(const FoamCore& core, const FoamSettings& s, double spanMm) {
  const double travelX = double(s.travelXCmm) / 100, travelY = double(s.travelYCmm) / 100;
  const FoamPoint root = ChordAt(core, 0);
  const double towers = double(s.towersCmm) / 100, rootAt = double(s.rootAtCmm) / 100;
  for (const auto& [tower, name] : {std::pair{&core.left, "left"}, std::pair{&core.right, "right"}}) {
    // A strong taper carried far beyond a face shrinks through nothing: the wire's lines cross
    // before the tower, whose path comes out turned over, and a tower path near that point
    // would need the towers' every step magnified at the faces.
    const FoamPoint chord = Minus((*tower)[core.nose], (*tower)[core.cutStart]);
    if (chord.x * root.x + chord.y * root.y <= 0) {
      const double apex = rootAt + ApexShare(core) * spanMm;  // from the left tower
      const bool left = tower == &core.left;
      return std::string("the ") + name +
             " tower would cross its zero: the faces' outlines carried on along the "
             "wire shrink through nothing " +
             Mm(std::fabs(left ? apex : towers - apex)) + " mm from it, the " + name +
             " tower's path coming out turned over; give a root_at of " +
             (left ? "less than " + Mm(rootAt - apex) : "more than " + Mm(rootAt + towers - apex)) +
             " mm, towers nearer together or a panel of less taper";
    }

    const auto most =
        std::max_element(tower->begin(), tower->end(), [](FoamPoint a, FoamPoint b) { return a.x < b.x; });
    const double highest =
        std::max_element(tower->begin(), tower->end(), [](FoamPoint a, FoamPoint b) { return a.y < b.y; })->y;
    // Thousandths are what the program writes; a tower exactly at its limit is within it.
    if (most->x > travelX + 0.0005)
      return std::string("the ") + name + " tower would travel " + Mm(most->x) +
             " mm forward, beyond its horizontal travel of " + MillimetreText(s.travelXCmm) + " mm";
    if (highest > travelY + 0.0005)
      return std::string("the ") + name + " tower would rise " + Mm(highest) +
             " mm, beyond its vertical travel of " + MillimetreText(s.travelYCmm) + " mm";
  }
  return "";
}

}  // namespace

double OutlineLength(const std::vector<FoamPoint>& points) {
  double length = 0;
  for (std::size_t i = 0; i < points.size(); ++i)
    length += Length(Minus(points[(i + 1) % points.size()], points[i]));
  return length;
}

FoamCore MakeFoamCore(const FoamFace& root, const FoamFace& tip, double spanMm, const FoamSettings& s) {
  FoamCore core;
  const double towers = double(s.towersCmm) / 100, rootAt = double(s.rootAtCmm) / 100;
  if (rootAt + spanMm > towers + 1e-9) {
    core.refusal = "the tip face would stand " + Mm(rootAt + spanMm) +
                   " mm from the left tower, past the right tower at " + MillimetreText(s.towersCmm) +
                   " mm; give a root_at of at most " + Mm(towers - spanMm) + " mm, or towers farther apart";
    return core;
  }
  // The face with the longer outline moves at the feed and melts the kerf as given; the other,
  // slower in proportion, melts more.
  const double kerf = double(s.kerfCmm) / 100;
  const double rootLength = OutlineLength(Placed(root)), tipLength = OutlineLength(Placed(tip));
  const double growth = std::min(
      kMostKerfGrowth, std::max(rootLength, tipLength) / std::max(1e-9, std::min(rootLength, tipLength)));
  const double leadIn = double(s.leadInCmm) / 100;
  const std::optional<FaceCut> rootCut = CutOf(root, rootLength >= tipLength ? kerf : kerf * growth, leadIn);
  const std::optional<FaceCut> tipCut = CutOf(tip, rootLength >= tipLength ? kerf * growth : kerf, leadIn);
  if (!rootCut || !tipCut) {
    core.refusal = std::string("the ") + (rootCut ? "tip" : "root") +
                   " face's section gives no outline round its nose and trailing edge to cut";
    return core;
  }
  core.root = *rootCut;
  core.tip = *tipCut;

  // Positions of the wire, before the origin: the start is filled in once it is known.
  const auto path = [&](const FaceCut& cut) {
    // Up from the start, forward level with the entry, in along the chord line: the wire crosses
    // the block's waste behind the trailing edge on the chord line's extension only.
    std::vector<FoamPoint> p{{0, 0}, {0, cut.entry.y}, cut.entry, cut.upper.front()};
    for (const auto* surface : {&cut.upper, &cut.lower}) {
      const std::vector<FoamPoint> moves = Resampled(*surface, s.points);
      p.insert(p.end(), moves.begin(), moves.end());
    }
    p.push_back(cut.entry);
    p.push_back({0, cut.entry.y});
    p.push_back({0, 0});
    return p;
  };
  core.rootPath = path(core.root);
  core.tipPath = path(core.tip);
  core.cutStart = 3;
  core.nose = 3 + static_cast<std::size_t>(s.points);
  core.cutEnd = 3 + 2 * static_cast<std::size_t>(s.points);
  const std::size_t last = core.rootPath.size() - 1;

  // Along the straight wire from the root face at rootAt to the tip face at rootAt + span.
  const double toLeft = rootAt / spanMm, toRight = (towers - rootAt - spanMm) / spanMm;
  const auto towersOf = [&] {
    core.left.clear();
    core.right.clear();
    for (std::size_t i = 0; i < core.rootPath.size(); ++i) {
      const FoamPoint r = core.rootPath[i], t = core.tipPath[i];
      core.left.push_back(Along(r, Minus(r, t), toLeft));
      core.right.push_back(Along(t, Minus(t, r), toRight));
    }
  };
  towersOf();
  // The start: lead_in behind the rearmost and level with the lowest point that the wire reaches at
  // either face or tower, the entries lead_in behind the trailing edges included, so that every axis
  // runs forward and up from 0. Every path is then moved onto that origin.
  FoamPoint origin{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  for (const auto* line : {&core.rootPath, &core.tipPath, &core.left, &core.right})
    for (std::size_t i = 2; i + 1 < last; ++i)  // the rises are placed on the start once it is known
      origin = {std::min(origin.x, (*line)[i].x), std::min(origin.y, (*line)[i].y)};
  origin.x -= leadIn;  // the rise stands clear of the rearmost point by lead_in again
  Shift(core.root, origin);
  Shift(core.tip, origin);
  for (auto* line : {&core.rootPath, &core.tipPath}) {
    for (std::size_t i = 1; i < last; ++i) (*line)[i] = Minus((*line)[i], origin);
    (*line)[1].x = (*line)[last - 1].x = 0;  // the rise stands on the start
  }
  towersOf();
  core.refusal = TowerRefusal(core, s, spanMm);
  return core;
}

}  // namespace ribnest
