// Laying the ribs of an export out on stock sheets: every rib whole and once, turned by 0° or 180°
// only (the grain runs along the chord), moved by whole hundredths of a millimetre, at least a gap
// from every other rib and from the sheet's edges, on as few sheets as the nesting finds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/long_job.h"
#include "base/quantity.h"
#include "drawing/drawing.h"

namespace ribnest {

// A stock sheet in hundredths of a millimetre. The grain runs along its length, which the sheet's
// files draw along x; the width runs across, along y.
struct SheetSize {
  std::int64_t lengthCmm = 0, widthCmm = 0;
  friend bool operator==(const SheetSize&, const SheetSize&) = default;
};

inline constexpr std::int64_t kMinSheetSideCmm = 1000;    // 10 mm
inline constexpr std::int64_t kMaxSheetSideCmm = 500000;  // 5 m
inline constexpr std::int64_t kDefaultGapCmm = 200;       // 2 mm
inline constexpr std::int64_t kMinGapCmm = 10;            // 0.1 mm
inline constexpr std::int64_t kMaxGapCmm = 5000;          // 50 mm

// A sheet is typed as a size (ReadSize), "80x600", "600x80" (the same sheet), "100 x 915",
// "80.5X600", "80×600": two lengths of millimetres with at most two decimals, each from 10 to 5000.
inline constexpr LengthRule kSheetSideRule{kMinSheetSideCmm, kMaxSheetSideCmm};
// The sheet of a size as typed: the grain runs along the longer side, whichever was written first.
SheetSize SheetOf(const Size& size);
// "80 x 600": the width first, as the sheets are sold.
std::string SheetSizeText(SheetSize sheet);
// The gap between the ribs as typed in millimetres ("2", "1.5"): 0.1 to 50 with at most two decimals.
inline constexpr LengthRule kGapRule{kMinGapCmm, kMaxGapCmm};

// One part to lay out: the points of all its lines, in the part's own coordinates.
struct SheetPart {
  std::vector<PointCmm> points;
};

// Where a part goes: a turned part is first turned about the origin, (x, y) to (-x, -y); then every
// point moves by offset. Both steps are exact in whole hundredths.
struct Placement {
  int sheet = 0;  // from 0
  bool turned = false;
  PointCmm offset;
  friend bool operator==(const Placement&, const Placement&) = default;
};
PointCmm Placed(const Placement& placement, PointCmm point);

struct SheetLayout {
  std::vector<Placement> placements;  // one per part, in the order of the parts
  int sheetCount = 0;
  friend bool operator==(const SheetLayout&, const SheetLayout&) = default;
};

// The ribs in rows, each in its bounding box, left to right and row under row, in their order: the
// plain layout that the nesting is measured against and falls back to. Every part must fit a sheet.
SheetLayout RowLayout(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm);

// The first part that cannot lie on the sheet with the gap all round it, in either direction.
std::optional<std::size_t> OversizedPart(const std::vector<SheetPart>& parts, SheetSize sheet,
                                         std::int64_t gapCmm);

// How much work the nesting may do before it settles for the best layout found so far. It is
// counted in scored trial positions rather than seconds, so that a slow or busy machine finds the
// same layout as a fast one; the default takes about a second on a desktop of today. Parts that
// take more than two sheets of rows are nested sheet by sheet, each sheet on this budget.
struct NestBudget {
  std::int64_t trialPositions = 3'000'000;
  // The threads the nesting may use, 0 for one per core. The layout is the same on any number.
  int threads = 0;
  // Sheet by sheet however few the parts, as parts beyond two sheets of rows are nested: at a
  // fraction of the search effort of nesting them all together.
  bool sheetBySheet = false;
};

struct NestOutcome {
  SheetLayout layout;      // when neither of the two below
  bool cancelled = false;  // the user stopped it: no layout
  std::optional<std::size_t> oversizedPart;
};

// The parts nested on as few sheets as it finds (libnest2d, each part by its convex hull grown by
// half the gap; parts nested sheet by sheet then try the last sheet's parts in the room left on the
// sheets before it), never worse than RowLayout. Deterministic: the same parts, sheet and gap give the
// same layout on every run and machine, on any number of threads. Reports its progress to, and
// stops early for, progress (from threads of its own too).
NestOutcome NestOnSheets(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm,
                         JobProgress* progress = nullptr, NestBudget budget = {});

// "" when the layout keeps every rule (each part on a sheet, turned 0° or 180°, inside the sheet with
// the gap to its edges, the gap between any two parts' convex hulls), else what is broken.
std::string CheckLayout(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm,
                        const SheetLayout& layout);

}  // namespace ribnest
