// Which files the export writes beside each rib's byte-exact SVG, as the front ends set them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/quantity.h"
#include "drawing/parts.h"

namespace ribnest {

inline constexpr int kDefaultStrokeCmm = 10;  // 0.1 mm: a hairline that laser drivers read as a cut
inline constexpr int kMinStrokeCmm = 1;       // 0.01 mm
inline constexpr int kMaxStrokeCmm = 100;     // 1 mm

// All off by default: without them an export writes exactly the byte-exact SVG files.
struct OutputFormats {
  bool dxf = false;                   // BASE.dxf, BASE-k.dxf
  bool svgMm = false;                 // BASE.mm.svg, BASE-k.mm.svg
  bool labels = false;                // the rib number drawn into those files
  int strokeCmm = kDefaultStrokeCmm;  // stroke width of the true-scale SVG, in hundredths of a mm
  bool parts = false;                 // those files, the sheets and the template hold the rib's parts
  PartSettings partSettings;          // how the parts are made

  bool AnyFile() const { return dxf || svgMm; }
};

// What the parts of one rib of an export came to: the warnings about its wood, and the share of
// the wood its lightening holes take away when there are holes.
struct PartsNote {
  std::string file;  // the rib's SVG file name, "BASE-7.svg"
  std::vector<PartWarning> warnings;
  std::optional<std::string> weightSaved;  // "23.4 %"
};

// The lines the window's note adds for a rib's parts, each after a line break; "" when nothing.
std::string PartsNoteText(const PartsNote& note);

// The note after files were written: their names, one a line, then "を出力しました。". For the SVG
// file alone it is the note a rib has always had.
std::string WrittenNote(const std::vector<std::string>& files);

// The stroke width typed as millimetres ("0.1", "0.25", "1"), from 0.01 to 1 with at most two
// decimals.
inline constexpr LengthRule kStrokeRule{kMinStrokeCmm, kMaxStrokeCmm};

// The stroke width as millimetres with two decimals, "0.10".
std::string StrokeText(int strokeCmm);

}  // namespace ribnest
