// Blending two sections surface by surface, on the root's stations.
#include "wing/blend.h"

#include <algorithm>
#include <charconv>

#include "airfoil/naca.h"
#include "base/check.h"

namespace ribnest {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<double> NumberAt(std::string_view& rest) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);  // from_chars takes no plus sign
  double value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc() || end == rest.data()) return std::nullopt;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return value;
}

std::size_t SmallestX(const std::vector<SectionPoint>& points) {
  std::size_t at = 0;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (points[i].x < points[at].x) at = i;
  return at;
}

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

std::optional<std::vector<SectionPoint>> SectionPoints(std::string_view text) {
  std::vector<SectionPoint> points;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::optional<double> x = NumberAt(line);
    const std::optional<double> y = x ? NumberAt(line) : std::nullopt;
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    if (!y || !line.empty()) return std::nullopt;
    points.push_back({*x, *y});
  }
  if (points.empty()) return std::nullopt;
  return points;
}

std::string BlendedSection(std::string_view rootText, std::string_view tipText, double t) {
  const std::optional<std::vector<SectionPoint>> root = SectionPoints(rootText);
  const std::optional<std::vector<SectionPoint>> tip = SectionPoints(tipText);
  RIBNEST_CHECK(root && tip);
  const std::size_t rootNose = SmallestX(*root), tipNose = SmallestX(*tip);
  const std::vector<SectionPoint> tipUpper(tip->begin(),
                                           tip->begin() + static_cast<std::ptrdiff_t>(tipNose) + 1);
  const std::vector<SectionPoint> tipLower(tip->begin() + static_cast<std::ptrdiff_t>(tipNose), tip->end());
  std::string text;
  for (std::size_t i = 0; i < root->size(); ++i) {
    const SectionPoint& p = (*root)[i];
    const double yTip = YOnSurface(i <= rootNose ? tipUpper : tipLower, p.x);
    const double y = (1 - t) * p.y + t * yTip;
    AppendCoordinateLine(text, p.x, y);
  }
  return text;
}

}  // namespace ribnest
