// A wing from the XML plane and wing files XFLR5 writes: its main wing's sections become panels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wing/project.h"

namespace ribnest {

inline constexpr std::int64_t kDefaultRibSpacingCmm = 5000;  // 50 mm

struct Xflr5Wing {
  WingProject project;
  std::vector<std::string> warnings;  // "plane.xml:40: Right_Side_FoilName: ..."
};

// Reads <explane> with <Units><length_unit_to_meter> and either a <Plane> holding wings (the one of
// <Type>MAINWING</Type>, else the first) or a <wing> of its own. Each pair of neighbouring
// <Section>s is a panel: span from y_position, the tip's Chord, sweep from xOffset, washout from
// Twist (the root's less the tip's), ribs every ribSpacingCmm rounded to whole rib spaces (one at
// least). A section's airfoil is FOILNAME.dat beside the file (Right_Side_FoilName, else
// Left_Side_FoilName); without such a file a NACA name ("NACA 2412") is generated, any other gets
// the built-in airfoil and a warning. <Symetric> gives the mirror. Throws ProjectError naming the
// file, the line and the element.
Xflr5Wing ReadXflr5(std::string_view text, const std::string& path, const ReadFileBytes& read,
                    std::int64_t ribSpacingCmm = kDefaultRibSpacingCmm);

}  // namespace ribnest
