// Reading the sheeting's settings and deciding which sheet lies over a notch.
#include "rib/sheeting.h"

#include "base/number_format.h"
#include "rib/free_spar.h"

namespace ribnest {

std::optional<std::int64_t> ParseSheetingCmm(std::string_view text) {
  const std::optional<std::int64_t> cmm = PlainDecimalHundredths(text, kMaxSheetingCmm);
  if (!cmm || *cmm < kMinSheetingCmm) return std::nullopt;
  return cmm;
}

std::optional<SheetEnd> ParseSheetEnd(std::string_view text) {
  if (text == "1/3") return SheetEnd{};
  if (text.ends_with("%")) {
    const auto share = PlainDecimalHundredths(text.substr(0, text.size() - 1), kMaxFreeSparShare);
    if (!share || *share == 0) return std::nullopt;
    return SheetEnd{SheetEnd::Kind::Share, *share};
  }
  if (text.ends_with("mm")) {
    const auto distance = PlainDecimalHundredths(text.substr(0, text.size() - 2), kMaxFreeSparDistanceCmm);
    if (!distance || *distance == 0) return std::nullopt;
    return SheetEnd{SheetEnd::Kind::Distance, *distance};
  }
  return std::nullopt;
}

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
  if (!endMoved && listedSpar >= 1 && listedSpar <= 4) {
    constexpr SheetKind kListed[] = {SheetKind::FrontUpper, SheetKind::FrontUpper, SheetKind::Rear,
                                     SheetKind::FrontLower};
    const SheetKind kind = kListed[listedSpar - 1];
    const bool laid = kind == SheetKind::FrontUpper ? ranges.frontUpper
                      : kind == SheetKind::Rear     ? ranges.rear
                                                    : ranges.frontLower;
    return laid ? std::optional(kind) : std::nullopt;
  }
  const bool front = frontWall >= ranges.leCut && frontWall <= ranges.frontEnd;
  if (lowerSkin) return front && ranges.frontLower ? std::optional(SheetKind::FrontLower) : std::nullopt;
  if (front && ranges.frontUpper) return SheetKind::FrontUpper;
  if (frontWall >= ranges.rearStart && frontWall <= ranges.rearEnd && ranges.rear) return SheetKind::Rear;
  return std::nullopt;
}

}  // namespace ribnest
