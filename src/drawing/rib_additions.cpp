// The builder's additions to a rib's parts as exact shapes in micrometres: circles and rounded
// rectangles flattened within a few micrometres, so that after the parts' one rounding to hundredths
// every point of a hole lies within a hundredth of its true curve.
#include "drawing/rib_additions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/parts.h"
#include "drawing/polygon_ops.h"

namespace ribnest::additions {
namespace {

// Turns the asked holes, cut-outs and edge stock into Clipper rings in micrometres, y growing
// downward. ChordLineOf comes first, because EdgeStockCuts and PlaceOpenings both measure from its
// line. PlaceOpenings builds every candidate, then keeps or refuses them one by one, and the spans
// it returns become walls in WithOpeningWalls. SortOpenings runs on parts already made and finds
// the openings among their holes by centre.
constexpr double kUmPerCmm = 10;
// A chord strays at most 2 µm from its arc; the vertices' rounding to the micrometre and then to the
// hundredth adds at most 7.8 µm, which keeps the whole within 10 µm.
constexpr double kFlatteningUm = 2;

// A length of 800 hundredths gives 8000 µm.
double Um(std::int64_t cmm) { return double(cmm) * kUmPerCmm; }
// A share of 2500 gives 0.25.
double ShareOf(std::int64_t hundredthsOfPerCent) { return double(hundredthsOfPerCent) / 10000; }

// The topmost and lowest crossing (smallest and largest y) of the outline's edges with the line at x.
std::optional<std::pair<double, double>> DepthAt(const Rings& outline, double x) {
  // Stays empty when the line at x misses the outline, which makes PlaceOpenings refuse the
  // opening.
  std::optional<std::pair<double, double>> depth;
  for (const Ring& ring : outline)
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const IntPoint a = ring[i], b = ring[(i + 1) % ring.size()];
      // A vertical edge would divide by zero below; the edges next to it supply the heights at its
      // ends. The range test includes both ends, so an x exactly on a vertex still counts.
      if (a.X == b.X || x < double(std::min(a.X, b.X)) || x > double(std::max(a.X, b.X))) continue;
      const double y = double(a.Y) + double(b.Y - a.Y) * (x - double(a.X)) / double(b.X - a.X);
      depth = depth ? std::pair{std::min(depth->first, y), std::max(depth->second, y)} : std::pair{y, y};
    }
  return depth;
}

// The arc of radius r round (cx, cy) from angle a0 to a1 (radians, y downward), its ends included.
void AddArc(Ring& ring, double cx, double cy, double r, double a0, double a1, double tolerance) {
  // A chord over the angle s strays r(1 - cos(s/2)) from its arc, and this solves that for s. With
  // r = 1000 and tolerance 2 the step is about 0.1265 rad, so a full circle takes 50 chords. A
  // radius within the tolerance takes quarter turns instead, which also keeps r = 0 out of the
  // division.
  const double step = r > tolerance ? 2 * std::acos(1 - tolerance / r) : std::numbers::pi / 2;
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / step)));
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    const IntPoint p{std::llround(cx + r * std::cos(a)), std::llround(cy + r * std::sin(a))};
    // Points that round to the same micrometre are kept once. With r = 0 a whole arc shrinks to
    // one vertex, which is how RoundedRect gets its square corners.
    if (ring.empty() || !(ring.back() == p)) ring.push_back(p);
  }
}

// A point on a ring's edge counts as within that ring. Rings turning opposite ways cancel, so a
// point in a hole of the region is outside.
bool Inside(const Rings& region, IntPoint p) {
  int winding = 0;
  for (const Ring& ring : region)
    if (ClipperLib::PointInPolygon(p, ring) != 0) winding += ClipperLib::Orientation(ring) ? 1 : -1;
  return winding != 0;
}

// Areas are signed, so holes turning against their outer ring are taken off; the sign of the sum
// follows the rings' direction.
double AreaOf(const Rings& region) {
  double area = 0;
  for (const Ring& ring : region) area += ClipperLib::Area(ring);
  return area;
}

}  // namespace

// Not limited to the stretch between nose and tail: the line runs on past both. A chord without
// length along x gives the nose's height instead of dividing by zero.
double ChordLine::YAt(double x) const {
  if (tail.X == nose.X) return double(nose.Y);
  return double(nose.Y) + double(tail.Y - nose.Y) * (x - double(nose.X)) / double(tail.X - nose.X);
}

// With the nose at 0 and the tail at 200000, a share of 3000 gives 60000, while a length of 3000
// gives 30000.
double ChordLine::XAt(const Place& place) const {
  return place.share ? double(nose.X) + ShareOf(place.at) * double(tail.X - nose.X)
                     : double(nose.X) + Um(place.at);
}

ChordLine ChordLineOf(const std::vector<PointCmm>& outlineUm, const Rings& outline) {
  ChordLine chord;
  if (outlineUm.size() >= 2) {
    const double mx = (double(outlineUm.front().x) + double(outlineUm.back().x)) / 2;
    const double my = (double(outlineUm.front().y) + double(outlineUm.back().y)) / 2;
    chord.tail = {std::llround(mx), std::llround(my)};
    // Starting below zero lets the first point win even at distance 0, so the nose is always set.
    // Of points equally far, the first stays.
    double farthest = -1;
    for (const PointCmm& p : outlineUm)
      if (const double d = std::hypot(double(p.x) - mx, double(p.y) - my); d > farthest) {
        farthest = d;
        chord.nose = {p.x, p.y};
      }
    return chord;
  }
  bool first = true;
  cInt rearY0 = 0, rearY1 = 0;
  for (const Ring& ring : outline)
    for (const IntPoint& p : ring) {
      if (first || p.X < chord.nose.X) chord.nose = p;
      // A new rearmost point restarts the y range, and later points at the same x widen it. Rear
      // points at y 100 and 140 put the tail at 120. An empty outline leaves nose and tail at the
      // origin.
      if (first || p.X > chord.tail.X) chord.tail = p, rearY0 = rearY1 = p.Y;
      if (p.X == chord.tail.X) rearY0 = std::min(rearY0, p.Y), rearY1 = std::max(rearY1, p.Y);
      first = false;
    }
  chord.tail.Y = (rearY0 + rearY1) / 2;
  return chord;
}

Ring Circle(double cx, double cy, double radius, double tolerance) {
  Ring ring;
  AddArc(ring, cx, cy, radius, 0, 2 * std::numbers::pi, tolerance);
  // The angles 0 and 2π give the same vertex, and a ring does not repeat its first point.
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  return ring;
}

Ring RoundedRect(double cx, double cy, double width, double height, double radius, double tolerance) {
  // A cut-out of 2000 by 1200 asked with radius 1000 gets 600, so its short ends become half
  // circles. Width and height must not be negative, or the clamp's bounds would cross.
  const double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
  const double x0 = cx - width / 2 + r, x1 = cx + width / 2 - r;
  const double y0 = cy - height / 2 + r, y1 = cy + height / 2 - r;
  constexpr double q = std::numbers::pi / 2;
  Ring ring;
  // Clockwise on the page (y downward) from the lower right corner: the way Circle turns.
  AddArc(ring, x1, y1, r, 0, q, tolerance);
  // The straight sides are simply the steps from one arc's last point to the next arc's first.
  // Where a side has no length left, AddArc drops the doubled point.
  AddArc(ring, x0, y1, r, q, 2 * q, tolerance);
  AddArc(ring, x0, y0, r, 2 * q, 3 * q, tolerance);
  AddArc(ring, x1, y0, r, 3 * q, 4 * q, tolerance);
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  return ring;
}

Rings EdgeStockCuts(const ChordLine& chord, std::optional<cInt> leCutX, const std::optional<EdgeStock>& le,
                    const std::optional<EdgeStock>& te, cInt top, cInt bottom, cInt reach) {
  // The rectangles are returned as they are, not united, and may overlap on a short rib.
  Rings cuts;
  if (le) {
    const cInt x = leCutX.value_or(chord.nose.X);
    const double y = chord.YAt(double(x)), h = Um(le->heightCmm) / 2;
    cuts.push_back(polygons::Rect(x - reach, std::llround(y - h), x + std::llround(Um(le->widthCmm)),
                                  std::llround(y + h)));
  }
  if (te) {
    // For 5 mm square stock and a tail at 200000 the rib ends at 195000 and the slot reaches
    // forward to 190000. The first rectangle removes the whole rear only if top and bottom lie
    // beyond both skins.
    const cInt end = chord.tail.X - std::llround(Um(te->widthCmm));
    const double y = chord.YAt(double(end)), h = Um(te->heightCmm) / 2;
    cuts.push_back(polygons::Rect(end, top, chord.tail.X + reach, bottom));
    cuts.push_back(
        polygons::Rect(end - std::llround(Um(te->heightCmm)), std::llround(y - h), end, std::llround(y + h)));
  }
  return cuts;
}

Openings PlaceOpenings(const RibAdditions& asked, const Rings& outline, const ChordLine& chord,
                       const Rings& wood, cInt minWeb, std::optional<cInt> aileronX,
                       std::vector<PartWarning>& warnings) {
  struct Wanted {
    double x, y;
    Ring ring;
  };
  std::vector<Wanted> wanted;
  // With skins at y -12000 and 4000, a share of 0.25 gives 4000 - 0.25 * 16000 = 0.
  const auto centreY = [&](double x, double share) -> std::optional<double> {
    const auto depth = DepthAt(outline, x);
    if (!depth) return std::nullopt;
    return depth->second - share * (depth->second - depth->first);  // from the lower skin up
  };
  const auto refuse = [&](double x) {
    const cInt at = std::llround(x);
    warnings.push_back({at, PartWarning::Kind::OpeningLeftOut, aileronX && at > *aileronX});
  };
  for (const RoundHole& hole : asked.roundHoles) {
    const double x = chord.XAt(hole.x);
    if (const auto y = centreY(x, ShareOf(hole.height)); y && hole.diameterCmm > 0)
      wanted.push_back({x, *y, Circle(x, *y, Um(hole.diameterCmm) / 2, kFlatteningUm)});
    else
      refuse(x);
  }
  for (const CutOut& cut : asked.cutouts) {
    const double x = chord.XAt(cut.x);
    if (const auto y = centreY(x, ShareOf(cut.height)); y && cut.widthCmm > 0 && cut.heightCmm > 0)
      wanted.push_back(
          {x, *y, RoundedRect(x, *y, Um(cut.widthCmm), Um(cut.heightCmm), Um(cut.radiusCmm), kFlatteningUm)});
    else
      refuse(x);
  }

  Openings kept;
  // Refusals made so far are already in warnings; without candidates the offset of the wood is
  // spared.
  if (wanted.empty()) return kept;
  // Where an opening may lie: a web in from every edge of the wood, and a web from those kept. Two
  // micrometres of the offsets' rounding are not wood missing.
  Rings allowed = polygons::Offset(wood, -double(minWeb), ClipperLib::jtRound, 2, kFlatteningUm);
  constexpr double kSlackUm2 = 2.0 * 100;
  // Taken from the first ring, so that ring must be an outer one for the kept openings to turn as
  // the outline does.
  const bool outlinePositive = !outline.empty() && ClipperLib::Orientation(outline.front());
  for (Wanted& w : wanted) {
    if (ClipperLib::Orientation(w.ring) != outlinePositive) std::reverse(w.ring.begin(), w.ring.end());
    // What is left after taking the allowed region away is the part of the opening that lies too
    // near an edge or a kept opening.
    const double outside = std::fabs(AreaOf(polygons::Subtract({w.ring}, allowed)));
    if (outside > kSlackUm2) {
      refuse(w.x);
      continue;
    }
    // Growing the kept opening by the web keeps later ones clear of it. With a web of 2000, a hole
    // of radius 4000 at x 50000 blocks up to 56000, so an equal hole at the same height must be
    // centred at 60000 or beyond. Refused openings block nothing, so the order of asking decides
    // who wins.
    allowed = polygons::Subtract(
        allowed, polygons::Offset({w.ring}, double(minWeb), ClipperLib::jtRound, 2, kFlatteningUm));
    cInt minX = w.ring.front().X, maxX = minX;
    for (const IntPoint& p : w.ring) minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    kept.rings.push_back(w.ring);
    kept.centres.push_back({std::llround(w.x), std::llround(w.y)});
    kept.spans.emplace_back(minX, maxX);
  }
  return kept;
}

void PrepareLines(RibLines& fine, const RibLines& rib, const RibAdditions& asked) {
  // With nothing asked, fine is left exactly as it came.
  if (!asked.Any()) return;
  fine.outlineUm = rib.outlineUm;
  if (asked.teStock) fine.aileronX.reset();
}

RibLines WithOpeningWalls(const RibLines& rib, const Openings& openings) {
  RibLines walled = rib;
  // The spans are in micrometres, so the lines passed in must be too.
  for (const auto& [front, rear] : openings.spans) walled.notches.push_back({front, rear, 0, 0});
  return walled;
}

void SortOpenings(RibParts& parts) {
  if (parts.openingCentres.empty()) return;
  for (Part& part : parts.parts) {
    std::vector<PolygonCmm> holes;
    for (PolygonCmm& hole : part.holes) {
      // The ring is built before the hole is moved away below. Holes and centres must be in the
      // same unit for the test to match them.
      const Rings ring{polygons::ToRing(hole)};
      const bool opening =
          std::any_of(parts.openingCentres.begin(), parts.openingCentres.end(), [&](PointCmm c) {
            return Inside(ring, {c.x, c.y});
          });
      (opening ? part.openings : holes).push_back(std::move(hole));
    }
    // The list being replaced holds only moved-from polygons by now; the holes that matched no
    // centre keep their order.
    part.holes = std::move(holes);
  }
}

}  // namespace ribnest::additions
