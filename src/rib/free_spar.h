// Free spars and free chords: a spar notch at any place of the rib, of any size, and a chord of any
// length, as the user writes them ("30%:6x3:lower", "137.5"), held exactly in hundredths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ribnest {

// The most free spars one rib takes.
inline constexpr int kMaxFreeSpars = 8;

// One free spar. Its notch is built like those of the four listed spars: `share` places its front
// side at at / 100 per cent of the chord (3000 is 30 %), otherwise at at / 100 mm from the nose;
// it is widthCmm / 100 mm wide along the chord and depthCmm / 100 mm deep, let into the upper skin,
// or into the lower one when `lower`.
struct FreeSpar {
  bool share = true;
  std::int64_t at = 0;
  std::int64_t widthCmm = 0, depthCmm = 0;
  bool lower = false;
  friend bool operator==(const FreeSpar&, const FreeSpar&) = default;
};

// The limits of a free spar, in hundredths: a share more than 0 and less than 100 %, a distance
// from the nose more than 0 and at most the longest chord, a width and a depth from 0.5 to 50 mm.
inline constexpr std::int64_t kMaxFreeSparShare = 9999;
inline constexpr std::int64_t kMaxFreeSparDistanceCmm = 200000;
inline constexpr std::int64_t kMinFreeSparSideCmm = 50, kMaxFreeSparSideCmm = 5000;

struct ParsedFreeSpar {
  std::optional<FreeSpar> spar;
  std::string refusal;  // why there is none, in English, to follow the text quoted: "needs ..."
};

// "AT:WxD" or "AT:WxD:lower": AT a share of the chord ("30%") or a distance from the nose
// ("42.5mm"), W and D in mm; every number plain decimal digits with at most two decimals; "×" reads
// as "x".
ParsedFreeSpar ParseFreeSpar(std::string_view text);

// The spar as ParseFreeSpar reads it back: "30%:6x3", "42.5mm:3x3:lower".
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

// The chord a text names, in hundredths: plain decimal digits with at most two decimals ("250",
// "137.5", "90"), from 10 to 2000 mm. Nothing for any other text.
std::optional<std::int64_t> ParseChordCmm(std::string_view text);

// The panel's tip chord is above its root chord: compared as numbers, so that "90" is below "150"
// (compared as texts, which only holds while both have three digits, it would be above). An empty
// tip is never above; any tip is above an empty root.
bool TipAboveRoot(std::string_view tipChordText, std::string_view rootChordText);

// Digits, optionally a point and one or two decimals ("42", "42.5", "0.75"), in hundredths; nothing
// for any other text or a value above limit. The form every free length and chord is written in.
std::optional<std::int64_t> PlainDecimalHundredths(std::string_view text, std::int64_t limit);

}  // namespace ribnest
