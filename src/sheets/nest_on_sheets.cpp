// Nesting the ribs on sheets: libnest2d with a few scoring rules in turn, each result checked in
// exact arithmetic, the best one kept, and the plain rows as the floor none may fall below.
#include <algorithm>
#include <cmath>
#include <compare>
#include <string>

#include "app/check.h"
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
constexpr Strategy kStrategies[] = {
    {nest2d::Score::PileBox, 0.65f},
    {nest2d::Score::NearLeftEnd, 0.65f},
    {nest2d::Score::PileBoxLeft, 0.65f},
    {nest2d::Score::PileBox, 1.0f},
};
constexpr int kStrategyCount = static_cast<int>(std::size(kStrategies));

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

class Nesting {
 public:
  Nesting(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm, JobProgress* progress)
      : parts_(parts), sheet_(sheet), gap_(gapCmm), progress_(progress) {
    for (const SheetPart& part : parts) {
      hulls_.push_back(ConvexHull(part.points));
      const BoxCmm box = BoundingBox(part.points);
      corners_.push_back({box.minX, box.minY});
    }
  }

  bool Cancelled() const { return progress_ != nullptr && progress_->Cancelled(); }

  // One run of libnest2d; nothing when it was cancelled or its result does not keep the rules.
  std::optional<SheetLayout> Run(int strategyIndex, std::int64_t& trialsLeft) {
    const Strategy& strategy = kStrategies[strategyIndex];
    nest2d::Request request;
    // Each part moved to its box's corner at the origin keeps the numbers small.
    for (std::size_t i = 0; i < hulls_.size(); ++i) {
      std::vector<nest2d::Point> shape;
      for (const PointCmm& p : Grown(hulls_[i], gap_ / 2 + gap_ % 2 + kHairCmm))
        shape.push_back({p.x - corners_[i].x, p.y - corners_[i].y});
      request.shapes.push_back(std::move(shape));
    }
    // The grown parts may reach half the gap into it, the parts themselves stay the gap away.
    request.boxMin = {gap_ / 2, gap_ / 2};
    request.boxMax = {sheet_.lengthCmm - gap_ / 2, sheet_.widthCmm - gap_ / 2};
    request.score = strategy.score;
    request.accuracy = strategy.accuracy;
    request.trialBudget = trialsLeft;
    request.cancelled = [this] { return Cancelled(); };
    const int partCount = static_cast<int>(parts_.size());
    request.progress = [this, strategyIndex, partCount](int placed) {
      if (progress_) progress_->Report(strategyIndex * partCount + placed, kStrategyCount * partCount);
    };
    const nest2d::Result result = nest2d::Pack(request);
    trialsLeft -= result.trials;
    if (Cancelled()) return std::nullopt;
    SheetLayout layout = Completed(result);
    if (!CheckLayout(parts_, sheet_, gap_, layout).empty()) return std::nullopt;
    return layout;
  }

  const std::vector<std::vector<PointCmm>>& Hulls() const { return hulls_; }

 private:
  // libnest2d's boxes as sheets, numbered as it opened them, with the parts it did not get to (its
  // budget ran out) in rows on further sheets.
  SheetLayout Completed(const nest2d::Result& result) const {
    SheetLayout layout;
    layout.placements.resize(parts_.size());
    std::vector<int> sheetOfBox;
    std::vector<SheetPart> rest;
    std::vector<std::size_t> restIndex;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      const nest2d::Placed& p = result.parts[i];
      if (p.box < 0) {
        rest.push_back(parts_[i]);
        restIndex.push_back(i);
        continue;
      }
      if (static_cast<std::size_t>(p.box) >= sheetOfBox.size()) sheetOfBox.resize(p.box + 1, -1);
      if (sheetOfBox[p.box] < 0) sheetOfBox[p.box] = 0;
    }
    // Boxes left empty by a stop between opening a box and filling it are no sheets.
    for (int& sheet : sheetOfBox)
      if (sheet == 0) sheet = layout.sheetCount++;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      const nest2d::Placed& p = result.parts[i];
      if (p.box < 0) continue;
      // The part went in moved by -corner; turning turns that move too.
      const PointCmm corner = corners_[i];
      const PointCmm shift = p.turned ? PointCmm{corner.x, corner.y} : PointCmm{-corner.x, -corner.y};
      layout.placements[i] = {sheetOfBox[p.box], p.turned, {p.offset.x + shift.x, p.offset.y + shift.y}};
    }
    if (!rest.empty()) {
      const SheetLayout rows = RowLayout(rest, sheet_, gap_);
      for (std::size_t k = 0; k < rest.size(); ++k) {
        Placement placement = rows.placements[k];
        placement.sheet += layout.sheetCount;
        layout.placements[restIndex[k]] = placement;
      }
      layout.sheetCount += rows.sheetCount;
    }
    return layout;
  }

  const std::vector<SheetPart>& parts_;
  SheetSize sheet_;
  std::int64_t gap_;
  JobProgress* progress_;
  std::vector<std::vector<PointCmm>> hulls_;
  std::vector<PointCmm> corners_;
};

}  // namespace

NestOutcome NestOnSheets(const std::vector<SheetPart>& parts, SheetSize sheet, std::int64_t gapCmm,
                         JobProgress* progress, NestBudget budget) {
  NestOutcome outcome;
  if ((outcome.oversizedPart = OversizedPart(parts, sheet, gapCmm))) return outcome;
  outcome.layout = RowLayout(parts, sheet, gapCmm);
  RIBNEST_CHECK(CheckLayout(parts, sheet, gapCmm, outcome.layout).empty());
  if (parts.empty()) return outcome;

  Nesting nesting(parts, sheet, gapCmm, progress);
  Rank best = RankOf(nesting.Hulls(), outcome.layout);
  std::int64_t trialsLeft = budget.trialPositions;
  // Rows stay only when no nesting does as well: on a tie the nesting's layout wins.
  bool rows = true;
  for (int s = 0; s < kStrategyCount && trialsLeft > 0; ++s) {
    const std::optional<SheetLayout> layout = nesting.Run(s, trialsLeft);
    if (nesting.Cancelled()) {
      outcome.cancelled = true;
      return outcome;
    }
    if (!layout) continue;
    const Rank rank = RankOf(nesting.Hulls(), *layout);
    if (rank < best || (rows && rank == best)) {
      best = rank;
      outcome.layout = *layout;
      rows = false;
    }
  }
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
