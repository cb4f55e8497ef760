// NACA four- and five-digit sections: their codes, and the coordinate text the formulas give.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/language.h"
#include "base/quantity.h"

namespace ribnest {

inline constexpr int kNacaMinPoints = 10;
inline constexpr int kNacaMaxPoints = 400;
inline constexpr int kNacaDefaultPoints = 60;

// A section named by its code: MPTT (four digits) or LPQTT (five digits).
struct NacaSection {
  int digits = 4;     // 4 or 5
  int camber = 0;     // M: maximum camber in per cent of the chord (four digits)
  int position = 0;   // P: position of the maximum camber in tenths of the chord (four digits)
  int lift = 0;       // L: design lift coefficient in steps of 0.15 (five digits)
  int meanLine = 0;   // PQ: 10 to 50, or 21 to 51 for a reflexed mean line (five digits)
  int thickness = 0;  // TT: thickness in per cent of the chord
};

// A code as the user writes it: "2412", "NACA 23012", "naca23012", " 2412 " (blanks are spaces
// and tabs). `refusal` says why a code is not one, in the language asked: in English the words
// that follow the code ("'2413x' " + refusal), in Japanese those that follow 「code」は.
struct NacaCode {
  std::optional<NacaSection> section;
  std::string refusal;
};
NacaCode ParseNacaCode(std::string_view code, Language language = Language::English);

// The refusal of a code as a sentence of its own: "'2413x' is not a NACA code: ...".
std::string NacaRefusalSentence(std::string_view code, const NacaCode& parsed, Language language);

// The number of points per surface is a count (ReadCount) from kNacaMinPoints to kNacaMaxPoints.

// The coordinate text of the section with `points` + 1 stations per surface, cosine-spaced: the
// upper surface from the trailing edge to the nose, then the lower one back to the trailing edge
// (2 * points + 1 lines " x y", joined by CR LF). The trailing edge is closed (thickness 0 there)
// or open (the original thickness formula, a thin blunt edge).
std::string NacaCoordinateText(const NacaSection& section, int points, bool closedTrailingEdge);

// A coordinate as the built-in airfoil writes it: 7 decimals, halves rounded away from zero on the
// exact binary value; "-.0046700" for a negative value below 1; "0.0000000" for one that rounds
// to zero.
std::string CoordinateNumberText(double value);

// Appends the line " x y" of such numbers, after CR LF unless the text is empty.
void AppendCoordinateLine(std::string& text, double x, double y);

}  // namespace ribnest
