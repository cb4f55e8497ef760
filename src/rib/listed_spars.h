// The four spars of the form's lists: their sizes by the items the lists name, and where along the
// chord and into which skin each is let.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ribnest {

struct ListedSparSize {
  std::string_view item;  // "3×3"
  int widthMm, depthMm;
};

inline constexpr std::array<ListedSparSize, 4> kListedSparSizes{{
    {"3×3", 3, 3},
    {"4×4", 4, 4},
    {"5×5", 5, 5},
    {"2×5", 2, 5},
}};

// The size an item of a spar list names; nothing for "" or any other text.
inline const ListedSparSize* FindListedSparSize(std::string_view item) {
  for (const ListedSparSize& size : kListedSparSizes)
    if (size.item == item) return &size;
  return nullptr;
}

// Spar k's front wall at numerator / denominator of the chord; spars 2 and 4 share the place at one
// third, one from above, one from below.
struct ListedSparPlace {
  int numerator, denominator;
  bool lowerSkin;
};
inline constexpr std::array<ListedSparPlace, 4> kListedSparPlaces{{
    {1, 6, false},
    {1, 3, false},
    {7, 12, false},
    {1, 3, true},
}};

}  // namespace ribnest
