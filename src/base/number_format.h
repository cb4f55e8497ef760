// The conversions between numbers and text that every shown, parsed and written number goes
// through, and the program's two rounding rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/single.h"

namespace ribnest {

// Formats value by one of the patterns "###", "### " and "####.##": right-aligned, rounded halves
// away from zero on the exact value the single holds; "%" and NumberText of the value when it does
// not fit.
std::string FormatNumber(std::string_view pattern, float value);

// A pattern split into literal text before and after its numeric field, once, for callers that
// format many numbers by it: "####.##" has no literal text, four integer places and two decimals.
struct NumberPattern {
  std::string_view leading;
  int integer_places = 0;
  bool has_point = false;
  std::size_t decimals = 0;
  std::string_view trailing;
};
NumberPattern SplitPattern(std::string_view pattern);

// FormatNumber's text held without a string of its own, for the lists and the SVG writer, which put
// thousands of numbers into one text. For patterns of at most kLongestPattern characters (the
// program's have at most 7), whose texts always fit.
class FormattedNumber {
 public:
  static constexpr std::size_t kLongestPattern = 16;
  static constexpr std::size_t kLongestText = 32;
  FormattedNumber(std::string_view pattern, float value);
  FormattedNumber(const NumberPattern& pattern, float value);
  std::string_view Text() const { return {text_, size_}; }

 private:
  char text_[kLongestText];  // a pattern's literal text and places, or "%", the general text and literals
  std::size_t size_ = 0;
};

// FormattedNumber's text written straight at out, which has room for FormattedNumber::kLongestText
// bytes; returns the end of the text. Long texts are put together from many numbers this way:
// a number made aside and copied in costs more than making it in place.
char* PutFormatted(char* out, const NumberPattern& pattern, float value);

// The text of FormatNumber("####.##", value) without the blanks in front, as the SVG files write
// each coordinate, written at out (room for FormattedNumber::kLongestText bytes); returns its end.
// A value that fits the field, which is every coordinate of a drawing, is written straight from
// its rounded hundredths.
char* PutCoordinate(char* out, float value);

// The text of FormatNumber("####.##", value) with its blanks, as the coordinate lists write each
// value, written at out (room for FormattedNumber::kLongestText bytes); returns its end. A value
// that fits the field is written straight from its rounded hundredths.
char* PutListValue(char* out, float value);

// FormatNumber's general path, which rounds the value's exact decimal expansion as digit strings.
// FormatNumber takes it only where its integer fast path does not reach (overflow forms,
// infinities, NaNs, fields of more than 8 digits); the tests and the number fuzz target check that
// both paths agree.
std::string FormatNumberByDigits(std::string_view pattern, float value);

// The value in whole hundredths, rounded exactly as FormatNumber("####.##") rounds it, so that
// (for a value that fits the field) TrimBlanks of that text reads as exactly this many hundredths.
// A value too large for the field (the overflow form "% 10000") is rounded by the same rule;
// nothing beyond ±10^15 hundredths (ten million kilometres), where no drawing makes sense.
std::optional<std::int64_t> Hundredths(float value);

// General decimal text with a leading blank (or "-"): 6 significant digits for a single, 15 for a
// double or an integer; fixed or exponent form ("E" for singles, "D" for doubles).
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(std::int16_t value);

// Removes ASCII spaces and full-width spaces (U+3000) from both ends; other characters stay.
std::string TrimBlanks(std::string_view text);
// The same as the part of `text` it leaves, without a copy.
std::string_view TrimBlanksView(std::string_view text);

enum class NumberType { Int16, Int32, Single, Double };

struct ParsedNumber {
  double value;  // already rounded to type, and exactly representable in it
  NumberType type;
};

// The number the text begins with, typed by how it is written; 0 (a 16-bit integer) if none.
ParsedNumber ParseNumberText(std::string_view text);

inline double TextToNumber(std::string_view text) { return ParseNumberText(text).value; }

// Nearest integer, halves to even; a result beyond -32768..32767 keeps its sign at the limit.
std::int16_t RoundToInt16(Real value);

// Nearest integer, halves away from zero; a result beyond -32768..32767 keeps its sign at the limit.
std::int16_t RoundArg(Real value);

// A whole number in plain decimal digits ("-12"), by std::to_chars, which no locale touches.
std::string IntegerText(std::int64_t value);

// Hundredths of a millimetre as millimetres with at most two decimals and no trailing zeros:
// 1234 gives "12.34", 1230 "12.3", 1200 "12", -5 "-0.05".
std::string MillimetreText(std::int64_t cmm);

// Lengths the user types, in hundredths of a millimetre: digits with an optional point and decimals
// ("600", "80.5", ".25"), in hundredths. Spaces and tabs around the number are ignored, alike for
// every length, none inside it. Decimals past the second must be zeros, since every length the
// program draws is a whole number of hundredths. Nothing for any other text or for a value above
// limitCmm, which also keeps the arithmetic small.
std::optional<std::int64_t> MillimetreTextToCmm(std::string_view text, std::int64_t limitCmm);

}  // namespace ribnest
