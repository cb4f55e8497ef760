// The number conversions decide every digit of the coordinate lists and the SVG files, so these
// tests pin exact texts, including the halfway cases where a printf-style conversion (halves to
// even, or rounding twice through double) would give a different digit.
#include "base/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "scoped_locale.h"

namespace ribnest {
namespace {

const char* TypeName(NumberType type) {
  switch (type) {
    case NumberType::Int16:
      return "Int16";
    case NumberType::Int32:
      return "Int32";
    case NumberType::Single:
      return "Single";
    case NumberType::Double:
      return "Double";
  }
  return "?";
}

// ---- FormatNumber ----

struct FormatCase {
  std::string_view pattern;
  float value;
  std::string_view expected;
};

const FormatCase kFormatCases[] = {
    // The documented table.
    {"###", 101.0f, "101"},
    {"###", 2.5f, "  3"},
    {"###", -5.0f, " -5"},
    {"###", 999.6f, "% 999.6"},
    {"###", -100.0f, "%-100"},
    {"### ", 1.0f, "  1 "},
    {"### ", 999.0f, "999 "},
    {"### ", 1000.0f, "% 1000 "},
    {"####.##", 0.0f, "   0.00"},
    {"####.##", 3.14159f, "   3.14"},
    {"####.##", -3.14159f, "  -3.14"},
    {"####.##", -0.001f, "  -0.00"},
    {"####.##", 150.0f, " 150.00"},
    {"####.##", 1234.567f, "1234.57"},
    {"####.##", 9999.994f, "9999.99"},
    {"####.##", 9999.996f, "% 10000"},
    {"####.##", -999.996f, "%-999.996"},
    // Whole-number ties go away from zero, not to even.
    {"###", 3.5f, "  4"},
    {"###", 0.5f, "  1"},
    {"###", -0.5f, " -1"},
    {"###", -2.5f, " -3"},
    {"###", -0.4f, " -0"},
    // Exact ties in the hundredths, below 0.1 and above 10 included.
    {"####.##", 0.125f, "   0.13"},
    {"####.##", 0.375f, "   0.38"},
    {"####.##", 12.625f, "  12.63"},
    {"####.##", 18.625f, "  18.63"},
    {"####.##", 12.125f, "  12.13"},
    {"####.##", -12.625f, " -12.63"},
    {"####.##", 1023.875f, "1023.88"},
    {"####.##", 0.0625f, "   0.06"},  // 0.0625 is below the tie 0.065
    // Decided on the value the single holds, not on the decimal text it came from.
    {"####.##", 2.675f, "   2.67"},  // 2.67499995...
    {"####.##", 0.005f, "   0.00"},  // 0.00499999...
    {"####.##", 0.015f, "   0.01"},  // 0.01499999...
    {"####.##", 0.025f, "   0.03"},  // 0.02500000037...
    {"####.##", 1.005f, "   1.00"},  // 1.00499999...
    {"####.##", 0.994999f, "   0.99"},
    {"####.##", -0.5f, "  -0.50"},
    {"####.##", -0.005f, "  -0.00"},
    {"####.##", 12.5f, "  12.50"},
    {"####.##", 87.5f, "  87.50"},
    // Negative zero is zero.
    {"####.##", -0.0f, "   0.00"},
    {"###", -0.0f, "  0"},
    // Rounding up can carry into a new integer digit and so overflow the field.
    {"###", 999.5f, "% 999.5"},
    {"###", -99.5f, "%-99.5"},
    {"####.##", -999.994f, "-999.99"},
    {"####.##", 9999.995f, "% 10000"},  // 9999.9951171875
    {"####.##", 10000.0f, "% 10000"},
    {"####.##", -1000.0f, "%-1000"},
    {"####.##", 1234567.0f, "% 1.23457E+06"},
    {"### ", -1000.0f, "%-1000 "},
    // The extremes of the single range still give text, never garbage.
    {"####.##", FLT_MAX, "% 3.40282E+38"},
    {"####.##", -FLT_MAX, "%-3.40282E+38"},
    {"####.##", std::numeric_limits<float>::denorm_min(), "   0.00"},
    {"####.##", -std::numeric_limits<float>::denorm_min(), "  -0.00"},
    {"###", std::numeric_limits<float>::infinity(), "% 3.40282E+38"},
    {"###", std::numeric_limits<float>::quiet_NaN(), "  0"},
};

TEST(FormatNumber, GivesFixedFieldsAndOverflowForms) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(FormatNumber(c.pattern, c.value), c.expected)
        << "pattern \"" << c.pattern << "\", value " << c.value;
  }
}

// FormatNumber takes its integer fast path for every value that fits; the general path rounds the
// exact decimal expansion as digit strings. Both must agree on every tie in the hundredths (the
// odd eighths), on both sides of each power of ten, and on scattered bit patterns of every kind.
TEST(FormatNumber, FastPathAgreesWithTheDigitStrings) {
  std::vector<float> values;
  for (const FormatCase& c : kFormatCases) values.push_back(c.value);
  for (int eighths = 1; eighths < 80000; eighths += 2) values.push_back(eighths / 8.0f);
  for (float edge = 1e-3f; edge <= 1e5f; edge *= 10) {
    for (float v : {edge * 0.99995f, edge * 0.995f, edge * 0.9995f, edge}) {
      values.push_back(v);
      for (int step = 0; step < 3; ++step) values.push_back(v = std::nextafter(v, 0.0f));
    }
  }
  std::mt19937 bits(15);
  for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits())));
  for (int i = 0; i < 20000; ++i)  // below 2^14, where fields fit
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits() % 0x46800000u)));
  for (const float magnitude : values) {
    for (const float value : {magnitude, -magnitude}) {
      for (const std::string_view pattern :
           {"###", "### ", "####.##", "#.####", "<#######.#>", "########", "#########.#"}) {
        ASSERT_EQ(FormatNumber(pattern, value), FormatNumberByDigits(pattern, value))
            << "pattern \"" << pattern << "\", value " << std::hexfloat << value;
      }
    }
  }
}

// The product and quotient of two singles taken in double or single arithmetic are what the rule
// (long double, rounded once to single) gives, near the range's ends and between.
TEST(SingleArithmetic, ProductsAndQuotientsFollowTheRule) {
  std::mt19937 bits(19);
  std::vector<float> values = {0.0f,    -0.0f,    1.0f,
                               4.19f,   FLT_MAX,  -FLT_MAX,
                               FLT_MIN, -FLT_MIN, std::numeric_limits<float>::denorm_min(),
                               3e-39f,  1e30f,    0.5f,
                               7.5f};
  for (int i = 0; i < 50000; ++i) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (!std::isnan(v)) values.push_back(v);
  }
  const auto same = [](float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  };
  for (const float b : {4.19f, 0.001f, 3e-39f, 1e30f, -7.0f}) {
    for (const float a : values) {
      ASSERT_TRUE(same(SingleProduct(a, b), Single(static_cast<Real>(a) * b)))
          << std::hexfloat << a << " * " << b;
      ASSERT_TRUE(same(SingleQuotient(a, b), Single(static_cast<Real>(a) / b)))
          << std::hexfloat << a << " / " << b;
    }
  }
}

TEST(FormatNumber, ComboChordsAreTheirThreeDigits) {
  for (int chord = 101; chord <= 200; ++chord) {
    EXPECT_EQ(FormatNumber("###", static_cast<float>(chord)), std::to_string(chord));
  }
}

// ---- NumberText ----

struct SingleTextCase {
  float value;
  std::string_view expected;
};

const SingleTextCase kSingleTextCases[] = {
    // The documented examples.
    {1.0f, " 1"},
    {15.0f, " 15"},
    {-2.0f, "-2"},
    {0.5f, " .5"},
    {-0.25f, "-.25"},
    {1.0f / 3.0f, " .333333"},
    {123456.0f, " 123456"},
    {1234567.0f, " 1.23457E+06"},
    {0.0001234f, " 1.234E-04"},
    {999999.4f, " 999999"},
    // Zero, both signs.
    {0.0f, " 0"},
    {-0.0f, " 0"},
    // Where fixed notation ends.
    {100000.0f, " 100000"},
    {1000000.0f, " 1E+06"},
    {999999.5f, " 1E+06"},  // rounds up into a seventh digit
    {0.1f, " .1"},
    {0.0123f, " .0123"},
    {0.000123f, " .000123"},         // 3 zeros + 3 digits
    {0.000123456f, " 1.23456E-04"},  // 3 zeros + 6 digits
    {-0.001f, "-.001"},
    {12.625f, " 12.625"},
    {0.0916266f, " 9.16266E-02"},
    // Exact ties at the seventh digit go away from zero.
    {123456.5f, " 123457"},
    {1234565.0f, " 1.23457E+06"},
    {-123456.5f, "-123457"},
    {123456.49f, " 123456"},
    // The ends of the range.
    {FLT_MAX, " 3.40282E+38"},
    {-FLT_MAX, "-3.40282E+38"},
    {std::numeric_limits<float>::denorm_min(), " 1.4013E-45"},
    {std::numeric_limits<float>::infinity(), " 3.40282E+38"},
};

TEST(NumberText, SingleHasSixDigits) {
  for (const SingleTextCase& c : kSingleTextCases) {
    EXPECT_EQ(NumberText(c.value), c.expected) << "value " << c.value;
  }
}

struct DoubleTextCase {
  double value;
  std::string_view expected;
};

const DoubleTextCase kDoubleTextCases[] = {
    {133.33333396911621, " 133.333333969116"},
    {-0.0000019073486328125, "-1.9073486328125D-006"},
    {0.0, " 0"},
    {-0.0, " 0"},
    {1.0, " 1"},
    {0.1, " .1"},  // 0.1000000000000000055... has 15 digits "100000000000000"
    {0.00001, " .00001"},
    {999999999999999.0, " 999999999999999"},
    {1e15, " 1D+015"},
    {1234567890123445.0, " 1.23456789012345D+015"},  // an exact tie, away from zero
    {1.5e-300, " 1.5D-300"},
    {DBL_MAX, " 1.79769313486232D+308"},
    {std::numeric_limits<double>::denorm_min(), " 4.94065645841247D-324"},
    {-std::numeric_limits<double>::infinity(), "-1.79769313486232D+308"},
    {std::numeric_limits<double>::quiet_NaN(), " 0"},
};

TEST(NumberText, DoubleHasFifteenDigits) {
  for (const DoubleTextCase& c : kDoubleTextCases) {
    EXPECT_EQ(NumberText(c.value), c.expected) << "value " << c.value;
  }
}

struct IntegerTextCase {
  std::int16_t value;
  std::string_view expected;
};

const IntegerTextCase kIntegerTextCases[] = {
    {0, " 0"}, {7, " 7"}, {-7, "-7"}, {15, " 15"}, {32767, " 32767"}, {-32768, "-32768"},
};

TEST(NumberText, IntegerIsPlainDigits) {
  for (const IntegerTextCase& c : kIntegerTextCases) {
    EXPECT_EQ(NumberText(c.value), c.expected) << "value " << c.value;
  }
}

// ---- TrimBlanks ----

struct TrimCase {
  std::string_view text;
  std::string_view expected;
};

const TrimCase kTrimCases[] = {
    {"", ""},
    {"   ", ""},
    {" \xE3\x80\x80 \xE3\x80\x80", ""},
    {" 15", "15"},
    {" .5", ".5"},
    {"  a b  ", "a b"},
    {"\xE3\x80\x80x\xE3\x80\x80", "x"},
    {" \xE3\x80\x80 1 2 \xE3\x80\x80 ", "1 2"},
    {"\tx\t", "\tx\t"},
    {" \t x", "\t x"},
    {"x\xE3\x80", "x\xE3\x80"},          // a cut-off character is not a blank
    {"\x80\x80x", "\x80\x80x"},          // nor are stray continuation bytes
    {"x\xE3\x80\x81", "x\xE3\x80\x81"},  // U+3001 is a comma, not a blank
    {"\xE3\x80\x80\xE3\x80\x80\xE6\x9C\xAC", "\xE6\x9C\xAC"},
};

TEST(TrimBlanks, RemovesSpacesAndWideSpacesAtBothEnds) {
  for (const TrimCase& c : kTrimCases) {
    EXPECT_EQ(TrimBlanks(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

// ---- TextToNumber ----

struct ParseCase {
  std::string_view text;
  double value;
  NumberType type;
};

const double kOneAboveFloat = static_cast<double>(std::nextafter(1.0f, 2.0f));

const ParseCase kParseCases[] = {
    // The documented examples.
    {" 12.5mm", 12.5, NumberType::Single},
    {"1 000", 1, NumberType::Int16},
    {"abc", 0, NumberType::Int16},
    {"-.5", -0.5, NumberType::Single},
    {"3E2", 300, NumberType::Single},
    {"+.5", 0.5, NumberType::Single},
    {".", 0, NumberType::Int16},
    {"5本", 5, NumberType::Int16},
    // What does not start a number.
    {"", 0, NumberType::Int16},
    {"   ", 0, NumberType::Int16},
    {"\t5", 0, NumberType::Int16},
    {",5", 0, NumberType::Int16},
    {"\xEF\xBC\x95", 0, NumberType::Int16},  // full-width 5
    {"\xE3\x80\x80"
     "5",
     0, NumberType::Int16},  // only ASCII blanks are skipped
    {"+-5", 0, NumberType::Int16},
    {"-x", 0, NumberType::Int16},
    {"+", 0, NumberType::Int16},
    {".e5", 0, NumberType::Int16},
    {"&", 0, NumberType::Int16},
    {"&X1", 0, NumberType::Int16},
    {"-&H1", 0, NumberType::Int16},
    // Where the number ends.
    {"1.5.3", 1.5, NumberType::Single},
    {"1,5", 1, NumberType::Int16},
    {"0.36 0.0916266", 0.36f, NumberType::Single},
    {"1e5x", 100000, NumberType::Single},
    {"-.", 0, NumberType::Single},
    // Significant digits decide single or double; trailing zeros count, leading ones do not.
    {"0.0916266", 0.0916266f, NumberType::Single},
    {"-.0046700", -0.00467f, NumberType::Single},
    {"0.1", 0.1f, NumberType::Single},
    {"1234567.", 1234567, NumberType::Single},
    {"1.0000000", 1, NumberType::Double},
    {"0.10000000", 0.1, NumberType::Double},
    {"0.00000001234567", 0.00000001234567f, NumberType::Single},
    {"1.2345678", 1.2345678, NumberType::Double},
    // A point makes a whole value a real, by how it is written.
    {"5.", 5, NumberType::Single},
    {"5.0", 5, NumberType::Single},
    {"007", 7, NumberType::Int16},
    // Integers by range.
    {"32767", 32767, NumberType::Int16},
    {"-32768", -32768, NumberType::Int16},
    {"32768", 32768, NumberType::Int32},
    {"-32769", -32769, NumberType::Int32},
    {"16777217", 16777217, NumberType::Int32},
    {"2147483647", 2147483647, NumberType::Int32},
    {"-2147483648", -2147483648.0, NumberType::Int32},
    {"2147483648", 2147483648.0, NumberType::Double},
    {"123456789012345678901234567890", 123456789012345678901234567890.0, NumberType::Double},
    // Exponents: E and e make a single, D and d a double, whatever the digit count.
    {"1.0000000E0", 1, NumberType::Single},
    {"1.0000000596046448E0", kOneAboveFloat, NumberType::Single},  // not via double: 1 then
    {"1D5", 100000, NumberType::Double},
    {"1.5d0", 1.5, NumberType::Double},
    {"0.1D0", 0.1, NumberType::Double},
    {"1.5e-1", 0.15f, NumberType::Single},
    {"1E", 1, NumberType::Single},
    {"1e+", 1, NumberType::Single},
    {"1.5D", 1.5, NumberType::Double},
    {"1E-45", std::numeric_limits<float>::denorm_min(), NumberType::Single},
    // Out of range: kept at the largest value of the type, tiny values become 0.
    {"1E39", FLT_MAX, NumberType::Single},
    {"-1E39", -FLT_MAX, NumberType::Single},
    {"3.4028236E38", FLT_MAX, NumberType::Single},
    {"1D400", DBL_MAX, NumberType::Double},
    {"-1D400", -DBL_MAX, NumberType::Double},
    {"1E39#", 1e39, NumberType::Double},
    {"1E-50", 0, NumberType::Single},
    {"-1E-50", 0, NumberType::Single},
    {"1E999999999999999999999", FLT_MAX, NumberType::Single},
    {"1D-999999999999999999999", 0, NumberType::Double},
    // Hexadecimal and octal are unsigned and typed by their value.
    {"&HFF", 255, NumberType::Int16},
    {"&hff", 255, NumberType::Int16},
    {"&H7FFF", 32767, NumberType::Int16},
    {"&HFFFF", 65535, NumberType::Int32},
    {"&H7FFFFFFF", 2147483647, NumberType::Int32},
    {"&H80000000", 2147483648.0, NumberType::Double},
    {"&H00000000000000000000FF", 255, NumberType::Int16},
    {"&O777", 511, NumberType::Int16},
    {"&o17777777777", 2147483647, NumberType::Int32},
    {"&O20000000000", 2147483648.0, NumberType::Double},
    {"&H", 0, NumberType::Int16},
    {"&HG", 0, NumberType::Int16},
    {"&O8", 0, NumberType::Int16},
    {"&H1F.5", 31, NumberType::Int16},
    {"&HFFFF%", 32767, NumberType::Int16},
    {"&HFFFFFF1!", 268435440, NumberType::Single},
    // Suffixes force the type; the integer ones round halves to even.
    {"5!", 5, NumberType::Single},
    {"16777217!", 16777216, NumberType::Single},
    {"16777217#", 16777217, NumberType::Double},
    {"0.1#", 0.1, NumberType::Double},
    {"0.1!", 0.1f, NumberType::Single},
    {"12.5%", 12, NumberType::Int16},
    {"13.5%", 14, NumberType::Int16},
    {"-2.5%", -2, NumberType::Int16},
    {"2.5000000000000000000001%", 3, NumberType::Int16},
    {"0.5%", 0, NumberType::Int16},
    {"0.51%", 1, NumberType::Int16},
    {"2.5E1%", 25, NumberType::Int16},
    {"40000%", 32767, NumberType::Int16},
    {"-40000%", -32768, NumberType::Int16},
    {"1E30%", 32767, NumberType::Int16},
    {"1.5&", 2, NumberType::Int32},
    {"3000000000&", 2147483647, NumberType::Int32},
    {"-3000000000&", -2147483648.0, NumberType::Int32},
    {"7%!", 7, NumberType::Int16},  // one suffix only
};

TEST(TextToNumber, ReadsTheLeadingNumberTypedByItsWriting) {
  for (const ParseCase& c : kParseCases) {
    const ParsedNumber parsed = ParseNumberText(c.text);
    EXPECT_EQ(parsed.value, c.value) << "text \"" << c.text << "\"";
    EXPECT_STREQ(TypeName(parsed.type), TypeName(c.type)) << "text \"" << c.text << "\"";
    EXPECT_FALSE(std::signbit(parsed.value) && parsed.value == 0) << "text \"" << c.text << "\"";
    EXPECT_EQ(TextToNumber(c.text), parsed.value);
  }
}

struct LongTextCase {
  std::string text;
  double value;
  NumberType type;
};

TEST(TextToNumber, ReadsThousandsOfDigits) {
  const LongTextCase cases[] = {
      {std::string(5000, '1'), DBL_MAX, NumberType::Double},
      {std::string(5000, '9') + "!", FLT_MAX, NumberType::Single},
      {"0." + std::string(3000, '0') + "1", 0, NumberType::Single},
      {"1." + std::string(5000, '0'), 1, NumberType::Double},
      {std::string(5000, '0') + "12", 12, NumberType::Int16},
      {"." + std::string(5000, '0') + "5E5001", 5, NumberType::Single},
      {"2." + std::string(5000, '0') + "1D0", 2, NumberType::Double},
      // Just above the tie between 1 and the next single: only the far last digit says so.
      {"1.000000059604644775390625" + std::string(3000, '0') + "1!", kOneAboveFloat, NumberType::Single},
      {"1.000000059604644775390625" + std::string(3000, '0') + "!", 1, NumberType::Single},
      {"0.5" + std::string(3000, '0') + "1%", 1, NumberType::Int16},
      {"&H" + std::string(300, 'F'), DBL_MAX, NumberType::Double},
      {"&O" + std::string(400, '7'), DBL_MAX, NumberType::Double},
  };
  for (const LongTextCase& c : cases) {
    const ParsedNumber parsed = ParseNumberText(c.text);
    EXPECT_EQ(parsed.value, c.value) << "text of " << c.text.size() << " bytes";
    EXPECT_STREQ(TypeName(parsed.type), TypeName(c.type)) << "text of " << c.text.size();
  }
}

// Whatever bytes arrive, the result is a finite value that its type can hold exactly.
TEST(TextToNumber, ArbitraryBytesGiveARepresentableValue) {
  std::mt19937 random(12345);
  const std::string_view alphabet = "0123456789+-.eEdDhHoO&!#%  \t,xF\xE3\x80\x81\xFF";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int size = length(random);
    for (int i = 0; i < size; ++i) {
      text += round % 4 == 0 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    }
    const ParsedNumber parsed = ParseNumberText(text);
    ASSERT_TRUE(std::isfinite(parsed.value)) << text;
    switch (parsed.type) {
      case NumberType::Int16:
        ASSERT_TRUE(parsed.value == std::trunc(parsed.value) && parsed.value >= -32768 &&
                    parsed.value <= 32767)
            << text;
        break;
      case NumberType::Int32:
        ASSERT_TRUE(parsed.value == std::trunc(parsed.value) && parsed.value >= -2147483648.0 &&
                    parsed.value <= 2147483647.0)
            << text;
        break;
      case NumberType::Single:
        ASSERT_EQ(static_cast<double>(static_cast<float>(parsed.value)), parsed.value) << text;
        break;
      case NumberType::Double:
        break;
    }
  }
}

// ---- round trips ----

// Text in the program's own general form reads back to a number that writes the same text.
TEST(TextToNumber, ReadsBackTheGeneralForm) {
  const std::string_view texts[] = {
      "150",
      "-2",
      "32767",
      "-32768",
      "87.5",
      "-3.14159",
      ".333333",
      "999999",
      "1.23457E+06",
      "1.234E-04",
      "9.16266E-02",
      "-.0467",
      "3.40282E+38",
      "133.333333969116",
      "-1.9073486328125D-006",
      "1.79769313486232D+308",
      "1D+015",
  };
  for (std::string_view text : texts) {
    const ParsedNumber parsed = ParseNumberText(text);
    std::string written;
    switch (parsed.type) {
      case NumberType::Int16:
        written = NumberText(static_cast<std::int16_t>(parsed.value));
        break;
      case NumberType::Single:
        written = NumberText(static_cast<float>(parsed.value));
        break;
      case NumberType::Int32:
      case NumberType::Double:
        written = NumberText(parsed.value);
        break;
    }
    EXPECT_EQ(TrimBlanks(written), text);
  }
}

// A coordinate written with two decimals reads back to the single that writes the same text.
TEST(FormatNumber, TwoDecimalsReadBack) {
  const std::string_view texts[] = {"0.00",  "12.50",   "-3.14", "1234.57",
                                    "18.63", "-999.99", "0.01",  "9999.99"};
  for (std::string_view text : texts) {
    const auto value = static_cast<float>(TextToNumber(text));
    EXPECT_EQ(TrimBlanks(FormatNumber("####.##", value)), text);
  }
}

// ---- rounding ----

struct RoundCase {
  Real value;
  std::int16_t to_even;
  std::int16_t away;
};

const Real kJustBelowHalf = std::nextafter(0.5L, 0.0L);

const RoundCase kRoundCases[] = {
    {2.5L, 2, 3},
    {3.5L, 4, 4},
    {-2.5L, -2, -3},
    {-3.5L, -4, -4},
    {0.5L, 0, 1},
    {-0.5L, 0, -1},
    {1.5L, 2, 2},
    {2.4999L, 2, 2},
    {2.5001L, 3, 3},
    {-2.5001L, -3, -3},
    {kJustBelowHalf, 0, 0},  // adding 0.5 would round this up to 1
    {-kJustBelowHalf, 0, 0},
    {0.0L, 0, 0},
    {-0.0L, 0, 0},
    {32767.4L, 32767, 32767},
    {32766.5L, 32766, 32767},
    {32767.5L, 32767, 32767},  // even would be 32768: kept at the limit
    {-32767.5L, -32768, -32768},
    {-32768.5L, -32768, -32768},
    {40000.0L, 32767, 32767},
    {-40000.0L, -32768, -32768},
    {1e30L, 32767, 32767},
    {-1e30L, -32768, -32768},
    {std::numeric_limits<Real>::infinity(), 32767, 32767},
    {-std::numeric_limits<Real>::infinity(), -32768, -32768},
    {std::numeric_limits<Real>::quiet_NaN(), 0, 0},
};

TEST(RoundToInt16, HalvesGoToEven) {
  for (const RoundCase& c : kRoundCases) {
    EXPECT_EQ(RoundToInt16(c.value), c.to_even) << "value " << static_cast<double>(c.value);
  }
}

TEST(RoundArg, HalvesGoAwayFromZero) {
  for (const RoundCase& c : kRoundCases) {
    EXPECT_EQ(RoundArg(c.value), c.away) << "value " << static_cast<double>(c.value);
  }
}

// ---- locale ----

// The window toolkit sets the C locale from the environment; a German desktop uses a decimal
// comma. Neither what the program writes nor what it reads may change.
TEST(NumberFormatLocale, GermanLocaleChangesNothing) {
  std::string formatted, general;
  ParsedNumber parsed{}, comma{};
  {
    const ScopedLocale german("de_DE.UTF-8");
    if (!german) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    formatted = FormatNumber("####.##", 12.5f);
    general = NumberText(1.0f / 3.0f);
    parsed = ParseNumberText("12.5");
    comma = ParseNumberText("12,5");
  }
  EXPECT_EQ(formatted, "  12.50");
  EXPECT_EQ(general, " .333333");
  EXPECT_EQ(parsed.value, 12.5);
  EXPECT_EQ(comma.value, 12);
}

}  // namespace
}  // namespace ribnest
