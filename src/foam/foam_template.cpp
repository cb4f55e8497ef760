// The templates' lines in hundredths, from the face's path in millimetres.
#include "foam/foam_template.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_format.h"

namespace ribnest {
namespace {

FoamPoint PointAlong(const std::vector<FoamPoint>& line, double share, FoamPoint& tangent) {
  double total = 0;
  for (std::size_t i = 1; i < line.size(); ++i)
    total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  double at = total * share;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double dx = line[i].x - line[i - 1].x, dy = line[i].y - line[i - 1].y;
    const double piece = std::hypot(dx, dy);
    if (piece == 0) continue;
    tangent = {dx / piece, dy / piece};
    if (at <= piece || i + 1 == line.size()) {
      const double t = std::clamp(at / piece, 0.0, 1.0);
      return {line[i - 1].x + dx * t, line[i - 1].y + dy * t};
    }
    at -= piece;
  }
  return line.back();
}

// The drawing's hundredths: the face turned half round in its plane (x and y both reversed), so that
// the leading edge lies on the left and y runs down, as the ribs are drawn.
PointCmm ToCmm(FoamPoint p) { return {std::llround(-p.x * 100), std::llround(-p.y * 100)}; }

Path PathOf(Layer layer, const std::vector<FoamPoint>& points, bool closed) {
  Path path{layer, {}, closed};
  for (const FoamPoint& p : points) {
    const PointCmm c = ToCmm(p);
    if (path.points.empty() || !(path.points.back() == c)) path.points.push_back(c);
  }
  if (closed && path.points.size() > 1 && path.points.front() == path.points.back()) path.points.pop_back();
  return path;
}

void Box(Drawing& d, std::int64_t margin) {
  std::int64_t minX = std::numeric_limits<std::int64_t>::max(), minY = minX;
  std::int64_t maxX = std::numeric_limits<std::int64_t>::min(), maxY = maxX;
  for (const Path& path : d.paths)
    for (const PointCmm& p : path.points)
      minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
      maxY = std::max(maxY, p.y);
  if (d.paths.empty()) minX = minY = maxX = maxY = 0;
  for (Path& path : d.paths)
    for (PointCmm& p : path.points) p = {p.x - minX + margin, p.y - minY + margin};
  d.originXCmm = d.originYCmm = 0;
  d.widthCmm = maxX - minX + 2 * margin;
  d.heightCmm = maxY - minY + 2 * margin;
  d.flipYCmm = d.heightCmm;
}

// How far the template reaches from a point of its path along a direction into it: to where the
// ray meets the path again.
double RoomInside(const std::vector<FoamPoint>& path, FoamPoint from, FoamPoint d) {
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const FoamPoint a = path[i], b = path[(i + 1) % path.size()];
    const double ex = b.x - a.x, ey = b.y - a.y, wx = a.x - from.x, wy = a.y - from.y;
    const double denominator = d.x * ey - d.y * ex;
    if (denominator == 0) continue;
    const double t = (wx * ey - wy * ex) / denominator, s = (wx * d.y - wy * d.x) / denominator;
    if (t > 0.01 && s >= 0 && s <= 1) nearest = std::min(nearest, t);  // not the edge it starts on
  }
  return nearest;
}

}  // namespace

std::vector<TemplateMark> TemplateMarks(const FaceCut& cut) {
  std::vector<TemplateMark> marks;
  for (int k = 0; k < 20; ++k) {
    const std::vector<FoamPoint>& surface = k < 10 ? cut.upper : cut.lower;
    FoamPoint tangent{1, 0};
    const FoamPoint at = PointAlong(surface, (k % 10) / 10.0, tangent);
    // The path runs clockwise: its inside lies to the right of the way it goes.
    marks.push_back({k, at, {tangent.y, -tangent.x}});
  }
  return marks;
}

Drawing FaceTemplateDrawing(const FaceCut& cut) {
  Drawing d;
  std::vector<FoamPoint> path = cut.upper;
  path.insert(path.end(), cut.lower.begin() + 1, cut.lower.end());
  d.paths.push_back(PathOf(Layer::Outline, path, true));
  d.paths.push_back(PathOf(Layer::Planking, cut.section, true));
  d.paths.push_back(PathOf(Layer::Planking, {cut.nose, cut.trailingEdge}, false));
  const double tick = double(kMarkCmm) / 100, height = double(kMarkNumberCmm) / 100;
  for (const TemplateMark& mark : TemplateMarks(cut)) {
    // The number just beyond the tick's end, centred on its line, where the template has room for
    // it and for the other surface's; else outside the path, the tick reaching across to it.
    const bool inside = RoomInside(path, mark.at, mark.inward) >= 2 * (tick + 1.5 * height) + 2;
    const double from = inside ? 0 : -1.5;
    d.paths.push_back(PathOf(Layer::Label,
                             {{mark.at.x + mark.inward.x * from, mark.at.y + mark.inward.y * from},
                              {mark.at.x + mark.inward.x * tick, mark.at.y + mark.inward.y * tick}},
                             false));
    const std::string number = IntegerText(mark.number);
    const std::vector<Path> unit = LabelPaths(number, {0, 0}, kMarkNumberCmm);
    std::int64_t width = 0;
    for (const Path& p : unit)
      for (const PointCmm& q : p.points) width = std::max(width, q.x);
    const double reach = inside ? tick + 0.9 * height : -(1.5 + 0.9 * height);
    const PointCmm centre = ToCmm({mark.at.x + mark.inward.x * reach, mark.at.y + mark.inward.y * reach});
    for (Path p : LabelPaths(number, {centre.x - width / 2, centre.y - kMarkNumberCmm / 2}, kMarkNumberCmm))
      d.paths.push_back(std::move(p));
  }
  Box(d, kTemplateMarginCmm);
  return d;
}

Drawing StackedDrawings(const std::vector<Drawing>& drawings, std::int64_t gapCmm) {
  Drawing out;
  std::int64_t top = 0;
  for (const Drawing& d : drawings) {
    for (Path path : d.paths) {
      for (PointCmm& p : path.points) p.y += top;
      out.paths.push_back(std::move(path));
    }
    out.widthCmm = std::max(out.widthCmm, d.widthCmm);
    top += d.heightCmm + gapCmm;
  }
  out.heightCmm = std::max<std::int64_t>(0, top - gapCmm);
  out.flipYCmm = out.heightCmm;
  return out;
}

}  // namespace ribnest
