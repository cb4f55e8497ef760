// Nose ribs: the half ribs of a sheeted nose, in the bay outboard of each rib whose settings ask
// for them (nose_ribs), evenly spaced, each where it stands along the span with its own chord,
// leading edge, washout and section, built from the exact construction and cut as a part of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "construction/exact_rib.h"
#include "drawing/drawing.h"
#include "wing/project.h"
#include "wing/stations.h"
#include "wing/wing_files.h"

namespace ribnest {

struct NoseRib {
  // Where it stands along the span, its leading edge, chord, washout and section, at its own place
  // in its panel; its number and settings are those of the rib inside its bay.
  WingRib rib;
  std::size_t inner = 0;  // the rib inside its bay, an index of the half's ribs (WingRibs)
  char letter = 'a';      // 'a' to 'c' from the inner rib outward
  // The halves of a mirrored wing it stands in: both, unless an override gave the inner rib of one
  // half settings of its own, when each half has the nose ribs of its own settings.
  bool left = true, right = true;
  bool StandsIn(char side) const { return side == 'L' ? left : side == 'R' ? right : true; }
};

// The nose ribs of one half, from the root outward: each bay's (between two ribs of a panel)
// nose_ribs of its inner rib, at 1 / (n + 1), 2 / (n + 1), ... of the bay.
std::vector<NoseRib> NoseRibs(const WingProject& project, const std::vector<WingRib>& ribs);

// "3a", or "L3a" and "R3a" for the two halves of a mirrored wing.
std::string NoseRibName(const NoseRib& nose, char side);

// A nose rib built: its section's points scaled to its chord (as a rib's are), where its chord
// line lies among them, where it ends, and its construction (BuildNoseRib); no end and no
// construction when its end does not lie on it behind the leading-edge cut (NoseRibEndMm).
struct BuiltNoseRib {
  std::vector<PointMm> outline;
  double chordLineYMm = 0;
  std::optional<double> endMm;
  ExactRib exact;
};
BuiltNoseRib BuildNoseRibOf(const NoseRib& nose);

// Where the nose rib ends, mm from its nose, without building it: what the plan draws it to.
std::optional<double> NoseRibEndOf(const NoseRib& nose);

// A nose rib as its files show it (no parts asked for): its parts, with jig tabs down to the
// board at boardHeightCmm and its name on a tab; nothing when it was not built (no end). warnings,
// when given, gets its parts' warnings (a hole left out, thin wood).
Drawing NoseRibPicture(const NoseRib& nose, const BuiltNoseRib& built, char side, std::int64_t boardHeightCmm,
                       std::vector<PartWarning>* warnings = nullptr);

// The least height of the half wing's board that keeps each nose rib with tabs its clearance above
// it, as HalfWingBoardHeightCmm does for the ribs; 0 without tabs.
std::int64_t NoseRibsBoardHeightCmm(const std::vector<NoseRib>& noses,
                                    const std::vector<BuiltNoseRib>& built);

// The nose ribs as the wing's files have them, each side's after the ribs (the left half's first):
// BASE-NAME.svg at true size (a nose rib is exact geometry only, there is no drawing of the
// window's for it), .dxf and .mm.svg as asked, its parts' notes, and with sheets or a template its
// parts, named, added to parts and partNames. A nose rib whose end misses it is told as a warning.
struct NoseRibSheetParts {
  std::vector<Drawing>& parts;
  std::vector<std::string>& names;
  int& ribs;  // the ribs laid out, a nose rib one
};
void AddNoseRibFiles(const WingProject& project, const std::vector<NoseRib>& noses,
                     const std::vector<BuiltNoseRib>& built, const std::string& base,
                     const WingFileOptions& options, std::int64_t boardHeightCmm, WingFiles& out,
                     NoseRibSheetParts sheets);

}  // namespace ribnest
