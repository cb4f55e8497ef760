// Stations along the span, in whole hundredths: each position is rounded once, from the panel's
// ends, so that rounding does not add up over the ribs.
#include "wing/stations.h"

#include "base/number_format.h"
#include "wing/blend.h"
#include "wing/section.h"

namespace ribnest {
namespace {

// from + (to - from) * j / n, rounded to the nearest hundredth, halves away from zero.
std::int64_t Between(std::int64_t from, std::int64_t to, int j, int n) {
  const std::int64_t numerator = from * n + (to - from) * j;
  return numerator >= 0 ? (2 * numerator + n) / (2 * n) : -((-2 * numerator + n) / (2 * n));
}

}  // namespace

std::vector<WingRib> WingRibs(const WingProject& project) {
  std::vector<WingRib> ribs;
  std::int64_t station = 0, leadingEdge = 0, chord = project.rootChordCmm;
  double washout = 0;
  // Every section on its chord line, so that the washout turns that line and blending pairs like
  // with like, whatever axis its file was written on.
  std::string rootSection = SectionOnChordLine(project.airfoil.text);
  for (std::size_t p = 0; p < project.panels.size(); ++p) {
    const WingPanel& panel = project.panels[p];
    std::string tipSection = panel.airfoil ? SectionOnChordLine(panel.airfoil->text) : rootSection;
    const bool blended = tipSection != rootSection;
    for (int j = p == 0 ? 0 : 1; j <= panel.ribs; ++j) {
      WingRib rib;
      rib.number = static_cast<int>(ribs.size()) + 1;
      rib.panel = p;
      rib.stationCmm = Between(station, station + panel.spanCmm, j, panel.ribs);
      rib.leadingEdgeCmm = Between(leadingEdge, leadingEdge + panel.sweepCmm, j, panel.ribs);
      rib.chordCmm = Between(chord, panel.tipChordCmm, j, panel.ribs);
      rib.washout = washout + panel.washout * j / panel.ribs;
      if (j == 0 || !blended)
        rib.section = rootSection;
      else if (j == panel.ribs)
        rib.section = tipSection;
      else
        rib.section = BlendedSection(rootSection, tipSection, static_cast<double>(j) / panel.ribs);
      rib.settings = panel.rib;
      ribs.push_back(std::move(rib));
    }
    station += panel.spanCmm;
    leadingEdge += panel.sweepCmm;
    chord = panel.tipChordCmm;
    washout += panel.washout;
    rootSection = std::move(tipSection);
  }
  return ribs;
}

std::string RibName(const WingRib& rib, char side) {
  const std::string number = std::to_string(rib.number);
  return side == 0 ? number : std::string(1, side) + number;
}

std::string ChordText(std::int64_t chordCmm) { return MillimetreText(chordCmm); }

}  // namespace ribnest
