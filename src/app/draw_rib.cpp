// DrawRib: the pixel construction drawn from the form's settings, with its results kept in the
// program's state and the segment list in millimetres made from them.
#include <algorithm>

#include "app/program.h"
#include "base/number_format.h"

namespace ribnest {
namespace {

constexpr std::size_t kSegmentListSize = 1001;

}  // namespace

void Program::ClearPicture() {
  Picture.Clear();
  platform_.ShowPicture(Picture);
}

PixelRibInput Program::PixelRibSettings() const {
  PixelRibInput in;
  in.ribX = RibX;
  in.ribY = RibY;
  in.pointCount = PointCount;
  in.pxPerMm = PxPerMm;
  in.leCut = controls_.Text(Ctl::EDIT4);
  in.aileronCut = controls_.Text(Ctl::EDIT5);
  in.spars = {controls_.Text(Ctl::COMBO2), controls_.Text(Ctl::COMBO3), controls_.Text(Ctl::COMBO4),
              controls_.Text(Ctl::COMBO5)};
  in.aileronPlanking = controls_.Text(Ctl::COMBO6);
  in.frontUpper = controls_.IsChecked(Ctl::CHECK1);
  in.rear = controls_.IsChecked(Ctl::CHECK2);
  in.frontLower = controls_.IsChecked(Ctl::CHECK3);
  in.freeSpars = controls_.FreeSpars();
  in.sheeting = controls_.Sheeting();
  return in;
}

void Program::DrawRib() {
  // Without a chord or with a single coordinate line the previous rib stays as it is.
  if (ChordText.empty()) return;
  if (controls_.LineCount(Ctl::EDIT1) - 1 == 0) return;

  const int previousCount = SegCount;
  PixelRib rib = DrawRibPixels(PixelRibSettings(), Picture);
  SegmentsPx = std::move(rib.segments);
  SegCount = static_cast<int>(SegmentsPx.size());
  Notches = std::move(rib.notches);
  ChordPx = rib.chordPx;
  LeCutMm = rib.leCutMm;
  AileronCutMm = rib.aileronCutMm;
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
    const std::array<float, 4> mm = InMillimetres(SegmentsPx[i - 1], PxPerMm);
    SegX1[i] = mm[0];
    SegY1[i] = mm[1];
    SegX2[i] = mm[2];
    SegY2[i] = mm[3];
    SegKind[i] = SegmentsPx[i - 1].kind;
  }
}

}  // namespace ribnest
