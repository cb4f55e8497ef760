// Writing the sheeting's settings and deciding which sheet lies over a notch.
#include "rib/sheeting.h"

#include "base/number_format.h"

namespace ribnest {

// Writes a sheet end as text, and picks the one sheet over a notch by spar number or by position;
// both work from their arguments alone.
std::string SheetEndText(const SheetEnd& end) {
  switch (end.kind) {
    case SheetEnd::Kind::Third:
      return "1/3";
    case SheetEnd::Kind::Share:
      return MillimetreText(end.at) + "%";
    case SheetEnd::Kind::Distance:
      return MillimetreText(end.at) + "mm";
  }
  return "1/3";
}

std::optional<SheetKind> SheetOverNotch(const SheetRanges& ranges, bool endMoved, int listedSpar,
                                        long double frontWall, bool lowerSkin) {
  // Here the number alone picks the sheet; frontWall and lowerSkin are not looked at.
  if (!endMoved && listedSpar >= 1 && listedSpar <= 4) {
    constexpr SheetKind kListed[] = {SheetKind::FrontUpper, SheetKind::FrontUpper, SheetKind::Rear,
                                     SheetKind::FrontLower};
    const SheetKind kind = kListed[listedSpar - 1];
    const bool laid = kind == SheetKind::FrontUpper ? ranges.frontUpper
                      : kind == SheetKind::Rear     ? ranges.rear
                                                    : ranges.frontLower;
    // No fallback to the ranges: spar 3 without a laid rear sheet gets nothing, wherever its front
    // wall lies.
    return laid ? std::optional(kind) : std::nullopt;
  }
  const bool front = frontWall >= ranges.leCut && frontWall <= ranges.frontEnd;
  // A lower notch must return here, or it could match the upper sheets tested below.
  if (lowerSkin) return front && ranges.frontLower ? std::optional(SheetKind::FrontLower) : std::nullopt;
  // Tested before the rear, so the front sheet wins where ranges meet.
  if (front && ranges.frontUpper) return SheetKind::FrontUpper;
  if (frontWall >= ranges.rearStart && frontWall <= ranges.rearEnd && ranges.rear) return SheetKind::Rear;
  return std::nullopt;
}

}  // namespace ribnest
