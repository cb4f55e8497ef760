// The sheet a typed size names, and its text.
#include <algorithm>
#include <string>

#include "drawing/drawing.h"
#include "sheets/sheet_layout.h"

namespace ribnest {

SheetSize SheetOf(const Size& size) {
  return SheetSize{std::max(size.first.hundredths, size.second.hundredths),
                   std::min(size.first.hundredths, size.second.hundredths)};
}

std::string SheetSizeText(SheetSize sheet) {
  return MillimetreText(sheet.widthCmm) + " x " + MillimetreText(sheet.lengthCmm);
}

}  // namespace ribnest
