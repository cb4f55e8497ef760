// A wing's section as points: read from coordinate text, its nose, which of its two surfaces is the
// upper one, and the section brought to its chord line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ribnest {

struct SectionPoint {
  double x = 0, y = 0;
};

// The points of coordinate text (" x y" a line, CR LF or LF between lines), or nothing when a line
// is not two numbers.
std::optional<std::vector<SectionPoint>> SectionPoints(std::string_view text);

// The nose: the point farthest from the middle of the first and last points (the trailing edge),
// the first of them on a tie. It splits the points into the two surfaces; it belongs to both.
std::size_t NoseIndex(const std::vector<SectionPoint>& points);

// Whether the points up to the nose are the upper surface: whether the outline, closed from the last
// point to the first, runs anticlockwise (y up), as one does that goes from the trailing edge over
// the top to the nose and back underneath. A file may list either surface first.
bool UpperSurfaceFirst(const std::vector<SectionPoint>& points);

// The section on its chord line: turned and scaled so that the nose lies at (0, 0) and the trailing
// edge at (1, 0), each point in its place. Points whose nose and trailing edge coincide, or lie too
// far apart for the turn to be computed, stay as they are.
std::vector<SectionPoint> OnChordLine(const std::vector<SectionPoint>& points);

// Coordinate text on its chord line: the text itself when its nose is exactly (0, 0) and its
// trailing edge exactly (1, 0) (so that such a section's ribs keep their bytes), else OnChordLine's
// points written as the NACA text is, with 7 decimals. Text that gives no points, or a point that
// is no finite number, stays as it is.
std::string SectionOnChordLine(std::string_view text);

// The section with every y multiplied by factor, its chord (x) as it was, written as the NACA text
// is; the text itself for a factor of 1 or text that gives no points.
std::string SectionWithDepth(std::string_view text, double factor);

}  // namespace ribnest
