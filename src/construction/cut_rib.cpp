// The steps of a rib's cut files in their order.
#include "construction/cut_rib.h"

#include <algorithm>

namespace ribnest {
namespace {

// Whether the point lies within the part's extent along the chord: the part it was written on.
bool Holds(const Part& part, PointCmm point) {
  std::int64_t minX = part.outer.front().x, maxX = minX;
  for (const PointCmm& p : part.outer) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  return point.x >= minX && point.x <= maxX;
}

// The name on the tab, and the drawing with the name: on the rib or its parts, and on the tab.
void PutName(CutRib& cut, std::string_view name) {
  cut.tabName = cut.parts ? NameOnTab(cut.parts->tabs, std::string(name)) : std::vector<Path>{};
  cut.named = cut.drawing;
  cut.named.paths.insert(cut.named.paths.end(), cut.tabName.begin(), cut.tabName.end());
  cut.hasName = false;
  if (name.empty()) return;  // nothing asks for the name
  cut.hasName = cut.parts ? AddPartLabels(cut.named, *cut.parts, cut.exact.lines.segments, name)
                          : AddRibLabel(cut.named, cut.exact.lines.segments, name);
}

}  // namespace

CutRib MakeCutRib(const std::vector<PointMm>& outline, const ExactRibSettings& rib,
                  const std::optional<PartSettings>& parts, std::string_view name) {
  return MakeCutRib(BuildExactRib(outline, rib), parts, name);
}

CutRib MakeCutRib(ExactRib exact, const std::optional<PartSettings>& parts, std::string_view name) {
  CutRib cut;
  cut.exact = std::move(exact);
  const std::vector<SegmentCmm>& segments = cut.exact.lines.segments;
  cut.lines = RibDrawing(segments);
  if (parts) {
    cut.parts = MakeParts(cut.exact.lines, *parts);
    cut.drawing = PartsDrawing(*cut.parts, cut.lines);
  } else {
    cut.drawing = cut.lines;
  }
  PutName(cut, name);
  return cut;
}

CutRib RenamedCutRib(const CutRib& rib, std::string_view name) {
  CutRib renamed = rib;
  PutName(renamed, name);
  return renamed;
}

std::vector<SheetPiece> SheetPieces(const CutRib& rib, std::string_view name) {
  std::vector<SheetPiece> pieces;
  if (!rib.parts || rib.parts->parts.empty()) {
    // No parts, or no wood: the rib still takes its place in the order.
    pieces.push_back({rib.parts ? rib.drawing : rib.named, false});
    return pieces;
  }
  for (const Part& part : rib.parts->parts) {
    const RibParts one = PartWithItsGuides(*rib.parts, part);
    Drawing placed = PartsDrawing(one, rib.lines);
    AddPartLabels(placed, one, rib.exact.lines.segments, name);
    for (const Path& stroke : rib.tabName)
      if (Holds(part, stroke.points.front())) placed.paths.push_back(stroke);
    pieces.push_back({std::move(placed), part.aileron});
  }
  return pieces;
}

}  // namespace ribnest
