// The command line of ribnest-cli: what each option means and how the arguments are read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/rib_additions.h"
#include "rib/free_spar.h"

namespace ribnest::cli {

struct Options {
  std::optional<std::string> airfoil, dat;      // file names; "-" is standard input
  std::optional<std::string> naca, nacaPoints;  // a NACA code and points per surface, as typed
  bool nacaOpenTe = false;
  std::optional<std::string> root, tip;                 // chords in mm as typed, "137.5"
  std::optional<std::string> count, leCut, aileronCut;  // texts typed into the edit boxes
  std::array<std::optional<std::string>, 4> spars;      // sizes as typed ("4x4" or "4×4")
  std::vector<FreeSpar> freeSpars;                      // --spar, in the order given
  std::optional<std::string> minWeb;                    // the least wood a notch may leave, in mm
  std::optional<std::string> aileronPlanking;
  bool frontUpper = false, rear = false, frontLower = false;
  std::optional<std::string> sheeting, sheetingTo;  // the sheets' thickness in mm and where they end
  std::optional<std::string> out;
  std::optional<std::string> xList, yList, picture, coordinates;  // "-" is standard output
  bool dxf = false, svgMm = false, labels = false;  // files beside each SVG, and numbers in them
  std::optional<std::string> stroke;                // stroke width of the true-scale SVG, in mm
  std::optional<std::string> sheet, gap, pdf;       // all ribs on stock sheets, and the printed template
  std::optional<std::string> project, saveProject;  // a whole wing, read and written as a project file
  std::optional<std::string> ribSpacing;            // of an XFLR5 import, in mm as typed
  std::optional<std::string> importAvl;             // a wing read from an AVL file instead of --project
  std::optional<std::string> avl, xflr5;            // the wing written for the aerodynamic tools
  std::optional<std::string> foils;                 // a folder of an XFLR5 import's foils
  std::optional<std::string> plan;                  // the wing's plan, on pages of this paper
  std::optional<std::string> planHalves;            // the halves it shows: right, left or both
  bool datOut = false;                              // each rib's section as a .dat file
  bool gcode = false, foamTemplates = false;        // each panel's foam core: its program, its templates
  bool parts = false, insetPlanking = false, holes = false;  // the ribs as parts ready to cut
  std::optional<std::string> holeWeb, kerf;                  // in mm
  RibAdditions additions;  // --round-hole, --cutout (in the order given), --le-stock, --te-stock
  bool quiet = false;      // no notes and no progress on standard error; warnings and errors still
};

struct Arguments {
  bool help = false;  // --help was met; the rest of the command line is not read
  Options options;
};

// Reads the arguments that follow the program name. Checks everything that can be checked without
// the form: known options, present and well-formed values, no option twice, --root given, at most
// one of --airfoil, --dat and --naca, a NACA code and point count that give a section, an --out
// that ends in a file name and is no folder. Throws UsageError.
Arguments ParseArguments(const std::vector<std::string>& args);

// A file name ending in ".xml" in any case: an XFLR5 file rather than a project file.
bool IsXmlFile(const std::string& path);

// The text --help prints.
const char* HelpText();

}  // namespace ribnest::cli
