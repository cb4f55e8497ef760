// Fuzz target: reading a number from arbitrary bytes, and writing arbitrary values back as text.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/number_format.h"
#include "fixed_field.h"
#include "fuzz_input.h"

namespace ribnest::fuzz {
namespace {

// The text of a pattern is its field, as the second route works it out, and the pattern's literal
// trailing blank.
void CheckPattern(std::string_view pattern, float value, int integerPlaces, int decimals) {
  const std::string text = FormatNumber(pattern, value);
  const std::string trailing = pattern.back() == ' ' ? " " : "";
  FUZZ_CHECK(text.size() >= 1 + trailing.size());
  FUZZ_CHECK(text.compare(text.size() - trailing.size(), trailing.size(), trailing) == 0);
  CheckField(std::string_view(text).substr(0, text.size() - trailing.size()), value, integerPlaces, decimals);
}

// The general text reads back, forced to its own type, to a value that writes the same text.
void CheckNumberText(float value) {
  const std::string text = NumberText(value);
  FUZZ_CHECK(text.size() >= 2 && (text[0] == ' ' || text[0] == '-'));
  const float back = static_cast<float>(ParseNumberText(text + "!").value);
  FUZZ_CHECK(NumberText(back) == text);
}

void CheckNumberText(double value) {
  const std::string text = NumberText(value);
  FUZZ_CHECK(text.size() >= 2 && (text[0] == ' ' || text[0] == '-'));
  const double back = ParseNumberText(text + "#").value;
  FUZZ_CHECK(NumberText(back) == text);
}

// Both rounding rules give the nearest integer (ties to even and away from zero respectively)
// inside the 16-bit range and keep their sign at its limit outside it.
void CheckRounding(long double value) {
  const std::int16_t even = RoundToInt16(value);
  const std::int16_t away = RoundArg(value);
  if (std::isnan(value)) {
    FUZZ_CHECK(even == 0 && away == 0);
    return;
  }
  const long double nearestEven = std::nearbyint(value);  // the default mode rounds ties to even
  const long double nearestAway = std::round(value);
  FUZZ_CHECK(even == std::fmax(-32768.0L, std::fmin(32767.0L, nearestEven)));
  FUZZ_CHECK(away == std::fmax(-32768.0L, std::fmin(32767.0L, nearestAway)));
}

// FormatNumber's integer fast path gives what the general path's digit strings give, for the
// program's patterns and for others with literal text, more places and other decimals, at the value
// and at its neighbours (whose exact expansions lie just either side of a rounding decision).
void CheckFastPath(float value) {
  constexpr std::string_view kPatterns[] = {"###",      "### ",     "####.##", "#.####",     "#######.#",
                                            "########", "<##.###>", "##.",     "#########.#"};
  for (const float v : {value, std::nextafter(value, -FLT_MAX), std::nextafter(value, FLT_MAX)})
    for (const std::string_view pattern : kPatterns)
      FUZZ_CHECK(FormatNumber(pattern, v) == FormatNumberByDigits(pattern, v));
}

void CheckValue(float value) {
  CheckFastPath(value);
  CheckPattern("###", value, 3, 0);
  CheckPattern("### ", value, 3, 0);
  CheckPattern("####.##", value, 4, 2);
  CheckNumberText(value);
  CheckRounding(value);
}

}  // namespace
}  // namespace ribnest::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ribnest;
  using namespace ribnest::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Whatever the bytes, the number is finite and exactly what its type holds.
  const ParsedNumber parsed = ParseNumberText(text);
  FUZZ_CHECK(std::isfinite(parsed.value));
  switch (parsed.type) {
    case NumberType::Int16:
      FUZZ_CHECK(parsed.value == std::trunc(parsed.value) && parsed.value >= -32768 && parsed.value <= 32767);
      break;
    case NumberType::Int32:
      FUZZ_CHECK(parsed.value == std::trunc(parsed.value) && parsed.value >= -2147483648.0 &&
                 parsed.value <= 2147483647.0);
      break;
    case NumberType::Single:
      FUZZ_CHECK(static_cast<double>(static_cast<float>(parsed.value)) == parsed.value);
      break;
    case NumberType::Double:
      break;
  }
  FUZZ_CHECK(!std::signbit(parsed.value) || parsed.value != 0);  // no negative zero is read
  FUZZ_CHECK(TextToNumber(text) == parsed.value);

  // The value as the receiving single of the program holds it, and the double itself.
  const float single = Single(parsed.value);
  CheckValue(single);
  CheckNumberText(parsed.value);
  CheckRounding(parsed.value);
  const std::int16_t whole = RoundToInt16(parsed.value);
  FUZZ_CHECK(ParseNumberText(NumberText(whole)).value == whole);

  // The same bytes as raw bit patterns: infinities, NaNs and subnormals, which no text produces.
  if (size >= sizeof(float)) {
    float bits;
    std::memcpy(&bits, data, sizeof bits);
    FormatNumber("####.##", bits);
    CheckFastPath(bits);
    NumberText(bits);
    CheckRounding(bits);
    if (std::isfinite(bits)) CheckValue(bits);
  }
  if (size >= sizeof(double)) {
    double bits;
    std::memcpy(&bits, data, sizeof bits);
    NumberText(bits);
    CheckRounding(bits);
    if (std::isfinite(bits)) CheckNumberText(bits);
  }

  // Trimming never grows the text and leaves no blank at either end.
  const std::string trimmed = TrimBlanks(text);
  FUZZ_CHECK(trimmed.size() <= size);
  FUZZ_CHECK(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
  return 0;
}
