// Sections as points: the reader of coordinate text, the nose and the surfaces, the chord line.
#include "wing/section.h"

#include <charconv>
#include <cmath>

#include "airfoil/naca.h"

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

SectionPoint TrailingEdge(const std::vector<SectionPoint>& points) {
  return {(points.front().x + points.back().x) / 2, (points.front().y + points.back().y) / 2};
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

std::size_t NoseIndex(const std::vector<SectionPoint>& points) {
  const SectionPoint edge = TrailingEdge(points);
  std::size_t nose = 0;
  double farthest = -1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double dx = points[i].x - edge.x, dy = points[i].y - edge.y;
    const double distance = dx * dx + dy * dy;
    if (distance > farthest) nose = i, farthest = distance;
  }
  return nose;
}

bool UpperSurfaceFirst(const std::vector<SectionPoint>& points) {
  double twiceArea = 0;  // the shoelace sum, positive anticlockwise
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SectionPoint& a = points[i];
    const SectionPoint& b = points[(i + 1) % points.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return twiceArea >= 0;  // a flat plate lists its upper surface first, as most files do
}

std::vector<SectionPoint> OnChordLine(const std::vector<SectionPoint>& points) {
  const SectionPoint nose = points[NoseIndex(points)];
  const SectionPoint edge = TrailingEdge(points);
  const double dx = edge.x - nose.x, dy = edge.y - nose.y;
  const double squared = dx * dx + dy * dy;
  // No chord to turn to, or one so long that the products below would overflow (a point lies at
  // most twice the chord from the nose).
  if (squared == 0 || !std::isfinite(4 * squared)) return points;
  // Along the chord and across it, by the dot and cross products with nose -> trailing edge, each
  // divided by its length twice: once for the turn, once for the scale.
  std::vector<SectionPoint> turned;
  turned.reserve(points.size());
  for (const SectionPoint& p : points) {
    const double u = p.x - nose.x, v = p.y - nose.y;
    turned.push_back({(u * dx + v * dy) / squared, (v * dx - u * dy) / squared});
  }
  return turned;
}

std::string SectionOnChordLine(std::string_view text) {
  const std::optional<std::vector<SectionPoint>> points = SectionPoints(text);
  if (!points) return std::string(text);
  const SectionPoint nose = (*points)[NoseIndex(*points)];
  const SectionPoint edge = TrailingEdge(*points);
  // Deliberately exact: only a section already on its chord line keeps its text.
  if (nose.x == 0 && nose.y == 0 && edge.x == 1 && edge.y == 0) return std::string(text);
  const std::vector<SectionPoint> turned = OnChordLine(*points);
  // Points beyond every number (a file's "inf" or "nan") have no place on a chord line.
  for (const SectionPoint& p : turned)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::string(text);
  std::string onChord;
  for (const SectionPoint& p : turned) AppendCoordinateLine(onChord, p.x, p.y);
  return onChord;
}

std::string SectionWithDepth(std::string_view text, double factor) {
  const std::optional<std::vector<SectionPoint>> points = SectionPoints(text);
  // Deliberately exact: a rib that stands square keeps its section's bytes.
  if (!points || factor == 1) return std::string(text);
  std::string deeper;
  for (const SectionPoint& p : *points) AppendCoordinateLine(deeper, p.x, p.y * factor);
  return deeper;
}

}  // namespace ribnest
