// The picture's pixel rules: palette, line rasterisation and clipping.
#include "rib/picture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

  if (ax == bx) {
    // A vertical line (or a single pixel): one run of bytes in its column.
    if (ax < 0 || ax >= kWidth) return;
    const long long top = std::max(std::min(ay, by), 0LL);
    const long long bottom = std::min(std::max(ay, by), kHeight - 1LL);
    if (top <= bottom)
      std::fill(&codes_[Index(static_cast<int>(ax), static_cast<int>(top))],
                &codes_[Index(static_cast<int>(ax), static_cast<int>(bottom))] + 1, code);
    return;
  }

  // One pixel per step of the major axis; the minor coordinate is the ideal line's value there
  // rounded with ties to the larger coordinate (floor(v + 1/2)), so a line and its reverse set the
  // same pixels. Only the steps that fall inside the image are visited, so lines of any length cost
  // at most one pass over the image's width or height.
  const bool x_major = std::llabs(bx - ax) >= std::llabs(by - ay);
  if (!x_major) std::swap(ax, ay), std::swap(bx, by);
  if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
  const long long d_major = bx - ax, d_minor = by - ay;  // d_major > 0: not vertical
  const long long limit = (x_major ? kWidth : kHeight) - 1;
  const long long first = std::max(ax, 0LL), last = std::min(bx, limit);
  if (first > last) return;
  // minor(m) = ay + floor((2 (m - ax) d_minor + d_major) / (2 d_major)), kept as quotient and
  // remainder and stepped from one column (row) to the next without dividing again.
  const long long denominator = 2 * d_major;
  const long long step = 2 * d_minor;  // |step| <= denominator, so one correction per step suffices
  // At the line's own first step the quotient is 0 and the remainder d_major; a line that starts
  // outside the image starts further on, found by one division.
  long long quotient = 0, remainder = d_major;
  if (first > ax) {
    if (std::llabs(step) < (1LL << 31) && first - ax < (1LL << 31)) {
      const long long start = step * (first - ax) + d_major;  // fits 64 bits
      quotient = start / denominator - (start % denominator < 0 ? 1 : 0);
      remainder = start - quotient * denominator;
    } else {
      const __int128 start = __int128{step} * (first - ax) + d_major;
      quotient = FloorDiv(start, denominator);
      remainder = static_cast<long long>(start - __int128{quotient} * denominator);
    }
  }
  const long long minor = ay + quotient;
  if (x_major && step >= 0) Walk<true, true>(first, last, minor, remainder, step, denominator, code);
  if (x_major && step < 0) Walk<true, false>(first, last, minor, remainder, step, denominator, code);
  if (!x_major && step >= 0) Walk<false, true>(first, last, minor, remainder, step, denominator, code);
  if (!x_major && step < 0) Walk<false, false>(first, last, minor, remainder, step, denominator, code);
}

// The steps of DrawLine from major coordinate `first` to `last`, both inside the image, with the
// minor coordinate of the first step and the remainder of its division. The minor coordinate moves
// by at most one per step, up when `Up` (step >= 0), else down. The carry is a selection, not a
// branch (the carries of a sloping line follow no pattern a branch predictor could learn), and both
// candidates for the next remainder come straight from the last one, so that each step waits for
// the one before only as long as an addition and a selection take.
template <bool XMajor, bool Up>
void PictureImage::Walk(long long first, long long last, long long minor, long long remainder, long long step,
                        long long denominator, std::uint8_t code) {
  constexpr long long kMinorSize = XMajor ? kHeight : kWidth;
  const long long wrap = Up ? step - denominator : step + denominator;
  for (long long m = first; m <= last; ++m) {
    if (static_cast<unsigned long long>(minor) < static_cast<unsigned long long>(kMinorSize))
      codes_[XMajor ? Index(static_cast<int>(m), static_cast<int>(minor))
                    : Index(static_cast<int>(minor), static_cast<int>(m))] = code;
    const long long stepped = remainder + step, wrapped = remainder + wrap;
    const bool carries = Up ? wrapped >= 0 : stepped < 0;
    remainder = carries ? wrapped : stepped;
    minor += Up ? carries : -static_cast<long long>(carries);
  }
}

namespace {

// Eight background pixels, as the scans read them in one word; and the first pixel of a word that
// is not background, the pixels taken in memory order.
constexpr std::uint64_t kBackgroundWord = 0x0101010101010101ULL * kBackgroundCode;
int FirstForeignByte(std::uint64_t word) {
  const std::uint64_t differs = word ^ kBackgroundWord;
  return std::endian::native == std::endian::little ? std::countr_zero(differs) / 8
                                                    : std::countl_zero(differs) / 8;
}

}  // namespace

int PictureImage::FirstSetRow(int x, int fromRow) const {
  if (x < 0 || x >= kWidth || fromRow >= kHeight) return -1;
  const std::uint8_t* column = &codes_[Index(x, 0)];
  int row = std::max(fromRow, 0);
  for (; row + 8 <= kHeight; row += 8) {
    std::uint64_t word;
    std::memcpy(&word, column + row, sizeof word);
    if (word != kBackgroundWord) return row + FirstForeignByte(word);
  }
  for (; row < kHeight; ++row)
    if (column[row] != kBackgroundCode) return row;
  return -1;
}

int PictureImage::LastSetRow(int x) const {
  if (x < 0 || x >= kWidth) return -1;
  const std::uint8_t* column = &codes_[Index(x, 0)];
  int row = kHeight;  // rows from here on are read
  for (; row - 8 >= 0; row -= 8) {
    std::uint64_t word;
    std::memcpy(&word, column + row - 8, sizeof word);
    if (word == kBackgroundWord) continue;
    for (int r = row - 1;; --r)
      if (column[r] != kBackgroundCode) return r;
  }
  for (--row; row >= 0; --row)
    if (column[row] != kBackgroundCode) return row;
  return -1;
}

}  // namespace ribnest
