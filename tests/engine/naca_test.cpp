// NACA sections: codes, point counts, the number format, and points worked out independently.
#include "airfoil/naca.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "airfoil/airfoil_file.h"
#include "base/lines.h"

namespace ribnest {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

// The numbers of a line " x y".
std::pair<double, double> Point(const std::string& line) {
  double x = 0, y = 0;
  const std::size_t blank = line.find(' ', 1);
  std::from_chars(line.data() + 1, line.data() + blank, x);
  std::from_chars(line.data() + blank + 1, line.data() + line.size(), y);
  return {x, y};
}

NacaSection Section(const char* code) {
  const NacaCode parsed = ParseNacaCode(code);
  EXPECT_TRUE(parsed.section) << code << ": " << parsed.refusal;
  return parsed.section.value_or(NacaSection{});
}

TEST(Naca, NumbersHaveSevenDecimalsRoundedOnTheExactValue) {
  struct Case {
    double value;
    const char* text;
  };
  // The exact binary values, as Python's Decimal(v) shows them, decide: 5e-8 is held as
  // 4.99999999999999977e-08 and rounds down; 1/256 is exactly 0.00390625 and rounds away from zero.
  const Case cases[] = {
      {1.0 / 256, "0.0039063"},  // printf's "%.7f" gives 0.0039062, halves to even
      {-1.0 / 256, "-.0039063"},
      {3.0 / 256, "0.0117188"},
      {1.0 / 128, "0.0078125"},
      {5e-8, "0.0000000"},
      {1.5e-7, "0.0000001"},      // 1.49999999999999993e-07
      {2.5e-7, "0.0000002"},      // 2.49999999999999989e-07
      {0.12345675, "0.1234568"},  // 0.123456750000000004
      {0.99999995, "0.9999999"},  // 0.999999949999999971
      {0.99999996, "1.0000000"},
      {9.99999996, "10.0000000"},
      {1.0, "1.0000000"},
      {0.0, "0.0000000"},
      {-0.0, "0.0000000"},
      {-4e-8, "0.0000000"},  // no "-0.0000000"
      {-1.6653345369377347e-17, "0.0000000"},
      {0.00467, "0.0046700"},
      {-0.00467, "-.0046700"},
      {-0.99999999, "-1.0000000"},  // rounds to 1 in magnitude: the integer digit is written
      {-1.5, "-1.5000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(CoordinateNumberText(c.value), c.text) << c.value;
}

TEST(Naca, CodesAsUsersWriteThem) {
  struct Case {
    const char* code;
    int digits, first, second, thickness;  // first, second: M and P, or L and PQ
  };
  const Case accepted[] = {
      {"2412", 4, 2, 4, 12},
      {"NACA 2412", 4, 2, 4, 12},
      {"naca23012", 5, 2, 30, 12},
      {" 2412 ", 4, 2, 4, 12},
      {"\tNaCa \t 0012\t", 4, 0, 0, 12},
      {"0412", 4, 0, 4, 12},
      {"23112", 5, 2, 31, 12},
      {"9940", 4, 9, 9, 40},
      {"15001", 5, 1, 50, 1},
  };
  for (const Case& c : accepted) {
    const NacaCode parsed = ParseNacaCode(c.code);
    ASSERT_TRUE(parsed.section) << c.code << ": " << parsed.refusal;
    const NacaSection& s = *parsed.section;
    EXPECT_EQ(s.digits, c.digits) << c.code;
    EXPECT_EQ(s.digits == 4 ? s.camber : s.lift, c.first) << c.code;
    EXPECT_EQ(s.digits == 4 ? s.position : s.meanLine, c.second) << c.code;
    EXPECT_EQ(s.thickness, c.thickness) << c.code;
  }
  struct Refused {
    const char* code;
    const char* says;
  };
  const Refused refused[] = {
      {"", "not a NACA code"},         {"NACA", "not a NACA code"},  {"241", "not a NACA code"},
      {"241212", "not a NACA code"},   {"24 12", "not a NACA code"}, {"NACA-2412", "not a NACA code"},
      {"２４１２", "not a NACA code"},  // full-width digits
      {"2400", "thickness 00"},        {"2441", "thickness 41"},     {"2012", "second digit"},
      {"03012", "design lift 0"},      {"26012", "mean line 60"},    {"23212", "mean line 32"},
      {"21112", "mean line 11"},       {"23050", "thickness 50"},
  };
  for (const Refused& r : refused) {
    const NacaCode parsed = ParseNacaCode(r.code);
    EXPECT_FALSE(parsed.section) << r.code;
    EXPECT_NE(parsed.refusal.find(r.says), std::string::npos) << r.code << ": " << parsed.refusal;
    // The window's refusal says the same in Japanese: no English word is left in it (a
    // single letter names a coordinate).
    const NacaCode japanese = ParseNacaCode(r.code, Language::Japanese);
    EXPECT_FALSE(japanese.section) << r.code;
    EXPECT_FALSE(japanese.refusal.empty()) << r.code;
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    EXPECT_EQ(std::adjacent_find(japanese.refusal.begin(), japanese.refusal.end(),
                                 [&](char a, char b) { return lower(a) && lower(b); }),
              japanese.refusal.end())
        << r.code << ": " << japanese.refusal;
  }
  const NacaCode thick = ParseNacaCode("2450", Language::Japanese);
  EXPECT_EQ(NacaRefusalSentence("2450", thick, Language::Japanese),
            "「2450」は厚さが 50 です。最後の2桁は翼弦に対する厚さ（%）で、01 から 40 です。");
  EXPECT_EQ(NacaRefusalSentence("2450", ParseNacaCode("2450"), Language::English),
            "'2450' has the thickness 50; the last two digits give it in per cent, 01 to 40.");
}

TEST(Naca, PointsPerSurface) {
  const auto read = [](std::string_view text) { return ReadCount(text, kNacaMinPoints, kNacaMaxPoints); };
  EXPECT_EQ(read("10").Value(), 10);
  EXPECT_EQ(read("400").Value(), 400);
  EXPECT_EQ(read("060").Value(), 60);
  for (const char* bad : {"9", "401", "", " 60", "60 ", "+60", "6e1", "99999999999999999999", "６０"}) {
    const Reading<int> parsed = read(bad);
    EXPECT_FALSE(parsed) << bad;
    EXPECT_NE(parsed.Refused().english.find("10 to 400"), std::string::npos)
        << bad << ": " << parsed.Refused().english;
  }
}

TEST(Naca, TextRunsFromTheTrailingEdgeOverTheUpperSurfaceAndBack) {
  const std::string text = NacaCoordinateText(Section("2412"), 60, true);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 121u);  // 2N + 1
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  EXPECT_FALSE(text.ends_with("\n"));
  EXPECT_EQ(lines[0], " 1.0000000 0.0000000");   // closed trailing edge
  EXPECT_EQ(lines[60], " 0.0000000 0.0000000");  // the nose, once
  EXPECT_EQ(lines[120], " 1.0000000 0.0000000");
  for (const std::string& line : lines) {
    EXPECT_TRUE(IsPointLine(line)) << line;
    EXPECT_EQ(line[0], ' ');
  }
  // The box takes it as it stands: no mending, within its limits even at the most points.
  EXPECT_TRUE(IsPlainCoordinateText(text));
  const std::string most = NacaCoordinateText(Section("23012"), 400, false);
  EXPECT_EQ(Lines(most).size(), 801u);
  EXPECT_TRUE(ReadAirfoilFile(most).accepted);
  EXPECT_EQ(ReadAirfoilFile(most).text, most);
}

TEST(Naca, PointsAgreeWithIndependentlyWorkedValues) {
  // NACA 0012 with the open trailing edge: 6.0 % thick on each side at 30 % of the chord,
  // yt(0.3) = 0.6 * (0.2969 * sqrt(0.3) - 0.126 * 0.3 - 0.3516 * 0.09 + 0.2843 * 0.027
  // - 0.1015 * 0.0081) = 0.0600163, and 5 * 0.12 * 0.0021 = 0.00126 at the trailing edge.
  const std::vector<std::string> open = Lines(NacaCoordinateText(Section("0012"), 60, false));
  EXPECT_EQ(open[0], " 1.0000000 0.0012600");
  EXPECT_EQ(open[120], " 1.0000000 -.0012600");
  // Between the stations on either side of x = 0.3 (upper surface, i = 22 and 23).
  const auto [x1, y1] = Point(open[60 - 22]);
  const auto [x2, y2] = Point(open[60 - 23]);
  ASSERT_LT(x1, 0.3);
  ASSERT_GT(x2, 0.3);
  EXPECT_NEAR(y1 + (y2 - y1) * (0.3 - x1) / (x2 - x1), 0.0600163, 2e-5);

  // Single stations, N = 60, closed trailing edge, worked out by hand and with Python's math
  // module and decimal.Decimal(v).quantize(Decimal("1e-7"), ROUND_HALF_UP) on the same formulas.
  struct Station {
    const char* code;
    int i;
    const char* upper;  // line N - i
    const char* lower;  // line N + i
  };
  const Station stations[] = {
      // 2412, i = 20: x = 0.5 * (1 - cos(pi / 3)) = 0.25 < p = 0.4, so
      // yc = 0.02 / 0.16 * (0.8 * 0.25 - 0.0625) = 0.0171875, dyc = 0.25 * (0.4 - 0.25) = 0.0375,
      // yt = 0.6 * 0.0990125 = 0.0594075, theta = atan(0.0375): sin 0.0374737, cos 0.9992976;
      // upper (0.25 - 0.0022262, 0.0171875 + 0.0593658), lower (0.25 + 0.0022262, 0.0171875 - 0.0593658).
      {"2412", 20, " 0.2477738 0.0765533", " 0.2522262 -.0421783"},
      // 23012, i = 10: x = 0.5 * (1 - cos(pi / 6)) = 0.0669873 < r = 0.2025; with k1 = 15.957,
      // yc = 15.957 / 6 * (x^3 - 3 r x^2 + r^2 (3 - r) x) = 0.013986 and dyc = 0.12443 (L / 2 = 1),
      // yt = 0.0401456, theta = atan(0.12443): sin 0.123474, cos 0.992348.
      {"23012", 10, " 0.0620302 0.0538243", " 0.0719444 -.0258516"},
      // 23112 (reflexed, r = 0.217, k1 = 15.793, k21 = 0.00677), i = 10.
      {"23112", 10, " 0.0613335 0.0553808", " 0.0726411 -.0241093"},
  };
  for (const Station& s : stations) {
    const std::vector<std::string> lines = Lines(NacaCoordinateText(Section(s.code), 60, true));
    EXPECT_EQ(lines[60 - s.i], s.upper) << s.code;
    EXPECT_EQ(lines[60 + s.i], s.lower) << s.code;
  }
}

}  // namespace
}  // namespace ribnest
