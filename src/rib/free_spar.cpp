// Reading and writing free spars and free chords.
#include "rib/free_spar.h"

#include "base/number_format.h"

namespace ribnest {
NotchSize FreeSparNotch(const FreeSpar& spar, std::int16_t chordPx, float pxPerMm) {
  // chordPx * at and at * pxPerMm are exact in long double (at most 15 + 14 and 18 + 24 bits), so
  // each quotient is the exact value rounded once to 64 bits, which leaves a halfway value exactly
  // halfway for RoundToInt16 and no other value there.
  const Real column =
      spar.share ? static_cast<Real>(chordPx) * spar.at / 10000 : static_cast<Real>(spar.at) * pxPerMm / 100;
  return {RoundToInt16(column), Single(static_cast<Real>(spar.widthCmm) * pxPerMm / 100),
          Single(static_cast<Real>(spar.depthCmm) * pxPerMm / 100)};
}

bool TipAboveRoot(std::string_view tipChordText, std::string_view rootChordText) {
  if (tipChordText.empty()) return false;
  if (rootChordText.empty()) return true;
  return TextToNumber(tipChordText) > TextToNumber(rootChordText);
}

std::string FreeSparText(const FreeSpar& spar) {
  std::string text = MillimetreText(spar.at) + (spar.share ? "%" : "mm") + ":" +
                     MillimetreText(spar.widthCmm) + "x" + MillimetreText(spar.depthCmm);
  if (spar.lower) text += ":lower";
  return text;
}

}  // namespace ribnest
