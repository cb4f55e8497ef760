// The rib construction on the built-in airfoil: outline and ChordPx, the cut lines, the spar
// notches and the planking lines, in the order they enter the segment list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "airfoil/naca.h"
#include "program_fixture.h"

namespace ribnest {
namespace {

constexpr int kOutlineSegments = 121;  // the built-in airfoil has 122 points

struct Segment {
  float x1, y1, x2, y2;  // pixels, as recovered from the millimetres of the list
};

class RibTest : public ProgramTest {
 protected:
  // Millimetres as the segment list stores a pixel coordinate.
  static float Mm(float px) { return Single(static_cast<Real>(px) / 4.19f); }

  Segment At(int index) const {
    const auto px = [](float mm) { return static_cast<float>(std::round(mm * 4.19 * 100) / 100); };
    return {px(program.SegX1[index]), px(program.SegY1[index]), px(program.SegX2[index]),
            px(program.SegY2[index])};
  }

  std::vector<Segment> Segments(int from, int to) const {
    std::vector<Segment> segments;
    for (int i = from; i <= to; ++i) segments.push_back(At(i));
    return segments;
  }

  void Choose(Ctl combo, const std::string& item) { ASSERT_TRUE(form.Select(combo, item)); }
};

TEST_F(RibTest, Chord150PutsTheTrailingEdgeOnTheEvenColumnAndCutsTheNoseAt21) {
  form.Type(Ctl::EDIT5, "0");
  SelectRoot("150");
  EXPECT_EQ(program.ChordPx, 628);  // 150 x 4.19 lies exactly between 628 and 629
  ASSERT_EQ(program.SegCount, kOutlineSegments + 1);
  EXPECT_EQ(program.SegX1[122], Mm(21));
  EXPECT_EQ(program.SegX2[122], Mm(21));
  EXPECT_LT(program.SegY1[122], program.SegY2[122]);  // upper end first
  // The outline is recorded from the points, one pixel lower than the section.
  EXPECT_EQ(program.SegX1[1], Mm(Single(static_cast<Real>(program.RibX[1]) * 4.19f)));
  EXPECT_EQ(program.SegY1[1], Mm(Single(static_cast<Real>(program.RibY[1]) * 4.19f + 1)));
}

TEST_F(RibTest, Chord120PlacesAileronCutAndPlankingSamples) {
  form.SetChecked(Ctl::CHECK1, true);
  form.SetChecked(Ctl::CHECK2, true);
  SelectRoot("120");
  EXPECT_EQ(program.ChordPx, 503);
  int i = kOutlineSegments + 1;  // the leading-edge cut
  EXPECT_EQ(At(i).x1, 21);
  ++i;  // the aileron cut line
  EXPECT_EQ(At(i).x1, 419);
  EXPECT_EQ(At(i).x2, 419);
  // Front upper planking: points at 21, 41, ... 161, then the closing piece to 168 at the same row.
  for (int column = 21; column < 161; column += 20) {
    ++i;
    EXPECT_EQ(At(i).x1, column);
    EXPECT_EQ(At(i).x2, column + 20);
  }
  ++i;
  EXPECT_EQ(At(i).x1, 161);
  EXPECT_EQ(At(i).x2, 168);
  EXPECT_EQ(program.SegY1[i], program.SegY2[i]);
  // Rear planking starts 3 mm behind the third of the chord and closes one column before 419.
  ++i;
  EXPECT_EQ(At(i).x1, 180);
  EXPECT_EQ(At(i).x2, 200);
  EXPECT_EQ(At(program.SegCount).x2, 418);
}

TEST_F(RibTest, WithoutALeadingEdgeCutTheFrontLinesStartAtColumn20) {
  // Column 0 stands for no point yet, so the nose itself never starts a planking line.
  form.Type(Ctl::EDIT4, "0");
  form.Type(Ctl::EDIT5, "0");
  form.SetChecked(Ctl::CHECK1, true);
  SelectRoot("120");
  ASSERT_EQ(program.SegCount, kOutlineSegments + 8);  // no cut line; points at 20, 40, ... 160; closing
  EXPECT_EQ(At(kOutlineSegments + 1).x1, 20);
  EXPECT_EQ(At(kOutlineSegments + 1).x2, 40);
  EXPECT_EQ(At(program.SegCount).x1, 160);
  EXPECT_EQ(At(program.SegCount).x2, 168);
}

TEST_F(RibTest, Spar1OnAnExactHalfRoundsToTheEvenColumn) {
  form.Type(Ctl::EDIT5, "20");
  Choose(Ctl::COMBO2, "3×3");
  SelectRoot("101");
  ASSERT_EQ(program.ChordPx, 423);
  const int first = kOutlineSegments + 3;  // after the two cut lines
  const Segment front = At(first), rear = At(first + 1), bottom = At(first + 2);
  EXPECT_EQ(front.x1, 70);
  EXPECT_EQ(front.x2, 70);
  EXPECT_NEAR(front.y2 - front.y1, 3 * 4.19, 0.01);  // down into the rib
  EXPECT_NEAR(rear.x1, 70 + 3 * 4.19, 0.01);
  EXPECT_EQ(rear.y1, front.y1);
  EXPECT_EQ(bottom.y1, front.y2);
  EXPECT_EQ(bottom.x1, front.x1);
  EXPECT_EQ(bottom.x2, rear.x1);
  EXPECT_EQ(program.SegCount, first + 2);
}

TEST_F(RibTest, SparColumnsRoundHalvesToTheEvenColumn) {
  // A third of a whole column is never a half, so spars 2 and 4 are pinned to their nearest
  // column; a sixth (spar 1) and seven twelfths (spar 3) can be, and go to the even neighbour.
  struct Case {
    const char* chord;
    int chordPx;
    int columns[4];  // spars 1 to 4
  };
  const Case cases[] = {
      {"101", 423, {70, 141, 247, 141}},  // 70.5 gives 70
      {"136", 570, {95, 190, 332, 190}},  // 332.5 gives 332, not 333
      {"200", 838, {140, 279, 489, 279}},
  };
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) Choose(spar, "3×3");
  for (const Case& c : cases) {
    SelectRoot(c.chord);
    ASSERT_EQ(program.ChordPx, c.chordPx) << c.chord;
    for (int spar = 0; spar < 4; ++spar) {
      const Segment front = At(kOutlineSegments + 3 + 3 * spar);
      EXPECT_EQ(front.x1, c.columns[spar]) << c.chord << " mm, spar " << spar + 1;
      EXPECT_EQ(front.x2, c.columns[spar]) << c.chord << " mm, spar " << spar + 1;
    }
  }
}

TEST_F(RibTest, SegmentListFollowsTheDrawingOrder) {
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4}) Choose(spar, "4×4");
  Choose(Ctl::COMBO5, "2×5");
  Choose(Ctl::COMBO6, "2");
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  SelectRoot("200");
  const int chordPx = program.ChordPx;
  int i = kOutlineSegments + 1;
  EXPECT_EQ(At(i++).x1, 21);                                    // leading-edge cut
  EXPECT_EQ(At(i++).x1, std::nearbyint(chordPx - 20 * 4.19f));  // aileron cut
  ASSERT_EQ(chordPx, 838);
  for (int column : {140, 279, 489}) {  // spars 1 to 3, from above: 838 / 6, / 3 and * 7 / 12, rounded
    EXPECT_EQ(At(i).x1, column);
    EXPECT_GT(At(i).y2, At(i).y1);
    i += 3;
  }
  EXPECT_LT(At(i).y2, At(i).y1);  // spar 4, from below
  i += 3;
  // The aileron planking runs from the aileron cut at its unrounded column.
  EXPECT_EQ(program.SegX1[i], Mm(Single(static_cast<Real>(chordPx) - 20 * static_cast<Real>(4.19f))));
  EXPECT_NEAR(At(i).x1, chordPx - 20 * 4.19, 0.01);
  EXPECT_NEAR(At(i).x2 - At(i).x1, 20, 0.01);
}

TEST_F(RibTest, Spar4InAThinRibStartsFromTheEndOfSpar2) {
  // Spars 2 and 4 share a column; where the rib is thinner than the spar 2 notch, the scan from
  // below meets the lower end of spar 2's front side before the lower skin.
  form.Type(Ctl::EDIT1, " 1 0\r\n 0 0.02\r\n 0 0\r\n 1 0");
  Choose(Ctl::COMBO3, "5×5");
  Choose(Ctl::COMBO5, "3×3");
  SelectRoot("150");
  const int spar2 = 3 + 3;  // three outline segments, two cut lines
  const int spar4 = spar2 + 3;
  ASSERT_EQ(program.SegCount, spar4 + 2);
  EXPECT_EQ(At(spar4).x1, At(spar2).x1);
  EXPECT_EQ(At(spar4).y1, std::nearbyint(At(spar2).y2));
  EXPECT_NEAR(At(spar4).y1 - At(spar4).y2, 3 * 4.19, 0.01);
}

TEST_F(RibTest, FrontUpperPlankingDeepensSpars1And2Only) {
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4}) Choose(spar, "3×3");
  Choose(Ctl::COMBO5, "3×3");
  SelectRoot("180");
  const int first = kOutlineSegments + 3;
  std::vector<float> depths;
  for (int spar = 0; spar < 4; ++spar)
    depths.push_back(std::fabs(At(first + 3 * spar).y2 - At(first + 3 * spar).y1));
  form.SetChecked(Ctl::CHECK1, true);
  Redraw();
  for (int spar = 0; spar < 4; ++spar) {
    const float depth = std::fabs(At(first + 3 * spar).y2 - At(first + 3 * spar).y1);
    EXPECT_NEAR(depth - depths[spar], spar < 2 ? 4.19 : 0.0, 0.01) << "spar " << spar + 1;
  }
}

TEST_F(RibTest, NoAileronCutMeansNoNotchAileronLineOrAileronPlanking) {
  Choose(Ctl::COMBO2, "5×5");
  Choose(Ctl::COMBO6, "1");
  for (const char* cut : {"0", "", "-3", "abc"}) {
    form.Type(Ctl::EDIT5, cut);
    SelectRoot("150");
    EXPECT_EQ(program.SegCount, kOutlineSegments + 1) << "cut '" << cut << "'";
  }
  // The check-box planking lines are drawn whatever the aileron cut; the rear one then runs to
  // the aileron column, at or behind the trailing edge.
  form.SetChecked(Ctl::CHECK2, true);
  form.Type(Ctl::EDIT5, "0");
  Redraw();
  EXPECT_GT(program.SegCount, kOutlineSegments + 1);
  EXPECT_EQ(At(program.SegCount).x2, program.ChordPx - 1);
}

TEST_F(RibTest, AColumnMeetingOnePixelGivesAZeroLengthCutLine) {
  form.Type(Ctl::EDIT1, "0 0\r\n1 0");  // a flat line on row 1
  form.Type(Ctl::EDIT5, "0");
  SelectRoot("150");
  ASSERT_EQ(program.SegCount, 2);
  const Segment cut = At(2);
  EXPECT_EQ(cut.x1, 21);
  EXPECT_EQ(cut.y1, 1);
  EXPECT_EQ(cut.x2, 21);
  EXPECT_EQ(cut.y2, 1);
}

TEST_F(RibTest, PlankingThatFindsNoSkinDrawsNoClosingPiece) {
  form.Type(Ctl::EDIT4, "200");  // the front lines start behind the trailing edge
  form.SetChecked(Ctl::CHECK1, true);
  form.SetChecked(Ctl::CHECK3, true);
  form.Type(Ctl::EDIT5, "0");
  SelectRoot("120");
  EXPECT_EQ(program.SegCount, kOutlineSegments);
}

TEST_F(RibTest, RedrawingTheSameInputsGivesTheSamePictureAndList) {
  Choose(Ctl::COMBO3, "5×5");
  form.SetChecked(Ctl::CHECK3, true);
  SelectRoot("133");
  const PictureImage picture = program.Picture;
  const std::vector<float> x1 = program.SegX1, y2 = program.SegY2;
  const int count = program.SegCount;
  Redraw();
  EXPECT_EQ(program.SegCount, count);
  EXPECT_EQ(program.SegX1, x1);
  EXPECT_EQ(program.SegY2, y2);
  for (int x = 0; x < PictureImage::kWidth; ++x)
    for (int y = 0; y < PictureImage::kHeight; ++y)
      ASSERT_EQ(program.Picture.IsPixelSet(x, y), picture.IsPixelSet(x, y)) << x << "," << y;
}

// A free spar is built like the listed ones: its column rounded once, halves to the even column;
// width and depth as given; from the upper skin downward or the lower skin upward; drawn after
// every other element in the order given, on the spar layer, whatever the aileron cut.
TEST_F(RibTest, FreeSparsAreBuiltLikeTheListedOnesAndDrawnLast) {
  const auto spar = [](const char* text) { return *ReadFreeSpar(text); };
  form.freeSpars = {spar("12.5%:3x3"), spar("5mm:6.5x2.25:lower"), spar("99.99%:3x3"), spar("250mm:3x3")};
  form.SetChecked(Ctl::CHECK1, true);  // the front upper sheet lies over the first free spar only
  for (const char* cut : {"20", "0"}) {
    SCOPED_TRACE(cut);
    form.Type(Ctl::EDIT5, cut);
    SelectRoot("150");
    ASSERT_EQ(program.ChordPx, 628);
    // 99.99 % meets the trailing edge in its last column; 250 mm lies behind the rib: no hit, no notch.
    const int first = program.SegCount - 3 * 3 + 1;
    ASSERT_EQ(program.SegKind[first - 1], Layer::Planking) << "the free spars come after the planking";
    const Segment upper = At(first), lowerFront = At(first + 3), lowerRear = At(first + 4),
                  lowerTop = At(first + 5);
    EXPECT_EQ(upper.x1, 78);                               // 628 x 12.5 % = 78.5, halves to the even column
    EXPECT_EQ(upper.y1, program.Picture.FirstSetRow(78));  // from the upper skin
    EXPECT_NEAR(upper.y2 - upper.y1, 4 * 4.19, 0.01);      // 3 mm and the 1 mm sheet over it
    EXPECT_EQ(lowerFront.x1, 21);                          // 5 x 4.19 = 20.95
    EXPECT_NEAR(lowerFront.y1 - lowerFront.y2, 2.25 * 4.19, 0.01);
    EXPECT_EQ(program.SegX1[first + 4], Mm(Single(21 + static_cast<Real>(Single(6.5L * 4.19f)))));
    EXPECT_EQ(lowerRear.y1, lowerFront.y1);
    EXPECT_EQ(lowerTop.y1, lowerFront.y2);
    EXPECT_EQ(At(first + 6).x1, 628);  // 99.99 % of 628 = 627.94
    for (int k = first; k < first + 9; ++k) EXPECT_EQ(program.SegKind[k], Layer::Spar) << k;
    // The notch from below starts at the lowest set pixel of its column: the lower skin.
    EXPECT_EQ(lowerFront.y1, program.Picture.LastSetRow(21));
  }
}

// A rib that does not fit the window's 948 x 140 pixels keeps every element where it belongs: the
// cut lines run from skin to skin, the notches start at their skin and the lower planking follows
// the lower skin, below row 139 and right of column 947 as anywhere else.
TEST_F(RibTest, RibsBeyondTheWindowKeepEveryElementOnTheirSkin) {
  struct Case {
    const char* name;
    std::string coordinates;  // "" for the built-in airfoil
    const char* chord;
    const char *leCut, *aileronCut;
    bool beyondRow139, beyondColumn947;
  };
  const NacaSection thick = *ParseNacaCode("0030").section;
  const Case cases[] = {
      {"the built-in airfoil at 400 mm", "", "400", "5", "20", true, true},
      {"the built-in airfoil at 2000 mm", "", "2000", "5", "20", true, true},
      {"the built-in airfoil at 10 mm", "", "10", "1", "2", false, false},
      {"a 30 % section at 200 mm", NacaCoordinateText(thick, 60, true), "200", "5", "20", true, false},
  };
  for (Ctl sparList : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) Choose(sparList, "3×3");
  form.SetChecked(Ctl::CHECK3, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.coordinates.empty()) form.Type(Ctl::EDIT1, c.coordinates);
    form.Type(Ctl::EDIT4, c.leCut);
    form.Type(Ctl::EDIT5, c.aileronCut);
    form.AddItem(Ctl::COMBO1, c.chord);
    SelectRoot(c.chord);
    const int outline = program.PointCount - 1;
    // The outline's rows in a column, from its segments: the upper and the lower skin there.
    const auto skin = [&](float x, bool lower) {
      float found = lower ? -1e9f : 1e9f;
      for (int k = 1; k <= outline; ++k) {
        const Segment s = At(k);
        if (x < std::min(s.x1, s.x2) || x > std::max(s.x1, s.x2)) continue;
        const float y = s.x1 == s.x2 ? (lower ? std::max(s.y1, s.y2) : std::min(s.y1, s.y2))
                                     : s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
        found = lower ? std::max(found, y) : std::min(found, y);
      }
      return found;
    };
    const bool thin = std::string(c.chord) == "10";  // spar 2 cuts through; spar 4 starts from it
    int k = outline + 1;
    for (const char* cut : {"leading edge", "aileron"}) {
      ASSERT_EQ(program.SegKind[k], Layer::Cut) << cut;
      EXPECT_NEAR(At(k).y1, skin(At(k).x1, false), 1.0) << cut;
      EXPECT_NEAR(At(k).y2, skin(At(k).x1, true), 1.0) << cut;
      ++k;
    }
    EXPECT_EQ(At(k - 1).x1 > 947, c.beyondColumn947);
    EXPECT_EQ(At(outline + 1).y2 > 139, c.beyondRow139);
    for (int spar = 1; spar <= 4; ++spar, k += 3) {
      ASSERT_EQ(program.SegKind[k], Layer::Spar) << spar;
      if (spar == 4 && thin) continue;
      EXPECT_NEAR(At(k).y1, skin(At(k).x1, spar == 4), 1.0) << "spar " << spar;
    }
    // The front lower planking: 1 mm above the lower skin at each point.
    ASSERT_EQ(program.SegKind[k], Layer::Planking);
    for (; k < program.SegCount; ++k) EXPECT_NEAR(At(k).y1, skin(At(k).x1, true) - 4.19, 1.0) << k;
  }
}

}  // namespace
}  // namespace ribnest
