// Input at and beyond the limits of the data model: every case ends with a defined result, never a
// crash, a hang or an access past an array (this suite also runs under ASan and UBSan).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "app/form_rib.h"
#include "base/number_format.h"
#include "construction/exact_rib.h"
#include "program_fixture.h"

namespace ribnest {
namespace {

constexpr int kBuiltInSegments = 121;  // the outline of the built-in airfoil at any chord
constexpr int kChord150Px = 628;       // its trailing-edge column at 150 mm

class Limits : public ProgramTest {
 protected:
  // A segment end point in whole pixels, as recovered from the millimetres of the list.
  static float Px(float mm) { return static_cast<float>(std::round(mm * 4.19 * 100) / 100); }

  void Choose(Ctl combo, const std::string& item) { ASSERT_TRUE(form.Select(combo, item)); }

  std::vector<std::string> SvgLines() {
    program.SvgDocument.clear();
    program.WriteSvgFile();
    std::vector<std::string> lines;
    const std::string& svg = program.SvgDocument;
    std::size_t start = 0;
    for (std::size_t end; (end = svg.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(svg.substr(start, end - start));
    EXPECT_EQ(start, svg.size()) << "the document ends with CR LF";
    return lines;
  }

  static std::string Element(const std::string& x1, const std::string& x2, const std::string& y1,
                             const std::string& y2) {
    return "<line x1=\"" + x1 + "\" x2=\"" + x2 + "\" y1=\"" + y1 + "\" y2=\"" + y2 +
           "\" stroke=\"black\" stroke-width=\"1\"/>";
  }

  int SetPixels() const {
    int count = 0;
    for (int x = 0; x < PictureImage::kWidth; ++x)
      for (int y = 0; y < PictureImage::kHeight; ++y) count += program.Picture.IsPixelSet(x, y);
    return count;
  }

  struct Segments {
    std::vector<float> x1, y1, x2, y2;
    bool operator==(const Segments&) const = default;
  };
  Segments List() const {
    const auto used = [&](const std::vector<float>& v) {
      return std::vector<float>(v.begin() + 1, v.begin() + 1 + program.SegCount);
    };
    return {used(program.SegX1), used(program.SegY1), used(program.SegX2), used(program.SegY2)};
  }
};

// The number of UTF-8 characters: every byte that does not continue a character starts one.
int Characters(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST_F(Limits, TheBoxKeeps32767CharactersAndTheFirst1000LinesBecomePoints) {
  struct Case {
    const char* name;
    std::string line;  // repeated, each followed by CR LF, well beyond the box's limit
  };
  const Case cases[] = {
      {"ascii", "0.5 0.1"},
      {"three-byte characters", "0.5 0.1 翼リブ"},  // a third column is ignored
      {"two-byte characters", "0.5 0.1 ©é"},
  };
  form.Type(Ctl::EDIT4, "0");
  form.Type(Ctl::EDIT5, "0");
  for (const Case& c : cases) {
    std::string text;
    while (Characters(text) < 40000) text += c.line + "\r\n";
    form.Type(Ctl::EDIT1, text);
    SelectRoot("150");
    const std::string kept = form.Text(Ctl::EDIT1);
    EXPECT_EQ(Characters(kept), 32767) << c.name;
    EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << c.name << ": the start of the text is kept";
    EXPECT_NE(static_cast<unsigned char>(text[kept.size()]) & 0xC0, 0x80u)
        << c.name << ": cut between characters";
    EXPECT_EQ(program.PointCount, 1000) << c.name;
    EXPECT_EQ(program.AirfoilX[1000], 0.5f) << c.name;
    EXPECT_EQ(program.AirfoilX[1001], 0.0f) << c.name << ": lines from 1001 on are no points";
    const std::vector<std::string> xs = LinesOf(Ctl::EDIT2);
    ASSERT_EQ(xs.size(), 1001u) << c.name;
    EXPECT_EQ(xs[999], "% 1000   75.00") << c.name;
    EXPECT_EQ(program.SegCount, 999) << c.name;  // the outline alone: no cut, no planking
  }
}

struct PointCase {
  const char* name;
  std::string line;
  float x, y;  // AirfoilX, AirfoilY (y + 1)
};

TEST_F(Limits, LongLinesControlCharactersBrokenUtf8AndHugeNumbersGiveDefinedPoints) {
  const PointCase cases[] = {
      {"5000 digits", "0." + std::string(5000, '5') + " 0.1", 0.555555582f, 1.1f},
      {"8000 blanks between", "0.25" + std::string(8000, ' ') + "0.5", 0.25f, 1.5f},
      {"5001-digit integer", "1" + std::string(5000, '0') + " 0", FLT_MAX, 1},
      {"3000 letters", std::string(3000, 'x'), 0, 0},
      {"tab", "0.25\t0.5", 0, 0},
      {"form feed", "0.25\f0.5", 0, 0},
      {"control before x", "\0010.25 0.5", 0, 1.5f},  // octal escapes: "\001" then "0.25"
      {"delete after x", "0.25\x7f 0.5", 0.25f, 1.5f},
      {"escape before y", "0.25 \0330.5", 0.25f, 1},
      {"NUL after x", std::string("0.25\0 0.5", 9), 0.25f, 1.5f},
      {"bytes that are no UTF-8", "\xff\xfe 0.5", 0, 1.5f},
      {"cut-off character after x", "0.25\xc3 0.5", 0.25f, 1.5f},
      {"cut-off wide blank", "\xe3\x80 0.25 0.5", 0, 1.25f},
      {"wide blanks around", "\xe3\x80\x80 0.25 0.5\xe3\x80\x80", 0.25f, 1.5f},
      {"wide blank between", "\343\200\2000.25\343\200\2000.5", 0, 0},
      {"1e400 and -1e400", "1e400 -1e400", FLT_MAX, -FLT_MAX},
      {"1E39", "1E39 1E39", FLT_MAX, FLT_MAX},
      {"1D400 and 1e-400", "-1D400 1e-400", -FLT_MAX, 1},
      {"&HFFFFFFFF", "&HFFFFFFFF &HFFFF", 4294967296.0f, 65536},
      {"below the smallest single", "1e-46 -1e-46", 0, 1},
  };
  std::string text;
  for (const PointCase& c : cases) text += c.line + "\r\n";
  text += "1 0";
  form.Type(Ctl::EDIT1, text);
  SelectRoot("150");
  ASSERT_EQ(program.PointCount, static_cast<int>(std::size(cases)) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(program.AirfoilX[i + 1], cases[i].x) << cases[i].name;
    EXPECT_EQ(program.AirfoilY[i + 1], cases[i].y) << cases[i].name;
  }
  // Scaled, nothing leaves the single range: the products keep their sign at the largest single.
  for (int i = 1; i <= program.PointCount; ++i) {
    EXPECT_TRUE(std::isfinite(program.RibX[i]) && std::isfinite(program.RibY[i])) << "point " << i;
  }
  EXPECT_EQ(program.RibX[3], FLT_MAX);
  EXPECT_EQ(LinesOf(Ctl::EDIT2)[2], "  3 % 3.40282E+38");
}

struct OutsideCase {
  const char* name;
  const char* text;
  const char* width;      // the document's width attribute
  std::string firstLine;  // the first line element
};

// An outline that never enters the picture gives the cut lines, spars and planking lines nothing to
// find: only the outline is recorded, and coordinates beyond "####.##" take the overflow form.
TEST_F(Limits, AnOutlineOutsideThePictureRecordsOnlyItself) {
  const OutsideCase cases[] = {
      {"right of the picture", "100 0\r\n101 0.1\r\n100 0.2\r\n101 0", "15150",
       Element("% 15000", "% 15150", "30.24", "15.24")},
      {"left of the picture", "-10 0\r\n-11 0.1\r\n-10 0.2\r\n-11 0", "0",
       Element("%-1500", "%-1650", "30.24", "15.24")},
      {"beyond the 16-bit range", "1e30 0\r\n2e30 0.1\r\n1e30 0.2\r\n2e30 0", "32767",
       Element("% 1.5E+32", "% 3E+32", "30.24", "15.24")},
      // A line with one end beyond the 32-bit pixel range draws nothing, not even its visible part.
      {"one end beyond 32 bits", "0 0\r\n1e30 0.1\r\n0 0.2\r\n1e30 0", "32767",
       Element("0.00", "% 1.5E+32", "30.24", "15.24")},
  };
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) Choose(spar, "3×3");
  Choose(Ctl::COMBO6, "1");
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  for (const OutsideCase& c : cases) {
    form.Type(Ctl::EDIT1, c.text);
    SelectRoot("150");
    EXPECT_EQ(SetPixels(), 0) << c.name;
    EXPECT_EQ(program.SegCount, 3) << c.name;
    const std::vector<std::string> lines = SvgLines();
    ASSERT_EQ(static_cast<int>(lines.size()), program.SegCount + 7) << c.name;
    EXPECT_EQ(lines[4], std::string(" width=\"") + c.width + "\"") << c.name;
    EXPECT_EQ(lines[6], c.firstLine) << c.name;
  }
}

struct CutCase {
  const char* text;
  int segments;      // in the whole list
  int firstPointPx;  // column of the first point of the planking line; -1 when there is none
};

// Front upper planking only, no aileron cut: the list is the outline, the leading-edge cut line
// when there is one, then the planking line.
TEST_F(Limits, LeadingEdgeCutsBeyondTheColumnRange) {
  const CutCase cases[] = {
      {"5", kBuiltInSegments + 1 + 10, 21},
      {"-5", kBuiltInSegments + 10, 19},      // sampled from column -21
      {"-1e400", kBuiltInSegments + 10, 12},  // from column -32768: -32768 + 20k first meets 12
      {"-1e7", kBuiltInSegments + 10, 12},
      {"1e7", kBuiltInSegments, -1},  // column 32767: no cut, the line finds no skin
      {"1e30", kBuiltInSegments, -1},
      {"1e400", kBuiltInSegments, -1},
      {"1E39", kBuiltInSegments, -1},
      {"&HFFFFFFFF", kBuiltInSegments, -1},
  };
  form.Type(Ctl::EDIT5, "0");
  form.SetChecked(Ctl::CHECK1, true);
  for (const CutCase& c : cases) {
    form.Type(Ctl::EDIT4, c.text);
    SelectRoot("150");
    ASSERT_EQ(program.SegCount, c.segments) << c.text;
    if (c.firstPointPx < 0) continue;
    const int first = c.segments - 10 + 1;
    EXPECT_EQ(Px(program.SegX1[first]), c.firstPointPx) << c.text;
    EXPECT_EQ(Px(program.SegX2[program.SegCount]), 209)
        << c.text << ": closing piece at a third of the chord";
  }
}

struct AileronCase {
  const char* text;
  int segments;         // in the whole list
  float rearEndPx;      // where the rear planking's closing piece ends
  const char* rearEnd;  // the same in the document
};

// Four 3×3 spars, aileron planking of 1 mm and the rear planking line.
TEST_F(Limits, AileronCutsBeyondTheColumnRange) {
  constexpr int kSpars = 4 * 3;
  const AileronCase cases[] = {
      {"20", kBuiltInSegments + 1 + 1 + kSpars + 4 + 17, 543, "129.59"},
      // The aileron column clamps to -32768: no cut line. The aileron planking skips the columns
      // left of the picture and samples 8, 28, ... 628; the rear line finds its first point and
      // closes at once towards the clamped column.
      {"1e7", kBuiltInSegments + 1 + kSpars + 31 + 1, -32769, "%-7820.76"},
      // s + 20 rounds back to s: the aileron planking ends at once.
      {"1e30", kBuiltInSegments + 1 + kSpars + 1, -32769, "%-7820.76"},
      {"1e400", kBuiltInSegments + 1 + kSpars + 1, -32769, "%-7820.76"},
      {"&HFFFFFFFF", kBuiltInSegments + 1 + kSpars + 1, -32769, "%-7820.76"},
      // No aileron cut, spars or aileron planking; the rear line runs past the trailing edge.
      {"-20", kBuiltInSegments + 1 + 21, 711, "169.69"},
      {"-1e400", kBuiltInSegments + 1 + 21, 32766, "7820.05"},
  };
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) Choose(spar, "3×3");
  Choose(Ctl::COMBO6, "1");
  form.SetChecked(Ctl::CHECK2, true);
  for (const AileronCase& c : cases) {
    form.Type(Ctl::EDIT5, c.text);
    SelectRoot("150");
    ASSERT_EQ(program.SegCount, c.segments) << c.text;
    EXPECT_EQ(Px(program.SegX2[program.SegCount]), c.rearEndPx) << c.text;
    const std::vector<std::string> lines = SvgLines();
    ASSERT_EQ(static_cast<int>(lines.size()), program.SegCount + 7) << c.text;
    const std::string& last = lines[lines.size() - 2];
    EXPECT_NE(last.find(std::string("x2=\"") + c.rearEnd + "\""), std::string::npos)
        << c.text << ": " << last;
    // The cut files' construction takes the same cut: a sheet behind a cut far off the rib stops
    // within its reach of the rib.
    const ExactRib exact = BuildExactRib(FormOutline(program), FormRibSettings(program, form));
    for (const PolygonCmm& band : exact.lines.bandsUm)
      for (const PointCmm& p : band) EXPECT_LT(std::abs(p.x), 200'000) << c.text;
  }
  // Cuts whose first sample lies where a single cannot step by 20 exactly (beyond 2^26 columns
  // left) walk towards the picture in the steps a single can make, then sample every 20 columns
  // from one of the first 20 up to the trailing edge.
  for (const char* text : {"2e7", "1e8", "1.28e8"}) {
    form.Type(Ctl::EDIT5, text);
    SelectRoot("150");
    const int first = kBuiltInSegments + 1 + kSpars + 1;
    const int last = program.SegCount - 1;  // the rear line's closing piece follows
    ASSERT_GT(last, first) << text;
    EXPECT_GE(Px(program.SegX1[first]), 0) << text;
    EXPECT_LE(Px(program.SegX1[first]), 20) << text;
    for (int i = first; i <= last; ++i)
      EXPECT_EQ(Px(program.SegX2[i]) - Px(program.SegX1[i]), 20) << text << " segment " << i;
    EXPECT_GT(Px(program.SegX2[last]), kChord150Px - 20) << text;
    EXPECT_LE(Px(program.SegX2[last]), kChord150Px) << text;
  }
}

// A leading-edge cut beyond the 16-bit column range draws what any cut behind the trailing edge
// draws: no cut line and no front planking, the rest unchanged.
TEST_F(Limits, ALeadingEdgeCutBeyondTheColumnRangeActsLikeOneBehindTheTrailingEdge) {
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) Choose(spar, "4×4");
  Choose(Ctl::COMBO6, "2");
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  form.Type(Ctl::EDIT4, "200");  // column 838, behind the trailing edge at 754
  SelectRoot("180");
  ASSERT_EQ(program.ChordPx, 754);
  const Segments behind = List();
  for (const char* text : {"1e7", "1e30", "&HFFFFFFFF", "1e400"}) {
    form.Type(Ctl::EDIT4, text);
    Redraw();
    EXPECT_TRUE(List() == behind) << text;
  }
}

// 1000 points in a zigzag with every option on: more segments than the list first holds.
TEST_F(Limits, MoreThan1000SegmentsGrowTheListAndAllReachTheDocument) {
  std::string text;
  const auto point = [](Real x, Real y) {
    return TrimBlanks(NumberText(Single(x))) + " " + TrimBlanks(NumberText(Single(y))) + "\r\n";
  };
  for (int i = 0; i < 500; ++i) text += point(1 - i / 499.0L, 0.08L + 0.005L * (i % 2));  // upper skin
  for (int i = 0; i < 500; ++i) text += point(i / 499.0L, -0.02L - 0.005L * (i % 2));     // lower skin
  text.resize(text.size() - 2);
  form.Type(Ctl::EDIT1, text);
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) Choose(spar, "3×3");
  Choose(Ctl::COMBO6, "1");
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  SelectRoot("150");
  ASSERT_EQ(program.PointCount, 1000);
  ASSERT_EQ(program.ChordPx, kChord150Px);
  // Outline, leading-edge cut, aileron cut, spars; aileron planking through 544.2 ... 624.2 (5 points,
  // 4 segments); front upper through 21 ... 201 (10 points: 9 segments and the closing piece); rear
  // through 222 ... 542 (17 points: 16 and the closing piece); front lower like front upper.
  const int expected = 999 + 1 + 1 + 12 + 4 + 10 + 17 + 10;
  ASSERT_EQ(program.SegCount, expected);
  EXPECT_EQ(Px(program.SegX1[expected]), 201);  // the front lower closing piece comes last
  EXPECT_EQ(Px(program.SegX2[expected]), 209);
  const std::vector<std::string> lines = SvgLines();
  ASSERT_EQ(static_cast<int>(lines.size()), expected + 7);
  const std::string row = TrimBlanks(FormatNumber("####.##", program.SegY1[expected]));
  EXPECT_EQ(lines[expected + 5], Element("47.97", "49.88", row, row));
  EXPECT_EQ(lines.back(), "</svg>");
}

}  // namespace
}  // namespace ribnest
