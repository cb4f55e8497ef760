// Parsing the coordinate text into points and scaling them to the chord, with the lists they show.
#include <gtest/gtest.h>

#include "airfoil/coordinates.h"
#include "program_fixture.h"

namespace ribnest {
namespace {

using Coordinates = ProgramTest;

TEST_F(Coordinates, BuiltInAirfoilIsTheExactText) {
  std::string text = "something old";
  syoki(text);
  // The built-in text is 122 lines of 20 characters with 121 CR LF pairs between them: 2440 + 242
  // = 2682. A break after the last line would make a 123rd, empty point.
  EXPECT_EQ(text.size(), 2682u);
  EXPECT_EQ(text, form.Text(Ctl::EDIT1));
  const std::vector<std::string> lines = LinesOf(Ctl::EDIT1);
  ASSERT_EQ(lines.size(), 122u);
  EXPECT_EQ(lines.front(), " 1.0000000 0.0000000");
  EXPECT_EQ(lines[61], " 0.0005000 -.0046700");
  EXPECT_EQ(lines.back(), " 1.0000000 0.0000000");
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 20u);
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(program.PointCount, 122);
}

TEST_F(Coordinates, Chord150GivesTheKnownListValues) {
  SelectRoot("150");
  // RibYMax is the highest stored y times the chord, and stored y is the text's y plus 1. Listed y
  // is measured down from there, so a point on the chord line shows 163.744 - 150 = 13.74 and the
  // highest point, 35, shows 0.00.
  EXPECT_FLOAT_EQ(program.RibYMax, 163.744f);
  const std::vector<std::string> xs = LinesOf(Ctl::EDIT2), ys = LinesOf(Ctl::EDIT3);
  struct Row {
    int point;
    const char* x;
    const char* y;
  };
  for (const Row& row : {Row{1, "  1  150.00", "  1   13.74"}, Row{35, " 35   54.00", " 35    0.00"},
                         Row{61, " 61    0.00", " 61   13.74"}, Row{77, " 77   24.00", " 77   18.28"}}) {
    // Points count from 1, the split lines from 0.
    EXPECT_EQ(xs[row.point - 1], row.x);
    EXPECT_EQ(ys[row.point - 1], row.y);
  }
  EXPECT_EQ(xs.size(), 123u);
  EXPECT_EQ(xs.back(), "");  // every list line ends with CR LF
  EXPECT_EQ(form.Text(Ctl::EDIT2).substr(0, 13), "  1  150.00\r\n");
}

TEST_F(Coordinates, YIsRoundedToSingleBeforeOneIsAdded) {
  // The sum is formed in long double and rounded to single once, so the only earlier rounding is
  // that of the parsed text.
  form.Type(Ctl::EDIT1, " 0.0005000 -.0046700\r\n1 0");
  RunQueued();
  EXPECT_EQ(program.AirfoilX[1], 0.0005f);
  // -.0046700 has five significant digits: a single, then + 1 rounded to single.
  EXPECT_EQ(program.AirfoilY[1], static_cast<float>(static_cast<long double>(-0.00467f) + 1));
  EXPECT_EQ(program.AirfoilY[1], 0.99533f);
}

struct LineCase {
  const char* name;
  const char* line;
  // The expected y is one above the number in the text, but 0 where the line gives no point.
  float x, y;  // AirfoilX, AirfoilY
};

TEST_F(Coordinates, EachLineBecomesOnePoint) {
  // The first blank inside the trimmed line decides. Without one, both values stay 0 and no 1 is
  // added, even if the line starts with a number. With one, a word counts as 0, so "abc def" gives
  // y = 0 + 1.
  const LineCase cases[] = {
      {"one space", "0.25 0.5", 0.25f, 1.5f},
      {"three spaces", "0.25   0.5", 0.25f, 1.5f},
      {"third column ignored", "0.25 0.5 7", 0.25f, 1.5f},
      {"leading and trailing blanks", "   0.25 0.5  ", 0.25f, 1.5f},
      {"full-width blanks trimmed", "\u30000.25 0.5\u3000", 0.25f, 1.5f},
      {"tab is no separator", "0.25\t0.5", 0.0f, 0.0f},
      {"no blank at all", "0.25", 0.0f, 0.0f},
      {"empty line", "", 0.0f, 0.0f},
      {"words", "abc def", 0.0f, 1.0f},
      {"airfoil designation", "NACA 2412", 0.0f, 2413.0f},
      {"exponents", "2.5E-1 5d-1", 0.25f, 1.5f},
  };
  for (const LineCase& c : cases) {
    form.Type(Ctl::EDIT1, std::string(c.line) + "\r\n0 0");
    RunQueued();
    EXPECT_EQ(program.AirfoilX[1], c.x) << c.name;
    EXPECT_EQ(program.AirfoilY[1], c.y) << c.name;
  }
}

TEST_F(Coordinates, ATrailingLineBreakAddsAnEmptyPointOneChordBelow) {
  form.Type(Ctl::EDIT1, "0 0\r\n1 0\r\n");
  SelectRoot("120");
  // The empty third line stores y = 0 without the added 1, so its rib y is 120 - 0 = 120.
  EXPECT_EQ(program.PointCount, 3);
  EXPECT_EQ(program.RibX[3], 0.0f);
  EXPECT_EQ(program.RibY[3], 120.0f);  // y = -1: one chord below the chord line
}

TEST_F(Coordinates, LoneLineFeedsAndCarriageReturnsEndLinesToo) {
  form.Type(Ctl::EDIT1, "0 0\n1 0\r0.5 0.1\r\n0.2 0");
  RunQueued();
  // CR LF must count as one break; taken as two it would give a fifth point and move 0.5 0.1 no
  // further than index 3.
  EXPECT_EQ(program.PointCount, 4);
  EXPECT_EQ(program.AirfoilX[3], 0.5f);
}

TEST_F(Coordinates, OnlyTheFirst1000LinesBecomePoints) {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "0.5 0.1\r\n";
  form.Type(Ctl::EDIT1, text);
  SelectRoot("101");
  EXPECT_EQ(program.PointCount, 1000);
  const std::vector<std::string> xs = LinesOf(Ctl::EDIT2);
  // 1000 list lines and the empty piece behind the last CR LF.
  ASSERT_EQ(xs.size(), 1001u);
  EXPECT_EQ(xs[998], "999   50.50");
  EXPECT_EQ(xs[999], "% 1000   50.50");  // the 1000th number does not fit its field
}

TEST_F(Coordinates, EmptyChordScalesEverythingToZero) {
  form.Type(Ctl::EDIT1, "0.3 0.2\r\n1 0");
  // No root chord is selected here, so the chord is 0 and the lists still get their lines.
  RunQueued();
  EXPECT_EQ(LinesOf(Ctl::EDIT2)[0], "  1    0.00");
  EXPECT_EQ(LinesOf(Ctl::EDIT3)[1], "  2    0.00");
  EXPECT_EQ(program.ChordMm, 0.0f);
}

}  // namespace
}  // namespace ribnest
