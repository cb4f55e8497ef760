// Number <-> text conversions. Every digit shown in the lists or written to an SVG file comes from
// here, so the rounding decisions are taken on the exact binary value, never on what a C library
// happens to print: std::to_chars with enough precision gives the exact decimal expansion, and the
// program rounds that digit string itself. Nothing here looks at the C or C++ locale (the window
// toolkit sets LC_NUMERIC from the environment, and a German desktop would otherwise write commas).
#include "app/number_format.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace ribnest {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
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

// A pattern split into literal text before and after the numeric field.
struct Pattern {
  std::string_view leading;
  int integer_places = 0;
  bool has_point = false;
  std::size_t decimals = 0;
  std::string_view trailing;
};

Pattern SplitPattern(std::string_view pattern) {
  Pattern out;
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

}  // namespace

std::string FormatNumber(std::string_view pattern, float value) {
  if (std::isnan(value)) value = 0.0f;
  if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
  const Pattern field = SplitPattern(pattern);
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

std::string NumberText(float value) {
  if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
  return GeneralText(value, 6, 'E', 2);
}

std::string NumberText(double value) {
  if (std::isinf(value)) value = value > 0 ? DBL_MAX : -DBL_MAX;
  return GeneralText(value, 15, 'D', 3);
}

std::string NumberText(std::int16_t value) { return GeneralText(value, 15, 'D', 3); }

std::string TrimBlanks(std::string_view text) {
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
  return std::string(text);
}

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
    if (i + 1 >= n || !(IsDigit(text[i + 1]) || text[i + 1] == '.')) return kNoNumber;
    number.negative = first == '-';
    ++i;
  } else if (first == '.') {
    if (i + 1 >= n || !IsDigit(text[i + 1])) return kNoNumber;
  } else if (!IsDigit(first)) {
    return kNoNumber;
  }

  // Mantissa. The exponent of the first significant digit is counted while reading, so thousands
  // of digits cost nothing more than their copy.
  long long integer_significant = 0;  // significant digits before the point
  long long fraction_zeros = 0;       // zeros after the point before the first significant digit
  while (i < n && IsDigit(text[i])) {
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
    while (i < n && IsDigit(text[i])) {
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
    while (i < n && IsDigit(text[i])) {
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
  const double hundredths = std::round(static_cast<double>(value) * 100.0);
  if (!(std::fabs(hundredths) <= kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(hundredths);
}

std::int16_t RoundToInt16(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= 32767) return 32767;
  if (value <= -32768) return -32768;
  Real rounded = std::floor(value);
  const Real rest = value - rounded;  // exact: value and its floor share their leading bits
  if (rest > 0.5L || (rest == 0.5L && std::fmod(rounded, 2.0L) != 0)) rounded += 1;
  return static_cast<std::int16_t>(std::clamp(rounded, Real(-32768), Real(32767)));
}

std::int16_t RoundArg(Real value) {
  if (std::isnan(value)) return 0;
  if (value >= 32767) return 32767;
  if (value <= -32768) return -32768;
  // Decided on the exact value: adding 0.5 first could round 0.4999... up to 1.
  const Real magnitude = std::fabs(value);
  Real rounded = std::floor(magnitude);
  if (magnitude - rounded >= 0.5L) rounded += 1;
  if (value < 0) rounded = -rounded;
  return static_cast<std::int16_t>(std::clamp(rounded, Real(-32768), Real(32767)));
}

}  // namespace ribnest
