// The plan's lines, in whole hundredths from the stations.
#include "wing/plan.h"

#include <algorithm>
#include <cstdlib>

namespace ribnest {
namespace {

int SparWidthCmm(const std::string& item) {
  if (item == "3×3") return 300;
  if (item == "4×4") return 400;
  if (item == "5×5") return 500;
  if (item == "2×5") return 200;
  return 0;
}

// Spars 1 to 4 of the lists lie at these shares of the chord, as the rib's notches do.
constexpr int kSparShares[4][2] = {{1, 6}, {1, 3}, {7, 12}, {1, 3}};

Path Line(Layer layer, PointCmm from, PointCmm to) { return Path{layer, {from, to}, false}; }

}  // namespace

PointCmm PlanOrigin(const std::vector<WingRib>& ribs) {
  std::int64_t front = 0, widest = 0;
  for (const WingRib& rib : ribs) {
    front = std::min(front, rib.leadingEdgeCmm);
    widest = std::max(widest, rib.settings.ribThicknessCmm);
  }
  return {kPlanMarginCmm + widest / 2, kPlanMarginCmm + kPlanNameHeightCmm + kPlanNameGapCmm - front};
}

std::optional<std::size_t> RibAtPlanPoint(const std::vector<WingRib>& ribs, PointCmm at,
                                          std::int64_t reachCmm) {
  const PointCmm origin = PlanOrigin(ribs);
  std::optional<std::size_t> nearest;
  std::int64_t nearestDistance = 0;
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    const std::int64_t distance = std::abs(at.x - (origin.x + ribs[i].stationCmm));
    const std::int64_t top = origin.y + ribs[i].leadingEdgeCmm;
    if (distance > reachCmm || at.y < top || at.y > top + ribs[i].chordCmm) continue;
    if (!nearest || distance < nearestDistance) nearest = i, nearestDistance = distance;
  }
  return nearest;
}

Drawing PlanDrawing(const WingProject& project, const std::vector<WingRib>& ribs, char side) {
  Drawing plan;
  if (ribs.empty()) return plan;
  const PointCmm origin = PlanOrigin(ribs);
  const auto leading = [&](const WingRib& rib) {
    return PointCmm{origin.x + rib.stationCmm, origin.y + rib.leadingEdgeCmm};
  };
  const auto atChord = [&](const WingRib& rib, std::int64_t fromNoseCmm) {
    return PointCmm{origin.x + rib.stationCmm, origin.y + rib.leadingEdgeCmm + fromNoseCmm};
  };

  Path leadingEdge{Layer::Outline, {}, false}, trailingEdge{Layer::Outline, {}, false};
  for (const WingRib& rib : ribs) {
    leadingEdge.points.push_back(leading(rib));
    trailingEdge.points.push_back(atChord(rib, rib.chordCmm));
  }
  plan.paths.push_back(std::move(leadingEdge));
  plan.paths.push_back(std::move(trailingEdge));

  std::int64_t right = 0, bottom = 0;
  for (const WingRib& rib : ribs) {
    const std::int64_t thickness = rib.settings.ribThicknessCmm;
    const std::int64_t left = origin.x + rib.stationCmm - thickness / 2;
    const std::int64_t top = origin.y + rib.leadingEdgeCmm, foot = top + rib.chordCmm;
    plan.paths.push_back(Path{Layer::Outline,
                              {{left, top}, {left + thickness, top}, {left + thickness, foot}, {left, foot}},
                              true});
    right = std::max(right, left + thickness);
    bottom = std::max(bottom, foot);

    std::vector<Path> name = LabelPaths(RibName(rib, side), {0, 0}, kPlanNameHeightCmm);
    std::int64_t inkRight = 0;
    for (const Path& path : name)
      for (const PointCmm& p : path.points) inkRight = std::max(inkRight, p.x);
    for (Path& path : name) {
      for (PointCmm& p : path.points)
        p = {p.x + origin.x + rib.stationCmm - inkRight / 2,
             p.y + top - kPlanNameGapCmm - kPlanNameHeightCmm};
      plan.paths.push_back(std::move(path));
    }
  }

  // Panel by panel, from its root rib to its tip rib: the spars and the aileron cut run straight.
  std::size_t first = 0;
  for (std::size_t p = 0; p < project.panels.size(); ++p) {
    std::size_t last = first;
    while (last + 1 < ribs.size() && ribs[last + 1].panel == p) ++last;
    const WingRib& root = ribs[first];
    const WingRib& tip = ribs[last];
    const WingRibSettings& settings = project.panels[p].rib;
    for (std::size_t s = 0; s < 4; ++s) {
      const int width = SparWidthCmm(settings.sparSizes[s]);
      if (width == 0 || settings.aileronCutCmm <= 0) continue;  // no notch without the aileron cut
      const auto at = [&](const WingRib& rib) {
        return rib.chordCmm * kSparShares[s][0] / kSparShares[s][1];
      };
      plan.paths.push_back(Line(Layer::Spar, atChord(root, at(root)), atChord(tip, at(tip))));
      plan.paths.push_back(Line(Layer::Spar, atChord(root, at(root) + width), atChord(tip, at(tip) + width)));
    }
    for (const FreeSpar& spar : settings.spars) {
      const auto at = [&](const WingRib& rib) {
        return spar.share ? (rib.chordCmm * spar.at + 5000) / 10000 : spar.at;
      };
      plan.paths.push_back(Line(Layer::Spar, atChord(root, at(root)), atChord(tip, at(tip))));
      plan.paths.push_back(
          Line(Layer::Spar, atChord(root, at(root) + spar.widthCmm), atChord(tip, at(tip) + spar.widthCmm)));
    }
    // A cut as deep as the chord is drawn at the leading edge: no rib there keeps anything of it.
    const auto cutAt = [&](const WingRib& rib) {
      return std::max<std::int64_t>(0, rib.chordCmm - settings.aileronCutCmm);
    };
    if (settings.aileronCutCmm > 0)
      plan.paths.push_back(Line(Layer::Cut, atChord(root, cutAt(root)), atChord(tip, cutAt(tip))));
    first = last;
  }

  plan.originXCmm = 0;
  plan.originYCmm = 0;
  plan.widthCmm = right + kPlanMarginCmm;
  plan.heightCmm = bottom + kPlanMarginCmm;
  plan.flipYCmm = plan.heightCmm;
  return plan;
}

}  // namespace ribnest
