// The sheet size and the gap as the user types them, in millimetres with at most two decimals.
#include <string>

#include "drawing/drawing.h"
#include "sheets/sheet_layout.h"

namespace ribnest {
std::optional<SheetSize> ParseSheetSize(std::string_view text) {
  // The sides are separated by an x, an X or a multiplication sign.
  std::size_t at = std::string_view::npos, length = 1;
  for (std::string_view sign : {"x", "X", "×"}) {
    const std::size_t found = text.find(sign);
    if (found != std::string_view::npos) {
      if (at != std::string_view::npos || text.find(sign, found + sign.size()) != std::string_view::npos)
        return std::nullopt;
      at = found;
      length = sign.size();
    }
  }
  if (at == std::string_view::npos) return std::nullopt;
  const auto a = MillimetreTextToCmm(text.substr(0, at), kMaxSheetSideCmm);
  const auto b = MillimetreTextToCmm(text.substr(at + length), kMaxSheetSideCmm);
  if (!a || !b || *a < kMinSheetSideCmm || *b < kMinSheetSideCmm) return std::nullopt;
  // The grain runs along the longer side, whichever was written first.
  return SheetSize{std::max(*a, *b), std::min(*a, *b)};
}

std::string SheetSizeText(SheetSize sheet) {
  return MillimetreText(sheet.widthCmm) + " x " + MillimetreText(sheet.lengthCmm);
}

std::optional<std::int64_t> ParseGapCmm(std::string_view text) {
  const auto gap = MillimetreTextToCmm(text, kMaxGapCmm);
  if (!gap || *gap < kMinGapCmm) return std::nullopt;
  return gap;
}

}  // namespace ribnest
