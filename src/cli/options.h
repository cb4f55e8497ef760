// The command line of ribnest-cli: what each option means and how the arguments are read.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ribnest::cli {

struct Options {
  std::optional<std::string> airfoil, dat;      // file names; "-" is standard input
  std::optional<std::string> naca, nacaPoints;  // a NACA code and points per surface, as typed
  bool nacaOpenTe = false;
  std::optional<std::string> root, tip;                 // chords as the drop-down lists name them
  std::optional<std::string> count, leCut, aileronCut;  // texts typed into the edit boxes
  std::array<std::optional<std::string>, 4> spars;      // sizes as typed ("4x4" or "4×4")
  std::optional<std::string> aileronPlanking;
  bool frontUpper = false, rear = false, frontLower = false;
  std::optional<std::string> out;
  std::optional<std::string> xList, yList, picture, coordinates;  // "-" is standard output
  bool dxf = false, svgMm = false, labels = false;  // files beside each SVG, and numbers in them
  std::optional<std::string> stroke;                // stroke width of the true-scale SVG, in mm
  std::optional<std::string> sheet, gap, pdf;       // all ribs on stock sheets, and the printed template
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

// The text --help prints.
const char* HelpText();

}  // namespace ribnest::cli
