// DrawRib: the order of the rib's construction, the outline from the scaled points, the segment
// list in millimetres, the column scans that later elements are placed by, and the leading-edge cut.
#include "app/lines.h"
#include "app/number_format.h"
#include "app/program.h"

namespace ribnest {
namespace {

// The scans read rows 0 to 500; rows from the image's height on are never set, so they stop there.
constexpr int kLastScanRow = 500;
constexpr int kLastImageRow = PictureImage::kHeight - 1;
static_assert(kLastImageRow <= kLastScanRow);

constexpr std::size_t kSegmentListSize = 1001;

// A column outside the picture holds no set pixel.
bool ColumnInPicture(int column) { return column >= 0 && column < PictureImage::kWidth; }

}  // namespace

void Program::ClearPicture() {
  Picture.Clear();
  platform_.ShowPicture(Picture);
}

void Program::DrawLine(float x1, float y1, float x2, float y2) {
  Picture.DrawLine(x1, y1, x2, y2, kLineCode);
}

void Program::DrawRib() {
  // Without a chord or with a single coordinate line the previous rib stays as it is.
  if (ChordText.empty()) return;
  if (LineCount(controls_.Text(Ctl::EDIT1)) - 1 == 0) return;

  SegX1.assign(kSegmentListSize, 0.0f);
  SegY1.assign(kSegmentListSize, 0.0f);
  SegX2.assign(kSegmentListSize, 0.0f);
  SegY2.assign(kSegmentListSize, 0.0f);
  SegKind.assign(kSegmentListSize, Layer::Outline);
  SegCount = 0;
  ChordPx = 0;
  Picture.Clear();

  DrawOutline();
  DrawLeadingEdgeCut();
  // The aileron cut, the spar notches and the aileron planking all depend on a positive aileron cut.
  AileronCutMm = Single(TextToNumber(controls_.Text(Ctl::EDIT5)));
  if (AileronCutMm > 0) {
    DrawAileronCutLine();
    DrawSparNotches();
    DrawAileronPlanking();
  }
  if (controls_.IsChecked(Ctl::CHECK1)) DrawFrontUpperPlanking();
  if (controls_.IsChecked(Ctl::CHECK2)) DrawRearPlanking();
  if (controls_.IsChecked(Ctl::CHECK3)) DrawFrontLowerPlanking();
  platform_.ShowPicture(Picture);
}

void Program::DrawOutline() {
  // The outline rows sit one pixel lower, so no outline pixel lies on row 0, which the scans
  // report as nothing found. Point 1 takes no part in ChordPx.
  const int n = PointCount;
  CurrentKind = Layer::Outline;
  int k = 1;
  do {
    LineX1 = Single(static_cast<Real>(RibX[k]) * PxPerMm);
    LineX2 = Single(static_cast<Real>(RibX[k + 1]) * PxPerMm);
    LineY1 = Single(static_cast<Real>(RibY[k]) * PxPerMm + 1);
    LineY2 = Single(static_cast<Real>(RibY[k + 1]) * PxPerMm + 1);
    if (LineX2 > ChordPx) ChordPx = RoundToInt16(LineX2);
    DrawSegment();
  } while (++k <= n - 1);  // a counted loop: one pass even for fewer than two points
}

void Program::DrawSegment() {
  DrawLine(LineX1, LineY1, LineX2, LineY2);
  ++SegCount;
  if (static_cast<std::size_t>(SegCount) >= SegX1.size()) {
    const std::size_t grown = SegX1.size() * 2;
    SegX1.resize(grown, 0.0f);
    SegY1.resize(grown, 0.0f);
    SegX2.resize(grown, 0.0f);
    SegY2.resize(grown, 0.0f);
    SegKind.resize(grown, Layer::Outline);
  }
  SegX1[SegCount] = Single(static_cast<Real>(LineX1) / PxPerMm);
  SegY1[SegCount] = Single(static_cast<Real>(LineY1) / PxPerMm);
  SegX2[SegCount] = Single(static_cast<Real>(LineX2) / PxPerMm);
  SegY2[SegCount] = Single(static_cast<Real>(LineY2) / PxPerMm);
  SegKind[SegCount] = CurrentKind;
}

int Program::FirstSetRowDownward(int column) const {
  if (!ColumnInPicture(column)) return 0;
  for (int row = 0; row <= kLastImageRow; ++row)
    if (Picture.IsPixelSet(column, row)) return row;
  return 0;
}

int Program::FirstSetRowUpward(int column) const {
  if (!ColumnInPicture(column)) return 0;
  for (int row = kLastImageRow; row >= 0; --row)
    if (Picture.IsPixelSet(column, row)) return row;
  return 0;
}

int Program::TopmostSetRow(int column) const {
  if (!ColumnInPicture(column)) return -1;
  for (int row = 0; row <= kLastImageRow; ++row)
    if (Picture.IsPixelSet(column, row)) return row;
  return -1;
}

void Program::DrawCutLine(int column) {
  // From the topmost to the bottommost set pixel of the column: upper skin to lower skin, across
  // whatever lies between. A first row of 0 counts as nothing found.
  int first = 0, last = 0;
  for (int row = 0; row <= kLastImageRow; ++row) {
    if (!Picture.IsPixelSet(column, row)) continue;
    if (first == 0) first = row;
    if (first > 0) last = row;
  }
  if (first > 0 && last > 0) {
    LineX1 = static_cast<float>(column);
    LineY1 = static_cast<float>(first);
    LineX2 = static_cast<float>(column);
    LineY2 = static_cast<float>(last);
    DrawSegment();
  }
}

void Program::DrawLeadingEdgeCut() {
  LeCutMm = Single(TextToNumber(controls_.Text(Ctl::EDIT4)));
  CurrentKind = Layer::Cut;
  if (LeCutMm > 0) DrawCutLine(RoundToInt16(static_cast<Real>(LeCutMm) * PxPerMm));
}

}  // namespace ribnest
