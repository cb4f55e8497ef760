// The section between a panel's root and tip sections: the root's points moved toward the tip's.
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

// The section at fraction t of the way from root to tip: the root section's x values on each
// surface (the points up to and from its point of smallest x, which belongs to both), each with
// y = (1 - t) * y_root + t * y_tip, y_tip taken on the tip section's same surface by linear
// interpolation in x (the surface's end value beyond its ends). Written as the NACA text is, with
// 7 decimals. Both texts must give points (see SectionPoints).
std::string BlendedSection(std::string_view rootText, std::string_view tipText, double t);

}  // namespace ribnest
