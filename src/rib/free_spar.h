// Free spars and free chords: a spar notch at any place of the rib, of any size, and a chord of any
// length, as the user writes them ("30%:6x3:lower", "137.5"), held exactly in hundredths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/quantity.h"

namespace ribnest {

// The spar as ReadFreeSpar (base/quantity.h) reads it back: "30%:6x3", "42.5mm:3x3:lower".
std::string FreeSparText(const FreeSpar& spar);

// Where and how large a free spar's notch is on a rib, in pixels, built like those of the listed
// spars: the front column c is RoundToInt16 of chordPx * share / 100, or of the distance * pxPerMm,
// each computed exactly before that one rounding; the width and depth are held as singles (w *
// pxPerMm, d * pxPerMm), the depth as given: the construction adds the allowance of a sheet over it.
struct NotchSize {
  std::int16_t column = 0;
  float widthPx = 0, depthPx = 0;
};
NotchSize FreeSparNotch(const FreeSpar& spar, std::int16_t chordPx, float pxPerMm);

// A notch as drawn into a rib: the spar's number (1 to 4 for the listed spars, 5 on for the free
// spars in their order), the index of the first of its three segments in the segment list (from 1),
// and the skin it is let into.
struct DrawnNotch {
  int spar = 0;
  int firstSegment = 0;
  bool lower = false;
};

// Chords from 10 to 2000 mm, in hundredths.
inline constexpr std::int64_t kMinChordCmm = 1000, kMaxChordCmm = 200000;

// A chord as typed: plain decimal digits with at most two decimals ("250", "137.5", "90"), from 10
// to 2000 mm; plain, because the text goes into the form's chord list as it was typed.
inline constexpr LengthRule kChordRule{kMinChordCmm, kMaxChordCmm, false, Digits::Plain};

// The panel's tip chord is above its root chord: compared as numbers, so that "90" is below "150"
// (compared as texts, which only holds while both have three digits, it would be above). An empty
// tip is never above; any tip is above an empty root.
bool TipAboveRoot(std::string_view tipChordText, std::string_view rootChordText);

}  // namespace ribnest
