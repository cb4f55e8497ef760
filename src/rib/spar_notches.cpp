// The spar notches: a rectangular notch, open to the skin, for each spar chosen, cut into the upper
// skin for spars 1 to 3 and into the lower skin for spar 4; deeper by the sheet's thickness under
// the sheet that lies over it. And the free spars, built the same way at any place and of any size.
#include <array>
#include <string_view>

#include "base/number_format.h"
#include "rib/pixel_construction.h"

namespace ribnest {
namespace {

struct SparSize {
  std::string_view item;
  int widthMm, depthMm;
};

constexpr std::array<SparSize, 4> kSparSizes{{
    {"3×3", 3, 3},
    {"4×4", 4, 4},
    {"5×5", 5, 5},
    {"2×5", 2, 5},
}};

struct Spar {
  int numerator, denominator;  // the notch's front column as a fraction of the chord in pixels
  bool lowerSkin;
};

// Spars 2 and 4 share the column at one third of the chord, one from above, one from below.
constexpr std::array<Spar, 4> kSpars{{
    {1, 6, false},
    {1, 3, false},
    {7, 12, false},
    {1, 3, true},
}};

const SparSize* FindSize(const std::string& item) {
  for (const SparSize& size : kSparSizes)
    if (size.item == item) return &size;
  return nullptr;
}

}  // namespace

void PixelConstruction::DrawSparNotches() {
  CurrentKind = Layer::Spar;
  for (int number = 1; number <= static_cast<int>(kSpars.size()); ++number) {
    const Spar& spar = kSpars[number - 1];
    const SparSize* size = FindSize(in_.spars[number - 1]);
    if (size == nullptr) continue;  // no spar chosen

    const float w = Single(static_cast<Real>(size->widthMm) * PxPerMm);
    float d = Single(static_cast<Real>(size->depthMm) * PxPerMm);
    const std::int16_t c = RoundToInt16(static_cast<Real>(rib_.chordPx) * spar.numerator / spar.denominator);
    if (UnderSheet(number, c, spar.lowerSkin)) d = Single(static_cast<Real>(d) + SheetPx);
    DrawNotch(number, c, w, d, spar.lowerSkin);
  }
}

void PixelConstruction::DrawFreeSpars() {
  CurrentKind = Layer::Spar;
  int number = static_cast<int>(kSpars.size());
  for (const FreeSpar& spar : in_.freeSpars) {
    const NotchSize notch = FreeSparNotch(spar, rib_.chordPx, PxPerMm);
    float d = notch.depthPx;
    if (UnderSheet(0, notch.column, spar.lower)) d = Single(static_cast<Real>(d) + SheetPx);
    DrawNotch(++number, notch.column, notch.widthPx, d, spar.lower);
  }
}

bool PixelConstruction::UnderSheet(int listedSpar, std::int16_t column, bool lowerSkin) const {
  // The sheets' ranges are the columns they are drawn between.
  SheetRanges ranges;
  ranges.leCut = FrontSheetStart();
  ranges.frontEnd = FrontSheetEnd();
  ranges.rearStart = RearSheetStart();
  ranges.rearEnd = AileronColumn();
  ranges.frontUpper = in_.frontUpper;
  ranges.rear = in_.rear;
  ranges.frontLower = in_.frontLower;
  return SheetOverNotch(ranges, in_.sheeting.end.Moved(), listedSpar, column, lowerSkin).has_value();
}

void PixelConstruction::DrawNotch(int spar, std::int16_t c, float w, float d, bool lowerSkin) {
  const int h = lowerSkin ? FirstSetRowUpward(c) : FirstSetRowDownward(c);
  if (h == 0) return;  // the column meets no skin

  // Both sides start at the skin row found in the front column, whatever the skin does at the
  // rear column; the rear side lies at the unrounded column c + W.
  const float front = c;
  const float rear = Single(static_cast<Real>(c) + w);
  const float skin = static_cast<float>(h);
  const float bottom = Single(lowerSkin ? static_cast<Real>(h) - d : static_cast<Real>(h) + d);

  rib_.notches.push_back({spar, static_cast<int>(rib_.segments.size()) + 1, lowerSkin});
  LineX1 = front, LineY1 = skin, LineX2 = front, LineY2 = bottom;
  DrawSegment();
  LineX1 = rear, LineY1 = skin, LineX2 = rear, LineY2 = bottom;
  DrawSegment();
  LineX1 = front, LineY1 = bottom, LineX2 = rear, LineY2 = bottom;
  DrawSegment();
}

}  // namespace ribnest
