// Nesting pairs of one shape once: the cost of a nesting grows faster than its parts (each part is
// fitted against every part on its sheet), so half the parts nested and the other half copied
// take well under half the time, and a copied sheet is exactly as full as the one it copies.
#include "sheets/twin_nesting.h"

#include <algorithm>
#include <optional>

#include "sheets/convex.h"

namespace ribnest {
namespace {

// The hull moved so that its box starts at the origin, and the corner it was moved from.
struct OwnHull {
  std::vector<PointCmm> points;
  PointCmm corner;
};

OwnHull OwnHullOf(const SheetPart& part) {
  OwnHull hull{ConvexHull(part.points), {}};
  if (hull.points.empty()) return hull;
  const BoxCmm box = BoundingBox(hull.points);
  hull.corner = {box.minX, box.minY};
  for (PointCmm& p : hull.points) p = {p.x - box.minX, p.y - box.minY};
  return hull;
}

// Where the twin goes to lie where the part lies: the twin's points are the part's moved by
// (twin's corner - part's corner), and the placement turns that move with the part.
Placement TwinPlacement(const Placement& placement, PointCmm partCorner, PointCmm twinCorner, int sheet) {
  const std::int64_t dx = twinCorner.x - partCorner.x, dy = twinCorner.y - partCorner.y;
  Placement twin = placement;
  twin.sheet = sheet;
  twin.offset = placement.turned ? PointCmm{placement.offset.x + dx, placement.offset.y + dy}
                                 : PointCmm{placement.offset.x - dx, placement.offset.y - dy};
  return twin;
}

}  // namespace

NestOutcome NestTwinsOnSheets(const std::vector<SheetPart>& parts, const std::vector<TwinParts>& twins,
                              SheetSize sheet, std::int64_t gapCmm, JobProgress* progress,
                              NestBudget budget) {
  NestOutcome outcome;
  if ((outcome.oversizedPart = OversizedPart(parts, sheet, gapCmm))) return outcome;

  std::vector<OwnHull> hulls(parts.size());
  std::vector<bool> hullMade(parts.size(), false);
  const auto hullOf = [&](std::size_t i) -> const OwnHull& {
    if (!hullMade[i]) hulls[i] = OwnHullOf(parts[i]), hullMade[i] = true;
    return hulls[i];
  };
  std::vector<std::optional<std::size_t>> twinOf(parts.size());  // of each pair's first part
  std::vector<bool> paired(parts.size(), false);
  for (const TwinParts& t : twins) {
    if (t.first >= parts.size() || t.second >= parts.size() || t.first == t.second || paired[t.first] ||
        paired[t.second])
      continue;
    if (hullOf(t.first).points != hullOf(t.second).points) continue;
    twinOf[t.first] = t.second;
    paired[t.first] = paired[t.second] = true;
  }

  // Every part but the pairs' second ones, in the parts' order.
  std::vector<std::size_t> nested;
  std::vector<SheetPart> nestedParts;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!paired[i] || twinOf[i]) {
      nested.push_back(i);
      nestedParts.push_back(parts[i]);
    }
  if (nested.size() == parts.size()) return NestOnSheets(parts, sheet, gapCmm, progress, budget);
  // What is saved here is time: so the nestings below take the quicker way too.
  budget.sheetBySheet = true;
  const NestOutcome once = NestOnSheets(nestedParts, sheet, gapCmm, progress, budget);
  if (once.cancelled) {
    outcome.cancelled = true;
    return outcome;
  }
  const SheetLayout& half = once.layout;

  // Twice the area that the pairs' first parts cover on the last sheet.
  const int last = half.sheetCount - 1;
  std::int64_t twiceLastArea = 0;
  for (std::size_t k = 0; k < nested.size(); ++k)
    if (half.placements[k].sheet == last && twinOf[nested[k]])
      twiceLastArea += TwiceArea(hullOf(nested[k]).points);
  const int copied = twiceLastArea > sheet.lengthCmm * sheet.widthCmm ? half.sheetCount : last;

  // The copied sheets first, then their copies (a sheet of lone parts has none), then the rest.
  std::vector<int> copyOf(copied, -1);
  for (std::size_t k = 0; k < nested.size(); ++k)
    if (half.placements[k].sheet < copied && twinOf[nested[k]]) copyOf[half.placements[k].sheet] = 0;
  SheetLayout layout;
  layout.placements.resize(parts.size());
  layout.sheetCount = copied;
  for (int& copy : copyOf)
    if (copy == 0) copy = layout.sheetCount++;
  std::vector<std::size_t> again;
  for (std::size_t k = 0; k < nested.size(); ++k) {
    const std::size_t i = nested[k];
    const Placement& placement = half.placements[k];
    if (placement.sheet >= copied) {
      again.push_back(i);
      if (twinOf[i]) again.push_back(*twinOf[i]);
      continue;
    }
    layout.placements[i] = placement;
    if (twinOf[i])
      layout.placements[*twinOf[i]] =
          TwinPlacement(placement, hullOf(i).corner, hullOf(*twinOf[i]).corner, copyOf[placement.sheet]);
  }
  if (!again.empty()) {
    std::sort(again.begin(), again.end());
    std::vector<SheetPart> againParts;
    for (const std::size_t i : again) againParts.push_back(parts[i]);
    const NestOutcome rest = NestOnSheets(againParts, sheet, gapCmm, progress, budget);
    if (rest.cancelled) {
      outcome.cancelled = true;
      return outcome;
    }
    for (std::size_t k = 0; k < again.size(); ++k) {
      Placement placement = rest.layout.placements[k];
      placement.sheet += layout.sheetCount;
      layout.placements[again[k]] = placement;
    }
    layout.sheetCount += rest.layout.sheetCount;
  }
  // No check of the whole layout here: each nesting's layout was checked, and a copy lies exactly
  // where its part lies, alone with the other copies of that sheet.

  outcome.layout = RowLayout(parts, sheet, gapCmm);
  if (layout.sheetCount <= outcome.layout.sheetCount) outcome.layout = std::move(layout);
  return outcome;
}

}  // namespace ribnest
