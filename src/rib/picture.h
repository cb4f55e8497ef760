// PictureImage: the raster the rib is drawn into and read back from, without a right or lower edge,
// whose top-left 948 x 140 pixels PICTURE1 shows; its 16-colour palette and pixel-exact lines.
#pragma once

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "base/check.h"
#include "base/rgb.h"

namespace ribnest {

inline constexpr int kBackgroundCode = 15;  // white
inline constexpr int kLineCode = 0;         // black

// The fixed 16-colour palette, indexed by colour code.
const std::array<Rgb, 16>& Palette();

// The code whose colour is nearest (smallest sum of squared differences; lower code on ties).
int NearestPaletteCode(Rgb colour);

// The picture has no right or lower edge: every pixel at x >= 0, y >= 0 exists (negative positions
// are never pixels), up to the last column and row a 16-bit scan can name. The window shows its
// top-left 948 x 140 pixels. The part the window shows is kept as a plain bit array, so that a rib
// that fits costs what it always did; everything outside it is kept sparsely, column by column, so
// that a larger rib costs what its lines cost, not what the area it spans would.
class PictureImage {
 public:
  static constexpr int kWidth = 948;  // the part the window shows
  static constexpr int kHeight = 140;
  static constexpr int kLimit = 32768;  // columns and rows 0 to 32767; pixels beyond are dropped

  PictureImage() { Clear(); }

  // Every pixel to the background colour.
  void Clear();

  // Sets the pixels of the 8-connected digital line between the two end points, each coordinate
  // rounded to the nearest pixel with halves to even; both ends included, clipped to x, y >= 0. A
  // line whose rounded coordinates do not fit a 32-bit integer draws nothing.
  void DrawLine(float x1, float y1, float x2, float y2, int colourCode) {
    // A line in the line colour with both ends near the origin, as nearly every line of a rib is,
    // needs neither clipping nor the sparse part nor the colour codes.
    if (colourCode == kLineCode && codes_.empty()) {
      const int ax = NearestPixel(x1), ay = NearestPixel(y1), bx = NearestPixel(x2), by = NearestPixel(y2);
      if (IsNear(ax, ay) && IsNear(bx, by)) {
        DrawNearLine(ax, ay, bx, by);
        return;
      }
      if (IsInside(ax, ay) && IsInside(bx, by)) {
        DrawInsideLine(ax, ay, bx, by);
        return;
      }
    }
    DrawAnyLine(x1, y1, x2, y2, colourCode);
  }

  // True when the pixel's colour is not the background; false at negative positions.
  bool IsPixelSet(int x, int y) const {
    if (x < 0 || y < 0 || x >= kLimit || y >= kLimit) return false;
    if (x < kNearWidth && y < kNearHeight) return IsSet(x, y);
    return IsFarSet(x, y);
  }

  // The topmost set row of column x from row `fromRow` down, and the bottommost set row of column x,
  // at any depth; -1 when there is none, also for a negative column. The column scans of the rib
  // construction.
  int FirstSetRow(int x, int fromRow = 0) const;
  int LastSetRow(int x) const;

  // One past the rightmost set column and one past the lowest set row; 0, 0 for an empty picture.
  struct Extent {
    int width = 0, height = 0;
  };
  Extent SetExtent() const;
  bool FitsWindow() const {
    const Extent extent = SetExtent();
    return extent.width <= kWidth && extent.height <= kHeight;
  }

  // Calls visit(x, y) for every set pixel, in no particular order; for showing a picture larger
  // than the window scaled down.
  template <typename Visit>
  void ForEachSetPixel(Visit visit) const;

  // The palette code and colour of a pixel of the window's part; asking outside it is a broken
  // invariant. Outside that part the picture keeps only which pixels are set.
  int ColourCode(int x, int y) const {
    RIBNEST_CHECK(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    if (!codes_.empty()) return codes_[Index(x, y)];
    return IsSet(x, y) ? kLineCode : kBackgroundCode;
  }
  Rgb Colour(int x, int y) const { return Palette()[ColourCode(x, y)]; }

 private:
  // Which pixels near the origin are set, one bit each, column by column: column x is the
  // kColumnWords words from word x * kColumnWords, row y bit y % 64 of its word y / 64. A column scan
  // reads three words, a vertical line sets bits in three, and the whole near part (22 KB) stays in
  // the processor's first-level cache while a rib is drawn.
  static constexpr int kColumnWords = (kHeight + 63) / 64;
  static constexpr int kNearWidth = kWidth, kNearHeight = kColumnWords * 64;
  static int Word(int x, int y) { return x * kColumnWords + (y >> 6); }  // y >= 0: y / 64
  static std::uint64_t Bit(int y) { return std::uint64_t{1} << (y & 63); }
  bool IsSet(int x, int y) const { return (set_[Word(x, y)] & Bit(y)) != 0; }
  static bool IsNear(int x, int y) {
    return static_cast<unsigned>(x) < unsigned{kNearWidth} &&
           static_cast<unsigned>(y) < unsigned{kNearHeight};
  }
  static bool IsInside(int x, int y) {
    return static_cast<unsigned>(x) < unsigned{kLimit} && static_cast<unsigned>(y) < unsigned{kLimit};
  }
  std::array<std::uint64_t, kNearWidth * kColumnWords> set_;

  // The nearest whole pixel, halves to even, in one conversion (the default rounding mode rounds so);
  // a value whose rounding does not fit an int, and NaN, give INT_MIN, which lies near nothing.
  static int NearestPixel(float coordinate) {
#if defined(__SSE__)
    return _mm_cvtss_si32(_mm_set_ss(coordinate));
#else
    const float rounded = std::rint(coordinate);
    return rounded >= -2147483648.0f && rounded < 2147483648.0f ? static_cast<int>(rounded) : INT_MIN;
#endif
  }
  // The line's pixels in the line colour, both ends (rounded) within the near part and no codes kept:
  // the rule of DrawAnyLine without its clipping, for the lines of every rib that fits the window.
  void DrawNearLine(int ax, int ay, int bx, int by);
  // The same for a line whose ends lie anywhere within the limit, near or far.
  void DrawInsideLine(int ax, int ay, int bx, int by);
  // The word that holds rows row * 64 to row * 64 + 63 of column x (its tile made when missing), the
  // words from it to that of column x + 1, and the last column reached so.
  struct WordRun {
    std::uint64_t* word;
    int stride, lastColumn;
  };
  WordRun RunAt(int x, int row) {
    if (x < kNearWidth && row < kColumnWords) return {&set_[Word(x, row * 64)], kColumnWords, kNearWidth - 1};
    return {&TileAt(x, row * 64).columns[x & (kTileSize - 1)], 1, x | (kTileSize - 1)};
  }
  template <bool Up>
  void WalkInsideColumns(int first, int last, int minor, int dMajor, int dMinor);
  template <bool Up>
  void WalkInsideRows(int first, int last, int minor, int dMajor, int dMinor);
  void DrawAnyLine(float x1, float y1, float x2, float y2, int colourCode);

  // The set pixels beyond the near part, in tiles of 64 x 64 pixels made where a line first sets
  // one: a tile holds one word per column, row y bit y % 64. The directory maps a tile's place to its
  // number, -1 for none; it is made at the first pixel beyond the near part, and a clear resets only
  // the entries a drawing used, each tile being cleared when it is taken again, so that redrawing a
  // rib allocates nothing. A tile is its words alone, on whole cache lines (its place is kept
  // apart), so that taking one touches eight lines, not nine.
  static constexpr int kTileShift = 6;
  static constexpr int kTileSize = 1 << kTileShift;
  static constexpr int kTiles = kLimit / kTileSize;  // along each side
  struct Tile {
    alignas(64) std::array<std::uint64_t, kTileSize> columns;
  };
  std::vector<std::int32_t> tileOf_;     // kTiles * kTiles, tile column by tile column
  std::vector<Tile> tiles_;              // the first usedTiles_ are in use
  std::vector<std::int32_t> tilePlace_;  // each tile's place in tileOf_
  int usedTiles_ = 0;
  int lowestTileRow_ = -1;  // the lowest tile row in use
  const Tile* FindTile(int x, int y) const {
    if (tileOf_.empty()) return nullptr;
    const std::int32_t tile = tileOf_[(x >> kTileShift) * kTiles + (y >> kTileShift)];
    return tile < 0 ? nullptr : &tiles_[tile];
  }
  // The tile of pixel (x, y), made when missing. Lines set pixels in runs along a tile, so the last
  // tile found is kept at hand.
  Tile& TileAt(int x, int y) {
    const int place = (x >> kTileShift) * kTiles + (y >> kTileShift);  // x, y >= 0
    if (place == last_.place) return *last_.tile;
    return FindOrMakeTile(place);
  }
  Tile& FindOrMakeTile(int place);
  // The last tile found; a copy of the picture starts without one, since it points into tiles_.
  struct LastTile {
    int place = -1;
    Tile* tile = nullptr;
    LastTile() = default;
    LastTile(const LastTile&) {}
    LastTile& operator=(const LastTile&) {
      place = -1, tile = nullptr;
      return *this;
    }
  } last_;
  bool IsFarSet(int x, int y) const {
    const Tile* tile = FindTile(x, y);
    return tile != nullptr && (tile->columns[x & (kTileSize - 1)] & Bit(y)) != 0;
  }
  void PaintFar(int x, int y, bool set) {
    std::uint64_t& word = TileAt(x, y).columns[x & (kTileSize - 1)];
    word = set ? word | Bit(y) : word & ~Bit(y);
  }

  // The colour code of each pixel of the window's part, column-major, kept only from the first line
  // drawn in a colour other than the line colour and the background. While it is empty (everything
  // the program draws) a set pixel has the line colour and every other pixel the background.
  static int Index(int x, int y) { return x * kHeight + y; }
  std::vector<std::uint8_t> codes_;
  void KeepColourCodes();

  // Colours pixel (x, y), x and y in 0 .. kLimit - 1. `Plain`: the line colour while no codes are
  // kept, which only sets the pixel's bit.
  template <bool Plain>
  void Paint(int x, int y, std::uint8_t code) {
    if (x >= kNearWidth || y >= kNearHeight) [[unlikely]] {
      PaintFar(x, y, Plain || code != kBackgroundCode);
      return;
    }
    if constexpr (Plain) {
      set_[Word(x, y)] |= Bit(y);
    } else {
      if (!codes_.empty() && y < kHeight) codes_[Index(x, y)] = code;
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
  // The steps from first to last of such a walk, which leaves minor and remainder at the step after.
  template <bool XMajor, bool Up, bool Plain, bool FarOnly>
  void WalkRange(long long first, long long last, long long& minor, long long& remainder, long long step,
                 long long denominator, std::uint8_t code);
};

// What the window shows of a picture: its own 948 x 140 pixels while everything set lies among them;
// otherwise the whole drawing scaled down by scaleTenths / 10 so that it fits the 946 x 138 visible
// pixels, a shown pixel set when any pixel it stands for is.
struct WindowPicture {
  std::vector<std::uint8_t> codes;  // palette codes, row by row, PictureImage::kWidth to a row
  int scaleTenths = 10;             // 10: shown at its own size
};
WindowPicture PictureForWindow(const PictureImage& picture);

// The scale of a picture shown scaled down, for its corner: "1:2.4".
std::string ScaleText(int scaleTenths);

template <typename Visit>
void PictureImage::ForEachSetPixel(Visit visit) const {
  for (int x = 0; x < kNearWidth; ++x)
    for (int w = 0; w < kColumnWords; ++w)
      for (std::uint64_t bits = set_[x * kColumnWords + w]; bits != 0; bits &= bits - 1)
        visit(x, w * 64 + std::countr_zero(bits));
  for (int t = 0; t < usedTiles_; ++t)
    for (int column = 0; column < kTileSize; ++column)
      for (std::uint64_t bits = tiles_[t].columns[column]; bits != 0; bits &= bits - 1)
        visit(tilePlace_[t] / kTiles * kTileSize + column,
              tilePlace_[t] % kTiles * kTileSize + std::countr_zero(bits));
}

}  // namespace ribnest
