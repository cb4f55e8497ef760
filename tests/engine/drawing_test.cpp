// The files for cutters and CAD programs: hundredths as the SVG writes them, the kind of each
// segment, chains, the DXF and true-scale SVG text, rib numbers, and what the export writes.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "base/number_format.h"
#include "drawing/drawing.h"
#include "drawing/hershey_digits.h"
#include "export/drawing_files.h"
#include "export/output_formats.h"
#include "program_fixture.h"
#include "test_folder.h"

namespace ribnest {
namespace {

namespace fs = std::filesystem;

// The hundredths that the byte-exact SVG's text of a value reads as.
std::int64_t HundredthsOfText(const std::string& text) {
  // The sign is read from the text because the whole part of "-0.05" parses as 0 and would lose
  // it.
  const bool negative = text[0] == '-';
  const std::size_t point = text.find('.');
  std::int64_t whole = 0, fraction = 0;
  std::from_chars(text.data() + (negative ? 1 : 0), text.data() + point, whole);
  // The digits behind the point are read as an integer, which is right only for exactly two
  // decimals: "12.05" gives 1200 + 5.
  std::from_chars(text.data() + point + 1, text.data() + text.size(), fraction);
  const std::int64_t magnitude = whole * 100 + fraction;
  return negative ? -magnitude : magnitude;
}

// ---- Hundredths ----

TEST(Hundredths, AgreeWithTheSvgTextOfTiesAndNeighbours) {
  // 0.125 and 12.125 are exact ties and go away from zero; the single nearest 2.675 lies below
  // the tie, and 1.005f below it too.
  for (const float value : {0.125f, -0.125f, 2.675f, -2.675f, 12.125f, 1.005f, 0.005f, -0.001f, 0.994999f,
                            0.0f, -0.0f, 9999.994f, -999.994f, 150.0f, 1234.567f}) {
    const std::string text = TrimBlanks(FormatNumber("####.##", value));
    // A value too wide for the field is written with a leading %, which HundredthsOfText cannot
    // read.
    ASSERT_NE(text[0], '%') << value;
    EXPECT_EQ(Hundredths(value), HundredthsOfText(text)) << value << " " << text;
  }
  EXPECT_EQ(Hundredths(0.125f), 13);
  EXPECT_EQ(Hundredths(2.675f), 267);
  EXPECT_EQ(Hundredths(-0.001f), 0);  // the SVG writes "-0.00"
}

TEST(Hundredths, AgreeWithTheSvgTextAcrossTheField) {
  // Every single from -999.99 to 9999.99 would take minutes; a stride through the bit patterns
  // visits every binade of the field and the ties near each hundredth.
  int compared = 0;
  // Bit patterns of positive singles rise with their values, so counting them walks up the number
  // line. The odd stride keeps the lowest bits of the fraction changing.
  for (std::uint32_t bits = 0; bits < 0x461C4000u; bits += 4099) {  // up to 10000
    for (const float sign : {1.0f, -1.0f}) {
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      value *= sign;
      const std::string text = TrimBlanks(FormatNumber("####.##", value));
      // The minus sign uses one of the four places before the point, so negative values leave the
      // field near -1000, positive ones near 10000.
      if (text[0] == '%') continue;
      ASSERT_EQ(Hundredths(value), HundredthsOfText(text)) << value;
      ++compared;
    }
  }
  for (int k = -99999; k <= 999999; k += 7) {  // the singles nearest every seventh tie n.nn5
    // For k = 267 this is 2675 / 1000 = 2.675, for k = -1 it is -0.005. The cast then lands on,
    // just above or just below the tie, and the two roundings must agree on which.
    const float value = static_cast<float>((k * 10 + 5) / 1000.0);
    const std::string text = TrimBlanks(FormatNumber("####.##", value));
    if (text[0] == '%') continue;
    ASSERT_EQ(Hundredths(value), HundredthsOfText(text)) << value;
    ++compared;
  }
  // The overflow texts are skipped above, so the count shows that the loops really compared
  // values.
  EXPECT_GT(compared, 300000);
}

TEST(Hundredths, TheIntegerRoundingAgreesWithTheExactProductRounded) {
  // A single times 100 is exact in a double, so rounding that product halves away from zero is the
  // rule; a stride through every binade below 10^8, both signs, and the ties n.nn5 near it.
  for (std::uint32_t bits = 0; bits < 0x4CBEBC20u; bits += 997) {
    for (const float sign : {1.0f, -1.0f}) {
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      value *= sign;
      // A single has 24 significant bits and 100 needs 7, so the product fits the 53 bits of a
      // double. Hundredths gives an optional; an empty one equals no number and fails here too.
      ASSERT_EQ(Hundredths(value), static_cast<std::int64_t>(std::round(static_cast<double>(value) * 100.0)))
          << value;
    }
  }
}

// Singles through every binade, in steps of 4001 units in the last place, both signs; the first
// fatal failure ends the walk.
template <typename Check>
void ForSinglesOfEveryBinade(Check check) {
  // 0x7F800000 is the pattern of infinity, so the walk takes zero, subnormal and normal singles
  // but no infinity or NaN. The callers test those by hand.
  for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 4001)
    for (const float sign : {1.0f, -1.0f}) {
      float value = 0;
      std::memcpy(&value, &bits, sizeof value);
      check(value * sign);
      // An ASSERT inside the check returns only from the lambda. Without this test a fault would
      // be reported again for up to a million values.
      if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(PutCoordinate, IsTheFieldsTextWithoutItsBlanksForEverySingle) {
  // Through every binade, both signs, in and beyond the field (its overflow form), and the values
  // that are no numbers.
  const auto expected = [](float value) { return TrimBlanks(FormatNumber("####.##", value)); };
  // PutCoordinate returns the end of what it wrote, and the string is built from that range, so no
  // closing zero is needed. The buffer must hold kLongestText characters, as the overflow form is
  // longer than the field.
  const auto put = [](float value) {
    char text[FormattedNumber::kLongestText];
    char* end = PutCoordinate(text, value);
    return std::string(text, end);
  };
  ForSinglesOfEveryBinade([&](float value) { ASSERT_EQ(put(value), expected(value)) << value; });
  // 9999.994f still rounds to 9999.99, while 9999.995f lies just above the tie, needs a fifth
  // digit and takes the overflow form.
  for (const float value : {0.0f, -0.0f, -0.001f, 0.005f, -0.005f, 9999.994f, 9999.995f, -999.994f, -999.995f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(put(value), expected(value)) << value;
  EXPECT_EQ(put(-0.001f), "-0.00");
  EXPECT_EQ(put(1234.567f), "1234.57");
}

TEST(PutListValue, IsTheFieldsTextForEverySingle) {
  const auto put = [](float value) {
    char text[FormattedNumber::kLongestText];
    char* end = PutListValue(text, value);
    return std::string(text, end);
  };
  // Unlike PutCoordinate, the list form keeps the leading blanks, so the expected text is not
  // trimmed.
  ForSinglesOfEveryBinade(
      [&](float value) { ASSERT_EQ(put(value), FormatNumber("####.##", value)) << value; });
  // Near 10, 100 and 1000 rounding can add a digit, which must then take the place of a leading
  // blank.
  for (const float value :
       {0.0f, -0.0f, -0.001f, 0.005f, -0.005f, 9.994f, -9.995f, 99.995f, 999.995f, 9999.994f, 9999.995f,
        -999.994f, -999.995f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(put(value), FormatNumber("####.##", value)) << value;
  EXPECT_EQ(put(-0.001f), "  -0.00");
  EXPECT_EQ(put(12.5f), "  12.50");
}

TEST(Hundredths, ValuesBeyondTheFieldKeepTheRuleUpToTenMillionKilometres) {
  // The SVG writes these in the overflow form; the other files keep the number itself.
  EXPECT_EQ(FormatNumber("####.##", 10000.0f), "% 10000");
  EXPECT_EQ(Hundredths(10000.0f), 1000000);
  // -1000.125 is exact in a single, so -100012.5 is a true tie and goes away from zero.
  EXPECT_EQ(Hundredths(-1000.125f), -100013);
  EXPECT_EQ(Hundredths(1099511627776.0f), 109951162777600);  // 2^40 mm
  // The limit is 10^13 mm, or 10^15 hundredths. Beyond it the result is empty, so a caller has to
  // test it before use; the hundredths of FLT_MAX would not even fit 64 bits.
  EXPECT_FALSE(Hundredths(1e14f));
  EXPECT_FALSE(Hundredths(-FLT_MAX));
}

TEST(MillimetreText, AtMostTwoDecimalsWithoutTrailingZeros) {
  // The hundredths are split as integers: 1230 drops one zero, 1200 drops the point as well, and
  // -5 keeps its sign although its whole part is 0. Large values get no exponent.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},      {1234, "12.34"}, {1230, "12.3"}, {1200, "12"},
      {-5, "-0.05"}, {-150, "-1.5"},  {7, "0.07"},    {100000000000000, "1000000000000"},
  };
  for (const auto& [cmm, text] : cases) EXPECT_EQ(MillimetreText(cmm), text) << cmm;
}

TEST(StrokeWidth, TakesMillimetresFromOneHundredthToOne) {
  // A width finer than a hundredth is refused, not rounded: "0.015" is empty, while the extra
  // zeros of "1.000" do no harm. The last case has more digits than a 64-bit integer holds, yet
  // they are only leading zeros.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0.1", 10},
      {"0.10", 10},
      {".25", 25},
      {"1", 100},
      {"1.000", 100},
      {"0.01", 1},
      {"0.005", std::nullopt},
      {"0.015", std::nullopt},
      {"1.01", std::nullopt},
      {"0", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"0,1", std::nullopt},
      {"-0.1", std::nullopt},
      {"1e-1", std::nullopt},
      // Blanks around the number, as every typed length takes them; none inside it.
      {" 0.1", 10},
      {"\t0.25 ", 25},
      {"0. 1", std::nullopt},
      {"00000000000000000000.5", 50},
  };
  for (const auto& [text, cmm] : cases) EXPECT_EQ(HundredthsOf(ReadLength(text, kStrokeRule)), cmm) << text;
  // StrokeText keeps both decimals, where MillimetreText would give "0.1".
  EXPECT_EQ(StrokeText(10), "0.10");
  EXPECT_EQ(StrokeText(100), "1.00");
  EXPECT_EQ(StrokeText(25), "0.25");
}

// ---- Chains ----

SegmentCmm Seg(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
               Layer layer = Layer::Outline) {
  // Coordinates are hundredths of a millimetre, so 1234 stands for 12.34 mm.
  return {{x1, y1}, {x2, y2}, layer};
}

TEST(RibDrawing, TouchingSegmentsOfOneLayerFormOnePath) {
  struct Case {
    const char* name;
    std::vector<SegmentCmm> segments;
    // An open path of n segments has n + 1 points. A closed one does not repeat its first point,
    // so the square has 4.
    std::vector<std::size_t> pointsPerPath;
    std::vector<bool> closed;
  };
  // Segments may be joined at either end and turned round. The notch's walls and bottom become
  // (0,0), (0,10), (5,10), (5,0), although the bottom comes last. Going there and back ends at the
  // start too, but encloses nothing and stays open with 3 points.
  const Case cases[] = {
      {"closed square",
       {Seg(0, 0, 10, 0), Seg(10, 0, 10, 10), Seg(10, 10, 0, 10), Seg(0, 10, 0, 0)},
       {4},
       {true}},
      {"there and back is not closed", {Seg(0, 0, 10, 0), Seg(10, 0, 0, 0)}, {3}, {false}},
      {"a gap of one hundredth breaks", {Seg(0, 0, 10, 0), Seg(10, 1, 20, 1)}, {2, 2}, {false, false}},
      {"another layer breaks",
       {Seg(0, 0, 10, 0), Seg(10, 0, 20, 0, Layer::Cut), Seg(20, 0, 30, 0, Layer::Cut)},
       {2, 3},
       {false, false}},
      {"a notch's walls and bottom are one U, whatever their order and direction",
       {Seg(0, 0, 0, 10, Layer::Spar), Seg(5, 0, 5, 10, Layer::Spar), Seg(0, 10, 5, 10, Layer::Spar)},
       {4},
       {false}},
      {"a chain also goes on behind its first segment",
       {Seg(10, 0, 0, 0), Seg(10, 0, 20, 0), Seg(30, 0, 20, 0)},
       {4},
       {false}},
      {"a square drawn in any order closes",
       {Seg(0, 0, 10, 0), Seg(0, 10, 10, 10), Seg(0, 10, 0, 0), Seg(10, 10, 10, 0)},
       {4},
       {true}},
      {"zero length left out", {Seg(0, 0, 10, 0), Seg(10, 0, 10, 0), Seg(10, 0, 20, 5)}, {3}, {false}},
      {"a lone point is nothing", {Seg(3, 3, 3, 3, Layer::Cut)}, {}, {}},
  };
  for (const Case& c : cases) {
    const Drawing drawing = RibDrawing(c.segments);
    // The loop below indexes the expected lists by path, so a wrong count has to end the test
    // first.
    ASSERT_EQ(drawing.paths.size(), c.pointsPerPath.size()) << c.name;
    for (std::size_t i = 0; i < drawing.paths.size(); ++i) {
      EXPECT_EQ(drawing.paths[i].points.size(), c.pointsPerPath[i]) << c.name;
      EXPECT_EQ(drawing.paths[i].closed, c.closed[i]) << c.name;
    }
  }
}

TEST(RibDrawing, BoxFromTheOriginOrTheSmallestCoordinateAndFlipAtTheLargestY) {
  // All coordinates are positive, so the box starts at 0 and not at the smallest x of 20; the rib
  // keeps its distance from the origin.
  Drawing drawing = RibDrawing({Seg(100, 50, 15000, 1852), Seg(20, 20, 20, 20, Layer::Cut)});
  EXPECT_EQ(drawing.originXCmm, 0);
  EXPECT_EQ(drawing.originYCmm, 0);
  EXPECT_EQ(drawing.widthCmm, 15000);
  EXPECT_EQ(drawing.heightCmm, 1852);
  EXPECT_EQ(drawing.flipYCmm, 1852);

  // With negative coordinates the box starts at the smallest: the width is 1000 + 15 = 1015, the
  // height 300 + 40 = 340.
  drawing = RibDrawing({Seg(-15, -40, 1000, 300)});
  EXPECT_EQ(drawing.originXCmm, -15);
  EXPECT_EQ(drawing.originYCmm, -40);
  EXPECT_EQ(drawing.widthCmm, 1015);
  EXPECT_EQ(drawing.heightCmm, 340);
}

TEST(DxfDocument, PolylinesOnDeclaredLayersWithExactNumbers) {
  const Drawing drawing = RibDrawing({Seg(0, 0, 1234, 0), Seg(1234, 0, 1234, 1005), Seg(1234, 1005, 0, 0),
                                      Seg(500, 0, 500, 1005, Layer::Cut)});
  const std::string dxf = DxfDocument(drawing);
  // In DXF a line with the group code precedes the line with its value, so the searches match both
  // together. $INSUNITS 4 declares millimetres.
  EXPECT_NE(dxf.find("$ACADVER\r\n  1\r\nAC1009\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("$INSUNITS\r\n 70\r\n4\r\n"), std::string::npos);
  // Colour 1 is red, the same as the outline's #ff0000 in the true-scale SVG.
  EXPECT_NE(dxf.find("  2\r\nOUTLINE\r\n 70\r\n0\r\n 62\r\n1\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("  2\r\nCUT\r\n"), std::string::npos);
  EXPECT_EQ(dxf.find("  2\r\nSPAR\r\n"), std::string::npos);  // only layers in use
  // The triangle is closed; y is flipped at the largest y, 10.05 mm.
  EXPECT_NE(
      dxf.find("POLYLINE\r\n  8\r\nOUTLINE\r\n 66\r\n1\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0\r\n 70\r\n1\r\n"),
      std::string::npos);
  // DXF y runs up and the segments' y runs down, so y is written as 1005 - y: the corner at y = 0
  // gets 10.05, the one at 1005 gets 0.
  EXPECT_NE(dxf.find("VERTEX\r\n  8\r\nOUTLINE\r\n 10\r\n12.34\r\n 20\r\n10.05\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("VERTEX\r\n  8\r\nOUTLINE\r\n 10\r\n12.34\r\n 20\r\n0\r\n"), std::string::npos);
  EXPECT_NE(dxf.find("VERTEX\r\n  8\r\nCUT\r\n 10\r\n5\r\n 20\r\n10.05\r\n"), std::string::npos);
  EXPECT_TRUE(dxf.ends_with("  0\r\nEOF\r\n"));
}

TEST(TrueScaleSvgDocument, MillimetreSizeGroupsPerLayerAndStroke) {
  const Drawing drawing = RibDrawing({Seg(0, 0, 1234, 0), Seg(1234, 0, 1234, 1005), Seg(1234, 1005, 0, 0),
                                      Seg(500, 100, 600, 200, Layer::Planking)});
  const std::string svg = TrueScaleSvgDocument(drawing, 25);
  // The viewBox repeats the size without its unit, so one user unit is one millimetre and the path
  // numbers are plain millimetres.
  EXPECT_NE(svg.find("width=\"12.34mm\" height=\"10.05mm\" viewBox=\"0 0 12.34 10.05\""), std::string::npos);
  EXPECT_NE(svg.find("<g id=\"OUTLINE\" inkscape:label=\"OUTLINE\""), std::string::npos);
  EXPECT_NE(svg.find("stroke:#ff0000;stroke-width:0.25;"), std::string::npos);
  // SVG y runs down like the segments' own, so nothing is flipped here. Z closes the path in place
  // of a repeated first point.
  EXPECT_NE(svg.find("<path d=\"M0 0 L12.34 0 L12.34 10.05 Z\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<g id=\"PLANKING\" inkscape:label=\"PLANKING\""), std::string::npos);
  EXPECT_NE(svg.find("stroke:#0000ff;"), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M5 1 L6 2\"/>"), std::string::npos);
  EXPECT_EQ(svg.find("id=\"CUT\""), std::string::npos);
}

// ---- Rib numbers ----

TEST(HersheyDigits, AreTheLinesOfTheInstalledFont) {
  std::ifstream font("/usr/share/hershey-fonts/futural.jhf");
  if (!font) GTEST_SKIP() << "hershey-fonts-data is not installed";
  std::vector<std::string> lines;
  for (std::string line; std::getline(font, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 34u);
  // The font's lines start with the blank, character 32, so a character is at its code minus 32:
  // '0' is 48 and stands at 16.
  for (int digit = 0; digit < 10; ++digit) EXPECT_EQ(kHersheyDigits[digit], lines[16 + digit]) << digit;
  EXPECT_EQ(kHersheyL, lines['L' - 32]);
  EXPECT_EQ(kHersheyR, lines['R' - 32]);
  EXPECT_EQ(kHersheyLetterA, lines[33]);
  EXPECT_EQ(kHersheyG, lines['G' - 32]);
  for (char c = 'a'; c <= 'c'; ++c) EXPECT_EQ(kHersheyLowerAtoC[c - 'a'], lines[c - 32]) << c;
}

class LabelTest : public ProgramTest {
 protected:
  std::vector<SegmentCmm> Segments() {
    const auto segments = program.SegmentsCmm();
    // A function that returns a value cannot use ASSERT, so a failed conversion is recorded here
    // and an empty list handed on.
    EXPECT_TRUE(segments);
    return segments ? *segments : std::vector<SegmentCmm>{};
  }

  // The rib's outline squeezed to a fraction of its thickness.
  void ThinAirfoil(double thickness) {
    // The form's present text is scaled, not the built-in one, so repeated calls multiply their
    // factors.
    const std::string original = form.Text(Ctl::EDIT1);
    std::string text;
    for (std::string_view line : SplitLines(original)) {
      // The last blank separates y from x. A line without one, or with only a leading one, has no
      // pair and is left out.
      const std::size_t blank = line.rfind(' ');
      if (blank == std::string_view::npos || blank == 0) continue;
      const double y = TextToNumber(line.substr(blank + 1)) * thickness;
      std::string yText = TrimBlanks(NumberText(y));
      // The break goes before a line, not after it: a trailing one would add an empty point one
      // chord below the rib.
      if (!text.empty()) text += "\r\n";
      text += std::string(line.substr(0, blank)) + " " + yText;
    }
    form.Type(Ctl::EDIT1, text);
    RunQueued();
  }
};

// The label's strokes and their box.
struct LabelBox {
  // The box starts inside out, so the first point sets all four sides. Without a label it stays
  // that way and paths is 0.
  std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  int paths = 0;
};

LabelBox LabelOf(const Drawing& drawing) {
  LabelBox box;
  for (const Path& path : drawing.paths) {
    if (path.layer != Layer::Label) continue;
    ++box.paths;
    for (const PointCmm& p : path.points) {
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.top = std::min(box.top, p.y);
      box.bottom = std::max(box.bottom, p.y);
    }
  }
  return box;
}

TEST_F(LabelTest, ThreeMillimetresBetweenTheSparsClearOfEveryLine) {
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) ASSERT_TRUE(form.Select(spar, "4×4"));
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  SelectRoot("150");
  const std::vector<SegmentCmm> segments = Segments();
  Drawing drawing = RibDrawing(segments);
  const std::size_t before = drawing.paths.size();
  // AddRibLabel appends its strokes to the drawing; the segments tell it which lines to keep clear
  // of.
  ASSERT_TRUE(AddRibLabel(drawing, segments, 12));
  const LabelBox box = LabelOf(drawing);
  EXPECT_EQ(box.paths, 2);  // "1" and "2" are one stroke each
  EXPECT_EQ(drawing.paths.size(), before + 2);
  // 300 hundredths are the full digit height of 3 mm.
  EXPECT_EQ(box.bottom - box.top, 300);
  EXPECT_GT(box.left, 15000 / 3);        // behind spar 2
  EXPECT_LT(box.right, 15000 * 7 / 12);  // before spar 3
  // No segment comes into the box widened by the margin, not even at its corners.
  for (const SegmentCmm& s : segments) {
    // Segments are tested at 101 points along their length, so one as long as the chord is probed
    // every 1.5 mm, against a box widened to 398 hundredths in height.
    for (int step = 0; step <= 100; ++step) {
      const double x = s.from.x + (s.to.x - s.from.x) * step / 100.0;
      const double y = s.from.y + (s.to.y - s.from.y) * step / 100.0;
      EXPECT_FALSE(x > box.left - 49 && x < box.right + 49 && y > box.top - 49 && y < box.bottom + 49);
    }
  }
  // The same rib gets the same label.
  Drawing again = RibDrawing(segments);
  ASSERT_TRUE(AddRibLabel(again, segments, 12));
  EXPECT_EQ(LabelOf(again).left, box.left);
  EXPECT_EQ(LabelOf(again).top, box.top);
}

TEST_F(LabelTest, SmallerOnAThinRibAndNoneOnATooThinOne) {
  ThinAirfoil(0.27);
  SelectRoot("101");
  std::vector<SegmentCmm> segments = Segments();
  Drawing drawing = RibDrawing(segments);
  ASSERT_TRUE(AddRibLabel(drawing, segments, 7));
  const LabelBox box = LabelOf(drawing);
  // Where 3 mm do not fit, the digits shrink, but not below 1.5 mm.
  EXPECT_LT(box.bottom - box.top, 300);
  EXPECT_GE(box.bottom - box.top, 150);

  // This squeezes the already thinned text again, to 0.27 * 0.15 = 0.0405 of the built-in
  // thickness.
  ThinAirfoil(0.15);
  Redraw();
  segments = Segments();
  drawing = RibDrawing(segments);
  const std::size_t before = drawing.paths.size();
  EXPECT_FALSE(AddRibLabel(drawing, segments, 7));
  // A refused label must leave no strokes behind, so the path count is unchanged.
  EXPECT_EQ(drawing.paths.size(), before);
}

// ---- The kind of each segment ----

TEST_F(LabelTest, EverySegmentCarriesTheKindOfTheStepThatDrewIt) {
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3}) ASSERT_TRUE(form.Select(spar, "3×3"));
  ASSERT_TRUE(form.Select(Ctl::COMBO6, "2"));
  form.SetChecked(Ctl::CHECK1, true);
  SelectRoot("120");
  // 121 outline segments, the two cut lines, two notches, then planking lines to the end.
  std::vector<Layer> expected(121, Layer::Outline);
  expected.insert(expected.end(), 2, Layer::Cut);
  // Two notches of three segments each: two walls and a bottom.
  expected.insert(expected.end(), 6, Layer::Spar);
  // Resizing fills the rest with Planking, but would cut the list if fewer segments were drawn.
  // The next check rules that out: 121 + 2 + 6 = 129, with more than 10 planking lines after them.
  expected.resize(program.SegCount, Layer::Planking);
  ASSERT_GT(program.SegCount, 129 + 10);
  // SegKind is filled from index 1, so the copy starts there.
  const std::vector<Layer> kinds(program.SegKind.begin() + 1, program.SegKind.begin() + 1 + program.SegCount);
  EXPECT_EQ(kinds, expected);
}

// ---- The export ----

class FormatsExportTest : public ProgramTest {
 protected:
  FormatsExportTest() {
    // Both exports use the same base name, so they need a folder each to be compared file by file.
    folder = TestFolder("formats");
    fs::create_directories(folder / "plain");
    fs::create_directories(folder / "formats");
  }
  ~FormatsExportTest() override { fs::remove_all(folder); }

  void Export(const fs::path& base) { ExportTo(base); }

  fs::path folder;
};

TEST_F(FormatsExportTest, SvgFilesStayByteForByteAndTheNotesNameTheNewFiles) {
  ASSERT_TRUE(form.Select(Ctl::COMBO2, "3×3"));
  ASSERT_TRUE(form.Select(Ctl::COMBO7, "120"));
  form.SetChecked(Ctl::CHECK2, true);
  form.Type(Ctl::EDIT6, "2");
  SelectRoot("150");
  Export(folder / "plain" / "wing");
  const auto plainNotes = form.messages;

  // The notes of the first export are copied above and then cleared, so that the second export's
  // can be counted from 0. Selecting the root again draws the same rib for it.
  form.messages.clear();
  SelectRoot("150");
  // The 20 is the stroke width in hundredths, found again below as stroke-width:0.2 in the
  // true-scale SVG.
  form.exportSettings.formats = OutputFormats{true, true, true, 20, false, {}};
  Export(folder / "formats" / "wing");

  // Asking for more formats must not change one byte of the plain SVG files.
  for (const char* name : {"wing.svg", "wing-1.svg", "wing-2.svg"})
    EXPECT_EQ(ReadFile(folder / "plain" / name), ReadFile(folder / "formats" / name)) << name;
  EXPECT_FALSE(fs::exists(folder / "plain" / "wing.dxf"));
  for (const char* name :
       {"wing.dxf", "wing.mm.svg", "wing-1.dxf", "wing-1.mm.svg", "wing-2.dxf", "wing-2.mm.svg"})
    EXPECT_TRUE(fs::exists(folder / "formats" / name)) << name;
  EXPECT_NE(ReadFile(folder / "formats" / "wing-2.mm.svg").find("stroke-width:0.2;"), std::string::npos);
  EXPECT_NE(ReadFile(folder / "formats" / "wing-2.dxf").find("LABEL"), std::string::npos);

  ASSERT_EQ(plainNotes.size(), 3u);
  EXPECT_EQ(plainNotes[0].text, (folder / "plain" / "wing-1.svg").string() + "を出力しました。");
  ASSERT_EQ(form.messages.size(), 3u);
  const std::string base = (folder / "formats" / "wing-1").string();
  // One note covers a rib's files: their paths on lines of their own, SVG first, then DXF and
  // true-scale SVG, with the closing words once.
  EXPECT_EQ(form.messages[0].text, base + ".svg\n" + base + ".dxf\n" + base + ".mm.svg" + "を出力しました。");
  // The last note is the same for both exports although their folders differ.
  EXPECT_EQ(form.messages[2].text, plainNotes[2].text);
  EXPECT_TRUE(program.UnlabelledRibs.empty());
}

TEST_F(FormatsExportTest, CoordinatesBeyondADrawingStopTheExportWithAWarning) {
  // At a chord of 150 mm the second point lies at 1.5 * 10^15 mm, above the 10^13 mm that
  // Hundredths accepts, so no segment list in hundredths can be made.
  form.Type(Ctl::EDIT1, "0 0\r\n1e13 0.01");
  SelectRoot("150");
  form.exportSettings.formats.dxf = true;
  Export(folder / "formats" / "huge");
  // The plain SVG can still be written, as its number field has an overflow form; the DXF has none
  // and must not appear, not even empty.
  EXPECT_TRUE(fs::exists(folder / "formats" / "huge.svg"));
  EXPECT_FALSE(fs::exists(folder / "formats" / "huge.dxf"));
  // back() on an empty list is undefined, so the test ends here if no message came.
  ASSERT_FALSE(form.messages.empty());
  EXPECT_EQ(form.messages.back().caption, "警告");
  EXPECT_EQ(form.messages.back().text, (folder / "formats" / "huge.dxf").string() +
                                           "を出力できませんでした。\n" + "座標が大きすぎます。");
}

}  // namespace
}  // namespace ribnest
