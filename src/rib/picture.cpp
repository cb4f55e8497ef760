// The picture's pixel rules: palette, line rasterisation and clipping.
#include "rib/picture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/check.h"
#include "base/number_format.h"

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
  // rint rounds halves to even in the default rounding mode, inline; nearbyint would be a library
  // call only to leave the floating-point "inexact" flag alone, which nothing here reads.
  const double rounded = std::rint(static_cast<double>(coordinate));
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

void PictureImage::Clear() {
  set_.fill(0);
  for (int t = 0; t < usedTiles_; ++t) tileOf_[tilePlace_[t]] = -1;
  usedTiles_ = 0;
  lowestTileRow_ = -1;
  last_.place = -1;
  codes_.clear();
}

PictureImage::Tile& PictureImage::FindOrMakeTile(int place) {
  if (tileOf_.empty()) tileOf_.assign(static_cast<std::size_t>(kTiles) * kTiles, -1);
  std::int32_t& number = tileOf_[place];
  if (number < 0) {
    if (usedTiles_ == static_cast<int>(tiles_.size())) tiles_.push_back(Tile{}), tilePlace_.push_back(0);
    number = usedTiles_++;
    // A tile is cleared when it is taken again rather than when the picture is, so that its words
    // are at hand for the line that takes it.
    tiles_[number].columns.fill(0);
    tilePlace_[number] = place;
    lowestTileRow_ = std::max(lowestTileRow_, place % kTiles);
  }
  last_.place = place;
  last_.tile = &tiles_[number];  // tiles_ grows only above, before this
  return *last_.tile;
}

void PictureImage::KeepColourCodes() {
  codes_.resize(static_cast<std::size_t>(kWidth) * kHeight);  // the window's part only
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y) codes_[Index(x, y)] = IsSet(x, y) ? kLineCode : kBackgroundCode;
}

void PictureImage::DrawAnyLine(float x1, float y1, float x2, float y2, int colourCode) {
  RIBNEST_CHECK(colourCode >= 0 && colourCode <= 15);
  const auto px1 = PixelOf(x1), py1 = PixelOf(y1), px2 = PixelOf(x2), py2 = PixelOf(y2);
  if (!px1 || !py1 || !px2 || !py2) return;
  const auto code = static_cast<std::uint8_t>(colourCode);
  if (codes_.empty() && code != kLineCode && code != kBackgroundCode) KeepColourCodes();
  const bool plain = codes_.empty() && code == kLineCode;
  if (*px1 == *px2) {
    // A vertical line (or a single pixel): bits of one column.
    if (plain)
      DrawColumn<true>(static_cast<int>(*px1), *py1, *py2, code);
    else
      DrawColumn<false>(static_cast<int>(*px1), *py1, *py2, code);
  } else if (plain) {
    DrawSloping<true>(*px1, *py1, *px2, *py2, code);
  } else {
    DrawSloping<false>(*px1, *py1, *px2, *py2, code);
  }
}

namespace {

// The steps of a sloping line within the near part, as WalkRange takes them, from the first step
// of the major axis to the last: at each step the pixel's bit is set in its column, and the minor
// coordinate moves by one where the remainder wraps. The picture's bits are `columnWords` words to
// a column. The wrap is a branch: a rib's lines are short, their wraps regular enough to predict, and
// a branch leaves fewer instructions in each step than a selection (measured on ribs).
template <bool XMajor, bool Up>
void WalkNear(std::uint64_t* set, int columnWords, int first, int last, int minor, int dMajor, int dMinor) {
  const int denominator = 2 * dMajor, step = 2 * dMinor;
  int remainder = dMajor;
  if constexpr (XMajor) {
    std::uint64_t* column = set + static_cast<std::ptrdiff_t>(first) * columnWords;
    for (int m = first; m <= last; ++m, column += columnWords) {
      column[minor >> 6] |= std::uint64_t{1} << (minor & 63);
      remainder += step;
      if (Up ? remainder >= denominator : remainder < 0) {
        remainder += Up ? -denominator : denominator;
        minor += Up ? 1 : -1;
      }
    }
  } else {
    // Rows follow each other in one column's words: the bits of a run in one word are gathered and
    // set together, so that one step does not wait for the last one's store.
    std::uint64_t bits = 0;
    int word = minor * columnWords + (first >> 6);
    for (int m = first; m <= last; ++m) {
      bits |= std::uint64_t{1} << (m & 63);
      remainder += step;
      if (Up ? remainder >= denominator : remainder < 0) {
        remainder += Up ? -denominator : denominator;
        minor += Up ? 1 : -1;
      }
      const int next = minor * columnWords + ((m + 1) >> 6);
      if (next != word || m == last) {
        set[word] |= bits;
        bits = 0;
        word = next;
      }
    }
  }
}

}  // namespace

void PictureImage::DrawNearLine(int ax, int ay, int bx, int by) {
  if (ax == bx) {
    // A vertical line (or a single pixel): at most kColumnWords words of one column.
    const int top = std::min(ay, by), bottom = std::max(ay, by);
    std::uint64_t* column = &set_[static_cast<std::size_t>(ax) * kColumnWords];
    const int topWord = top >> 6, bottomWord = bottom >> 6;
    const std::uint64_t fromTop = ~std::uint64_t{0} << (top & 63);
    const std::uint64_t toBottom = ~std::uint64_t{0} >> (63 - (bottom & 63));
    if (topWord == bottomWord) {
      column[topWord] |= fromTop & toBottom;
    } else {
      column[topWord] |= fromTop;
      for (int w = topWord + 1; w < bottomWord; ++w) column[w] = ~std::uint64_t{0};
      column[bottomWord] |= toBottom;
    }
    return;
  }
  // The rule of DrawSloping: one pixel per step of the major axis, from the end with the smaller
  // major coordinate.
  std::uint64_t* set = set_.data();
  if (std::abs(bx - ax) >= std::abs(by - ay)) {
    if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
    if (by >= ay)
      WalkNear<true, true>(set, kColumnWords, ax, bx, ay, bx - ax, by - ay);
    else
      WalkNear<true, false>(set, kColumnWords, ax, bx, ay, bx - ax, by - ay);
  } else {
    if (ay > by) std::swap(ax, bx), std::swap(ay, by);
    if (bx >= ax)
      WalkNear<false, true>(set, kColumnWords, ay, by, ax, by - ay, bx - ax);
    else
      WalkNear<false, false>(set, kColumnWords, ay, by, ax, by - ay, bx - ax);
  }
}

void PictureImage::DrawInsideLine(int ax, int ay, int bx, int by) {
  if (ax == bx) {
    DrawColumn<true>(ax, ay, by, kLineCode);
    return;
  }
  if (std::abs(bx - ax) >= std::abs(by - ay)) {
    if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
    if (by >= ay)
      WalkInsideColumns<true>(ax, bx, ay, bx - ax, by - ay);
    else
      WalkInsideColumns<false>(ax, bx, ay, bx - ax, by - ay);
  } else {
    if (ay > by) std::swap(ax, bx), std::swap(ay, by);
    if (bx >= ax)
      WalkInsideRows<true>(ay, by, ax, by - ay, bx - ax);
    else
      WalkInsideRows<false>(ay, by, ax, by - ay, bx - ax);
  }
}

// The steps of an x-major line within the limit. Its row moves by at most one per column, so the
// words it sets follow each other along one run of words until it reaches the end of the run's
// part or another 64 rows: only there is the next word looked up. Within a run a step tests only
// for the run's end, and for leaving the word only where the row moves, with the row's bit moved
// along by one rather than made again from the row.
template <bool Up>
void PictureImage::WalkInsideColumns(int first, int last, int minor, int dMajor, int dMinor) {
  const int denominator = 2 * dMajor, step = 2 * dMinor;
  int remainder = dMajor;
  for (int m = first;;) {
    const WordRun run = RunAt(m, minor >> 6);
    const int end = std::min(last, run.lastColumn);
    std::uint64_t* word = run.word;
    std::uint64_t bit = Bit(minor);
    bool leftWord = false;
    for (;;) {
      *word |= bit;
      if (m == end) break;
      ++m;
      word += run.stride;
      remainder += step;
      if (Up ? remainder >= denominator : remainder < 0) {
        remainder += Up ? -denominator : denominator;
        minor += Up ? 1 : -1;
        bit = Up ? bit << 1 : bit >> 1;
        if (bit == 0) {
          leftWord = true;
          break;
        }
      }
    }
    if (leftWord) continue;  // step m is the first in the next word
    if (m == last) return;
    // The run's last column: the next step starts the next run.
    ++m;
    remainder += step;
    if (Up ? remainder >= denominator : remainder < 0) {
      remainder += Up ? -denominator : denominator;
      minor += Up ? 1 : -1;
    }
  }
}

// The steps of a y-major line within the limit: the rows of one column's word are gathered and set
// together.
template <bool Up>
void PictureImage::WalkInsideRows(int first, int last, int minor, int dMajor, int dMinor) {
  const int denominator = 2 * dMajor, step = 2 * dMinor;
  int remainder = dMajor;
  std::uint64_t bits = 0;
  for (int m = first;; ++m) {
    bits |= Bit(m);
    const int column = minor;
    remainder += step;
    if (Up ? remainder >= denominator : remainder < 0) {
      remainder += Up ? -denominator : denominator;
      minor += Up ? 1 : -1;
    }
    if (m == last || minor != column || (m & 63) == 63) {
      *RunAt(column, m >> 6).word |= bits;
      if (m == last) break;
      bits = 0;
    }
  }
}

template <bool Plain>
void PictureImage::DrawColumn(int x, long long y1, long long y2, std::uint8_t code) {
  if (x < 0 || x >= kLimit) return;
  const int top = static_cast<int>(std::max(std::min(y1, y2), 0LL));
  const int bottom = static_cast<int>(std::min(std::max(y1, y2), kLimit - 1LL));
  if (top > bottom) return;
  if constexpr (Plain) {
    // The run's bits, word by word: all bits from the top row's on, less those below the bottom row.
    for (int w = top / 64; w <= bottom / 64; ++w) {
      std::uint64_t bits = ~std::uint64_t{0};
      if (w == top / 64) bits &= ~(Bit(top) - 1);
      if (w == bottom / 64 && bottom % 64 != 63) bits &= (Bit(bottom) << 1) - 1;
      if (x < kNearWidth && w < kColumnWords)
        set_[x * kColumnWords + w] |= bits;
      else
        TileAt(x, w * 64).columns[x & (kTileSize - 1)] |= bits;
    }
  } else {
    for (int y = top; y <= bottom; ++y) Paint<false>(x, y, code);
  }
}

template <bool Plain>
void PictureImage::DrawSloping(long long ax, long long ay, long long bx, long long by, std::uint8_t code) {
  // One pixel per step of the major axis; the minor coordinate is the ideal line's value there
  // rounded with ties to the larger coordinate (floor(v + 1/2)), so a line and its reverse set the
  // same pixels. Only the steps at x, y >= 0 and within the picture's limit are visited, so lines of
  // any length cost at most one pass over the limit.
  const bool x_major = std::llabs(bx - ax) >= std::llabs(by - ay);
  if (!x_major) std::swap(ax, ay), std::swap(bx, by);
  if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
  const long long d_major = bx - ax, d_minor = by - ay;  // d_major > 0: the line is not vertical
  const long long limit = kLimit - 1;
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
  if (x_major && step >= 0) Walk<true, true, Plain>(first, last, minor, remainder, step, denominator, code);
  if (x_major && step < 0) Walk<true, false, Plain>(first, last, minor, remainder, step, denominator, code);
  if (!x_major && step >= 0) Walk<false, true, Plain>(first, last, minor, remainder, step, denominator, code);
  if (!x_major && step < 0) Walk<false, false, Plain>(first, last, minor, remainder, step, denominator, code);
}

// The steps of a sloping line from major coordinate `first` to `last`, both within the limit, with
// the minor coordinate of the first step and the remainder of its division. The minor coordinate
// moves by at most one per step, up when `Up` (step >= 0), else down. The carry is a selection, not
// a branch (the carries of a sloping line follow no pattern a branch predictor could learn), and
// both candidates for the next remainder come straight from the last one, so that each step waits
// for the one before only as long as an addition and a selection take.
template <bool XMajor, bool Up, bool Plain>
void PictureImage::Walk(long long first, long long last, long long minor, long long remainder, long long step,
                        long long denominator, std::uint8_t code) {
  // Steps past the near part along the major axis can only be far: they skip the test for it.
  const long long nearEnd = std::min(last, static_cast<long long>(XMajor ? kNearWidth : kNearHeight) - 1);
  WalkRange<XMajor, Up, Plain, false>(first, nearEnd, minor, remainder, step, denominator, code);
  if (nearEnd < last)
    WalkRange<XMajor, Up, Plain, true>(std::max(first, nearEnd + 1), last, minor, remainder, step,
                                       denominator, code);
}

template <bool XMajor, bool Up, bool Plain, bool FarOnly>
void PictureImage::WalkRange(long long first, long long last, long long& minorAt, long long& remainderAt,
                             long long step, long long denominator, std::uint8_t code) {
  const long long wrap = Up ? step - denominator : step + denominator;
  long long minor = minorAt, remainder = remainderAt;
  for (long long m = first; m <= last; ++m) {
    if (static_cast<unsigned long long>(minor) < static_cast<unsigned long long>(kLimit)) {
      const int x = static_cast<int>(XMajor ? m : minor), y = static_cast<int>(XMajor ? minor : m);
      if constexpr (FarOnly)
        PaintFar(x, y, Plain || code != kBackgroundCode);
      else
        Paint<Plain>(x, y, code);
    }
    const long long stepped = remainder + step, wrapped = remainder + wrap;
    const bool carries = Up ? wrapped >= 0 : stepped < 0;
    remainder = carries ? wrapped : stepped;
    minor += Up ? carries : -static_cast<long long>(carries);
  }
  minorAt = minor, remainderAt = remainder;
}

int PictureImage::FirstSetRow(int x, int fromRow) const {
  fromRow = std::max(fromRow, 0);
  if (x < 0 || x >= kLimit) return -1;
  const int fromWord = fromRow / 64;
  if (x < kNearWidth)
    for (int w = fromWord; w < kColumnWords; ++w) {
      std::uint64_t bits = set_[x * kColumnWords + w];
      if (w == fromWord) bits &= ~(Bit(fromRow) - 1);  // rows above fromRow are not read
      if (bits != 0) return w * 64 + std::countr_zero(bits);
    }
  for (int w = std::max(fromWord, x < kNearWidth ? kColumnWords : 0); w <= lowestTileRow_; ++w)
    if (const Tile* tile = FindTile(x, w * 64)) {
      std::uint64_t bits = tile->columns[x & (kTileSize - 1)];
      if (w == fromWord) bits &= ~(Bit(fromRow) - 1);
      if (bits != 0) return w * 64 + std::countr_zero(bits);
    }
  return -1;
}

int PictureImage::LastSetRow(int x) const {
  if (x < 0 || x >= kLimit) return -1;
  for (int w = lowestTileRow_; w >= (x < kNearWidth ? kColumnWords : 0); --w)
    if (const Tile* tile = FindTile(x, w * 64))
      if (const std::uint64_t bits = tile->columns[x & (kTileSize - 1)]; bits != 0)
        return w * 64 + 63 - std::countl_zero(bits);
  if (x < kNearWidth)
    for (int w = kColumnWords - 1; w >= 0; --w) {
      const std::uint64_t bits = set_[x * kColumnWords + w];
      if (bits != 0) return w * 64 + 63 - std::countl_zero(bits);
    }
  return -1;
}

PictureImage::Extent PictureImage::SetExtent() const {
  Extent extent;
  const auto take = [&extent](int x, int lowestRow) {
    extent.width = std::max(extent.width, x + 1);
    extent.height = std::max(extent.height, lowestRow + 1);
  };
  for (int x = 0; x < kNearWidth; ++x)
    for (int w = kColumnWords - 1; w >= 0; --w)
      if (const std::uint64_t bits = set_[x * kColumnWords + w]; bits != 0) {
        take(x, w * 64 + 63 - std::countl_zero(bits));
        break;
      }
  for (int t = 0; t < usedTiles_; ++t)
    for (int column = 0; column < kTileSize; ++column)
      if (const std::uint64_t bits = tiles_[t].columns[column]; bits != 0)
        take(tilePlace_[t] / kTiles * kTileSize + column,
             tilePlace_[t] % kTiles * kTileSize + 63 - std::countl_zero(bits));
  return extent;
}

WindowPicture PictureForWindow(const PictureImage& picture) {
  constexpr int kWidth = PictureImage::kWidth, kHeight = PictureImage::kHeight;
  constexpr int kVisibleWidth = kWidth - 2, kVisibleHeight = kHeight - 2;  // inside the box's border
  WindowPicture shown;
  shown.codes.assign(static_cast<std::size_t>(kWidth) * kHeight, kBackgroundCode);
  const PictureImage::Extent extent = picture.SetExtent();
  if (extent.width <= kWidth && extent.height <= kHeight) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        shown.codes[static_cast<std::size_t>(y) * kWidth + x] =
            static_cast<std::uint8_t>(picture.ColourCode(x, y));
    return shown;
  }
  // The smallest scale in tenths at which the whole drawing fits, so that the scale shown is the
  // scale used.
  const auto tenthsFor = [](int size, int room) { return (size * 10 + room - 1) / room; };
  shown.scaleTenths =
      std::max({tenthsFor(extent.width, kVisibleWidth), tenthsFor(extent.height, kVisibleHeight), 11});
  picture.ForEachSetPixel([&](int x, int y) {
    const int shownX = static_cast<int>(static_cast<std::int64_t>(x) * 10 / shown.scaleTenths);
    const int shownY = static_cast<int>(static_cast<std::int64_t>(y) * 10 / shown.scaleTenths);
    shown.codes[static_cast<std::size_t>(shownY) * kWidth + shownX] = kLineCode;
  });
  return shown;
}

std::string ScaleText(int scaleTenths) {
  std::string text = "1:" + IntegerText(scaleTenths / 10);
  if (scaleTenths % 10 != 0) text += "." + IntegerText(scaleTenths % 10);
  return text;
}

}  // namespace ribnest
