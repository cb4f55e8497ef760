// A second route to the text of a fixed-width number field, for the fuzz targets to hold the
// program's digit strings against: integer arithmetic on the scaled value instead of digits.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/number_format.h"
#include "fuzz_input.h"

namespace ribnest::fuzz {

// What a field of `places` integer and `decimals` decimal positions (0 to 2) shows for value:
// right-aligned, halves away from zero, a minus sign taking one of the places; nothing when the
// rounded value does not fit. A single's 24 bits times at most 100 need under 31, so the scaled
// value is exact in a double and std::llround, which rounds halves away, decides on the exact value.
inline std::optional<std::string> FixedField(float value, int places, int decimals) {
  long long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const double scaled = std::fabs(static_cast<double>(value)) * static_cast<double>(unit);
  if (!(scaled < 1e15)) return std::nullopt;  // far beyond any field
  const long long units = std::llround(scaled);
  const bool negative = value < 0;  // a negative zero is not negative
  const std::string whole = std::to_string(units / unit);
  const int available = places - (negative ? 1 : 0);
  if (static_cast<int>(whole.size()) > available) return std::nullopt;
  std::string text(static_cast<std::size_t>(available) - whole.size(), ' ');
  if (negative) text += '-';
  text += whole;
  if (decimals > 0) {
    const std::string fraction = std::to_string(units % unit);
    text += '.' + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

// The field is the one worked out above; where the value does not fit, it is "%" and a general
// text of six significant digits that reads back to within half a unit of its last digit.
inline void CheckField(std::string_view field, float value, int places, int decimals) {
  if (const std::optional<std::string> expected = FixedField(value, places, decimals)) {
    FUZZ_CHECK(field == *expected);
    return;
  }
  FUZZ_CHECK(field.size() >= 3 && field[0] == '%' && (field[1] == ' ' || field[1] == '-'));
  const double back = ParseNumberText(std::string(field.substr(1)) + "#").value;
  const double exact = value;
  FUZZ_CHECK(std::fabs(back - exact) <= 5e-6 * std::fabs(exact) * (1 + 1e-9));
}

}  // namespace ribnest::fuzz
