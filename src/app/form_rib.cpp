// The form's rib as values for the exact construction.
#include "app/form_rib.h"

#include "base/number_format.h"

namespace ribnest {

// The program's points count from 1, so element 0 is skipped: with PointCount 3, RibX[1] to
// RibX[3] become outline elements 0 to 2. The second limit stops the loop at the end of RibX; no
// points give an empty outline.
std::vector<PointMm> FormOutline(const Program& program) {
  std::vector<PointMm> outline;
  for (int i = 1; i <= program.PointCount && i < static_cast<int>(program.RibX.size()); ++i)
    outline.push_back({program.RibX[i], program.RibY[i]});
  return outline;
}

ExactRibSettings FormRibSettings(const Program& program, const Controls& controls) {
  ExactRibSettings rib;
  rib.chordMm = program.ChordMm;
  rib.leCutMm = program.LeCutMm;
  rib.aileronCutMm = program.AileronCutMm;
  constexpr Ctl kSparLists[] = {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5};
  // The order of kSparLists decides which spar is which: COMBO2 fills sparItems[0], COMBO5 fills
  // sparItems[3]. The texts are passed on as they stand.
  for (std::size_t k = 0; k < 4; ++k) rib.sparItems[k] = controls.Text(kSparLists[k]);
  rib.freeSpars = controls.FreeSpars();
  rib.frontUpper = controls.IsChecked(Ctl::CHECK1);
  rib.rear = controls.IsChecked(Ctl::CHECK2);
  rib.frontLower = controls.IsChecked(Ctl::CHECK3);
  rib.sheeting = controls.Sheeting();
  // COMBO6 offers a blank item; with it, aileronPlankingMm keeps the default from
  // ExactRibSettings.
  if (const std::string item = controls.Text(Ctl::COMBO6); !item.empty())
    rib.aileronPlankingMm = TextToNumber(item);
  return rib;
}

}  // namespace ribnest
