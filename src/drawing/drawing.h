// A drawing in exact hundredths of a millimetre, line by line on layers: what the DXF and the
// true-scale SVG files are written from, for one rib or for a sheet of ribs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/layer.h"
#include "base/number_format.h"  // the texts of lengths in hundredths, read and written

namespace ribnest {

// "OUTLINE", "CUT", "SPAR", "PART", "HOLE", "PLANKING", "LABEL", "SHEET".
std::string_view LayerName(Layer layer);

// The layer's colour, so that laser programs that map operations by colour keep the kinds apart:
// lines to cut (outline, cuts, notches) red, guide lines blue, the number black, sheet edges grey.
struct LayerColour {
  int aci;               // AutoCAD colour index for DXF: 1 red, 5 blue, 7 black (white on black), 8 grey
  std::string_view rgb;  // "#ff0000"
};
LayerColour ColourOf(Layer layer);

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
  // A line of a wing plan's left half: on layers of its own ("OUTLINE_LEFT", LayerNameOf), so that
  // a CAD or laser program can switch that half off.
  bool leftHalf = false;
};

// The name of the path's layer in the files: its kind's, with "_LEFT" for the left half of a plan.
std::string LayerNameOf(const Path& path);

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

// A segment given in millimetres, in the hundredths the byte-exact SVG writes; nothing when a value
// lies beyond what a drawing can hold (see Hundredths).
std::optional<SegmentCmm> SegmentInHundredths(float x1, float y1, float x2, float y2, Layer layer);

// Every run of touching segments of one layer as one path, whatever the order and direction in
// which they were drawn: a notch's walls and bottom are one U. A path starts with the first segment
// of its run drawn and goes in its direction; it is closed when it returns to its start. Where more
// than two segments meet, the one drawn next goes on. Zero-length segments are left out.
std::vector<Path> Chains(const std::vector<SegmentCmm>& segments);

// The rib's segments as paths (Chains), in the order of their first segments. The view box runs
// from (0, 0), or from the smallest coordinate where one is negative, to the largest x and y;
// flipYCmm is the largest y.
Drawing RibDrawing(const std::vector<SegmentCmm>& segments);

// Writes the rib number (the k of the file name, 0 for the root rib) into the drawing as single
// strokes on the LABEL layer: inside the outline, clear of every segment, about 3 mm high and
// smaller on a thin rib. False, and the drawing unchanged, when the rib is too thin for a legible
// number.
bool AddRibLabel(Drawing& drawing, const std::vector<SegmentCmm>& segments, int ribNumber);
// The same for a rib's name of digits and the letters L and R ("L7").
bool AddRibLabel(Drawing& drawing, const std::vector<SegmentCmm>& segments, std::string_view label);

// A name of digits, the letters L, R, A and G and a to c in the same single strokes, on the LABEL layer, its
// ink's top-left corner at `at`, heightCmm high.
std::vector<Path> LabelPaths(std::string_view label, PointCmm at, std::int64_t heightCmm);

struct RibParts;
// The same for each of the rib's parts, inside its contour and clear of its holes and guides, an
// aileron part's number with an A ("7A"). False when a part of the rib itself (not the aileron
// part) is too small for its number.
bool AddPartLabels(Drawing& drawing, const RibParts& parts, const std::vector<SegmentCmm>& segments,
                   int ribNumber);
// The same with the rib's name ("L7", the aileron part "L7A").
bool AddPartLabels(Drawing& drawing, const RibParts& parts, const std::vector<SegmentCmm>& segments,
                   std::string_view name);

}  // namespace ribnest
