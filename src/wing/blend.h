// The section between a panel's root and tip sections: the root's points moved toward the tip's.
#pragma once

#include <string>
#include <string_view>

#include "wing/section.h"

namespace ribnest {

// The section at fraction t of the way from root to tip: the root section's x values on each
// surface (the points up to and from its nose, which belongs to both: NoseIndex), each with
// y = (1 - t) * y_root + t * y_tip, y_tip taken on the tip section's same surface (upper with upper,
// whichever surface each lists first: UpperSurfaceFirst) by linear interpolation in x (the
// surface's end value beyond its ends). Both sections are to be on their chord lines. Written as
// the NACA text is, with 7 decimals. Both texts must give points (see SectionPoints).
std::string BlendedSection(std::string_view rootText, std::string_view tipText, double t);

}  // namespace ribnest
