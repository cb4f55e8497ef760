// A drawing in exact hundredths of a millimetre, line by line on layers: what the DXF and the
// true-scale SVG files are written from, for one rib or for a sheet of ribs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ribnest {

// The kind of a line, which is also its layer in the files a cutter or a CAD program reads. The
// engine records the kind of each segment as it draws it; the byte-exact SVG does not use it.
enum class Layer {
  Outline,   // the outline of the section
  Cut,       // the leading-edge and aileron cut lines
  Spar,      // the spar notches
  Planking,  // the planking and aileron-planking guide lines
  Label,     // the rib's number, single strokes
  Sheet,     // the edge of a sheet of material that ribs are laid out on
};

inline constexpr Layer kLayers[] = {Layer::Outline,  Layer::Cut,   Layer::Spar,
                                    Layer::Planking, Layer::Label, Layer::Sheet};

// "OUTLINE", "CUT", "SPAR", "PLANKING", "LABEL", "SHEET".
std::string_view LayerName(Layer layer);

// The layer's colour, so that laser programs that map operations by colour keep the kinds apart:
// lines to cut (outline, cuts, notches) red, guide lines blue, the number black, sheet edges grey.
struct LayerColour {
  int aci;               // AutoCAD colour index for DXF: 1 red, 5 blue, 7 black (white on black), 8 grey
  std::string_view rgb;  // "#ff0000"
};
LayerColour ColourOf(Layer layer);

// A whole number in plain decimal digits ("-12"), by std::to_chars, which no locale touches.
std::string IntegerText(std::int64_t value);

// Hundredths of a millimetre as millimetres with at most two decimals and no trailing zeros:
// 1234 gives "12.34", 1230 "12.3", 1200 "12", -5 "-0.05".
std::string MillimetreText(std::int64_t cmm);

// The other way round, for lengths the user types: digits with an optional point and decimals
// ("600", "80.5", ".25"), in hundredths. Spaces and tabs around the number are ignored, alike for
// every length, none inside it. Decimals past the second must be zeros, since every length the
// program draws is a whole number of hundredths. Nothing for any other text or for a value above
// limitCmm, which also keeps the arithmetic small.
std::optional<std::int64_t> MillimetreTextToCmm(std::string_view text, std::int64_t limitCmm);

// A point in hundredths of a millimetre, x to the right and y downward, as in the byte-exact SVG.
struct PointCmm {
  std::int64_t x = 0, y = 0;
  friend bool operator==(const PointCmm&, const PointCmm&) = default;
};

// One polyline: the points in drawing order; a closed path returns to its first point, which is
// not repeated at the end.
struct Path {
  Layer layer = Layer::Outline;
  std::vector<PointCmm> points;
  bool closed = false;
};

struct Drawing {
  std::vector<Path> paths;  // in drawing order
  // The view box of the true-scale SVG, in hundredths: its top-left corner and its size. Every
  // point of every path lies inside it.
  std::int64_t originXCmm = 0, originYCmm = 0;
  std::int64_t widthCmm = 0, heightCmm = 0;
  // DXF has y upward: a point's DXF y is flipYCmm - y.
  std::int64_t flipYCmm = 0;
};

// One segment of a rib in hundredths, as the byte-exact SVG writes its numbers, with its kind.
struct SegmentCmm {
  PointCmm from, to;
  Layer layer = Layer::Outline;
};

// The rib's segments as paths, in the order drawn: consecutive segments of one layer where each
// starts where the previous one ended form one path, closed when it returns to its start.
// Zero-length segments are left out. The view box runs from (0, 0), or from the smallest
// coordinate where one is negative, to the largest x and y; flipYCmm is the largest y.
Drawing RibDrawing(const std::vector<SegmentCmm>& segments);

// Writes the rib number (the k of the file name, 0 for the root rib) into the drawing as single
// strokes on the LABEL layer: inside the outline, clear of every segment, about 3 mm high and
// smaller on a thin rib. False, and the drawing unchanged, when the rib is too thin for a legible
// number.
bool AddRibLabel(Drawing& drawing, const std::vector<SegmentCmm>& segments, int ribNumber);

// A DXF R12 (AC1009) document in millimetres: header, the layers used, one POLYLINE per path.
std::string DxfDocument(const Drawing& drawing);

// An SVG document at true size (one user unit = 1 mm): a group per layer used, each path as
// absolute M/L/Z path data, stroked strokeCmm hundredths of a millimetre wide.
std::string TrueScaleSvgDocument(const Drawing& drawing, int strokeCmm);

}  // namespace ribnest
