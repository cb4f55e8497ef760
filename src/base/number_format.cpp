// Number <-> text conversions. Every digit shown in the lists or written to an SVG file comes from
// here, so the rounding decisions are taken on the exact binary value, never on what a C library
// happens to print: std::to_chars with enough precision gives the exact decimal expansion, and the
// program rounds that digit string itself. Nothing here looks at the C or C++ locale (the window
// toolkit sets LC_NUMERIC from the environment, and a German desktop would otherwise write commas).
#include "base/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/check.h"
#include "base/text_helpers.h"

namespace ribnest {
namespace {

bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// Adds one unit in the last place to a string of decimal digits; "999" becomes "1000".
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The exact decimal expansion of a positive finite value, as integer digits and fraction digits.
// Every binary fraction has a finite decimal expansion with as many fraction digits as the value
// has fraction bits, so asking for exactly that many digits makes to_chars round nothing.
struct FixedDigits {
  std::string integer;   // at least one digit; "0" below 1
  std::string fraction;  // possibly empty
};

FixedDigits ExactFixed(double magnitude) {
  int binary_exponent = 0;
  const double mantissa = std::frexp(magnitude, &binary_exponent);  // magnitude = mantissa * 2^e
  const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const int fraction_bits = 53 - binary_exponent - std::countr_zero(bits);
  const int precision = std::max(0, fraction_bits);  // at most 1074, for the smallest subnormal

  char buffer[1500];  // at most 309 integer digits, or "0." and 1074 fraction digits
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, precision);
  const std::string_view text(buffer, result.ec == std::errc() ? result.ptr - buffer : 0);
  FixedDigits out;
  const std::size_t point = text.find('.');
  out.integer = std::string(text.substr(0, point));
  if (point != std::string_view::npos) out.fraction = std::string(text.substr(point + 1));
  if (out.integer.empty()) out.integer.push_back('0');
  return out;
}

// A positive value as significant digits d1 d2 ... dn (d1 not 0, no trailing zeros) and the decimal
// exponent of d1: the value is d1.d2...dn times ten to the exponent.
struct Significant {
  std::string digits;
  long long exponent = 0;
};

Significant ExactSignificant(double magnitude) {
  const FixedDigits fixed = ExactFixed(magnitude);
  const std::string all = fixed.integer + fixed.fraction;
  Significant out;
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return out;
  out.exponent = static_cast<long long>(fixed.integer.size()) - 1 - static_cast<long long>(first);
  out.digits = all.substr(first);
  out.digits.erase(out.digits.find_last_not_of('0') + 1);
  return out;
}

// Rounds to at most `places` significant digits, halves away from zero. The digits are exact, so
// the first dropped digit alone decides: 5 or more means at least half a unit is dropped.
void RoundSignificant(Significant& number, std::size_t places) {
  if (number.digits.size() <= places) return;
  const bool up = number.digits[places] >= '5';
  number.digits.resize(places);
  if (up) {
    IncrementDigits(number.digits);
    if (number.digits.size() > places) {  // 999999 became 1000000
      number.digits.resize(places);
      ++number.exponent;
    }
  }
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

// The general form shared by singles (6 digits, "E") and doubles and integers (15 digits, "D").
std::string GeneralText(double value, std::size_t places, char marker, int min_exponent_width) {
  if (value == 0 || std::isnan(value)) return " 0";
  Significant number = ExactSignificant(std::fabs(value));
  RoundSignificant(number, places);
  const std::string& digits = number.digits;
  const long long x = number.exponent;
  const auto p = static_cast<long long>(places);
  const auto n = static_cast<long long>(digits.size());

  std::string text(1, value < 0 ? '-' : ' ');
  if (x >= 0 && x < p) {
    const auto whole = static_cast<std::size_t>(x + 1);
    text += digits.substr(0, whole);
    if (digits.size() < whole) text.append(whole - digits.size(), '0');
    if (digits.size() > whole) text += '.' + digits.substr(whole);
  } else if (x < 0 && -x - 1 + n <= p) {
    text += '.';
    text.append(static_cast<std::size_t>(-x - 1), '0');
    text += digits;
  } else {
    text += digits[0];
    if (digits.size() > 1) text += '.' + digits.substr(1);
    text += marker;
    text += x < 0 ? '-' : '+';
    const std::string exponent = std::to_string(x < 0 ? -x : x);
    const int width = (marker == 'E' && exponent.size() >= 3) ? 3 : min_exponent_width;
    if (static_cast<int>(exponent.size()) < width) text.append(width - exponent.size(), '0');
    text += exponent;
  }
  return text;
}

// ---- the fast path of FormatNumber ----

constexpr std::uint64_t kPowersOfTen[] = {1,       10,        100,        1'000,       10'000,
                                          100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
constexpr float kFastLimit = 1e8f;  // beyond any field of the program's patterns

// |value| times 10^decimals, rounded halves away from zero on the exact value: the same decision
// ExactFixed's digits give, taken in integer arithmetic. A single is m * 2^e with m below 2^24, so
// the scaled value is m * 10^d * 2^e; for e < 0 rounding it is adding half of 2^-e and shifting,
// exact in 64 bits since m * 10^d stays below 2^51 for the at most 8 decimals of a fast field.
std::uint64_t ScaledRounded(float magnitude, std::size_t decimals) {
  const auto bits = std::bit_cast<std::uint32_t>(magnitude);
  const int biased = static_cast<int>(bits >> 23);  // the sign bit is clear
  const std::uint64_t fraction = bits & 0x7FFFFF;
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | 0x800000;
  const int exponent = (biased == 0 ? 1 : biased) - 127 - 23;
  const std::uint64_t scaled = mantissa * kPowersOfTen[decimals];
  if (exponent >= 0) return scaled << exponent;  // below 1e8 * 10^8, far below 2^64
  const int shift = -exponent;
  if (shift >= 64) return 0;  // scaled is below 2^51, less than half of 2^shift
  return (scaled + (std::uint64_t{1} << (shift - 1))) >> shift;
}

// "00" to "99": digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

constexpr int kMostFastDigits = 8;  // the places and decimals of a field the fast path writes
constexpr int kPairShift = 57;
constexpr std::uint64_t kPairFraction = (std::uint64_t{1} << kPairShift) - 1;
// 2^57 / 10^(count - 2) rounded up, for count = 2, 4, 6 and 8 digits.
constexpr std::uint64_t kPairScales[] = {
    std::uint64_t{1} << kPairShift,
    ((std::uint64_t{1} << kPairShift) + 99) / 100,
    ((std::uint64_t{1} << kPairShift) + 9'999) / 10'000,
    ((std::uint64_t{1} << kPairShift) + 999'999) / 1'000'000,
};

// Writes the `count` digits (2, 4, 6 or 8) of value, below 10^count, zeros in front. The pairs come
// from a fixed-point fraction without a division: t / 2^57 starts as value / 10^(count - 2), too
// large by less than value * 2^-57 < 10^-9, and each pair is taken off the top before the rest is
// multiplied by 100. The error grows a hundredfold with each pair but stays below the resolution
// of what is left of the exact value (10^-(count - 2) at first), so every pair is exact.
[[gnu::always_inline]] inline void WriteDigitPairs(char* out, std::uint64_t value, int count) {
  std::uint64_t t = value * kPairScales[count / 2 - 1];
  for (int i = 0; i < count; i += 2) {
    const auto pair = static_cast<std::size_t>(t >> kPairShift);
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
    t = (t & kPairFraction) * 100;
  }
}

// Copies a few bytes of literal text; std::copy would call memmove, which costs more than they do.
char* CopyShort(char* out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i];
  return out + text.size();
}

// The numeric field of `places` integer places and perhaps a point and `decimals` decimals, from
// the value scaled by 10^decimals and rounded, which fits it. All places' digits are written, zeros
// in front; the places before the k integer digits then become blanks and perhaps the sign.
[[gnu::always_inline]] inline char* WriteFieldDigits(char* p, std::uint64_t rounded, bool negative,
                                                     int places, bool point, int decimals) {
  char digits[kMostFastDigits + 2];
  const int count = places + decimals, even = count + count % 2;
  WriteDigitPairs(digits, rounded, even);
  const char* const d = digits + (even - count);
  int k = 1;
  for (int t = 1; t < places; ++t) k += rounded >= kPowersOfTen[t + decimals] ? 1 : 0;
  for (int i = 0; i < places; ++i) p[i] = i < places - k ? ' ' : d[i];
  if (negative) p[places - k - 1] = '-';
  p += places;
  if (point) {
    *p++ = '.';
    p = CopyShort(p, std::string_view(d + places, static_cast<std::size_t>(decimals)));
  }
  return p;
}

// The program's two field shapes get copies of the code with their counts known when compiled, so
// that no loop in them runs a count only known at run time.
char* WriteField(char* p, std::uint64_t rounded, bool negative, int places, bool point, int decimals) {
  if (places == 3 && !point) return WriteFieldDigits(p, rounded, negative, 3, false, 0);
  if (places == 4 && point && decimals == 2) return WriteFieldDigits(p, rounded, negative, 4, true, 2);
  return WriteFieldDigits(p, rounded, negative, places, point, decimals);
}

// Room for what FormatFitting writes: at most 16 bytes of literal text and a field of at most 8
// digits with its point; the program's patterns need at most 7 characters.
constexpr std::size_t kFittingTextSize = 32;
constexpr std::size_t kFittingLiteralSize = 16;  // leading and trailing literal text together

// FormatNumber for a finite value that fits its field, which is every number the program writes
// but an overflow: the digits straight from ScaledRounded instead of from decimal strings, written
// into `out` (kFittingTextSize bytes). Returns the text's length, or 0 for anything else, which the
// general path takes.
std::size_t FormatFitting(const NumberPattern& field, float value, char* out) {
  const int places = field.integer_places;
  const auto decimals = static_cast<int>(field.decimals);
  if (!(std::fabs(value) < kFastLimit) || places + decimals > kMostFastDigits ||
      field.leading.size() + field.trailing.size() > kFittingLiteralSize)
    return 0;
  const bool negative = value < 0;  // a negative zero is not negative
  const std::uint64_t rounded = ScaledRounded(std::fabs(value), field.decimals);
  // k integer digits (1 when the integer part is 0) need k places, one more with the minus sign.
  const int available = places - (negative ? 1 : 0);
  if (available <= 0 || rounded >= kPowersOfTen[available + decimals]) return 0;  // the overflow form
  char* p = CopyShort(out, field.leading);
  p = WriteField(p, rounded, negative, places, field.has_point, decimals);
  p = CopyShort(p, field.trailing);
  return static_cast<std::size_t>(p - out);
}

// ---- reading numbers ----

constexpr long long kExponentLimit = 1'000'000'000;  // far beyond any representable value

// A decimal number as written: its significant digits (from the first non-zero digit to the last
// digit written, zeros included) and the decimal exponent of the first of them.
struct DecimalText {
  bool negative = false;
  std::string digits;  // empty for zero
  long long exponent = 0;
};

// Correctly rounds the decimal to T; a value beyond T's range keeps its sign at T's largest value.
template <typename T>
T DecimalToBinary(const DecimalText& number) {
  std::string_view digits(number.digits);
  digits = digits.substr(0, digits.find_last_not_of('0') + 1);
  if (digits.empty()) return T(0);
  T magnitude = 0;
  if (number.exponent > 400) {
    magnitude = std::numeric_limits<T>::max();
  } else if (number.exponent >= -400) {
    std::string text(digits);
    text += 'e';
    text += std::to_string(number.exponent - static_cast<long long>(digits.size() - 1));
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific);
    if (result.ec == std::errc::result_out_of_range) {
      magnitude = number.exponent > 0 ? std::numeric_limits<T>::max() : T(0);
    } else if (result.ec != std::errc()) {
      magnitude = 0;
    }
    if (std::isinf(magnitude)) magnitude = std::numeric_limits<T>::max();
  }
  if (magnitude == 0) return T(0);  // no negative zero comes out of the reader
  return number.negative ? -magnitude : magnitude;
}

// Rounds the decimal to an integer, halves to even, and keeps the result within [low, high].
long long DecimalToInteger(const DecimalText& number, long long low, long long high) {
  const std::string& digits = number.digits;
  long long magnitude = 0;
  bool beyond = false;
  if (!digits.empty() && number.exponent >= 18) {
    beyond = true;
  } else if (!digits.empty() && number.exponent >= -1) {
    const auto whole = static_cast<std::size_t>(number.exponent + 1);
    for (std::size_t i = 0; i < whole; ++i) {
      magnitude = magnitude * 10 + (i < digits.size() ? digits[i] - '0' : 0);
    }
    if (digits.size() > whole) {
      const char first = digits[whole];
      const bool more = digits.find_first_not_of('0', whole + 1) != std::string::npos;
      if (first > '5' || (first == '5' && (more || magnitude % 2 != 0))) ++magnitude;
    }
  }
  if (beyond) return number.negative ? low : high;
  const long long value = number.negative ? -magnitude : magnitude;
  return std::clamp(value, low, high);
}

ParsedNumber MakeInteger(long long value, NumberType type) { return {static_cast<double>(value), type}; }

constexpr ParsedNumber kNoNumber{0.0, NumberType::Int16};

// An unsigned whole number given by hexadecimal digits (leading zeros removed), typed by its
// suffix or, without one, by its size.
ParsedNumber TypeHexValue(std::string_view hex, char suffix) {
  std::uint64_t small = 0;
  const bool fits = hex.size() <= 16;
  if (fits) std::from_chars(hex.data(), hex.data() + hex.size(), small, 16);
  auto to_binary = [&](auto zero) {
    using T = decltype(zero);
    if (hex.empty()) return T(0);
    T value = 0;
    const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    if (result.ec != std::errc() || std::isinf(value)) value = std::numeric_limits<T>::max();
    return value;
  };
  auto clamped = [&](std::uint64_t high) { return fits ? std::min(small, high) : high; };
  switch (suffix) {
    case '%':
      return MakeInteger(static_cast<long long>(clamped(32767)), NumberType::Int16);
    case '&':
      return MakeInteger(static_cast<long long>(clamped(2147483647)), NumberType::Int32);
    case '!':
      return {to_binary(0.0f), NumberType::Single};
    case '#':
      return {to_binary(0.0), NumberType::Double};
    default:
      break;
  }
  if (fits && small <= 32767) return MakeInteger(static_cast<long long>(small), NumberType::Int16);
  if (fits && small <= 2147483647) {
    return MakeInteger(static_cast<long long>(small), NumberType::Int32);
  }
  return {to_binary(0.0), NumberType::Double};
}

bool IsSuffix(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

// "&H..." or "&O..." at text[i] (the '&'); the caller has checked the prefix letter.
ParsedNumber ParseRadixNumber(std::string_view text, std::size_t i, bool hex) {
  i += 2;
  const std::size_t start = i;
  while (i < text.size() && (hex ? IsHexDigit(text[i]) : IsOctalDigit(text[i]))) ++i;
  std::string_view digits = text.substr(start, i - start);
  const char suffix = (i < text.size() && IsSuffix(text[i])) ? text[i] : '\0';
  const std::size_t first = digits.find_first_not_of('0');
  digits = first == std::string_view::npos ? std::string_view() : digits.substr(first);
  if (hex) return TypeHexValue(digits, suffix);

  // Octal digits regrouped into hexadecimal ones, from the least significant end.
  std::string regrouped;
  unsigned bits = 0;
  int bit_count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    bits |= static_cast<unsigned>(*it - '0') << bit_count;
    bit_count += 3;
    while (bit_count >= 4) {
      regrouped += "0123456789ABCDEF"[bits & 0xF];
      bits >>= 4;
      bit_count -= 4;
    }
  }
  if (bit_count > 0 && bits != 0) regrouped += "0123456789ABCDEF"[bits & 0xF];
  std::reverse(regrouped.begin(), regrouped.end());
  const std::size_t lead = regrouped.find_first_not_of('0');
  std::string_view hex_digits(regrouped);
  hex_digits = lead == std::string::npos ? std::string_view() : hex_digits.substr(lead);
  return TypeHexValue(hex_digits, suffix);
}

// FormatNumberByDigits for a split pattern.
std::string FormatByDigits(const NumberPattern& field, float value) {
  if (std::isnan(value)) value = 0.0f;
  if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
  const bool negative = value < 0;  // a negative zero is not negative
  const int available = field.integer_places - (negative ? 1 : 0);

  std::string integer = "0";
  std::string fraction(field.decimals, '0');
  if (value != 0) {
    FixedDigits exact = ExactFixed(std::fabs(static_cast<double>(value)));
    if (exact.fraction.size() > field.decimals) {
      const bool up = exact.fraction[field.decimals] >= '5';
      exact.fraction.resize(field.decimals);
      if (up) {
        std::string all = exact.integer + exact.fraction;
        IncrementDigits(all);
        exact.integer = all.substr(0, all.size() - field.decimals);
        exact.fraction = all.substr(all.size() - field.decimals);
      }
    }
    exact.fraction.append(field.decimals - exact.fraction.size(), '0');
    const std::size_t first = exact.integer.find_first_not_of('0');
    integer = first == std::string::npos ? "0" : exact.integer.substr(first);
    fraction = exact.fraction;
  }

  const auto k = static_cast<int>(integer.size());
  std::string text(field.leading);
  if (k > available) {
    text += '%';
    text += NumberText(value);
  } else {
    text.append(static_cast<std::size_t>(available - k), ' ');
    if (negative) text += '-';
    text += integer;
    if (field.has_point) text += '.' + fraction;
  }
  text += field.trailing;
  return text;
}

}  // namespace

NumberPattern SplitPattern(std::string_view pattern) {
  NumberPattern out;
  std::size_t i = 0;
  while (i < pattern.size() && pattern[i] != '#' &&
         !(pattern[i] == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#')) {
    ++i;
  }
  out.leading = pattern.substr(0, i);
  while (i < pattern.size() && pattern[i] == '#') {
    ++out.integer_places;
    ++i;
  }
  if (i < pattern.size() && pattern[i] == '.' && (out.integer_places > 0 || i + 1 < pattern.size())) {
    out.has_point = true;
    ++i;
    while (i < pattern.size() && pattern[i] == '#') {
      ++out.decimals;
      ++i;
    }
  }
  out.trailing = pattern.substr(i);
  return out;
}

std::string FormatNumberByDigits(std::string_view pattern, float value) {
  return FormatByDigits(SplitPattern(pattern), value);
}

FormattedNumber::FormattedNumber(std::string_view pattern, float value)
    : FormattedNumber(SplitPattern(pattern), value) {}

FormattedNumber::FormattedNumber(const NumberPattern& pattern, float value) {
  static_assert(sizeof text_ >= kFittingTextSize);
  const std::size_t literal = pattern.leading.size() + pattern.trailing.size();
  RIBNEST_CHECK(literal + static_cast<std::size_t>(pattern.integer_places) + (pattern.has_point ? 1 : 0) +
                    pattern.decimals <=
                kLongestPattern);
  size_ = FormatFitting(pattern, value, text_);
  if (size_ != 0) return;
  // The general path: the field of at most 16 characters, or "%" and the general text of a single
  // (at most 13 characters) between the literal text.
  const std::string general = FormatByDigits(pattern, value);
  RIBNEST_CHECK(general.size() <= sizeof text_);
  size_ = general.size();
  std::copy(general.begin(), general.end(), text_);
}

char* PutFormatted(char* out, const NumberPattern& pattern, float value) {
  if (pattern.leading.size() + pattern.trailing.size() + static_cast<std::size_t>(pattern.integer_places) +
          (pattern.has_point ? 1 : 0) + pattern.decimals <=
      FormattedNumber::kLongestPattern) {
    if (const std::size_t size = FormatFitting(pattern, value, out); size != 0) return out + size;
  }
  const FormattedNumber number(pattern, value);
  return std::copy(number.Text().begin(), number.Text().end(), out);
}

std::string FormatNumber(std::string_view pattern, float value) {
  if (pattern.size() > FormattedNumber::kLongestPattern) return FormatNumberByDigits(pattern, value);
  return std::string(FormattedNumber(pattern, value).Text());
}

std::string NumberText(float value) {
  if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
  return GeneralText(value, 6, 'E', 2);
}

std::string NumberText(double value) {
  if (std::isinf(value)) value = value > 0 ? DBL_MAX : -DBL_MAX;
  return GeneralText(value, 15, 'D', 3);
}

std::string NumberText(std::int16_t value) { return GeneralText(value, 15, 'D', 3); }

char* PutCoordinate(char* out, float value) {
  const bool negative = value < 0;  // a negative zero is not negative
  if (std::fabs(value) < kFastLimit) {
    const std::uint64_t rounded = ScaledRounded(std::fabs(value), 2);
    // The field's four places hold four digits, or a minus sign and three.
    if (rounded < (negative ? 100'000u : 1'000'000u)) {
      char* p = out;
      if (negative) *p++ = '-';
      const auto whole = static_cast<std::uint32_t>(rounded / 100),
                 fraction = static_cast<std::uint32_t>(rounded % 100);
      // The whole part, below 10^4, as two pairs of digits: divisions by constants, not by a table's.
      const std::uint32_t high = whole / 100, low = whole % 100;
      if (high >= 10) {
        *p++ = kDigitPairs[2 * high];
        *p++ = kDigitPairs[2 * high + 1];
      } else if (high > 0) {
        *p++ = static_cast<char>('0' + high);
      }
      if (high > 0 || low >= 10) *p++ = kDigitPairs[2 * low];
      *p++ = kDigitPairs[2 * low + 1];
      *p++ = '.';
      *p++ = kDigitPairs[2 * fraction];
      *p++ = kDigitPairs[2 * fraction + 1];
      return p;
    }
  }
  static const NumberPattern kField = SplitPattern("####.##");
  const FormattedNumber number(kField, value);
  const std::string_view text = TrimBlanksView(number.Text());
  return std::copy(text.begin(), text.end(), out);
}

char* PutListValue(char* out, float value) {
  const bool negative = value < 0;  // a negative zero is not negative
  if (std::endian::native == std::endian::little && std::fabs(value) < kFastLimit) {
    const std::uint64_t rounded = ScaledRounded(std::fabs(value), 2);
    // The field's four places hold four digits, or a minus sign and three; blanks before them.
    if (rounded < (negative ? 100'000u : 1'000'000u)) {
      const auto whole = static_cast<std::uint32_t>(rounded / 100),
                 fraction = static_cast<std::uint32_t>(rounded % 100);
      const std::uint32_t high = whole / 100, low = whole % 100;
      const int digits = high >= 10 ? 4 : high > 0 ? 3 : low >= 10 ? 2 : 1;  // at least one
      // The seven bytes as one word, first byte lowest, put together in registers: bytes stored one
      // by one and then read as a word would wait for each other.
      const auto pair = [](std::uint32_t two) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(kDigitPairs[2 * two])) |
               static_cast<std::uint64_t>(static_cast<unsigned char>(kDigitPairs[2 * two + 1])) << 8;
      };
      std::uint64_t word = pair(high) | pair(low) << 16 | std::uint64_t{'.'} << 32 | pair(fraction) << 40;
      const int blanks = 4 - digits;
      const std::uint64_t blankMask = (std::uint64_t{1} << (8 * blanks)) - 1;
      word = (word & ~blankMask) | (0x2020202020202020u & blankMask);
      if (negative) {
        const int sign = 8 * (blanks - 1);
        word = (word & ~(std::uint64_t{0xFF} << sign)) | std::uint64_t{'-'} << sign;
      }
      std::memcpy(out, &word,
                  8);  // one fixed copy, which the room allows; the eighth byte lies past the text
      return out + 7;
    }
  }
  static const NumberPattern kField = SplitPattern("####.##");
  return PutFormatted(out, kField, value);
}

std::string_view TrimBlanksView(std::string_view text) {
  // U+3000 IDEOGRAPHIC SPACE. In UTF-8 a lead byte never occurs inside another character, so a
  // match at either end is always a whole character.
  constexpr std::string_view kWideBlank = "\xE3\x80\x80";
  for (;;) {
    if (!text.empty() && text.front() == ' ') {
      text.remove_prefix(1);
    } else if (text.starts_with(kWideBlank)) {
      text.remove_prefix(kWideBlank.size());
    } else {
      break;
    }
  }
  for (;;) {
    if (!text.empty() && text.back() == ' ') {
      text.remove_suffix(1);
    } else if (text.ends_with(kWideBlank)) {
      text.remove_suffix(kWideBlank.size());
    } else {
      break;
    }
  }
  return text;
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimBlanksView(text)); }

ParsedNumber ParseNumberText(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i >= n) return kNoNumber;

  if (text[i] == '&') {
    if (i + 1 >= n) return kNoNumber;
    const char radix = text[i + 1];
    if (radix == 'H' || radix == 'h') return ParseRadixNumber(text, i, true);
    if (radix == 'O' || radix == 'o') return ParseRadixNumber(text, i, false);
    return kNoNumber;
  }

  DecimalText number;
  const char first = text[i];
  if (first == '+' || first == '-') {
    if (i + 1 >= n || !(IsAsciiDigit(text[i + 1]) || text[i + 1] == '.')) return kNoNumber;
    number.negative = first == '-';
    ++i;
  } else if (first == '.') {
    if (i + 1 >= n || !IsAsciiDigit(text[i + 1])) return kNoNumber;
  } else if (!IsAsciiDigit(first)) {
    return kNoNumber;
  }

  // Mantissa. The exponent of the first significant digit is counted while reading, so thousands
  // of digits cost nothing more than their copy.
  long long integer_significant = 0;  // significant digits before the point
  long long fraction_zeros = 0;       // zeros after the point before the first significant digit
  while (i < n && IsAsciiDigit(text[i])) {
    if (!number.digits.empty() || text[i] != '0') {
      number.digits += text[i];
      ++integer_significant;
    }
    ++i;
  }
  bool has_point = false;
  if (i < n && text[i] == '.') {
    has_point = true;
    ++i;
    while (i < n && IsAsciiDigit(text[i])) {
      if (number.digits.empty() && text[i] == '0') {
        ++fraction_zeros;
      } else {
        number.digits += text[i];
      }
      ++i;
    }
  }
  number.exponent = integer_significant > 0 ? integer_significant - 1 : -(fraction_zeros + 1);

  // Exponent; a marker without digits counts as exponent 0.
  bool has_exponent = false;
  bool double_exponent = false;
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    has_exponent = true;
    double_exponent = text[i] == 'D' || text[i] == 'd';
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponent_negative = text[i] == '-';
      ++i;
    }
    long long written = 0;
    while (i < n && IsAsciiDigit(text[i])) {
      written = std::min(kExponentLimit, written * 10 + (text[i] - '0'));
      ++i;
    }
    number.exponent += exponent_negative ? -written : written;
  }
  const char suffix = (i < n && IsSuffix(text[i])) ? text[i] : '\0';

  switch (suffix) {
    case '!':
      return {DecimalToBinary<float>(number), NumberType::Single};
    case '#':
      return {DecimalToBinary<double>(number), NumberType::Double};
    case '%':
      return MakeInteger(DecimalToInteger(number, -32768, 32767), NumberType::Int16);
    case '&':
      return MakeInteger(DecimalToInteger(number, -2147483648LL, 2147483647LL), NumberType::Int32);
    default:
      break;
  }

  // Written as a plain integer (no point, no exponent): a 16- or 32-bit integer when it fits.
  if (!has_point && !has_exponent && number.digits.size() <= 10) {
    const long long value = DecimalToInteger(number, -9'999'999'999LL, 9'999'999'999LL);
    if (value >= -32768 && value <= 32767) return MakeInteger(value, NumberType::Int16);
    if (value >= -2147483648LL && value <= 2147483647LL) {
      return MakeInteger(value, NumberType::Int32);
    }
  }
  const bool single = has_exponent ? !double_exponent : number.digits.size() < 8;
  if (single) return {DecimalToBinary<float>(number), NumberType::Single};
  return {DecimalToBinary<double>(number), NumberType::Double};
}

std::optional<std::int64_t> Hundredths(float value) {
  // A single has 24 significant bits and 100 needs 5, so the product is exact in a double; rounding
  // it halves away from zero is then the decision FormatNumber takes on the exact decimal digits.
  constexpr double kLimit = 1e15;
  if (std::isnan(value)) return std::nullopt;
  // Within the fast field the integer rounding FormatNumber itself takes, without a library call.
  if (std::fabs(value) < kFastLimit) {
    const auto magnitude = static_cast<std::int64_t>(ScaledRounded(std::fabs(value), 2));
    return value < 0 ? -magnitude : magnitude;
  }
  const double hundredths = std::round(static_cast<double>(value) * 100.0);
  if (!(std::fabs(hundredths) <= kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(hundredths);
}

// Both rules round with rint, which in the default rounding mode (the program never changes it)
// goes to the nearest integer with halves to even, exactly and without a library call. Within the
// 16-bit range its result converts to int exactly by way of a double.

std::int16_t RoundToInt16(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= 32767) return 32767;
  if (value <= -32768) return -32768;
  return static_cast<std::int16_t>(static_cast<double>(std::rint(value)));
}

std::int16_t RoundArg(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= 32767) return 32767;
  if (value <= -32768) return -32768;
  // Halves away from zero: a magnitude exactly halfway that rint took down to the even neighbour
  // goes up instead. The difference is exact, both sharing their leading bits.
  const Real magnitude = std::fabs(value);
  Real rounded = std::rint(magnitude);
  if (magnitude - rounded == 0.5L) rounded += 1;  // deliberate exact comparison
  const int whole = static_cast<int>(static_cast<double>(rounded));
  return static_cast<std::int16_t>(value < 0 ? -whole : whole);
}

std::string IntegerText(std::int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string MillimetreText(std::int64_t cmm) {
  const bool negative = cmm < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cmm) : static_cast<std::uint64_t>(cmm);
  std::string text = negative ? "-" : "";
  text += IntegerText(static_cast<std::int64_t>(magnitude / 100));
  const std::uint64_t fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

std::optional<std::int64_t> MillimetreTextToCmm(std::string_view text, std::int64_t limitCmm) {
  text = TrimSpacesAndTabs(text);
  std::int64_t cmm = 0;
  int decimals = -1;  // -1 until the point
  bool digits = false;
  for (const char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (decimals >= 2) {
      if (c != '0') return std::nullopt;
      continue;
    }
    if (cmm > limitCmm) return std::nullopt;
    cmm = cmm * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (!digits) return std::nullopt;
  for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) cmm *= 10;
  if (cmm > limitCmm) return std::nullopt;
  return cmm;
}

}  // namespace ribnest
