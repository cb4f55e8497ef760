// The picture's pixel rules: rounding of end points, both ends drawn, clipping, ties, read-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "rib/picture.h"

namespace ribnest {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every set pixel, wherever it lies, each checked by the pixel test too.
Pixels SetPixels(const PictureImage& image) {
  Pixels pixels;
  image.ForEachSetPixel([&](int x, int y) {
    EXPECT_TRUE(image.IsPixelSet(x, y)) << x << "," << y;
    pixels.insert({x, y});
  });
  return pixels;
}

Pixels Row(int y, int fromX, int toX) {
  Pixels pixels;
  for (int x = fromX; x <= toX; ++x) pixels.insert({x, y});
  return pixels;
}

Pixels operator+(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

Pixels Column(int x, int fromY, int toY) {
  Pixels pixels;
  for (int y = fromY; y <= toY; ++y) pixels.insert({x, y});
  return pixels;
}

struct LineCase {
  const char* name;
  float x1, y1, x2, y2;
  Pixels expected;
};

TEST(PictureDrawLine, SetsTheExpectedPixels) {
  const std::vector<LineCase> cases = {
      {"ends rounded half to even", 10.5f, 20, 13.5f, 20, Row(20, 10, 14)},
      {"a point", 5, 5, 5, 5, {{5, 5}}},
      {"vertical, both ends", 30, 2, 30, 9, Column(30, 2, 9)},
      {"vertical, reversed", 30, 9, 30, 2, Column(30, 2, 9)},
      {"on past the window's right edge", 940, 100, 1000, 100, Row(100, 940, 1000)},
      {"below the window", 10, 150, 10, 160, Column(10, 150, 160)},
      {"clipped at the left edge", -5, 600, 3, 600, Row(600, 0, 3)},
      {"clipped at the top edge", 2000, -5, 2000, 3, Column(2000, 0, 3)},
      {"-0.5 rounds to 0", -0.5f, 3, 2, 3, Row(3, 0, 2)},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      // Midway ties go to the larger coordinate: y = 0.5 at x = 1 and 1.5 at x = 3.
      {"ties to the larger row", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"ties, reversed", 4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {"steep with ties", 0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {"coordinates beyond 32 bits draw nothing", 0, 0, 3e10f, 5, {}},
      {"a huge line is drawn where a scan can reach it", -2e9f, 50, 2e9f, 50,
       Row(50, 0, PictureImage::kLimit - 1)},
  };
  for (const LineCase& c : cases) {
    PictureImage image;
    image.DrawLine(c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(SetPixels(image), c.expected) << c.name;
  }
}

// The pixels of the line rule, computed pixel by pixel: ends rounded half to even, one pixel per
// step of the major axis at minor = a + floor((2 (m - m0) d + D) / (2 D)), clipped to the picture.
Pixels RulePixels(float x1, float y1, float x2, float y2) {
  long long ax = std::llrint(x1), ay = std::llrint(y1), bx = std::llrint(x2), by = std::llrint(y2);
  const bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
  if (!xMajor) std::swap(ax, ay), std::swap(bx, by);
  if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
  Pixels pixels;
  for (long long m = ax; m <= bx; ++m) {
    long long minor = ay;
    if (bx > ax) {
      const long long numerator = 2 * (m - ax) * (by - ay) + (bx - ax), denominator = 2 * (bx - ax);
      minor += numerator / denominator - (numerator % denominator < 0 ? 1 : 0);
    }
    const long long x = xMajor ? m : minor, y = xMajor ? minor : m;
    if (x >= 0 && y >= 0 && x < PictureImage::kLimit && y < PictureImage::kLimit)
      pixels.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return pixels;
}

// Lines near the origin, across the border of the window's part and the tiles' borders, far away
// and partly off the picture: whichever way the picture draws each, the pixels are the rule's,
// also where many lines share words and tiles.
TEST(PictureDrawLine, EveryKindOfLineSetsThePixelsOfTheRule) {
  std::mt19937 random(22);
  const auto uniform = [&](float from, float to) {
    // Quarters, so that ends fall on halves and ties too.
    return std::round(std::uniform_real_distribution<float>(from, to)(random) * 4) / 4;
  };
  struct Area {
    float x0, y0, x1, y1;
  };
  const std::vector<Area> areas = {{0, 0, 947, 191},     {900, 150, 1000, 260},
                                   {-40, -40, 300, 300}, {1980, 440, 2300, 900},
                                   {0, 0, 6000, 1500},   {32600, 32600, 32900, 32900}};
  for (const Area& area : areas)
    for (int picture = 0; picture < 25; ++picture) {
      PictureImage image;
      Pixels expected;
      for (int line = 0; line < 12; ++line) {
        const float x1 = uniform(area.x0, area.x1), y1 = uniform(area.y0, area.y1);
        // Short and long, flat, steep and vertical.
        const float reach = line % 3 == 0 ? 8 : area.x1 - area.x0;
        const float x2 = line % 4 == 0 ? x1 : uniform(x1 - reach, x1 + reach);
        const float y2 = uniform(y1 - reach, y1 + reach);
        image.DrawLine(x1, y1, x2, y2, 0);
        expected = expected + RulePixels(x1, y1, x2, y2);
      }
      ASSERT_EQ(SetPixels(image), expected) << area.x0 << "," << area.y0 << " picture " << picture;
    }
}

// A flat line's row moves on to the next 64 rows at every place along a tile, at its first and
// last columns too, and where the line leaves the window's part for the tiles: upward and downward,
// gently and at 45 degrees, its pixels are the rule's.
TEST(PictureDrawLine, AFlatLineReachingTheNextWordAnywhereAlongATileSetsThePixelsOfTheRule) {
  struct Flat {
    float x, y, dx, dy;
  };
  const std::vector<Flat> lines = {{2000, 62, 200, 4},     {2000, 66, 200, -4}, {2000, 0, 130, 130},
                                   {2000, 130, 130, -130}, {880, 189, 220, 6},  {880, 195, 220, -6},
                                   {0, 190, 1100, 3},      {30, 60, 1000, 10},  {30, 200, 1000, -20},
                                   {32700, 62, 200, 4}};
  for (int shift = 0; shift < 128; ++shift) {
    PictureImage image;
    Pixels expected;
    for (const Flat& line : lines) {
      const float x1 = line.x + shift, x2 = x1 + line.dx, y2 = line.y + line.dy;
      image.DrawLine(x1, line.y, x2, y2, 0);
      expected = expected + RulePixels(x1, line.y, x2, y2);
    }
    ASSERT_EQ(SetPixels(image), expected) << "shift " << shift;
  }
}

TEST(PictureDrawLine, ALineAndItsReverseSetTheSamePixels) {
  const float ends[][4] = {
      {3.2f, 7.9f, 101.5f, 33.5f}, {0, 139, 947, 0}, {17, 4, 20, 120.5f}, {-40, -3, 60, 90}};
  for (const auto& e : ends) {
    PictureImage forward, backward;
    forward.DrawLine(e[0], e[1], e[2], e[3], 0);
    backward.DrawLine(e[2], e[3], e[0], e[1], 0);
    EXPECT_EQ(SetPixels(forward), SetPixels(backward));
  }
}

TEST(PictureDrawLine, RejectsColourCodesAbove15) {
  PictureImage image;
  EXPECT_DEATH(image.DrawLine(0, 0, 1, 1, 16), "internal check");
}

TEST(PictureColourCode, APixelOutsideTheImageIsABrokenInvariant) {
  PictureImage image;
  image.DrawLine(947, 139, 947, 139, 5);
  EXPECT_EQ(image.ColourCode(947, 139), 5);
  EXPECT_EQ(image.Colour(947, 139), (Rgb{255, 0, 0}));
  EXPECT_EQ(image.ColourCode(0, 0), kBackgroundCode);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {948, 0}, {0, -1}, {0, 140}, {947, 140}}) {
    EXPECT_DEATH(image.ColourCode(x, y), "internal check") << x << "," << y;
    EXPECT_DEATH(image.Colour(x, y), "internal check") << x << "," << y;
  }
}

TEST(PictureIsPixelSet, NegativePositionsAndThoseBeyondTheLimitAreNeverSet) {
  PictureImage image;
  image.DrawLine(-100, -100, 40000, 40000, 0);
  EXPECT_TRUE(image.IsPixelSet(0, 0));
  EXPECT_TRUE(image.IsPixelSet(32767, 32767));
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, -1}, {-32768, 0}, {32768, 32768}, {40000, 40000}})
    EXPECT_FALSE(image.IsPixelSet(x, y)) << x << "," << y;
}

// A line set far from the window sets the same pixels, moved, as the same line near the origin:
// the part kept sparsely follows the same rules as the window's part, across the border between them.
TEST(PictureDrawLine, FarFromTheWindowTheSameRulesHold) {
  const float ends[][4] = {{3.25f, 7.75f, 101.5f, 33.5f},
                           {0, 139, 947, 0},
                           {17, 4, 20, 120.5f},
                           {5, 5, 5, 300},
                           {0, 190, 300, 200},
                           {946.5f, 2, 952.5f, 250},
                           {10, 63, 10, 64},
                           {200, 127.5f, 0, 128},
                           {1, 1, 1, 1}};
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 192}, {948, 0}, {2000, 700}, {900, 100}}) {
    PictureImage near, far;
    for (const auto& e : ends) {
      near.DrawLine(e[0], e[1], e[2], e[3], 0);
      far.DrawLine(e[0] + dx, e[1] + dy, e[2] + dx, e[3] + dy, 0);
    }
    Pixels moved;
    for (const auto& [x, y] : SetPixels(near)) moved.insert({x + dx, y + dy});
    EXPECT_EQ(SetPixels(far), moved) << dx << "," << dy;
    for (int x : {5, 10, 17, 100, 300, 949})
      for (int from : {0, 64, 130, 200}) {
        const auto shifted = [&](int row) { return row < 0 ? -1 : row + dy; };
        EXPECT_EQ(far.FirstSetRow(x + dx, from + dy), shifted(near.FirstSetRow(x, from))) << x << "," << from;
        EXPECT_EQ(far.LastSetRow(x + dx), shifted(near.LastSetRow(x))) << x;
      }
  }
}

TEST(PictureIsPixelSet, LinesAccumulateUntilCleared) {
  PictureImage image;
  image.DrawLine(0, 10, 947, 10, 0);
  image.DrawLine(0, 10, 947, 10, 0);
  image.DrawLine(500, 0, 500, 139, 0);
  EXPECT_TRUE(image.IsPixelSet(500, 10));
  EXPECT_TRUE(image.IsPixelSet(947, 10));  // not visible in the window, but part of the image
  image.DrawLine(500, 0, 5000, 3000, 0);
  EXPECT_EQ(image.SetExtent().width, 5001);
  EXPECT_EQ(image.SetExtent().height, 3001);
  EXPECT_FALSE(image.FitsWindow());
  image.Clear();
  EXPECT_TRUE(SetPixels(image).empty());
  EXPECT_EQ(image.SetExtent().width, 0);
  EXPECT_TRUE(image.FitsWindow());
  EXPECT_EQ(image.LastSetRow(5000), -1);
}

// A copy is a picture of its own, far from the window too: drawing into one leaves the other.
TEST(PictureImage, ACopyIsAPictureOfItsOwn) {
  PictureImage image;
  image.DrawLine(2000, 500, 2010, 500, 0);
  PictureImage copy = image;
  copy.DrawLine(2000, 501, 2010, 501, 0);
  image.DrawLine(2000, 502, 2010, 502, 0);
  copy = image;
  copy.DrawLine(2000, 503, 2010, 503, 0);
  EXPECT_EQ(SetPixels(image), Row(500, 2000, 2010) + Row(502, 2000, 2010));
  EXPECT_EQ(SetPixels(copy), Row(500, 2000, 2010) + Row(502, 2000, 2010) + Row(503, 2000, 2010));
}

// The column scans give the topmost set row from a start row on and the bottommost, across the
// 64-row words a column is kept in, and nothing for an empty column or one outside the picture.
TEST(PictureScans, FindTheTopAndBottomOfAColumn) {
  PictureImage image;
  image.DrawLine(10, 63, 10, 64, 0);
  image.DrawLine(10, 130, 10, 139, 0);
  image.DrawLine(11, 0, 11, 0, 0);
  EXPECT_EQ(image.FirstSetRow(10), 63);
  EXPECT_EQ(image.FirstSetRow(10, 64), 64);
  EXPECT_EQ(image.FirstSetRow(10, 65), 130);
  EXPECT_EQ(image.FirstSetRow(10, 140), -1);
  image.DrawLine(10, 700, 10, 700, 0);
  EXPECT_EQ(image.FirstSetRow(10, 140), 700);
  EXPECT_EQ(image.LastSetRow(10), 700);
  EXPECT_EQ(image.LastSetRow(10), 700);
  EXPECT_EQ(image.FirstSetRow(11), 0);
  EXPECT_EQ(image.FirstSetRow(11, 1), -1);
  EXPECT_EQ(image.LastSetRow(11), 0);
  for (int x : {12, -1, 948, 32767}) {
    EXPECT_EQ(image.FirstSetRow(x), -1) << x;
    EXPECT_EQ(image.LastSetRow(x), -1) << x;
  }
}

// Black lines are all the program draws; a line in another colour keeps every pixel's code from then
// on, and one in the background colour clears its pixels, until the next clear.
TEST(PictureColours, KeepEveryCodeDrawn) {
  PictureImage image;
  image.DrawLine(0, 5, 20, 5, 0);
  EXPECT_EQ(image.ColourCode(3, 5), 0);
  EXPECT_EQ(image.ColourCode(3, 6), kBackgroundCode);
  image.DrawLine(3, 0, 3, 10, 5);
  EXPECT_EQ(image.Colour(3, 5), Palette()[5]);
  EXPECT_EQ(image.ColourCode(4, 5), 0);
  EXPECT_EQ(image.ColourCode(4, 6), kBackgroundCode);
  image.DrawLine(0, 5, 2, 5, kBackgroundCode);
  EXPECT_FALSE(image.IsPixelSet(1, 5));
  EXPECT_EQ(image.ColourCode(1, 5), kBackgroundCode);
  EXPECT_TRUE(image.IsPixelSet(3, 8));
  image.Clear();
  EXPECT_EQ(image.ColourCode(3, 5), kBackgroundCode);
  image.DrawLine(3, 5, 3, 5, 0);
  image.DrawLine(4, 5, 4, 5, kBackgroundCode);  // the background on a picture of black lines only
  EXPECT_EQ(image.ColourCode(3, 5), 0);
  EXPECT_TRUE(SetPixels(image) == (Pixels{{3, 5}}));
}

// The window shows a picture that fits at its own size, pixel for pixel; a larger one whole, scaled
// down by the smallest tenth that fits it into the visible 946 x 138, no set pixel lost.
TEST(PictureForWindow, ShowsAFittingPictureAsItIsAndALargerOneWholeScaledDown) {
  PictureImage image;
  image.DrawLine(0, 1, 947, 139, 0);
  image.DrawLine(3, 0, 3, 10, 5);
  WindowPicture shown = PictureForWindow(image);
  EXPECT_EQ(shown.scaleTenths, 10);
  for (int y = 0; y < PictureImage::kHeight; ++y)
    for (int x = 0; x < PictureImage::kWidth; ++x)
      ASSERT_EQ(shown.codes[y * PictureImage::kWidth + x], image.ColourCode(x, y)) << x << "," << y;

  struct Case {
    float x2, y2;
    int tenths;
    const char* text;
  };
  const Case cases[] = {
      {948, 10, 11, "1:1.1"},       // one column too many: 949 / 946 rounds up to 1.1
      {2000, 50, 22, "1:2.2"},      // 2001 / 946 = 2.12
      {500, 330, 24, "1:2.4"},      // 331 / 138 = 2.399, the height decides
      {8379, 1500, 109, "1:10.9"},  // a 2000 mm rib
      {1891, 275, 20, "1:2"},       // exactly twice the visible box
  };
  for (const Case& c : cases) {
    image.Clear();
    image.DrawLine(0, 0, c.x2, c.y2, 0);
    shown = PictureForWindow(image);
    EXPECT_EQ(shown.scaleTenths, c.tenths) << c.text;
    EXPECT_EQ(ScaleText(shown.scaleTenths), c.text);
    const auto at = [&](int x, int y) {
      return shown.codes[(y * 10 / c.tenths) * PictureImage::kWidth + x * 10 / c.tenths];
    };
    EXPECT_EQ(at(0, 0), kLineCode) << c.text;
    EXPECT_EQ(at(static_cast<int>(c.x2), static_cast<int>(c.y2)), kLineCode) << c.text;
    EXPECT_LT(static_cast<int>(c.x2) * 10 / c.tenths, PictureImage::kWidth - 2) << c.text;
    EXPECT_LT(static_cast<int>(c.y2) * 10 / c.tenths, PictureImage::kHeight - 2) << c.text;
  }
}

TEST(PicturePalette, NearestCodeWithLowerCodeOnTies) {
  EXPECT_EQ(NearestPaletteCode({255, 255, 255}), 15);
  EXPECT_EQ(NearestPaletteCode({190, 190, 190}), 14);
  EXPECT_EQ(NearestPaletteCode({1, 2, 3}), 0);
  // Equally far from black (0) and dark blue (0, 0, 128): the lower code wins.
  EXPECT_EQ(NearestPaletteCode({0, 0, 64}), 0);
  for (int code = 0; code < 16; ++code) EXPECT_EQ(NearestPaletteCode(Palette()[code]), code);
}

}  // namespace
}  // namespace ribnest
