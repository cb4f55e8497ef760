// A rib ready to cut: its parts, each one closed simple polygon with its holes, built from the
// rib's own lines by exact polygon operations in hundredths of a millimetre.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/quantity.h"
#include "drawing/drawing.h"
#include "drawing/rib_additions.h"

namespace ribnest {

inline constexpr std::int64_t kDefaultHoleWebCmm = 300;  // 3 mm of wood round a lightening hole
inline constexpr std::int64_t kMinHoleWebCmm = 100;
inline constexpr std::int64_t kMaxHoleWebCmm = 2000;
inline constexpr std::int64_t kDefaultMinWebCmm = 150;  // less wood than 1.5 mm breaks in the hand
inline constexpr std::int64_t kMaxKerfCmm = 100;        // 1 mm, more than any laser burns away
inline constexpr LengthRule kHoleWebRule{kMinHoleWebCmm, kMaxHoleWebCmm};
inline constexpr LengthRule kKerfRule{0, kMaxKerfCmm};

// One spar notch as the rib's lines draw it: its walls at frontX and rearX, from the skin at skinY
// to its bottom at bottomY (above skinY for a notch let into the lower skin).
struct NotchCmm {
  std::int64_t frontX = 0, rearX = 0, skinY = 0, bottomY = 0;
  bool Lower() const { return bottomY < skinY; }
  friend bool operator==(const NotchCmm&, const NotchCmm&) = default;
};

// The rib's lines with what they mean: the cut lines' x and the notches.
struct RibLines {
  std::vector<SegmentCmm> segments;
  std::optional<std::int64_t> leCutX, aileronX;
  std::vector<NotchCmm> notches;
  // In micrometres (tenths of hundredths), so that the parts' crossings come out exact to the
  // hundredth: the outline as constructed (none: the Outline segments are taken), and everything
  // within each laid sheet's thickness of its skin over the sheet's range, out past the skin too,
  // which an inset sheet takes from the part. The seat lines are the PLANKING segments.
  std::vector<PointCmm> outlineUm;
  std::vector<std::vector<PointCmm>> bandsUm;
  // A nose rib's end: its wood stops at this x, straight across; behind it there is no part.
  std::optional<std::int64_t> endX;
  // The outline as the construction mended it into simple rings (in micrometres, from outlineUm),
  // so that the parts need not mend it again; none: the parts mend outlineUm themselves.
  std::vector<std::vector<PointCmm>> outlineRegionUm;
};

// The rib's lines read from its segment list: every three Spar segments are one notch (front wall,
// rear wall, bottom), however many there are; the Cut segments are the leading-edge cut, then the
// aileron cut, of those that were asked for (a cut asked for may still draw no line, when its column
// misses the rib: then the one line drawn is the aileron cut, which the rib keeps whole).
RibLines RibLinesOf(std::vector<SegmentCmm> segments, bool leCutAsked, bool aileronCutAsked);

// The building board under a rib, as a line of its drawing: y = offsetCmm + slope * x.
struct BoardLine {
  double offsetCmm = 0, slope = 0;
  double At(double xCmm) const { return offsetCmm + slope * xCmm; }
};

// Jig tabs: legs from the part's lower edge down to the board, each widthCmm wide, centred where
// asked as far as the parts allow.
struct JigTabs {
  BoardLine board;
  std::vector<std::int64_t> centresCmm;
  std::int64_t widthCmm = 600;
};

struct PartSettings {
  bool insetPlanking = false;  // the edge under a planking line follows the line, not the skin
  bool holes = false;          // one lightening hole in each bay between notches and cuts
  std::int64_t holeWebCmm = kDefaultHoleWebCmm;
  std::int64_t minWebCmm = kDefaultMinWebCmm;  // less wood than this is warned about
  std::int64_t kerfCmm = 0;                    // every contour moved half of it into the scrap
  std::optional<JigTabs> tabs;                 // joined to the parts before the kerf
  RibAdditions additions;                      // round holes, cut-outs, edge stock: none by default
};

using PolygonCmm = std::vector<PointCmm>;

// One part: an outer contour turning the way of a positive shoelace area (TwiceArea), its holes
// the other way; each a simple polygon of whole hundredths, none touching another.
struct Part {
  bool aileron = false;  // the piece behind the aileron cut, numbered like its rib with "A"
  PolygonCmm outer;
  std::vector<PolygonCmm> holes;
  std::vector<PolygonCmm> openings;  // the builder's round holes and cut-outs, cut on HOLE
};

// Something about the wood left that a builder should look at before cutting, at x along the chord.
struct PartWarning {
  enum class Kind {
    CutInTwo,        // the notches, the planking or the holes part the piece that starts here
    ThinWeb,         // less wood than the least web is left here
    Sliver,          // two cuts leave a sliver of wood narrower than half a millimetre between them here
    TabLeftOut,      // the jig tab asked for here could not be joined to a part, and is left out
    OpeningLeftOut,  // the round hole or cut-out asked for here would leave less than the least web
  };
  std::int64_t xCmm = 0;
  Kind kind = Kind::CutInTwo;
  bool aileron = false;  // in the aileron part
};

struct RibParts {
  std::vector<Part> parts;   // the rib's pieces from front to back, then the aileron's
  std::vector<Path> guides;  // the planking lines that are still guides
  std::vector<PartWarning> warnings;
  std::vector<PolygonCmm> tabs;   // the jig tabs joined, as they were before the kerf
  std::int64_t woodAreaCmm2 = 0;  // the parts' area before the lightening holes
  std::int64_t holeAreaCmm2 = 0;
  std::vector<PointCmm> openingCentres;  // of the round holes and cut-outs made, which sort them out
};

RibParts MakeParts(const RibLines& rib, const PartSettings& settings);

// The parts as a drawing: each contour a closed path on PART, the guides on PLANKING, and the box
// of the rib's own lines (the line form's), grown to take the contours moved by the kerf; the
// DXF flip of the lines, so that both forms of a rib share their coordinates.
Drawing PartsDrawing(const RibParts& parts, const Drawing& lineForm);

// One of the parts (an element of parts.parts) alone, with the guides that run over it: what the
// sheets lay out.
RibParts PartWithItsGuides(const RibParts& parts, const Part& part);

// "12.3 %": the share of the wood the lightening holes take away, one decimal, half up.
std::string WeightSavedText(const RibParts& parts);

// The warning as the window's note says it: "x 42.5 mm: リブが切れて二つになります".
std::string WarningText(const PartWarning& warning);

// The name written into the largest of the jig tabs (RibParts::tabs) where it fits at 1.5 mm high
// or more (up to 3 mm); nothing when it fits none.
std::vector<Path> NameOnTab(const std::vector<PolygonCmm>& tabs, const std::string& name);

}  // namespace ribnest
