// Parts that come in pairs of one shape, as a mirrored wing's left and right ribs do, nested once:
// the nesting lays out one part of each pair, and the other goes to the same place on a sheet laid
// out alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/long_job.h"
#include "sheets/sheet_layout.h"

namespace ribnest {

// Two parts whose convex hulls are the same up to a move: a left rib and its right twin.
struct TwinParts {
  std::size_t first = 0, second = 0;
};

// The parts on sheets, as NestOnSheets lays them out but with half the work for the pairs. Only
// the first part of each pair and the parts of no pair are nested; each sheet of that nesting but
// the last is then laid out a second time, further on, with the second parts in the first parts'
// places. The last sheet is laid out twice as well when the pairs on it cover more than half of it
// (two of them could never share one sheet); else its parts and their twins are nested again,
// together, onto the last sheets. A pair whose hulls differ, or whose part is in a pair already,
// counts as two parts of their own. Never on more sheets than RowLayout; deterministic, on any
// number of threads, as NestOnSheets is. The last sheets' nesting reports its progress afresh.
NestOutcome NestTwinsOnSheets(const std::vector<SheetPart>& parts, const std::vector<TwinParts>& twins,
                              SheetSize sheet, std::int64_t gapCmm, JobProgress* progress = nullptr,
                              NestBudget budget = {});

}  // namespace ribnest
