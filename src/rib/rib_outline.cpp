// The order of the rib's pixel construction, the outline from the scaled points, the column scans
// that later elements are placed by, and the leading-edge cut.
#include <algorithm>

#include "base/number_format.h"
#include "rib/pixel_construction.h"

namespace ribnest {
namespace {

constexpr std::size_t kSegmentListSize = 1001;

// Single(y * pxPerMm + 1), the outline row of a point one pixel lower, in double arithmetic where
// that is exact: the product of two singles has at most 48 bits, and adding 1 to a product from 1
// to 2^47 needs at most 49, so the double sum is the exact sum, rounded to single once as the rule
// rounds it. Other products (0 < p < 1, where the sum needs more bits) take the rule's own path.
float OutlineRow(float y, float pxPerMm) {
  const double product = static_cast<double>(y) * pxPerMm;
  if (product == 0 || (product >= 1 && product < 0x1p47)) return Single(product + 1);
  return Single(static_cast<Real>(y) * pxPerMm + 1);
}

}  // namespace

PixelRib DrawRibPixels(const PixelRibInput& in, PictureImage& picture) {
  return PixelConstruction(in, picture).Draw();
}

PixelRib PixelConstruction::Draw() {
  rib_.segments.reserve(kSegmentListSize);
  Picture.Clear();

  DrawOutline();
  DrawLeadingEdgeCut();
  // The aileron cut, the spar notches and the aileron planking all depend on a positive aileron cut.
  rib_.aileronCutMm = Single(TextToNumber(in_.aileronCut));
  if (rib_.aileronCutMm > 0) {
    DrawAileronCutLine();
    DrawSparNotches();
    DrawAileronPlanking();
  }
  if (in_.frontUpper) DrawFrontUpperPlanking();
  if (in_.rear) DrawRearPlanking();
  if (in_.frontLower) DrawFrontLowerPlanking();
  // The free spars come last, so that every element above is placed as it always was.
  DrawFreeSpars();
  return std::move(rib_);
}

void PixelConstruction::DrawOutline() {
  // The outline rows sit one pixel lower, so no outline pixel lies on row 0, which the scans
  // report as nothing found. Point 1 takes no part in ChordPx. Each point's pixel position is
  // computed once and ends one segment and starts the next.
  const auto column = [this](int k) { return SingleProduct(in_.ribX[k], PxPerMm); };
  const auto row = [this](int k) { return OutlineRow(in_.ribY[k], PxPerMm); };
  const int n = in_.pointCount;
  CurrentKind = Layer::Outline;
  float x = column(1), y = row(1);
  int k = 1;
  do {
    LineX1 = x;
    LineY1 = y;
    LineX2 = x = column(k + 1);
    LineY2 = y = row(k + 1);
    if (LineX2 > rib_.chordPx) rib_.chordPx = RoundToInt16(LineX2);
    DrawSegment();
  } while (++k <= n - 1);  // a counted loop: one pass even for fewer than two points
}

void PixelConstruction::DrawSegment() {
  Picture.DrawLine(LineX1, LineY1, LineX2, LineY2, kLineCode);
  rib_.segments.push_back({LineX1, LineY1, LineX2, LineY2, CurrentKind});
}

// The column scans read rows 0 to 500, or further down to the lowest set row where the rib reaches
// below row 500: every row that can hold a set pixel. PictureImage's scans, which read a column to
// its lowest set row, are exactly that.
int PixelConstruction::FirstSetRowDownward(int column) const {
  return std::max(Picture.FirstSetRow(column), 0);
}

int PixelConstruction::FirstSetRowUpward(int column) const { return std::max(Picture.LastSetRow(column), 0); }

int PixelConstruction::TopmostSetRow(int column) const { return Picture.FirstSetRow(column); }

void PixelConstruction::DrawCutLine(int column) {
  // From the topmost to the bottommost set pixel of the column: upper skin to lower skin, across
  // whatever lies between. A first row of 0 counts as nothing found, so the top is looked for from
  // row 1 on.
  const int first = Picture.FirstSetRow(column, 1);
  if (first < 0) return;
  LineX1 = static_cast<float>(column);
  LineY1 = static_cast<float>(first);
  LineX2 = static_cast<float>(column);
  LineY2 = static_cast<float>(Picture.LastSetRow(column));
  DrawSegment();
}

void PixelConstruction::DrawLeadingEdgeCut() {
  rib_.leCutMm = Single(TextToNumber(in_.leCut));
  CurrentKind = Layer::Cut;
  if (rib_.leCutMm > 0) DrawCutLine(RoundToInt16(static_cast<Real>(rib_.leCutMm) * PxPerMm));
}

}  // namespace ribnest
