// Convex hulls and distances, decided in exact integer arithmetic: a layout that passes these
// tests keeps its gap to the last hundredth, whatever rounding the nesting did on its way.
#include "sheets/convex.h"

#include <algorithm>

#include "base/check.h"

namespace ribnest {
namespace {

using Wide = __int128;  // squared distances of coordinates up to a few metres, squared again

Wide Cross(PointCmm o, PointCmm a, PointCmm b) {
  return static_cast<Wide>(a.x - o.x) * (b.y - o.y) - static_cast<Wide>(a.y - o.y) * (b.x - o.x);
}

Wide Dot(PointCmm o, PointCmm a, PointCmm b) {
  return static_cast<Wide>(a.x - o.x) * (b.x - o.x) + static_cast<Wide>(a.y - o.y) * (b.y - o.y);
}

int Sign(Wide v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// p on the segment ab, given that it lies on the line through them.
bool WithinSpan(PointCmm a, PointCmm b, PointCmm p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// The closed segments ab and cd share a point (end points and overlaps count).
bool SegmentsMeet(PointCmm a, PointCmm b, PointCmm c, PointCmm d) {
  const int d1 = Sign(Cross(a, b, c)), d2 = Sign(Cross(a, b, d));
  const int d3 = Sign(Cross(c, d, a)), d4 = Sign(Cross(c, d, b));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && WithinSpan(a, b, c)) || (d2 == 0 && WithinSpan(a, b, d)) ||
         (d3 == 0 && WithinSpan(c, d, a)) || (d4 == 0 && WithinSpan(c, d, b));
}

// The distance from p to the closed segment ab is at least distance.
bool PointClear(PointCmm p, PointCmm a, PointCmm b, std::int64_t distance) {
  const Wide squared = static_cast<Wide>(distance) * distance;
  const Wide along = Dot(a, b, p);
  const Wide length2 = Dot(a, b, b);
  if (along <= 0 || length2 == 0) return Dot(a, p, p) >= squared;
  if (along >= length2) return Dot(b, p, p) >= squared;
  // Between the ends the distance is |cross| / |ab|; compared squared, without dividing.
  const Wide cross = Cross(a, b, p);
  return cross * cross >= squared * length2;
}

// The polygon's edges as segments; a single point is one segment of no length.
std::vector<std::pair<PointCmm, PointCmm>> Edges(const std::vector<PointCmm>& polygon) {
  std::vector<std::pair<PointCmm, PointCmm>> edges;
  if (polygon.size() == 1) edges.emplace_back(polygon[0], polygon[0]);
  if (polygon.size() == 2) edges.emplace_back(polygon[0], polygon[1]);
  if (polygon.size() >= 3)
    for (std::size_t i = 0; i < polygon.size(); ++i)
      edges.emplace_back(polygon[i], polygon[(i + 1) % polygon.size()]);
  return edges;
}

// p inside the convex polygon of positive orientation or on its edge.
bool Inside(const std::vector<PointCmm>& polygon, PointCmm p) {
  if (polygon.size() < 3) return false;
  for (std::size_t i = 0; i < polygon.size(); ++i)
    if (Cross(polygon[i], polygon[(i + 1) % polygon.size()], p) < 0) return false;
  return true;
}

// Every point of b lies beyond the line of one edge of the convex polygon a, at least distance
// from that line: as a lies wholly on its own side of each of its edges' lines, the two are then at
// least that far apart. Interlocked parts on a sheet nearly always face each other along an edge,
// and most edges give up at the first point of b, so that this settles most pairs in a few steps.
bool SeparatedByAnEdge(const std::vector<PointCmm>& a, const std::vector<PointCmm>& b, Wide squared) {
  if (a.size() < 3) return false;
  const Wide turn = TwiceArea(a) > 0 ? 1 : -1;  // the inside is to the left of each edge, or to the right
  for (std::size_t i = 0; i < a.size(); ++i) {
    const PointCmm& p = a[i];
    const PointCmm& q = a[(i + 1) % a.size()];
    const Wide length2 = Dot(p, q, q);
    const auto beyond = [&](const PointCmm& r) {
      const Wide cross = turn * Cross(p, q, r);  // negative beyond the edge: |pq| times the distance
      return cross < 0 && cross * cross >= squared * length2;
    };
    if (std::all_of(b.begin(), b.end(), beyond)) return true;
  }
  return false;
}

}  // namespace

std::vector<PointCmm> ConvexHull(std::vector<PointCmm> points) {
  // Andrew's monotone chain; collinear points are dropped, so each corner is a real turn.
  std::sort(points.begin(), points.end(),
            [](PointCmm a, PointCmm b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() <= 2) return points;
  std::vector<PointCmm> hull(2 * points.size());
  std::size_t k = 0;
  for (const PointCmm& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  hull.resize(k - 1);  // the last point repeats the first
  return hull;
}

std::int64_t TwiceArea(const std::vector<PointCmm>& polygon) {
  Wide sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PointCmm& p = polygon[i];
    const PointCmm& q = polygon[(i + 1) % polygon.size()];
    sum += static_cast<Wide>(p.x) * q.y - static_cast<Wide>(q.x) * p.y;
  }
  return static_cast<std::int64_t>(sum);
}

bool AtLeastApart(const std::vector<PointCmm>& a, const std::vector<PointCmm>& b, std::int64_t distance) {
  RIBNEST_CHECK(distance > 0 && !a.empty() && !b.empty());
  const Wide squared = static_cast<Wide>(distance) * distance;
  if (SeparatedByAnEdge(a, b, squared) || SeparatedByAnEdge(b, a, squared)) return true;
  const auto edgesA = Edges(a), edgesB = Edges(b);
  // Touching or crossing edges, or one polygon inside the other: no distance at all.
  for (const auto& [p, q] : edgesA)
    for (const auto& [r, s] : edgesB)
      if (SegmentsMeet(p, q, r, s)) return false;
  if (Inside(a, b[0]) || Inside(b, a[0])) return false;
  // Apart: the nearest points are a corner of one and a point on an edge of the other.
  for (const PointCmm& p : a)
    for (const auto& [r, s] : edgesB)
      if (!PointClear(p, r, s, distance)) return false;
  for (const PointCmm& p : b)
    for (const auto& [r, s] : edgesA)
      if (!PointClear(p, r, s, distance)) return false;
  return true;
}

BoxCmm BoundingBox(const std::vector<PointCmm>& points) {
  RIBNEST_CHECK(!points.empty());
  BoxCmm box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PointCmm& p : points) {
    box.minX = std::min(box.minX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxX = std::max(box.maxX, p.x);
    box.maxY = std::max(box.maxY, p.y);
  }
  return box;
}

}  // namespace ribnest
