// Clipper's operations as the parts and the exact construction call them.
#include "drawing/polygon_ops.h"

#include <algorithm>

namespace ribnest::polygons {

// Wraps Clipper's boolean and offset engines in calls on integer rings, with drawing points turned
// into rings before and back after. Each operation builds its own engine and returns a fresh
// result, so the calls share no state. Under non-zero filling the way a ring turns matters, so
// rings of mixed direction go through RegionOf first.
Ring ToRing(const std::vector<PointCmm>& points) {
  Ring ring;
  ring.reserve(points.size());
  for (const PointCmm& p : points) {
    const IntPoint q{p.x, p.y};
    // Only neighbours are compared: A, A, B, C, A keeps its last A here and loses it in the
    // closing loop below.
    if (ring.empty() || !(ring.back() == q)) ring.push_back(q);
  }
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  return ring;
}

std::vector<PointCmm> ToPolygon(const Ring& ring) {
  std::vector<PointCmm> polygon;
  polygon.reserve(ring.size());
  for (const IntPoint& p : ring) polygon.push_back({p.X, p.Y});
  return polygon;
}

Ring Rect(cInt x0, cInt y0, cInt x1, cInt y1) {
  return {{std::min(x0, x1), std::min(y0, y1)},
          {std::max(x0, x1), std::min(y0, y1)},
          {std::max(x0, x1), std::max(y0, y1)},
          {std::min(x0, x1), std::max(y0, y1)}};
}

Rings Boolean(ClipperLib::ClipType op, const Rings& subject, const Rings& clip) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  Rings result;
  clipper.Execute(op, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return result;
}

Rings RegionOf(Rings rings) {
  for (Ring& ring : rings)
    if (ClipperLib::Area(ring) < 0) std::reverse(ring.begin(), ring.end());
  // With all rings turned alike, one lying inside another is filled over, not kept as a hole.
  return Union(rings);
}

Rings Offset(const Rings& region, double delta, ClipperLib::JoinType join, double miterLimit,
             double arcTolerance) {
  ClipperLib::ClipperOffset offset(miterLimit, arcTolerance);
  offset.AddPaths(region, join, ClipperLib::etClosedPolygon);
  Rings result;
  offset.Execute(result, delta);
  return result;
}

Rings AroundLine(const Ring& line, double distance, double arcTolerance) {
  // The miter limit of 2 has no effect here, since the joins are round.
  ClipperLib::ClipperOffset offset(2, arcTolerance);
  offset.AddPath(line, ClipperLib::jtRound, ClipperLib::etOpenRound);
  Rings result;
  offset.Execute(result, distance);
  return result;
}

}  // namespace ribnest::polygons
