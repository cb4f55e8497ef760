// One rib drawn by the program's own construction from settings given as a value, without a
// window or a program: what a whole wing is made of, rib by rib, each exactly as the window would
// draw it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "construction/exact_rib.h"
#include "drawing/drawing.h"
#include "drawing/parts.h"
#include "export/wood_left.h"
#include "rib/free_spar.h"
#include "rib/sheeting.h"

namespace ribnest {

// The settings of one rib as the form holds them: texts typed into the boxes, items of the lists.
struct OneRibSettings {
  std::string coordinates;  // the coordinate box's text (CR LF between lines)
  std::string chord;        // the chord in mm as the chord list names it ("150", "137.5")
  std::string leCut = "5", aileronCut = "20";
  // Items the lists offer: "", "3×3", "4×4", "5×5", and "2×5" for spar 4; "", "1" to "4".
  std::array<std::string, 4> spars;
  std::string aileronPlanking;
  bool frontUpper = false, rear = false, frontLower = false;
  std::vector<FreeSpar> freeSpars;             // drawn after everything else, in order
  Sheeting sheeting;                           // the sheets' thickness and where the front ones end
  std::int64_t minWebCmm = kDefaultMinWebCmm;  // less wood under a notch is told in thinWood
};

struct OneRib {
  std::string svg;  // the byte-exact SVG document the export writes for it
  // The segments in hundredths with their kinds; nothing when a value lies beyond what a drawing
  // can hold.
  std::optional<std::vector<SegmentCmm>> segments;
  std::string xList, yList;        // as the window's lists would show them
  std::vector<ThinWood> thinWood;  // where a notch leaves less wood than minWebCmm
  std::vector<PointMm> outline;    // the section's points scaled to the chord, as the lists show them
  double chordMm = 0;              // the chord the points are scaled to
  double chordLineYMm = 0;         // where the section's chord line (its y = 0) lies among them
};

// Draws the rib as the window draws it once the chord is chosen, and writes its SVG. A coordinate
// text of fewer than two lines draws nothing (an empty segment list).
OneRib DrawOneRib(const OneRibSettings& settings);

}  // namespace ribnest
