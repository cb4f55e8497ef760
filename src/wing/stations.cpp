// Stations along the span, in whole hundredths: each position is rounded once, from the panel's
// ends, so that rounding does not add up over the ribs.
#include "wing/stations.h"

#include "base/number_format.h"
#include "wing/blend.h"
#include "wing/dihedral.h"
#include "wing/section.h"

namespace ribnest {

std::int64_t Between(std::int64_t from, std::int64_t to, std::int64_t j, std::int64_t n) {
  const std::int64_t numerator = from * n + (to - from) * j;
  return numerator >= 0 ? (2 * numerator + n) / (2 * n) : -((-2 * numerator + n) / (2 * n));
}

std::vector<PanelEnds> PanelEndsOf(const WingProject& project) {
  std::vector<PanelEnds> panels;
  PanelEnds ends;
  ends.chordCmm = project.rootChordCmm;
  // Every section on its chord line, so that the washout turns that line and blending pairs like
  // with like, whatever axis its file was written on.
  ends.rootSection = SectionOnChordLine(project.airfoil.text);
  for (const WingPanel& panel : project.panels) {
    ends.tipSection = panel.airfoil ? SectionOnChordLine(panel.airfoil->text) : ends.rootSection;
    panels.push_back(ends);
    ends.stationCmm += panel.spanCmm;
    ends.leadingEdgeCmm += panel.sweepCmm;
    ends.chordCmm = panel.tipChordCmm;
    ends.washout += panel.washout;
    ends.rootSection = std::move(ends.tipSection);
  }
  return panels;
}

WingRib RibAt(const PanelEnds& ends, const WingPanel& panel, std::int64_t at, std::int64_t of) {
  WingRib rib;
  rib.stationCmm = Between(ends.stationCmm, ends.stationCmm + panel.spanCmm, at, of);
  rib.leadingEdgeCmm = Between(ends.leadingEdgeCmm, ends.leadingEdgeCmm + panel.sweepCmm, at, of);
  rib.chordCmm = Between(ends.chordCmm, panel.tipChordCmm, at, of);
  rib.washout = ends.washout + panel.washout * static_cast<double>(at) / static_cast<double>(of);
  if (at == 0 || ends.tipSection == ends.rootSection)
    rib.section = ends.rootSection;
  else if (at == of)
    rib.section = ends.tipSection;
  else
    rib.section =
        BlendedSection(ends.rootSection, ends.tipSection, static_cast<double>(at) / static_cast<double>(of));
  return rib;
}

std::vector<WingRib> WingRibs(const WingProject& project) {
  std::vector<WingRib> ribs;
  const std::vector<PanelEnds> ends = PanelEndsOf(project);
  const std::vector<WingRibSettings> settings = RibSettingsOfHalf(project, project.mirror ? 'R' : '\0');
  std::vector<WingRibSettings> left;
  if (project.mirror && !project.overrides.empty()) left = RibSettingsOfHalf(project, 'L');
  for (std::size_t p = 0; p < project.panels.size(); ++p) {
    const WingPanel& panel = project.panels[p];
    // Where the j-th rib stands, as a fraction at / of of the panel: evenly spaced, or at its stations.
    const bool placed = UsesStations(panel);
    const std::int64_t of = placed ? panel.spanCmm : panel.ribs;
    for (int j = p == 0 ? 0 : 1; j <= panel.ribs; ++j) {
      WingRib rib = RibAt(ends[p], panel, placed ? panel.stationsCmm[static_cast<std::size_t>(j)] : j, of);
      rib.number = static_cast<int>(ribs.size()) + 1;
      rib.panel = p;
      rib.settings = settings[ribs.size()];
      if (!left.empty() && !(left[ribs.size()] == rib.settings)) rib.leftSettings = left[ribs.size()];
      ribs.push_back(std::move(rib));
    }
  }
  StretchJointRibs(project, ribs);
  return ribs;
}

std::string RibName(const WingRib& rib, char side) {
  const std::string number = std::to_string(rib.number);
  return side == 0 ? number : std::string(1, side) + number;
}

std::string ChordText(std::int64_t chordCmm) { return MillimetreText(chordCmm); }

}  // namespace ribnest
