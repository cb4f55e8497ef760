// A wing from the XML plane and wing files XFLR5 writes: its main wing's sections become panels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wing/project.h"

namespace ribnest {

inline constexpr std::int64_t kDefaultRibSpacingCmm = 5000;  // 50 mm
// The distance between the ribs of an import as typed: more than 0 and up to 1000 mm.
inline constexpr LengthRule kRibSpacingRule{0, 100000, true};
// The aileron cut of an import as typed: 0 to 2000 mm.
inline constexpr LengthRule kImportAileronCutRule{0, 200000};

struct Xflr5Wing {
  WingProject project;
  std::vector<std::string> warnings;  // "plane.xml:40: Right_Side_FoilName: ..."
};

// How an XFLR5 wing becomes a project: the distance of its ribs, where its foils' files are looked
// for besides the file's own folder, and the aileron cut of its ribs (none unless asked for).
struct Xflr5Options {
  std::int64_t ribSpacingCmm = kDefaultRibSpacingCmm;
  std::string foilsFolder;  // "" for none
  std::int64_t aileronCutCmm = 0;
};

// The refusal of foils found neither beside the file nor in the foils folder, nor NACA names: a
// ProjectError like any other, told apart so that a front end can offer another folder to look in.
struct MissingFoilsError : ProjectError {};

// Reads <explane> with <Units><length_unit_to_meter> and either a <Plane> holding wings (the one of
// <Type>MAINWING</Type>, else the first) or a <wing> of its own. Each pair of neighbouring
// <Section>s is a panel: span from y_position, the tip's Chord, sweep from xOffset, washout from
// Twist (the root's less the tip's), dihedral from the inner section's Dihedral, ribs every
// ribSpacingCmm rounded to whole rib spaces (one at least). A section's airfoil is FOILNAME.dat
// beside the file or in the foils folder (Right_Side_FoilName, else Left_Side_FoilName), else a
// NACA name ("NACA 2412") generated; any other foil is refused, all of them in one message with
// where they were looked for. <Symetric> gives the mirror. The wing is held to the project's
// limits (CheckWing). Throws ProjectError naming the file, the line and the element (for missing
// foils, MissingFoilsError).
Xflr5Wing ReadXflr5(std::string_view text, const std::string& path, const ReadFileBytes& read,
                    const Xflr5Options& options = {});

}  // namespace ribnest
