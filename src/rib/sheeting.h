// The sheet planking's thickness and where the front sheets end: settings of a rib that its picture
// and its exact construction both follow, and the one rule of which sheet deepens a notch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/quantity.h"

namespace ribnest {

inline constexpr std::int64_t kDefaultSheetingCmm = 100;  // 1 mm, the sheet the form has always drawn
inline constexpr std::int64_t kMinSheetingCmm = 50, kMaxSheetingCmm = 500;
// The rear sheet starts this far behind the front sheets' end, room for the spar's web.
inline constexpr std::int64_t kRearSheetGapCmm = 300;

struct Sheeting {
  std::int64_t thicknessCmm = kDefaultSheetingCmm;
  SheetEnd end;
  friend bool operator==(const Sheeting&, const Sheeting&) = default;
};

// The thickness as typed in mm ("1.5"): from 0.5 to 5 mm, at most two decimals. Where the front
// sheets end is read by ReadSheetEnd (base/quantity.h).
inline constexpr LengthRule kSheetingRule{kMinSheetingCmm, kMaxSheetingCmm, false, Digits::Plain};
// "28%", "62mm", "1/3": what ReadSheetEnd reads back.
std::string SheetEndText(const SheetEnd& end);

// The sheet planking of a rib, in any one unit along the chord.
enum class SheetKind { FrontUpper, Rear, FrontLower };
struct SheetRanges {
  long double leCut = 0;                                      // where the front sheets start
  long double frontEnd = 0;                                   // where they end
  long double rearStart = 0;                                  // frontEnd + kRearSheetGapCmm
  long double rearEnd = 0;                                    // the aileron cut
  bool frontUpper = false, rear = false, frontLower = false;  // which of them are laid
};

// The sheet that deepens a notch by its thickness: with the front sheets' end where it has always
// been, spars 1 and 2 by the front upper sheet, 3 by the rear, 4 by the front lower one, as the form
// has always done it; every other notch, and every notch once the end is moved, by the laid sheet on
// its skin whose range (ends included) holds the notch's front wall. Nothing when no sheet does.
// listedSpar is 1 to 4 for the spars of the lists, 0 for a free spar.
std::optional<SheetKind> SheetOverNotch(const SheetRanges& ranges, bool endMoved, int listedSpar,
                                        long double frontWall, bool lowerSkin);

}  // namespace ribnest
