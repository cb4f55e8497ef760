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

std::vector<WingRib> WingRibs(const WingProject& project) {
  std::vector<WingRib> ribs;
  std::int64_t station = 0, leadingEdge = 0, chord = project.rootChordCmm;
  double washout = 0;
  // Every section on its chord line, so that the washout turns that line and blending pairs like
  // with like, whatever axis its file was written on.
  std::string rootSection = SectionOnChordLine(project.airfoil.text);
  const std::vector<WingRibSettings> settings = RibSettingsOfHalf(project, project.mirror ? 'R' : '\0');
  std::vector<WingRibSettings> left;
  if (project.mirror && !project.overrides.empty()) left = RibSettingsOfHalf(project, 'L');
  for (std::size_t p = 0; p < project.panels.size(); ++p) {
    const WingPanel& panel = project.panels[p];
    std::string tipSection = panel.airfoil ? SectionOnChordLine(panel.airfoil->text) : rootSection;
    const bool blended = tipSection != rootSection;
    // Where the j-th rib stands, as a fraction at / of of the panel: evenly spaced, or at its stations.
    const bool placed = UsesStations(panel);
    const std::int64_t of = placed ? panel.spanCmm : panel.ribs;
    for (int j = p == 0 ? 0 : 1; j <= panel.ribs; ++j) {
      const std::int64_t at = placed ? panel.stationsCmm[static_cast<std::size_t>(j)] : j;
      WingRib rib;
      rib.number = static_cast<int>(ribs.size()) + 1;
      rib.panel = p;
      rib.stationCmm = Between(station, station + panel.spanCmm, at, of);
      rib.leadingEdgeCmm = Between(leadingEdge, leadingEdge + panel.sweepCmm, at, of);
      rib.chordCmm = Between(chord, panel.tipChordCmm, at, of);
      rib.washout = washout + panel.washout * static_cast<double>(at) / static_cast<double>(of);
      if (j == 0 || !blended)
        rib.section = rootSection;
      else if (j == panel.ribs)
        rib.section = tipSection;
      else
        rib.section =
            BlendedSection(rootSection, tipSection, static_cast<double>(at) / static_cast<double>(of));
      rib.settings = settings[ribs.size()];
      if (!left.empty() && !(left[ribs.size()] == rib.settings)) rib.leftSettings = left[ribs.size()];
      ribs.push_back(std::move(rib));
    }
    station += panel.spanCmm;
    leadingEdge += panel.sweepCmm;
    chord = panel.tipChordCmm;
    washout += panel.washout;
    rootSection = std::move(tipSection);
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
