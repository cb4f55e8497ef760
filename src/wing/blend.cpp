// Blending two sections surface by surface, on the root's stations.
#include "wing/blend.h"

#include <algorithm>

#include "airfoil/naca.h"
#include "base/check.h"

namespace ribnest {
namespace {

// y on the polyline of the surface at x, linear between its points, its end value beyond its ends.
double YOnSurface(const std::vector<SectionPoint>& surface, double x) {
  double lowX = surface.front().x, highX = surface.front().x;
  double lowY = surface.front().y, highY = surface.front().y;
  for (const SectionPoint& p : surface) {
    if (p.x < lowX) lowX = p.x, lowY = p.y;
    if (p.x > highX) highX = p.x, highY = p.y;
  }
  if (x <= lowX) return lowY;
  if (x >= highX) return highY;
  for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
    const SectionPoint& a = surface[i];
    const SectionPoint& b = surface[i + 1];
    if (std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x)) {
      if (a.x == b.x) return a.y;  // a vertical piece: either end
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return lowY;  // not reached: the surface covers every x between its ends
}

}  // namespace

std::string BlendedSection(std::string_view rootText, std::string_view tipText, double t) {
  const std::optional<std::vector<SectionPoint>> root = SectionPoints(rootText);
  const std::optional<std::vector<SectionPoint>> tip = SectionPoints(tipText);
  RIBNEST_CHECK(root && tip);
  const std::size_t rootNose = NoseIndex(*root), tipNose = NoseIndex(*tip);
  const auto tipNoseAt = tip->begin() + static_cast<std::ptrdiff_t>(tipNose);
  const std::vector<SectionPoint> tipFirst(tip->begin(), tipNoseAt + 1), tipSecond(tipNoseAt, tip->end());
  const bool rootUpperFirst = UpperSurfaceFirst(*root), tipUpperFirst = UpperSurfaceFirst(*tip);
  std::string text;
  for (std::size_t i = 0; i < root->size(); ++i) {
    const SectionPoint& p = (*root)[i];
    const bool upper = (i <= rootNose) == rootUpperFirst;
    const double yTip = YOnSurface(upper == tipUpperFirst ? tipFirst : tipSecond, p.x);
    const double y = (1 - t) * p.y + t * yTip;
    AppendCoordinateLine(text, p.x, y);
  }
  return text;
}

}  // namespace ribnest
