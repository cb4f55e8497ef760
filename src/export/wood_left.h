// The wood a rib keeps under its notches: where a notch comes closer than a least thickness to the
// other skin, or to a notch from the other skin at the same place, the rib is weak or cut in two.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/parts.h"
#include "rib/free_spar.h"

namespace ribnest {

// The least wood left by default is the parts' (kDefaultMinWebCmm, 1.5 mm); the most that can be
// asked for, in hundredths.
inline constexpr std::int64_t kMaxMinWebCmm = 5000;

// A least thickness as typed, 0 to 50 mm with at most two decimals ("1.5"); 0 warns of nothing.
inline constexpr LengthRule kMinWebRule{0, kMaxMinWebCmm, false, Digits::Plain};

// Too little wood: between a notch and the other skin (spars holds one number) or between two
// notches from the two skins at the same place (two numbers, the upper notch's first).
struct ThinWood {
  std::vector<int> spars;
  std::int64_t woodCmm = 0;  // 0 where they meet or cross
  bool toLowerSkin = false;  // for one notch: the wood runs to the lower skin (else the upper)
  friend bool operator==(const ThinWood&, const ThinWood&) = default;
};

// Every place of the drawn rib where a notch leaves less than minCmm of wood, in the notches'
// order. segments are the rib's segment list (entry k at index k - 1), notches where it holds each
// notch. A notch that overlaps a notch from the other skin is measured to it; any other notch to the
// other skin of the outline under (or over) it, at its least across its width.
std::vector<ThinWood> FindThinWood(const std::vector<SegmentCmm>& segments,
                                   const std::vector<DrawnNotch>& notches, std::int64_t minCmm);

// "spar 2 and spar 4 leave 0.02 mm of wood", "spar 1 leaves 0.8 mm of wood to the lower skin".
std::string ThinWoodText(const ThinWood& thin);

}  // namespace ribnest
