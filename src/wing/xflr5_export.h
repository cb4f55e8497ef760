// A wing as the XFLR5 wing file (XML) that XFLR5 imports and ReadXflr5 reads back.
#pragma once

#include <string>
#include <vector>

#include "base/file_replace.h"
#include "wing/project.h"

namespace ribnest {

// The wing file at path, then the section files it names beside it (SectionFilesOf; a NACA section
// is named "NACA 2412" and gets no file). Lengths in metres (<length_unit_to_meter> 1); a <Section>
// at each panel end (PanelEnds) with y_position, Chord, xOffset, the Dihedral of the panel outboard
// of it (0 at the tip), Twist (positive nose-up), the foil's name on both sides; <Symetric> the
// mirror.
std::vector<FileBytes> Xflr5Files(const WingProject& project, const std::string& path);

}  // namespace ribnest
