// The pixel construction of a rib: the picture the window shows and the segment list the byte-exact
// SVG is written from, drawn from the scaled points and the form's settings given as values.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/layer.h"
#include "base/single.h"
#include "rib/free_spar.h"
#include "rib/picture.h"
#include "rib/sheeting.h"

namespace ribnest {

// Everything the construction reads: the scaled points and the settings of the form's controls.
struct PixelRibInput {
  // The scaled points, indexed from 1 as the program keeps them (element 0 is never read); the
  // outline reads points 1 to pointCount, and point 2 even with fewer than two.
  std::span<const float> ribX, ribY;
  int pointCount = 0;
  float pxPerMm = 0;
  std::string leCut, aileronCut;     // the texts of the two cut boxes, in mm
  std::array<std::string, 4> spars;  // the items of the four spar lists: "", "3×3", "4×4", "5×5", "2×5"
  std::string aileronPlanking;       // the item of the aileron planking list: "", "1" to "4"
  bool frontUpper = false, rear = false, frontLower = false;  // the planking check boxes
  std::vector<FreeSpar> freeSpars;                            // drawn after everything else, in order
  // The sheets' thickness and where the front sheets end; the default is the 1 mm sheet ending at
  // a third of the chord that the form has always drawn.
  Sheeting sheeting;
};

// One segment as drawn, in pixels, with its kind.
struct SegmentPx {
  float x1, y1, x2, y2;
  Layer kind;
};

// A segment's x1, y1, x2, y2 in millimetres, as the segment list holds them: each its pixels over
// pxPerMm, rounded to a single once.
inline std::array<float, 4> InMillimetres(const SegmentPx& segment, float pxPerMm) {
  float mm[4];
  SingleQuotients({segment.x1, segment.y1, segment.x2, segment.y2}, pxPerMm, mm);
  return {mm[0], mm[1], mm[2], mm[3]};
}

// Everything the construction gives besides the picture.
struct PixelRib {
  std::vector<SegmentPx> segments;  // in the order drawn; segment i of the list is entry i - 1
  std::vector<DrawnNotch> notches;  // in the order drawn
  std::int16_t chordPx = 0;         // the rightmost outline column
  float leCutMm = 0, aileronCutMm = 0;
};

// Draws the rib into the picture, which it clears first. The picture is the caller's, so that one
// picture kept for every drawing allocates nothing when a rib is drawn again.
PixelRib DrawRibPixels(const PixelRibInput& in, PictureImage& picture);

}  // namespace ribnest
