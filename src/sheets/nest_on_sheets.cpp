// Nesting the ribs on sheets: libnest2d with a few scoring rules, all the ribs together or sheet by
// sheet, side by side on the machine's cores; each result checked in exact arithmetic, the best one
// kept, and the plain rows as the floor none may fall below.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <compare>
#include <functional>
#include <mutex>
#include <numeric>
#include <string>

#include "base/check.h"
#include "base/side_by_side.h"
#include "sheets/convex.h"
#include "sheets/nest2d_packer.h"
#include "sheets/sheet_layout.h"

namespace ribnest {
namespace {

// Each part is grown by a little more than half the gap, so that the hundredths the placer rounds
// to cannot bring two parts closer than the gap; CheckLayout has the last word.
constexpr std::int64_t kHairCmm = 2;

// The directions of the corners of a 16-gon whose edges face the axes, cos and sin of
// (2k + 1) * 11.25°, written out so that no machine's trigonometry can move a corner.
constexpr double kDiscCorners[16][2] = {
    {0.98078528040323043, 0.19509032201612825},   {0.83146961230254524, 0.55557023301960218},
    {0.55557023301960218, 0.83146961230254524},   {0.19509032201612825, 0.98078528040323043},
    {-0.19509032201612825, 0.98078528040323043},  {-0.55557023301960218, 0.83146961230254524},
    {-0.83146961230254524, 0.55557023301960218},  {-0.98078528040323043, 0.19509032201612825},
    {-0.98078528040323043, -0.19509032201612825}, {-0.83146961230254524, -0.55557023301960218},
    {-0.55557023301960218, -0.83146961230254524}, {-0.19509032201612825, -0.98078528040323043},
    {0.19509032201612825, -0.98078528040323043},  {0.55557023301960218, -0.83146961230254524},
    {0.83146961230254524, -0.55557023301960218},  {0.98078528040323043, -0.19509032201612825},
};
constexpr double kDiscInnerRatio = 0.98078528040323043;  // cos 11.25°: the 16-gon's inner radius

// The convex polygon grown by at least radius in every direction: its Minkowski sum with a 16-gon
// round a disc of that radius (one hundredth more, for the rounding of the 16-gon's corners).
std::vector<PointCmm> Grown(const std::vector<PointCmm>& hull, std::int64_t radius) {
  const double outer = std::ceil(static_cast<double>(radius + 1) / kDiscInnerRatio);
  std::vector<PointCmm> sums;
  sums.reserve(hull.size() * 16);
  for (const auto& [c, s] : kDiscCorners) {
    const PointCmm corner{std::llround(outer * c), std::llround(outer * s)};
    for (const PointCmm& p : hull) sums.push_back({p.x + corner.x, p.y + corner.y});
  }
  return ConvexHull(std::move(sums));
}

struct Strategy {
  nest2d::Score score;
  float accuracy;
};
// All the parts nested together try these, one after the other on one budget.
constexpr Strategy kStrategies[] = {
    {nest2d::Score::PileBox, 0.65f},
    {nest2d::Score::NearLeftEnd, 0.65f},
    {nest2d::Score::PileBoxLeft, 0.65f},
    {nest2d::Score::PileBox, 1.0f},
};
constexpr int kStrategyCount = static_cast<int>(std::size(kStrategies));
// A sheet nested on its own tries the same scores at a tenth of the search effort: on the sheets
// of a tapered wing that scores a fifth of the trial positions and fills them as well (higher
// accuracies, up to 1, filled none better).
constexpr Strategy kSheetStrategies[] = {
    {nest2d::Score::PileBox, 0.1f},
    {nest2d::Score::NearLeftEnd, 0.1f},
    {nest2d::Score::PileBoxLeft, 0.1f},
};
constexpr int kSheetStrategyCount = static_cast<int>(std::size(kSheetStrategies));
// A last sheet of at most this many parts is tried on the sheets before it.
constexpr std::size_t kMostPartsToMoveOff = 8;
// A sheet nested on its own is full once this many parts in a row found no room on it.
constexpr int kMissesWhenFull = 16;

// Up to this many sheets of rows, libnest2d shares all the parts among its sheets at once. Its
// first-fit tries every part on every sheet opened so far, a cost that grows with the square of the
// parts; beyond, the parts are dealt out to sheets that are nested apart.
constexpr int kMaxSheetsNestedTogether = 2;
// Parts left with less than one more than this many sheets' area are nested on one sheet after
// another, each offered all of them, so that the last sheets are as full as the first.
constexpr int kSheetsFilledInTurn = 1;

std::vector<PointCmm> PlacedHull(const std::vector<PointCmm>& hull, const Placement& placement) {
  std::vector<PointCmm> placed;
  placed.reserve(hull.size());
  for (const PointCmm& p : hull) placed.push_back(Placed(placement, p));
  return placed;
}

// Better layouts use fewer sheets, then less of the last sheet's length (a longer offcut).
struct Rank {
  int sheets;
  std::int64_t lastSheetLength;
  auto operator<=>(const Rank&) const = default;
};

Rank RankOf(const std::vector<std::vector<PointCmm>>& hulls, const SheetLayout& layout) {
  Rank rank{layout.sheetCount, 0};
  for (std::size_t i = 0; i < hulls.size(); ++i)
    if (layout.placements[i].sheet == layout.sheetCount - 1)
      for (const PointCmm& p : hulls[i])
        rank.lastSheetLength = std::max(rank.lastSheetLength, Placed(layout.placements[i], p).x);
  return rank;
}

bool SameShape(const std::vector<nest2d::Point>& a, const std::vector<nest2d::Point>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const nest2d::Point& p, const nest2d::Point& q) { return p.x == q.x && p.y == q.y; });
}

// One run of libnest2d over some of the parts.
struct Run {
  nest2d::Result result;
  std::vector<std::size_t> parts;  // which part each of the result's parts is
};

class Nesting {
 public:
  Nesting(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm, JobProgress* progress,
          int threads)
      : parts_(parts), sheet_(sheet), gap_(gapCmm), progress_(progress), threads_(threads) {
    for (const SheetPart& part : parts) {
      hulls_.push_back(ConvexHull(part.points));
      const BoxCmm box = BoundingBox(part.points);
      corners_.push_back({box.minX, box.minY});
      // Each part moved to its box's corner at the origin keeps the numbers small.
      const std::vector<PointCmm> grown = Grown(hulls_.back(), gap_ / 2 + gap_ % 2 + kHairCmm);
      std::vector<nest2d::Point> shape;
      for (const PointCmm& p : grown) shape.push_back({p.x - corners_.back().x, p.y - corners_.back().y});
      shapes_.push_back(std::move(shape));
      shapeAreas_.push_back(TwiceArea(grown));
      // The first part of the same shape, found among those of the same area.
      alike_.push_back(alike_.size());
      for (std::size_t j = 0; j + 1 < shapes_.size(); ++j)
        if (shapeAreas_[j] == shapeAreas_.back() && SameShape(shapes_[j], shapes_.back())) {
          alike_.back() = j;
          break;
        }
    }
  }

  bool Cancelled() const { return progress_ != nullptr && progress_->Cancelled(); }
  const std::vector<std::vector<PointCmm>>& Hulls() const { return hulls_; }

  // All the parts on as few sheets as libnest2d finds, the best layout of its strategies that
  // keeps the rules, if any. The strategies are tried one after the other, each on the budget the
  // earlier ones left. On more than one thread they run side by side first, each on the whole
  // budget, and a run gives up once it and the earlier ones together have used the budget. A run
  // counts if it went exactly as it would have on what the earlier ones turn out to have left: it
  // used less, or it gave up at the first stop that has used that much. Else it is repeated.
  std::optional<SheetLayout> NestTogether(std::int64_t budget) {
    std::vector<std::size_t> all(parts_.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    const int total = kStrategyCount * static_cast<int>(parts_.size());
    const auto pack = [&](int s, std::int64_t trials, const std::function<bool(std::int64_t)>& giveUp) {
      return Pack(
          all, kStrategies[s], trials, false,
          [this, total] {
            if (progress_) progress_->Report(std::min(++placed_, total), total);
          },
          giveUp);
    };
    struct Stop {
      std::int64_t before = -1, at = -1;  // the trials at the stop before giving up, and at giving up
    };
    std::vector<Run> runs(kStrategyCount);
    std::vector<std::atomic<std::int64_t>> used(kStrategyCount);
    std::vector<Stop> gaveUp(kStrategyCount);
    const bool sideBySide = threads_ != 1;
    if (sideBySide)
      RunSideBySide(kStrategyCount, threads_, [&](int s) {
        std::int64_t before = -1;
        runs[s] = pack(s, budget, [&, s](std::int64_t trials) {
          used[s].store(trials, std::memory_order_relaxed);
          std::int64_t sum = 0;
          for (int t = 0; t <= s; ++t) sum += used[t].load(std::memory_order_relaxed);
          if (sum < budget) {
            before = trials;
            return false;
          }
          gaveUp[s] = {before, trials};
          return true;
        });
        used[s].store(runs[s].result.trials, std::memory_order_relaxed);
      });
    std::optional<SheetLayout> best;
    std::optional<Rank> bestRank;
    std::int64_t left = budget;
    for (int s = 0; s < kStrategyCount && left > 0; ++s) {
      const bool asIfAlone =
          sideBySide &&
          (gaveUp[s].at < 0 ? runs[s].result.trials < left : gaveUp[s].before < left && left <= gaveUp[s].at);
      if (!asIfAlone) runs[s] = pack(s, left, {});
      left -= runs[s].result.trials;
      if (Cancelled()) return std::nullopt;
      SheetLayout layout = Completed(runs[s]);
      if (!CheckLayout(parts_, sheet_, gap_, layout).empty()) continue;
      const Rank rank = RankOf(hulls_, layout);
      if (!bestRank || rank < *bestRank) {
        bestRank = rank;
        best = std::move(layout);
      }
    }
    return best;
  }

  // The parts dealt out to sheets nested apart and side by side, in rounds: each sheet of a round
  // is offered more parts than it can take, largest first, and the parts it leaves go round
  // again, until the few left fill the last sheets one after the other. Each sheet's parts are
  // decided before any sheet is nested, and each sheet has a budget of its own (that of a whole
  // nesting together), so the layout is the same on any number of threads.
  std::optional<SheetLayout> NestSheetBySheet(std::int64_t budget) {
    // Largest first, equal areas in the parts' order.
    const auto largestFirst = [this](std::size_t a, std::size_t b) {
      return shapeAreas_[a] != shapeAreas_[b] ? shapeAreas_[a] > shapeAreas_[b] : a < b;
    };
    std::vector<std::size_t> pool(parts_.size());
    std::iota(pool.begin(), pool.end(), std::size_t{0});
    std::sort(pool.begin(), pool.end(), largestFirst);
    const std::int64_t twiceBoxArea =
        2 * (sheet_.lengthCmm - gap_ / 2 * 2) * (sheet_.widthCmm - gap_ / 2 * 2);

    SheetLayout layout;
    layout.placements.resize(parts_.size());
    int decided = 0;
    std::vector<std::vector<std::pair<std::size_t, nest2d::Placed>>> onSheet;  // the parts, as placed
    bool inRows = false;
    while (!pool.empty()) {
      std::int64_t poolArea = 0;
      for (const std::size_t i : pool) poolArea += shapeAreas_[i];
      // Dealt out in turn, each sheet is offered at least its own area, parts of every size.
      const std::int64_t sheets = poolArea / twiceBoxArea;
      std::vector<std::vector<std::size_t>> offers(sheets > kSheetsFilledInTurn ? sheets : 1);
      Deal(pool, offers);

      // A mirrored wing's left and right ribs are the same shapes, dealt out to neighbouring
      // sheets: an offer of the same shapes in the same order as an earlier one nests the same,
      // so it is nested once and its runs are copied.
      std::vector<std::size_t> firstAlike(offers.size());
      std::vector<int> nested;  // the offers nested, each first of its kind
      for (std::size_t k = 0; k < offers.size(); ++k) {
        firstAlike[k] = k;
        for (const int j : nested)
          if (std::equal(offers[j].begin(), offers[j].end(), offers[k].begin(), offers[k].end(),
                         [this](std::size_t a, std::size_t b) { return alike_[a] == alike_[b]; })) {
            firstAlike[k] = static_cast<std::size_t>(j);
            break;
          }
        if (firstAlike[k] == k) nested.push_back(static_cast<int>(k));
      }
      const int tries = static_cast<int>(offers.size()) * kSheetStrategyCount;
      const int triesNested = static_cast<int>(nested.size()) * kSheetStrategyCount;
      std::vector<Run> runs(tries);
      std::atomic<int> finished{0};
      RunSideBySide(triesNested, threads_, [&](int n) {
        const int t = nested[n / kSheetStrategyCount] * kSheetStrategyCount + n % kSheetStrategyCount;
        runs[t] = Pack(offers[t / kSheetStrategyCount], kSheetStrategies[t % kSheetStrategyCount], budget,
                       true, [] {}, {});
        // Until the round's sheets are chosen, each finished run counts for a share of half the
        // parts offered, as a round places about that many.
        ShowProgress(decided + static_cast<int>(pool.size()) * ++finished / (2 * triesNested));
      });
      if (Cancelled()) return std::nullopt;
      for (std::size_t k = 0; k < offers.size(); ++k)
        for (int s = 0; s < kSheetStrategyCount && firstAlike[k] != k; ++s) {
          Run& run = runs[k * kSheetStrategyCount + s];
          run.result = runs[firstAlike[k] * kSheetStrategyCount + s].result;
          run.parts = offers[k];
        }

      std::vector<std::size_t> left;
      for (std::size_t k = 0; k < offers.size(); ++k) {
        // The run that placed the most area; on a tie the one that reaches least far along the
        // sheet, which leaves the longest offcut; then the earlier strategy.
        const Run* best = nullptr;
        std::int64_t bestArea = 0, bestReach = 0;
        for (int s = 0; s < kSheetStrategyCount; ++s) {
          const Run& run = runs[k * kSheetStrategyCount + s];
          std::int64_t area = 0, reach = 0;
          for (std::size_t j = 0; j < run.parts.size(); ++j) {
            const nest2d::Placed& p = run.result.parts[j];
            if (p.box < 0) continue;
            area += shapeAreas_[run.parts[j]];
            for (const nest2d::Point& q : shapes_[run.parts[j]])
              reach = std::max(reach, (p.turned ? -q.x : q.x) + p.offset.x);
          }
          if (area > bestArea || (area == bestArea && best != nullptr && reach < bestReach)) {
            bestArea = area;
            bestReach = reach;
            best = &run;
          }
        }
        if (best == nullptr) {
          left.insert(left.end(), offers[k].begin(), offers[k].end());
          continue;
        }
        for (std::size_t j = 0; j < best->parts.size(); ++j) {
          const nest2d::Placed& p = best->result.parts[j];
          if (p.box < 0) {
            left.push_back(best->parts[j]);
          } else {
            layout.placements[best->parts[j]] = PlacementOf(best->parts[j], p, layout.sheetCount);
            ++decided;
            onSheet.resize(layout.sheetCount + 1);
            onSheet[layout.sheetCount].push_back({best->parts[j], p});
          }
        }
        ++layout.sheetCount;
      }
      ShowProgress(decided);
      // Should no sheet take a part, rows take the rest.
      if (left.size() == pool.size()) {
        PutInRows(left, layout);
        inRows = true;
        break;
      }
      std::sort(left.begin(), left.end(), largestFirst);
      pool = std::move(left);
    }
    if (!inRows && static_cast<int>(onSheet.size()) == layout.sheetCount) FillGaps(onSheet, budget, layout);
    if (!CheckLayout(parts_, sheet_, gap_, layout).empty()) return std::nullopt;
    return layout;
  }

 private:
  // The pool, largest first, dealt out to the offers in turn. When it is made of pairs of alike
  // parts (a mirrored wing's left and right ribs), each pair goes to two neighbouring offers, so
  // that those offers are alike and nested once: in turn by pairs, and for an odd count of offers
  // the last one takes both parts of every pair it is dealt.
  void Deal(const std::vector<std::size_t>& pool, std::vector<std::vector<std::size_t>>& offers) const {
    const std::size_t n = offers.size();
    bool pairs = n % 2 == 1 && n > 1 && pool.size() % 2 == 0;
    for (std::size_t k = 0; pairs && k < pool.size(); k += 2) pairs = alike_[pool[k]] == alike_[pool[k + 1]];
    if (!pairs) {
      for (std::size_t k = 0; k < pool.size(); ++k) offers[k % n].push_back(pool[k]);
      return;
    }
    for (std::size_t unit = 0; unit < pool.size() / 2; ++unit) {
      const std::size_t u = unit % n;  // of n pairs, n - 1 go to the n / 2 pairs of offers in turn
      const std::size_t first = u + 1 == n ? n - 1 : 2 * (u % (n / 2));
      offers[first].push_back(pool[2 * unit]);
      offers[u + 1 == n ? first : first + 1].push_back(pool[2 * unit + 1]);
    }
  }

  // The parts placed for good, or an estimate, as progress that never goes back.
  void ShowProgress(int done) {
    if (progress_ == nullptr) return;
    const std::lock_guard<std::mutex> lock(progressMutex_);
    const int total = static_cast<int>(parts_.size());
    shown_ = std::max(shown_, std::min(done, total));
    progress_->Report(shown_, total);
  }

  // The last sheet's parts, largest first, into the room left on the sheets before it, one sheet
  // after the other: the last sheet goes when they all find room and the layout keeps every rule;
  // else everything stays where it was.
  void FillGaps(const std::vector<std::vector<std::pair<std::size_t, nest2d::Placed>>>& onSheet,
                std::int64_t budget, SheetLayout& layout) {
    if (layout.sheetCount < 2) return;
    // Each try costs a search among all the parts of a sheet: only a few parts are worth it.
    if (onSheet.back().size() > kMostPartsToMoveOff) return;
    std::vector<std::size_t> lastParts;
    for (const auto& [part, placed] : onSheet.back()) lastParts.push_back(part);
    std::sort(lastParts.begin(), lastParts.end(), [this](std::size_t a, std::size_t b) {
      return shapeAreas_[a] != shapeAreas_[b] ? shapeAreas_[a] > shapeAreas_[b] : a < b;
    });
    // Each score in turn, until one finds room for them all.
    for (const Strategy& strategy : kSheetStrategies) {
      if (Cancelled()) return;
      SheetLayout filled = layout;
      std::vector<std::size_t> last = lastParts;
      for (int s = 0; s + 1 < layout.sheetCount && !last.empty(); ++s) {
        nest2d::Request request = RequestFor(strategy, budget);
        for (const auto& [part, placed] : onSheet[s]) {
          request.fixed.push_back({shapes_[part], placed.turned, placed.offset});
          request.fixedIds.push_back(static_cast<int>(part));
        }
        for (const std::size_t i : last) {
          request.shapes.push_back(shapes_[i]);
          request.shapeIds.push_back(static_cast<int>(i));
        }
        request.oneBox = true;
        const nest2d::Result result = nest2d::Pack(request);
        std::vector<std::size_t> rest;
        for (std::size_t j = 0; j < last.size(); ++j) {
          const nest2d::Placed& p = result.parts[j];
          if (p.box < 0) {
            rest.push_back(last[j]);
            continue;
          }
          filled.placements[last[j]] = PlacementOf(last[j], p, s);
        }
        last = std::move(rest);
      }
      if (!last.empty()) continue;
      --filled.sheetCount;
      if (CheckLayout(parts_, sheet_, gap_, filled).empty()) {
        layout = std::move(filled);
        return;
      }
    }
  }

  // What every run asks of libnest2d: the box inside the sheet, the score and the budget.
  nest2d::Request RequestFor(const Strategy& strategy, std::int64_t budget) const {
    nest2d::Request request;
    // The grown parts may reach half the gap into it, the parts themselves stay the gap away.
    request.boxMin = {gap_ / 2, gap_ / 2};
    request.boxMax = {sheet_.lengthCmm - gap_ / 2, sheet_.widthCmm - gap_ / 2};
    request.score = strategy.score;
    request.accuracy = strategy.accuracy;
    request.trialBudget = budget;
    request.stop = [this](std::int64_t) { return Cancelled(); };
    // The shapes are numbered by their parts, and the polygons kept for the whole nesting.
    request.noFitPolygons = &noFitPolygons_;
    return request;
  }

  // One run of libnest2d; it stops early when cancelled or when giveUp(trials so far) says so.
  Run Pack(const std::vector<std::size_t>& which, const Strategy& strategy, std::int64_t budget, bool oneBox,
           const std::function<void()>& placedOne, const std::function<bool(std::int64_t)>& giveUp) {
    nest2d::Request request = RequestFor(strategy, budget);
    for (const std::size_t i : which) {
      request.shapes.push_back(shapes_[i]);
      request.shapeIds.push_back(static_cast<int>(i));
    }
    request.oneBox = oneBox;
    if (oneBox) request.missesInARow = kMissesWhenFull;
    request.stop = [this, &giveUp](std::int64_t trials) { return Cancelled() || (giveUp && giveUp(trials)); };
    request.progress = [&placedOne](int) { placedOne(); };
    return {nest2d::Pack(request), which};
  }

  // Where the part goes on the given sheet, from where libnest2d put it.
  Placement PlacementOf(std::size_t i, const nest2d::Placed& p, int sheet) const {
    // The part went in moved by -corner; turning turns that move too.
    const PointCmm corner = corners_[i];
    const PointCmm shift = p.turned ? PointCmm{corner.x, corner.y} : PointCmm{-corner.x, -corner.y};
    return {sheet, p.turned, {p.offset.x + shift.x, p.offset.y + shift.y}};
  }

  // The parts in rows on further sheets.
  void PutInRows(const std::vector<std::size_t>& which, SheetLayout& layout) const {
    if (which.empty()) return;
    std::vector<SheetPart> rest;
    for (const std::size_t i : which) rest.push_back(parts_[i]);
    const SheetLayout rows = RowLayout(rest, sheet_, gap_);
    for (std::size_t k = 0; k < which.size(); ++k) {
      Placement placement = rows.placements[k];
      placement.sheet += layout.sheetCount;
      layout.placements[which[k]] = placement;
    }
    layout.sheetCount += rows.sheetCount;
  }

  // libnest2d's boxes as sheets, numbered as it opened them, with the parts it did not get to (its
  // budget ran out) in rows on further sheets.
  SheetLayout Completed(const Run& run) const {
    SheetLayout layout;
    layout.placements.resize(parts_.size());
    std::vector<int> sheetOfBox;
    std::vector<std::size_t> rest;
    for (std::size_t k = 0; k < run.parts.size(); ++k) {
      const nest2d::Placed& p = run.result.parts[k];
      if (p.box < 0) {
        rest.push_back(run.parts[k]);
        continue;
      }
      if (static_cast<std::size_t>(p.box) >= sheetOfBox.size()) sheetOfBox.resize(p.box + 1, -1);
      if (sheetOfBox[p.box] < 0) sheetOfBox[p.box] = 0;
    }
    // Boxes left empty by a stop between opening a box and filling it are no sheets.
    for (int& sheet : sheetOfBox)
      if (sheet == 0) sheet = layout.sheetCount++;
    for (std::size_t k = 0; k < run.parts.size(); ++k) {
      const nest2d::Placed& p = run.result.parts[k];
      if (p.box >= 0) layout.placements[run.parts[k]] = PlacementOf(run.parts[k], p, sheetOfBox[p.box]);
    }
    PutInRows(rest, layout);
    return layout;
  }

  const std::vector<SheetPart>& parts_;
  SheetSize sheet_;
  std::int64_t gap_;
  JobProgress* progress_;
  int threads_;
  std::vector<std::vector<PointCmm>> hulls_;
  std::vector<PointCmm> corners_;
  std::vector<std::vector<nest2d::Point>> shapes_;  // grown, at the corner of their boxes
  std::vector<std::int64_t> shapeAreas_;            // twice the grown shapes' areas
  std::vector<std::size_t> alike_;                  // the first part of each part's shape
  std::atomic<int> placed_{0};                      // parts placed in all the runs so far
  std::mutex progressMutex_;
  int shown_ = 0;                                // the progress shown so far
  mutable nest2d::NoFitPolygons noFitPolygons_;  // of the shapes, shared by every packing
};

}  // namespace

NestOutcome NestOnSheets(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm,
                         JobProgress* progress, NestBudget budget) {
  NestOutcome outcome;
  if ((outcome.oversizedPart = OversizedPart(parts, sheet, gapCmm))) return outcome;
  outcome.layout = RowLayout(parts, sheet, gapCmm);
  RIBNEST_CHECK(CheckLayout(parts, sheet, gapCmm, outcome.layout).empty());
  if (parts.empty() || budget.trialPositions <= 0) return outcome;

  Nesting nesting(parts, sheet, gapCmm, progress, budget.threads);
  const std::optional<SheetLayout> nested =
      outcome.layout.sheetCount <= kMaxSheetsNestedTogether && !budget.sheetBySheet
          ? nesting.NestTogether(budget.trialPositions)
          : nesting.NestSheetBySheet(budget.trialPositions);
  if (nesting.Cancelled()) {
    outcome.cancelled = true;
    return outcome;
  }
  // Rows stay only when the nesting does worse: on a tie the nesting's layout wins.
  if (nested && RankOf(nesting.Hulls(), *nested) <= RankOf(nesting.Hulls(), outcome.layout))
    outcome.layout = *nested;
  return outcome;
}

std::string CheckLayout(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm,
                        const SheetLayout& layout) {
  if (layout.placements.size() != parts.size()) return "not every part has one place";
  std::vector<bool> used(static_cast<std::size_t>(std::max(layout.sheetCount, 0)), false);
  std::vector<std::vector<PointCmm>> placed;
  std::vector<BoxCmm> boxes;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Placement& p = layout.placements[i];
    const std::string name = "part " + std::to_string(i);
    if (p.sheet < 0 || p.sheet >= layout.sheetCount) return name + " lies on no sheet";
    used[p.sheet] = true;
    placed.push_back(PlacedHull(ConvexHull(parts[i].points), p));
    boxes.push_back(BoundingBox(placed.back()));
    const BoxCmm& b = boxes.back();
    if (b.minX < gapCmm || b.minY < gapCmm || b.maxX > sheet.lengthCmm - gapCmm ||
        b.maxY > sheet.widthCmm - gapCmm)
      return name + " lies closer to the sheet's edge than the gap";
  }
  for (std::size_t s = 0; s < used.size(); ++s)
    if (!used[s]) return "sheet " + std::to_string(s) + " is empty";
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      if (layout.placements[i].sheet != layout.placements[j].sheet) continue;
      const BoxCmm& a = boxes[i];
      const BoxCmm& b = boxes[j];
      // Boxes the gap apart keep everything in them apart.
      if (a.maxX + gapCmm <= b.minX || b.maxX + gapCmm <= a.minX || a.maxY + gapCmm <= b.minY ||
          b.maxY + gapCmm <= a.minY)
        continue;
      if (!AtLeastApart(placed[i], placed[j], gapCmm))
        return "parts " + std::to_string(i) + " and " + std::to_string(j) + " lie closer than the gap";
    }
  return "";
}

}  // namespace ribnest
