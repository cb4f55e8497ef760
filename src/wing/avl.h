// A wing as AVL's geometry file (.avl) and back: one lifting surface, a section at each panel end,
// lengths in metres.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file_replace.h"
#include "wing/project.h"
#include "wing/xflr5.h"

namespace ribnest {

// The AVL file of the wing at path, then the section files it names beside it (SectionFilesOf; a
// section of a four-digit NACA code is named by NACA instead). Header: the project's name as the
// title, Mach 0, no symmetry planes, Sref Cref Bref and Xref Yref Zref of ReferenceOf (the whole
// wing, the quarter point of its mean aerodynamic chord); one SURFACE of 12 chordwise and 20
// spanwise vortices, YDUPLICATE 0 for a mirrored wing; a SECTION at each panel end (PanelEnds),
// Ainc its twist, and CONTROL aileron where it has an aileron cut, hinged at 1 - cut / chord.
std::vector<FileBytes> AvlFiles(const WingProject& project, const std::string& path);

struct AvlWing {
  WingProject project;
  std::vector<std::string> warnings;  // "wing.avl:12: SURFACE 'Tail': ..."
};

// Reads an AVL geometry file as AVL does (comments after "#" or "!", blank lines skipped, keywords
// by their first four letters in any case, each keyword's data on the lines after it) and takes
// its first SURFACE as the wing: each pair of neighbouring sections, after SCALE and TRANSLATE, is
// a panel (span from Yle, sweep from Xle, washout from Ainc, dihedral from Zle and Yle, the tip's
// chord), its ribs every ribSpacingCmm rounded (one at least), its aileron cut from the CONTROL of
// its tip section. YDUPLICATE 0 (or iYsym 1) gives a mirror. A section's airfoil is its NACA code
// or its AFILE, relative to the file's folder; one with neither gets the built-in airfoil and a
// warning. Other surfaces and bodies are passed over with a warning. What the project cannot hold
// (inline AIRFOIL points, a mirror about another plane, sections that do not run outward, values
// beyond the project's limits) throws ProjectError naming the file, the line and the keyword.
AvlWing ReadAvl(std::string_view text, const std::string& path, const ReadFileBytes& read,
                std::int64_t ribSpacingCmm = kDefaultRibSpacingCmm);

}  // namespace ribnest
