// The ribs of a wing: where each stands along the span, its chord, the sweep of its leading edge,
// its washout, its section and its settings, from the first root rib to the last tip rib.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wing/project.h"

namespace ribnest {

struct WingRib {
  int number = 0;                   // from 1 at the first root rib
  std::size_t panel = 0;            // the panel it belongs to: the first root rib to the first panel, every
                                    // other rib to the panel it stands in or ends
  std::int64_t stationCmm = 0;      // along the span from the first root rib
  std::int64_t leadingEdgeCmm = 0;  // how far its leading edge lies behind the first root rib's
  std::int64_t chordCmm = 0;
  double washout = 0;   // degrees its chord line is turned nose-down against the first root rib's
  std::string section;  // the coordinate text it is drawn from, on its chord line
  WingRibSettings
      settings;  // its panel's, with the overrides that name it (of a mirrored wing: its right rib's)
  // A mirrored wing's left rib's, where the overrides that name it make it differ from the right one.
  std::optional<WingRibSettings> leftSettings;
  // The settings it has in one half.
  const WingRibSettings& SettingsIn(bool leftHalf) const {
    return leftHalf && leftSettings ? *leftSettings : settings;
  }
};

// One half of the wing, root to tip. A panel's root is the previous panel's tip, that rib once;
// within a panel the ribs are evenly spaced, or stand at its stations (UsesStations); the chord and
// the leading edge run linearly along the span, and so does the washout, added up over the panels.
// Each section of the project is first brought to its chord line (SectionOnChordLine), so that
// nose to trailing edge runs from 0 to 1 along x: the drawing's chord line is the section's, and
// the washout turns it. The section of a rib between a panel's root and tip is blended from theirs
// (BlendedSection) where they differ; a panel's root and tip ribs take the sections themselves. A
// rib where two panels meet at an angle, and the root rib where the halves do, is stretched in
// depth to stand between them (StretchJointRibs). Each rib's settings are its panel's with the
// overrides that name it on top (RibSettingsOfHalf).
std::vector<WingRib> WingRibs(const WingProject& project);

// A panel's root along the wing (where its root rib stands, its leading edge, chord and washout
// there) and its root's and tip's sections on their chord lines.
struct PanelEnds {
  std::int64_t stationCmm = 0, leadingEdgeCmm = 0, chordCmm = 0;
  double washout = 0;
  std::string rootSection, tipSection;
};
// Each panel's ends, root to tip: a panel's root is the previous panel's tip.
std::vector<PanelEnds> PanelEndsOf(const WingProject& project);

// A rib at / of along a panel: where it stands, its leading edge, chord and washout, each from the
// panel's ends, and its section, blended between the panel's where they differ (the root's and the
// tip's own at the ends). Its number, panel and settings are the caller's to give.
WingRib RibAt(const PanelEnds& ends, const WingPanel& panel, std::int64_t at, std::int64_t of);

// from + (to - from) * j / n, rounded to the nearest hundredth, halves away from zero: a place
// along a panel, rounded once from its ends so that rounding does not add up over the ribs.
std::int64_t Between(std::int64_t from, std::int64_t to, std::int64_t j, std::int64_t n);

// "7", or "L7" and "R7" for the two halves of a mirrored wing.
std::string RibName(const WingRib& rib, char side);

// The chord in mm as the chord list writes it, "150", "137.5".
std::string ChordText(std::int64_t chordCmm);

}  // namespace ribnest
