// The exact construction of a rib in millimetres, which every cut file is made from: the outline
// from the section's scaled points, the cuts, the sheets' seats and the spar notches placed at their
// values and on the true skin, not at pixel columns; the line form and what the parts need, in
// hundredths.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/parts.h"
#include "rib/free_spar.h"
#include "rib/sheeting.h"

namespace ribnest {

// A point in millimetres in the frame of the rib's files: x along the chord from the nose, y
// downward from the section's highest point.
struct PointMm {
  double x = 0, y = 0;
};

// What a rib is built of, as values: the form's settings, or a wing rib's.
struct ExactRibSettings {
  double chordMm = 0;       // C, the chord chosen: the listed spars and the aileron cut are placed on it
  double leCutMm = 0;       // L: the leading-edge cut at x = L, where more than 0
  double aileronCutMm = 0;  // A: the aileron cut at x = C - A where more than 0, and with it the listed
                            // spars and the aileron sheet
  std::array<std::string, 4> sparItems;  // the spar lists' items, "" for none, "3×3" ...
  std::vector<FreeSpar> freeSpars;
  bool frontUpper = false, rear = false, frontLower = false;
  Sheeting sheeting;
  double aileronPlankingMm = 0;  // the aileron sheet's own thickness, 0 for none
};

// The rib's skins: each a line from the nose to the trailing edge, over the top or under it.
struct Skins {
  std::vector<PointMm> upper, lower;
};

// The nose is the outline point farthest from the middle of its first and last points (the
// trailing edge); the points up to it and from it are the two skins, the upper the one that lies
// higher on average.
Skins SkinsOf(const std::vector<PointMm>& outline);

// Where the closed outline crosses the vertical line at x: its topmost and lowest point there
// (y smallest and largest); nothing when it does not reach x.
struct Crossing {
  double top = 0, bottom = 0;
};
std::optional<Crossing> CrossingAt(const std::vector<PointMm>& outline, double x);

// A notch as constructed, in millimetres: its walls, the skin at each wall and its bottom.
struct ExactNotch {
  int spar = 0;  // 1 to 4 the listed spars, 5 on the free spars in their order
  bool lower = false;
  double frontX = 0, rearX = 0, skinFrontY = 0, skinRearY = 0, bottomY = 0;
};

struct ExactRib {
  // The line form (outline, cuts, notches, seat lines on PLANKING) in hundredths and in drawing
  // order, with the cuts' places, the notches and the sheets' bands: what the parts are made from.
  RibLines lines;
  std::vector<ExactNotch> notches;       // in the order drawn
  std::vector<DrawnNotch> drawnNotches;  // where lines.segments holds each notch, for the thin-wood note
};

// The construction. outline holds the section's points scaled to the chord, in order; fewer than
// two points build nothing.
// mm to hundredths, rounded through the micrometre, as the parts' vertices are (MakeParts works in
// micrometres), so that a vertex of the outline has the same hundredths in the lines and in the parts.
std::int64_t ConstructionCmm(double mm);

ExactRib BuildExactRib(const std::vector<PointMm>& outline, const ExactRibSettings& settings);

}  // namespace ribnest
