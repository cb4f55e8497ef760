// PictureImage: the 948 x 140 raster behind PICTURE1, with its 16-colour palette, pixel-exact line
// drawing and pixel read-back.
#pragma once

#include <array>
#include <cstdint>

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
    return codes_[Index(x, y)] != kBackgroundCode;
  }

  // The palette code and colour of a pixel of the image; asking outside it is a broken invariant.
  int ColourCode(int x, int y) const {
    RIBNEST_CHECK(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    return codes_[Index(x, y)];
  }
  Rgb Colour(int x, int y) const { return Palette()[ColourCode(x, y)]; }

 private:
  // Column-major, so that the column scans of the rib construction read memory in order. Each pixel
  // holds its palette code; the image only ever holds palette colours, so the nearest-colour rule of
  // the pixel test reduces to the code itself.
  static int Index(int x, int y) { return x * kHeight + y; }
  void Plot(long long x, long long y, std::uint8_t code) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
      codes_[Index(static_cast<int>(x), static_cast<int>(y))] = code;
  }

  std::array<std::uint8_t, kWidth * kHeight> codes_;
};

}  // namespace ribnest
