// A rib's segments as a drawing: chains of touching segments on one layer become one path, so a
// cutter follows the outline in one pass instead of stopping at each of its hundred pieces.
#include <algorithm>
#include <charconv>
#include <tuple>

#include "drawing/drawing.h"

namespace ribnest {

std::string_view LayerName(Layer layer) {
  switch (layer) {
    case Layer::Outline:
      return "OUTLINE";
    case Layer::Cut:
      return "CUT";
    case Layer::Spar:
      return "SPAR";
    case Layer::Part:
      return "PART";
    case Layer::Planking:
      return "PLANKING";
    case Layer::Label:
      return "LABEL";
    case Layer::Sheet:
      return "SHEET";
    case Layer::Hole:
      return "HOLE";
  }
  return "0";
}

std::string LayerNameOf(const Path& path) {
  return std::string(LayerName(path.layer)) + (path.leftHalf ? "_LEFT" : "");
}

LayerColour ColourOf(Layer layer) {
  switch (layer) {
    case Layer::Outline:
    case Layer::Cut:
    case Layer::Spar:
    case Layer::Part:
    case Layer::Hole:
      return {1, "#ff0000"};
    case Layer::Planking:
      return {5, "#0000ff"};
    case Layer::Label:
      return {7, "#000000"};
    case Layer::Sheet:
      return {8, "#808080"};
  }
  return {7, "#000000"};
}

std::vector<Path> Chains(const std::vector<SegmentCmm>& segments) {
  // The segments of a layer that end at a point, in drawing order: one sorted list of ends, looked
  // up by the point, for a rib's few hundred segments cost less so than in a tree of lists.
  struct End {
    Layer layer;
    std::int64_t x, y;
    std::size_t segment;
    auto Key() const { return std::tuple{layer, x, y}; }
  };
  std::vector<End> ends;
  ends.reserve(2 * segments.size());
  std::vector<bool> used(segments.size(), false);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const SegmentCmm& s = segments[i];
    if (s.from == s.to) {
      used[i] = true;  // a point, nothing to cut
      continue;
    }
    ends.push_back({s.layer, s.from.x, s.from.y, i});
    ends.push_back({s.layer, s.to.x, s.to.y, i});
  }
  std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) {
    return std::tuple{a.layer, a.x, a.y, a.segment} < std::tuple{b.layer, b.x, b.y, b.segment};
  });
  // The next unused segment at the point: the one drawn right after `last` where it touches, so
  // that a chain drawn in order stays in that order, else the first drawn.
  const auto next = [&](Layer layer, PointCmm at, std::size_t last) -> std::optional<std::size_t> {
    const auto key = std::tuple{layer, at.x, at.y};
    auto e = std::lower_bound(ends.begin(), ends.end(), key,
                              [](const End& end, const auto& k) { return end.Key() < k; });
    std::optional<std::size_t> found;
    for (; e != ends.end() && e->Key() == key; ++e) {
      const std::size_t i = e->segment;
      if (used[i]) continue;
      if (i == last + 1) return i;
      if (!found) found = i;
    }
    return found;
  };
  // Follows the chain on from `at`, adding each far end; stops where it returns to `start`.
  const auto follow = [&](Layer layer, PointCmm at, PointCmm start, std::size_t last,
                          std::vector<PointCmm>& points) {
    while (!(at == start)) {
      const std::optional<std::size_t> i = next(layer, at, last);
      if (!i) return false;
      used[*i] = true;
      at = segments[*i].from == at ? segments[*i].to : segments[*i].from;
      points.push_back(at);
      last = *i;
    }
    return true;
  };

  std::vector<Path> paths;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    const SegmentCmm& s = segments[i];
    Path path{s.layer, {s.from, s.to}, false};
    if (!follow(s.layer, s.to, s.from, i, path.points)) {
      // Open at the far end: the chain may also go on behind its first point.
      std::vector<PointCmm> before;
      follow(s.layer, s.from, path.points.back(), i, before);
      path.points.insert(path.points.begin(), before.rbegin(), before.rend());
    }
    // A chain of at least three pieces that ends where it began is a closed path.
    if (path.points.size() >= 4 && path.points.front() == path.points.back()) {
      path.points.pop_back();
      path.closed = true;
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

Drawing RibDrawing(const std::vector<SegmentCmm>& segments) {
  Drawing drawing;
  drawing.paths = Chains(segments);

  // The box and the DXF flip come from every segment, zero-length ones included.
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const SegmentCmm& segment : segments) {
    for (const PointCmm& p : {segment.from, segment.to}) {
      maxX = first ? p.x : std::max(maxX, p.x);
      maxY = first ? p.y : std::max(maxY, p.y);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      first = false;
    }
  }
  drawing.flipYCmm = maxY;
  drawing.originXCmm = minX;
  drawing.originYCmm = minY;
  drawing.widthCmm = std::max<std::int64_t>(maxX, 0) - minX;
  drawing.heightCmm = std::max<std::int64_t>(maxY, 0) - minY;
  return drawing;
}

std::optional<SegmentCmm> SegmentInHundredths(float x1, float y1, float x2, float y2, Layer layer) {
  const auto fromX = Hundredths(x1), fromY = Hundredths(y1), toX = Hundredths(x2), toY = Hundredths(y2);
  if (!fromX || !fromY || !toX || !toY) return std::nullopt;
  return SegmentCmm{{*fromX, *fromY}, {*toX, *toY}, layer};
}

}  // namespace ribnest
