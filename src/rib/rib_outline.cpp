// DrawRib: the order of the rib's construction, the outline from the scaled points, the segment
// list in millimetres, the column scans that later elements are placed by, and the leading-edge cut.
#include <algorithm>

#include "app/program.h"
#include "base/number_format.h"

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
  if (controls_.LineCount(Ctl::EDIT1) - 1 == 0) return;

  const int previousCount = SegCount;
  SegmentsPx.clear();
  SegmentsPx.reserve(kSegmentListSize);
  SegCount = 0;
  Notches.clear();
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
  // The free spars come last, so that every element above is placed as it always was.
  DrawFreeSpars();
  FillSegmentList(previousCount);
  platform_.ShowPicture(Picture);
}

void Program::FillSegmentList(int previousCount) {
  // A list grown past its 1001 entries by the last rib starts again from 1001 and doubles while a
  // segment's index does not fit; entries past this rib's segments up to the last rib's are zeroed,
  // so that every entry past SegCount is zero, as in a new list.
  std::size_t size = kSegmentListSize;
  while (static_cast<std::size_t>(SegCount) >= size) size *= 2;
  if (SegX1.size() != size) {
    for (std::vector<float>* list : {&SegX1, &SegY1, &SegX2, &SegY2}) list->assign(size, 0.0f);
    SegKind.assign(size, Layer::Outline);
  } else {
    const auto from = static_cast<std::size_t>(SegCount) + 1;
    const auto to = std::min(static_cast<std::size_t>(std::max(previousCount, 0)) + 1, size);
    for (std::size_t i = from; i < to; ++i) {
      SegX1[i] = SegY1[i] = SegX2[i] = SegY2[i] = 0.0f;
      SegKind[i] = Layer::Outline;
    }
  }
  for (int i = 1; i <= SegCount; ++i) {
    const SegmentPx& px = SegmentsPx[i - 1];
    float mm[4];
    SingleQuotients({px.x1, px.y1, px.x2, px.y2}, PxPerMm, mm);
    SegX1[i] = mm[0];
    SegY1[i] = mm[1];
    SegX2[i] = mm[2];
    SegY2[i] = mm[3];
    SegKind[i] = px.kind;
  }
}

void Program::DrawOutline() {
  // The outline rows sit one pixel lower, so no outline pixel lies on row 0, which the scans
  // report as nothing found. Point 1 takes no part in ChordPx. Each point's pixel position is
  // computed once and ends one segment and starts the next.
  const auto column = [this](int k) { return SingleProduct(RibX[k], PxPerMm); };
  const auto row = [this](int k) { return OutlineRow(RibY[k], PxPerMm); };
  const int n = PointCount;
  CurrentKind = Layer::Outline;
  float x = column(1), y = row(1);
  int k = 1;
  do {
    LineX1 = x;
    LineY1 = y;
    LineX2 = x = column(k + 1);
    LineY2 = y = row(k + 1);
    if (LineX2 > ChordPx) ChordPx = RoundToInt16(LineX2);
    DrawSegment();
  } while (++k <= n - 1);  // a counted loop: one pass even for fewer than two points
}

void Program::DrawSegment() {
  DrawLine(LineX1, LineY1, LineX2, LineY2);
  SegmentsPx.push_back({LineX1, LineY1, LineX2, LineY2, CurrentKind});
  ++SegCount;
}

// The column scans read rows 0 to 500, or further down to the lowest set row where the rib reaches
// below row 500: every row that can hold a set pixel. PictureImage's scans, which read a column to
// its lowest set row, are exactly that.
int Program::FirstSetRowDownward(int column) const { return std::max(Picture.FirstSetRow(column), 0); }

int Program::FirstSetRowUpward(int column) const { return std::max(Picture.LastSetRow(column), 0); }

int Program::TopmostSetRow(int column) const { return Picture.FirstSetRow(column); }

void Program::DrawCutLine(int column) {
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

void Program::DrawLeadingEdgeCut() {
  LeCutMm = Single(TextToNumber(controls_.Text(Ctl::EDIT4)));
  CurrentKind = Layer::Cut;
  if (LeCutMm > 0) DrawCutLine(RoundToInt16(static_cast<Real>(LeCutMm) * PxPerMm));
}

}  // namespace ribnest
