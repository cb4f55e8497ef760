// The picture's pixel rules: palette, line rasterisation and clipping.
#include "rib/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/check.h"

namespace ribnest {
namespace {

constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},
    {128, 128, 128},
    {0, 0, 128},
    {0, 0, 255},
    {128, 0, 0},
    {255, 0, 0},
    {128, 0, 128},
    {255, 0, 255},
    {0, 128, 0},
    {0, 255, 0},
    {0, 128, 128},
    {0, 255, 255},
    {128, 128, 0},
    {255, 255, 0},
    {192, 192, 192},
    {255, 255, 255},
}};

// Nearest whole pixel, halves to even (10.5 gives 10, 11.5 gives 12); nothing when it does not fit
// a 32-bit integer.
std::optional<long long> PixelOf(float coordinate) {
  const double rounded = std::nearbyint(static_cast<double>(coordinate));
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<long long>(rounded);
}

// floor(numerator / denominator) for denominator > 0. End points span up to 2^32 pixels, so the
// products in the numerator need more than 64 bits.
long long FloorDiv(__int128 numerator, __int128 denominator) {
  __int128 q = numerator / denominator;
  if ((numerator % denominator != 0) && (numerator < 0)) --q;
  return static_cast<long long>(q);
}

}  // namespace

const std::array<Rgb, 16>& Palette() { return kPalette; }

int NearestPaletteCode(Rgb colour) {
  int best = 0;
  long best_distance = -1;
  for (int code = 0; code < 16; ++code) {
    const long dr = colour.r - kPalette[code].r, dg = colour.g - kPalette[code].g,
               db = colour.b - kPalette[code].b;
    const long distance = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || distance < best_distance) best = code, best_distance = distance;
  }
  return best;
}

void PictureImage::Clear() { codes_.fill(kBackgroundCode); }

void PictureImage::DrawLine(float x1, float y1, float x2, float y2, int colourCode) {
  RIBNEST_CHECK(colourCode >= 0 && colourCode <= 15);
  const auto px1 = PixelOf(x1), py1 = PixelOf(y1), px2 = PixelOf(x2), py2 = PixelOf(y2);
  if (!px1 || !py1 || !px2 || !py2) return;
  const auto code = static_cast<std::uint8_t>(colourCode);
  long long ax = *px1, ay = *py1, bx = *px2, by = *py2;

  // One pixel per step of the major axis; the minor coordinate is the ideal line's value there
  // rounded with ties to the larger coordinate (floor(v + 1/2)), so a line and its reverse set the
  // same pixels. Only the steps that fall inside the image are visited, so lines of any length cost
  // at most one pass over the image's width or height.
  const bool x_major = std::llabs(bx - ax) >= std::llabs(by - ay);
  if (!x_major) std::swap(ax, ay), std::swap(bx, by);
  if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
  const long long d_major = bx - ax, d_minor = by - ay;
  const long long limit = (x_major ? kWidth : kHeight) - 1;
  const long long first = std::max(ax, 0LL), last = std::min(bx, limit);
  if (first > last) return;
  if (d_major == 0) {
    Plot(ax, ay, code);  // both ends round to the same pixel
    return;
  }
  // minor(m) = ay + floor((2 (m - ax) d_minor + d_major) / (2 d_major)), kept as quotient and
  // remainder and stepped from one column (row) to the next without dividing again.
  const long long denominator = 2 * d_major;
  const long long step = 2 * d_minor;  // |step| <= denominator, so one correction per step suffices
  const __int128 start = __int128{step} * (first - ax) + d_major;
  long long quotient = FloorDiv(start, denominator);
  long long remainder = static_cast<long long>(start - __int128{quotient} * denominator);
  for (long long m = first; m <= last; ++m) {
    const long long minor = ay + quotient;
    if (x_major)
      Plot(m, minor, code);
    else
      Plot(minor, m, code);
    remainder += step;
    if (remainder >= denominator)
      remainder -= denominator, ++quotient;
    else if (remainder < 0)
      remainder += denominator, --quotient;
  }
}

}  // namespace ribnest
