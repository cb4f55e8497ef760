// The plain layout: each rib in its bounding box, in rows along the sheet's length.
#include "base/check.h"
#include "sheets/convex.h"
#include "sheets/sheet_layout.h"

namespace ribnest {

PointCmm Placed(const Placement& placement, PointCmm point) {
  const PointCmm turned = placement.turned ? PointCmm{-point.x, -point.y} : point;
  return {turned.x + placement.offset.x, turned.y + placement.offset.y};
}

std::optional<std::size_t> OversizedPart(const std::vector<SheetPart>& parts, SheetSize sheet,
                                         std::int64_t gapCmm) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const BoxCmm box = BoundingBox(parts[i].points);
    // Turned by 180° a part takes the same box, so one test covers both directions.
    if (box.maxX - box.minX + 2 * gapCmm > sheet.lengthCmm ||
        box.maxY - box.minY + 2 * gapCmm > sheet.widthCmm)
      return i;
  }
  return std::nullopt;
}

SheetLayout RowLayout(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm) {
  RIBNEST_CHECK(!OversizedPart(parts, sheet, gapCmm));
  SheetLayout layout;
  if (parts.empty()) return layout;
  layout.sheetCount = 1;
  // The next part's box starts at (x, y); the row below starts past the tallest box of this row.
  std::int64_t x = gapCmm, y = gapCmm, rowBottom = gapCmm;
  for (const SheetPart& part : parts) {
    const BoxCmm box = BoundingBox(part.points);
    const std::int64_t width = box.maxX - box.minX, height = box.maxY - box.minY;
    if (x + width + gapCmm > sheet.lengthCmm) {  // the row is full
      x = gapCmm;
      y = rowBottom + gapCmm;
    }
    if (y + height + gapCmm > sheet.widthCmm) {  // the sheet is full
      ++layout.sheetCount;
      x = gapCmm;
      y = gapCmm;
      rowBottom = gapCmm;
    }
    layout.placements.push_back({layout.sheetCount - 1, false, {x - box.minX, y - box.minY}});
    x += width + gapCmm;
    rowBottom = std::max(rowBottom, y + height);
  }
  return layout;
}

}  // namespace ribnest
