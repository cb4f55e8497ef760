// The pixel construction called as a function of its settings: the sheeting's thickness and where
// the front sheets end move the planking lines and the allowance of the notches under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "airfoil/coordinates.h"
#include "rib/pixel_rib.h"

namespace ribnest {
namespace {

constexpr float kPxPerMm = 4.19f;

// The built-in airfoil at 150 mm: its rightmost column is 628, the aileron column 628 - 83.8 = 544.
class PixelRibTest : public ::testing::Test {
 protected:
  PixelRibTest() {
    std::string text;
    syoki(text);
    parsed_ = ParseCoordinateText(text);
    scaled_ = ScaleCoordinateList(parsed_.airfoilX, parsed_.airfoilY, parsed_.pointCount, "150");
  }

  PixelRibInput Input() const {
    PixelRibInput in;
    in.ribX = scaled_.ribX;
    in.ribY = scaled_.ribY;
    in.pointCount = parsed_.pointCount;
    in.pxPerMm = kPxPerMm;
    in.leCut = "5";
    in.aileronCut = "20";
    return in;
  }

  PixelRib Draw(const PixelRibInput& in) {
    PixelRib rib = DrawRibPixels(in, picture_);
    EXPECT_EQ(rib.chordPx, 628);
    return rib;
  }

  // The outline's own skin rows, before anything else is drawn.
  int SkinRow(int column, bool lower) {
    PictureImage outline;
    DrawRibPixels(Input(), outline);
    return lower ? outline.LastSetRow(column) : outline.FirstSetRow(column);
  }

  static std::vector<SegmentPx> Planking(const PixelRib& rib) {
    std::vector<SegmentPx> lines;
    for (const SegmentPx& s : rib.segments)
      if (s.kind == Layer::Planking) lines.push_back(s);
    return lines;
  }

  static Sheeting Sheets(const char* thickness, const char* end) {
    return {ReadLength(thickness, kSheetingRule)->hundredths, *ReadSheetEnd(end)};
  }

  PictureImage picture_;

 private:
  ParsedCoordinates parsed_;
  ScaledCoordinates scaled_;
};

// Each sheet alone: the columns it runs between and the rows it keeps off the skin. A third of 628
// is 209.33; 28 % is 175.84, 62 mm is 259.78 pixels; the rear sheet starts 3 mm (12.57 pixels)
// behind the front sheets' end, before rounding, and ends one column before the aileron column.
TEST_F(PixelRibTest, SheetsRunBetweenTheirColumnsAtTheirThickness) {
  enum Sheet { FrontUpper, Rear, FrontLower };
  struct Case {
    const char *thickness, *end;
    Sheet sheet;
    int firstColumn, lastColumn;
    float offsetPx;  // Single(T x 4.19)
  };
  const Case cases[] = {
      {"1", "1/3", FrontUpper, 21, 209, 4.19f},    {"1", "1/3", FrontLower, 21, 209, 4.19f},
      {"1", "1/3", Rear, 222, 543, 4.19f},         {"1.5", "1/3", FrontUpper, 21, 209, 6.285f},
      {"1.5", "1/3", Rear, 222, 543, 6.285f},      {"0.5", "28%", FrontUpper, 21, 176, 2.095f},
      {"0.5", "28%", FrontLower, 21, 176, 2.095f}, {"1", "28%", Rear, 188, 543, 4.19f},
      {"2", "62mm", FrontUpper, 21, 260, 8.38f},   {"2", "62mm", Rear, 272, 543, 8.38f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.thickness) + " mm to " + c.end + ", sheet " + std::to_string(c.sheet));
    PixelRibInput in = Input();
    in.sheeting = Sheets(c.thickness, c.end);
    in.frontUpper = c.sheet == FrontUpper;
    in.rear = c.sheet == Rear;
    in.frontLower = c.sheet == FrontLower;
    const std::vector<SegmentPx> lines = Planking(Draw(in));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().x1, c.firstColumn);
    EXPECT_EQ(lines.back().x2, c.lastColumn);
    const int first = c.firstColumn;
    const float skin = static_cast<float>(SkinRow(first, c.sheet == FrontLower));
    EXPECT_FLOAT_EQ(lines.front().y1, c.sheet == FrontLower ? skin - c.offsetPx : skin + c.offsetPx);
    // The rear sheet's closing piece goes the thickness under the skin at the aileron column.
    if (c.sheet == Rear) {
      EXPECT_FLOAT_EQ(lines.back().y2, SkinRow(544, false) + c.offsetPx);
    }
  }
}

// Which notch a sheet deepens, and by how much: spars 1 to 4 (3x3 at 105, 209, 366 and, from below,
// 209) and two free spars (3x3 at 20 % = 126 and at 100 mm = 419, on the skin the case names).
TEST_F(PixelRibTest, TheSheetOverANotchDeepensItByItsThickness) {
  struct Case {
    const char *name, *thickness, *end;
    bool frontUpper, rear, frontLower, freeLower;
    std::vector<int> deepened;  // the spars' numbers, 5 and 6 the free spars
  };
  const std::vector<Case> cases{
      {"no sheet", "1", "1/3", false, false, false, false, {}},
      {"front upper", "1", "1/3", true, false, false, false, {1, 2, 5}},
      {"rear, 1.5 mm", "1.5", "1/3", false, true, false, false, {3, 6}},
      {"front lower", "1", "1/3", false, false, true, true, {4, 5}},
      {"front lower, free spars above", "1", "1/3", false, false, true, false, {4}},
      {"moved to 28 %: spar 2 under the rear sheet", "1", "28%", true, true, false, false, {1, 2, 3, 5, 6}},
      {"moved to 28 %: spar 2 under no sheet", "2", "28%", true, false, false, false, {1, 5}},
      {"moved to 62 mm: spar 4 still under the lower one", "1", "62mm", false, false, true, false, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelRibInput in = Input();
    in.sheeting = Sheets(c.thickness, c.end);
    in.spars = {"3×3", "3×3", "3×3", "3×3"};
    in.frontUpper = c.frontUpper;
    in.rear = c.rear;
    in.frontLower = c.frontLower;
    FreeSpar at20 = *ReadFreeSpar("20%:3x3"), at100 = *ReadFreeSpar("100mm:3x3");
    at20.lower = at100.lower = c.freeLower;
    in.freeSpars = {at20, at100};
    const PixelRib rib = Draw(in);
    ASSERT_EQ(rib.notches.size(), 6u);
    const float sheet =
        Single(static_cast<Real>(ReadLength(c.thickness, kSheetingRule)->hundredths) * kPxPerMm / 100);
    const float plain = Single(3 * static_cast<Real>(kPxPerMm));
    for (const DrawnNotch& notch : rib.notches) {
      const SegmentPx& wall = rib.segments[static_cast<std::size_t>(notch.firstSegment) - 1];
      const bool deepened = std::find(c.deepened.begin(), c.deepened.end(), notch.spar) != c.deepened.end();
      EXPECT_NEAR(std::abs(wall.y2 - wall.y1), deepened ? plain + sheet : plain, 0.001)
          << "spar " << notch.spar;
    }
  }
}

}  // namespace
}  // namespace ribnest
