// Jig tabs: legs from a rib's lower skin down to the building board, so that a half wing's ribs
// pinned down on their tabs stand at their washout. The half wing is built flat on one board: every
// rib's chord line is turned by its washout about its point at 25 % of the chord, and these points
// lie at one height above the board, the least that keeps every rib the clearance above it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/parts.h"

namespace ribnest {

// A rib as the board sees it, in its drawing's hundredths (x along the chord from the nose, y
// downward).
struct RibOnBoard {
  const std::vector<SegmentCmm>* segments = nullptr;
  double chordCmm = 0;
  double chordLineYCmm = 0;  // where the section's chord line (its y = 0) lies in the drawing
  double washout = 0;        // degrees nose-down
};

// The height of the 25 % points above the board, whole hundredths: the least that keeps every
// outline point of every rib at least clearanceCmm above the board.
std::int64_t BoardHeightCmm(const std::vector<RibOnBoard>& ribs, std::int64_t clearanceCmm);

// The board under a rib at that height, as a line of its drawing.
BoardLine BoardUnder(const RibOnBoard& rib, std::int64_t heightCmm);

// How far above the board a point of the rib's drawing lies, in hundredths.
double HeightAboveBoard(const RibOnBoard& rib, std::int64_t heightCmm, PointCmm point);

}  // namespace ribnest
