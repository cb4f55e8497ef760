// The steps of the pixel construction, over the picture it draws into and the segment registers
// that each step sets before it draws a segment. Only the construction's own files include this.
#pragma once

#include <cstdint>

#include "base/single.h"
#include "rib/pixel_rib.h"

namespace ribnest {

class PixelConstruction {
 public:
  PixelConstruction(const PixelRibInput& in, PictureImage& picture) : in_(in), Picture(picture) {}

  PixelRib Draw();

 private:
  void DrawSegment();  // draws the segment registers' line and notes it in the segments
  void DrawOutline();
  void DrawCutLine(int column);
  void DrawLeadingEdgeCut();
  void DrawAileronCutLine();
  void DrawSparNotches();
  void DrawFreeSpars();
  // The notch of spar number `spar` at column c, w wide and d deep (pixels), from the skin the column
  // scan finds; noted in the notches.
  void DrawNotch(int spar, std::int16_t c, float w, float d, bool lowerSkin);
  void DrawAileronPlanking();
  void DrawFrontUpperPlanking();
  void DrawRearPlanking();
  void DrawFrontLowerPlanking();
  void DrawPlankingLine(int from, int to, bool fromBelow, float offset, bool rearClosing);
  // Column scans: the first set row from the top or from the bottom, 0 when none is set.
  int FirstSetRowDownward(int column) const;
  int FirstSetRowUpward(int column) const;
  int TopmostSetRow(int column) const;  // -1 when none is set
  std::int16_t AileronColumn() const;
  // The columns the sheets are drawn between: where the front sheets start and end, where the rear
  // sheet starts (kRearSheetGapCmm behind their end) and ends (the aileron column).
  std::int16_t FrontSheetStart() const;
  std::int16_t FrontSheetEnd() const;
  std::int16_t RearSheetStart() const;
  // Whether a laid sheet lies over a notch and so deepens it by its thickness: the listed spar's
  // number (0 for a free spar), its front column and its skin.
  bool UnderSheet(int listedSpar, std::int16_t column, bool lowerSkin) const;

  const PixelRibInput& in_;
  PictureImage& Picture;
  const float PxPerMm = in_.pxPerMm;
  // The sheets' thickness in pixels: the planking lines' offset and a notch's allowance under them.
  const float SheetPx = Single(static_cast<Real>(in_.sheeting.thicknessCmm) * in_.pxPerMm / 100);
  PixelRib rib_;
  float LineX1 = 0, LineY1 = 0, LineX2 = 0, LineY2 = 0;  // the segment registers, in pixels
  Layer CurrentKind = Layer::Outline;                    // the kind DrawSegment records
};

}  // namespace ribnest
