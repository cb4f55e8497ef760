// Exact geometry in whole hundredths of a millimetre: the convex hull of a part's points and the
// distance tests that every sheet layout is checked against.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/drawing.h"

namespace ribnest {

// The corners of the convex hull of the points, without repeats and without points in the middle
// of an edge, turning the way of a positive shoelace area. One or two points when the points do
// not span an area; nothing for no points.
std::vector<PointCmm> ConvexHull(std::vector<PointCmm> points);

// Twice the hull's area, in square hundredths (the shoelace sum, exact).
std::int64_t TwiceArea(const std::vector<PointCmm>& polygon);

// True when no point of the convex polygon a (as ConvexHull gives it) lies closer than distance
// (> 0) to a point of the convex polygon b, counting the insides of both.
bool AtLeastApart(const std::vector<PointCmm>& a, const std::vector<PointCmm>& b, std::int64_t distance);

struct BoxCmm {
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};
BoxCmm BoundingBox(const std::vector<PointCmm>& points);  // of at least one point

}  // namespace ribnest
