// Sheets and printed templates from the ribs of an export: the drawings the nesting and the PDF
// writer get, and the note on how much of the sheets the ribs cover.
#include "export/panel_outputs.h"

#include <cstdlib>

#include "sheets/convex.h"

namespace ribnest {
namespace {

Path Moved(const Path& path, const Placement& placement) {
  Path moved{path.layer, {}, path.closed};
  moved.points.reserve(path.points.size());
  for (const PointCmm& p : path.points) moved.points.push_back(Placed(placement, p));
  return moved;
}

// The rib's number turned back upright about the middle of its box, before the rib is turned with
// it: a turned 6 would read as 9. The number keeps its box, which the rib keeps clear of lines.
Drawing WithUprightNumber(const Drawing& rib) {
  std::vector<PointCmm> ink;
  for (const Path& path : rib.paths)
    if (path.layer == Layer::Label) ink.insert(ink.end(), path.points.begin(), path.points.end());
  if (ink.empty()) return rib;
  const BoxCmm box = BoundingBox(ink);
  Drawing turned = rib;
  for (Path& path : turned.paths)
    if (path.layer == Layer::Label)
      for (PointCmm& p : path.points) p = {box.minX + box.maxX - p.x, box.minY + box.maxY - p.y};
  return turned;
}

}  // namespace

std::string CoveredShareText(const SheetSummary& summary) {
  const __int128 sheetArea =
      static_cast<__int128>(summary.sheet.lengthCmm) * summary.sheet.widthCmm * summary.sheets;
  if (sheetArea <= 0) return "0.0 %";
  // Tenths of a per cent, rounded half up, in integers.
  const __int128 tenths = (static_cast<__int128>(summary.ribAreaCmm2) * 2000 + sheetArea) / (2 * sheetArea);
  const long long value = static_cast<long long>(tenths);
  return std::to_string(value / 10) + "." + std::to_string(value % 10) + " %";
}

SheetPart PartOf(const Drawing& rib) {
  SheetPart part;
  for (const Path& path : rib.paths)
    part.points.insert(part.points.end(), path.points.begin(), path.points.end());
  if (part.points.empty()) part.points.push_back({0, 0});  // nothing drawn: a point still takes a place
  return part;
}

std::int64_t OutlineAreaCmm2(const Drawing& rib) {
  std::int64_t twice = 0, parts = 0;
  for (const Path& path : rib.paths) {
    if (path.layer == Layer::Outline) twice += std::llabs(TwiceArea(path.points));
    // A part's holes turn the other way round: the signed sum is the wood left.
    if (path.layer == Layer::Part) parts += TwiceArea(path.points);
  }
  return (twice + std::llabs(parts)) / 2;
}

Drawing SheetDrawing(const std::vector<Drawing>& ribs, const SheetLayout& layout, int sheet, SheetSize size) {
  Drawing drawing;
  drawing.paths.push_back({Layer::Sheet,
                           {{0, 0}, {size.lengthCmm, 0}, {size.lengthCmm, size.widthCmm}, {0, size.widthCmm}},
                           true});
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    const Placement& placement = layout.placements[i];
    if (placement.sheet != sheet) continue;
    for (const Path& path : (placement.turned ? WithUprightNumber(ribs[i]) : ribs[i]).paths)
      drawing.paths.push_back(Moved(path, placement));
  }
  drawing.widthCmm = size.lengthCmm;
  drawing.heightCmm = size.widthCmm;
  drawing.flipYCmm = size.widthCmm;
  return drawing;
}

void Move(Drawing& drawing, std::int64_t dxCmm, std::int64_t dyCmm) {
  for (Path& path : drawing.paths)
    for (PointCmm& p : path.points) p = {p.x + dxCmm, p.y + dyCmm};
  drawing.originXCmm += dxCmm;
  drawing.originYCmm += dyCmm;
  drawing.flipYCmm += dyCmm;
}

}  // namespace ribnest
