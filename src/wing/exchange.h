// What the aerodynamic tools' files (AVL, XFLR5) are made from: the ends of the wing's panels, the
// reference values of the wing, the section files written beside them and the numbers as written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/file_replace.h"
#include "wing/project.h"

namespace ribnest {

// A panel end of one half, from the root outward: the first root, then each panel's tip.
struct PanelEnd {
  std::int64_t yCmm = 0;  // along the span from the root
  std::int64_t xCmm = 0;  // the leading edge behind the root's
  double zMm = 0;         // the leading edge above the root's: each panel's span times its dihedral's tangent
  std::int64_t chordCmm = 0;
  double twist = 0;                      // degrees, positive nose-up: minus the washout summed to here
  const WingAirfoil* airfoil = nullptr;  // the section there, as the project's stations take it
  // The aileron cut of the rib there (its own panel's: the first for the root, else the panel it
  // ends); where it has none, the panel outboard's, whose aileron starts here. 0 for none.
  std::int64_t aileronCutCmm = 0;
};

std::vector<PanelEnd> PanelEnds(const WingProject& project);

// The reference values of the whole wing (both halves of a mirrored one), in millimetres: its area,
// mean aerodynamic chord and span, and the quarter point of the mean aerodynamic chord (y on the
// middle of a mirrored wing, else along its one half).
struct WingReference {
  double areaMm2 = 0, macMm = 0, spanMm = 0;
  double xMm = 0, yMm = 0, zMm = 0;
};

WingReference ReferenceOf(const WingProject& project, const std::vector<PanelEnd>& ends);

// The section files of an export beside `exportPath` (its name less its extension, then "-" and the
// section's name: "wing-clarky.dat"), one per distinct section, each the section on its chord line
// as the ribs are drawn from it, a name line and its points. `name` holds each end's file name
// (relative to the export's folder), or "" where keepNaca takes the section by its NACA code.
struct SectionFiles {
  std::vector<std::string> name;  // by end
  std::vector<FileBytes> files;
};

SectionFiles SectionFilesOf(const std::vector<PanelEnd>& ends, const std::string& exportPath,
                            bool (*keepNaca)(const WingAirfoil&));

// The NACA code a section is named by ("2412" of "naca 2412"), or "" for one of a file or built in.
std::string NacaCodeOf(const WingAirfoil& airfoil);

// A number as the exchange files write it: fixed, at most `decimals` decimals, trailing zeros left
// out ("0.15", "-2", "0"); independent of the locale.
std::string ExchangeNumber(double value, int decimals);

// Hundredths of a millimetre as metres, exactly ("0.15", "1.23456").
std::string MetresOfCmm(std::int64_t cmm);

}  // namespace ribnest
