// PictureImage: the 948 x 140 raster behind PICTURE1, with its 16-colour palette, pixel-exact line
// drawing and pixel read-back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/check.h"
#include "app/form.h"

namespace ribnest {

inline constexpr int kBackgroundCode = 15;  // white
inline constexpr int kLineCode = 0;         // black

// The fixed 16-colour palette, indexed by colour code.
const std::array<Rgb, 16>& Palette();

// The code whose colour is nearest (smallest sum of squared differences; lower code on ties).
int NearestPaletteCode(Rgb colour);

class PictureImage {
 public:
  static constexpr int kWidth = 948;
  static constexpr int kHeight = 140;

  PictureImage() { Clear(); }

  // Every pixel to the background colour.
  void Clear();

  // Sets the pixels of the 8-connected digital line between the two end points, each coordinate
  // rounded to the nearest pixel with halves to even; both ends included, clipped to the image. A
  // line whose rounded coordinates do not fit a 32-bit integer draws nothing.
  void DrawLine(float x1, float y1, float x2, float y2, int colourCode);

  // True when the pixel's colour is not the background; false outside the image.
  bool IsPixelSet(int x, int y) const {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return false;
    return IsSet(x, y);
  }

  // The topmost set row of column x from row `fromRow` down, and the bottommost set row of column x;
  // -1 when there is none, also for a column outside the image. The column scans of the rib
  // construction, which read a column's three words.
  int FirstSetRow(int x, int fromRow = 0) const;
  int LastSetRow(int x) const;

  // The palette code and colour of a pixel of the image; asking outside it is a broken invariant.
  int ColourCode(int x, int y) const {
    RIBNEST_CHECK(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    if (!codes_.empty()) return codes_[Index(x, y)];
    return IsSet(x, y) ? kLineCode : kBackgroundCode;
  }
  Rgb Colour(int x, int y) const { return Palette()[ColourCode(x, y)]; }

 private:
  // Which pixels are set, one bit each, column by column: column x is the kColumnWords words from
  // word x * kColumnWords, row y bit y % 64 of its word y / 64. A column scan reads three words, a
  // vertical line sets bits in three, and the whole image (22 KB) stays in the processor's
  // first-level cache while a rib is drawn. Bits of rows beyond the image are never set.
  static constexpr int kColumnWords = (kHeight + 63) / 64;
  static int Word(int x, int y) { return x * kColumnWords + (y >> 6); }  // y >= 0: y / 64
  static std::uint64_t Bit(int y) { return std::uint64_t{1} << (y & 63); }
  bool IsSet(int x, int y) const { return (set_[Word(x, y)] & Bit(y)) != 0; }
  std::array<std::uint64_t, kWidth * kColumnWords> set_;

  // The colour code of each pixel, column-major, kept only from the first line drawn in a colour
  // other than the line colour and the background. While it is empty (everything the program
  // draws) a set pixel has the line colour and every other pixel the background.
  static int Index(int x, int y) { return x * kHeight + y; }
  std::vector<std::uint8_t> codes_;
  void KeepColourCodes();

  // Colours pixel (x, y), inside the image. `Plain`: the line colour while no codes are kept, which
  // only sets the pixel's bit.
  template <bool Plain>
  void Paint(int x, int y, std::uint8_t code) {
    if constexpr (Plain) {
      set_[Word(x, y)] |= Bit(y);
    } else {
      if (!codes_.empty()) codes_[Index(x, y)] = code;
      if (code == kBackgroundCode)
        set_[Word(x, y)] &= ~Bit(y);
      else
        set_[Word(x, y)] |= Bit(y);
    }
  }
  template <bool Plain>
  void DrawColumn(int x, long long y1, long long y2, std::uint8_t code);
  template <bool Plain>
  void DrawSloping(long long ax, long long ay, long long bx, long long by, std::uint8_t code);
  template <bool XMajor, bool Up, bool Plain>
  void Walk(long long first, long long last, long long minor, long long remainder, long long step,
            long long denominator, std::uint8_t code);
};

}  // namespace ribnest
