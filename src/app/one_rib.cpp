// A program of its own on an in-memory form for each rib: the construction reads its settings from
// the controls, so the controls are given them, and the steps the chord list's change runs follow.
#include "app/one_rib.h"

#include "app/memory_form.h"
#include "app/program.h"

namespace ribnest {

OneRib DrawOneRib(const OneRibSettings& settings) {
  MemoryForm form;
  Program program{form, form};
  program.Start();
  form.SetText(Ctl::EDIT1, settings.coordinates);
  form.SetText(Ctl::EDIT4, settings.leCut);
  form.SetText(Ctl::EDIT5, settings.aileronCut);
  constexpr Ctl kSparLists[] = {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5};
  for (std::size_t i = 0; i < settings.spars.size(); ++i)
    if (!settings.spars[i].empty()) form.Select(kSparLists[i], settings.spars[i]);
  if (!settings.aileronPlanking.empty()) form.Select(Ctl::COMBO6, settings.aileronPlanking);
  form.SetChecked(Ctl::CHECK1, settings.frontUpper);
  form.SetChecked(Ctl::CHECK2, settings.rear);
  form.SetChecked(Ctl::CHECK3, settings.frontLower);

  form.freeSpars = settings.freeSpars;
  OneRib rib;
  if (form.LineCount(Ctl::EDIT1) < 2) return rib;
  // The chord is any the project gives, not only an item of the list: it goes in as its text, as
  // an export's further ribs take theirs.
  program.ParseCoordinates();
  program.ChordText = settings.chord;
  program.ScaleCoordinates();
  for (int i = 1; i <= program.PointCount; ++i) rib.outline.push_back({program.RibX[i], program.RibY[i]});
  rib.chordMm = program.ChordMm;
  rib.chordLineYMm = static_cast<double>(program.RibYMax) - program.ChordMm;
  program.DrawRib();
  program.SvgDocument.clear();
  program.WriteSvgFile();
  rib.svg = std::move(program.SvgDocument);
  rib.segments = program.SegmentsCmm();
  if (rib.segments) rib.thinWood = FindThinWood(*rib.segments, program.Notches, settings.minWebCmm);
  rib.xList = form.Text(Ctl::EDIT2);
  rib.yList = form.Text(Ctl::EDIT3);
  return rib;
}

}  // namespace ribnest
