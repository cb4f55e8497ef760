// The plan's lines, in whole hundredths from the stations; the front view's from a construction
// in millimetres.
#include "wing/plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "export/drawing_files.h"
#include "export/panel_outputs.h"
#include "wing/dihedral.h"
#include "wing/nose_ribs.h"
#include "wing/section.h"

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

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A panel's span runs level, as XFLR5's y does, and it rises span * tan(dihedral): a panel standing
// (nearly) upright, a winglet, would rise without bound, and is drawn at 85° at most.
inline constexpr double kSteepestDrawn = 85;
double DrawnAngle(double dihedral) { return Radians(std::clamp(dihedral, -kSteepestDrawn, kSteepestDrawn)); }

// A point of the front view, mm: y along the span from the root rib, z upward.
struct FrontPoint {
  double y = 0, z = 0;
};

// The half wing seen from the front, root on the left: each panel's chord plane as its board line
// at its dihedral over its span, each rib across it from its section's lowest to its highest point
// (a joint rib along the middle of its panels' directions, a panel's other ribs square to it), and
// the skins from rib to rib. Lines by layer: the board lines as guides, the rest as outlines.
struct FrontView {
  std::vector<FrontPoint> board, upper, lower;
  std::vector<std::pair<FrontPoint, FrontPoint>> ribs;  // lowest, highest
};

FrontView FrontViewOf(const WingProject& project, const std::vector<WingRib>& ribs) {
  FrontView view;
  // The board line's height at each panel's root, and each rib's direction across it.
  std::vector<double> rootZ{0};
  std::vector<double> rootY{0};
  const std::vector<double> levels = DihedralsAgainstLevel(project);
  for (std::size_t p = 0; p < project.panels.size(); ++p) {
    const double span = static_cast<double>(project.panels[p].spanCmm) / 100;
    rootY.push_back(rootY.back() + span);
    rootZ.push_back(rootZ.back() + span * std::tan(DrawnAngle(levels[p])));
  }
  for (std::size_t k = 0; k < rootY.size(); ++k) view.board.push_back({rootY[k], rootZ[k]});
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    const WingRib& rib = ribs[i];
    const std::size_t p = rib.panel;
    const double a = DrawnAngle(levels[p]);
    const double y = static_cast<double>(rib.stationCmm) / 100;
    const double z = rootZ[p] + (y - rootY[p]) * std::tan(a);
    // The root rib stands between the half and its mirror image, a joint rib between two panels.
    const bool joint = i + 1 < ribs.size() && ribs[i + 1].panel != p;
    const double across = i == 0 ? 0 : joint ? (a + DrawnAngle(levels[p + 1])) / 2 : a;
    double highest = 0, lowest = 0;
    if (const auto points = SectionPoints(rib.section))
      for (const SectionPoint& point : *points)
        highest = std::max(highest, point.y), lowest = std::min(lowest, point.y);
    const double chord = static_cast<double>(rib.chordCmm) / 100;
    const auto at = [&](double share) {
      return FrontPoint{y - std::sin(across) * share * chord, z + std::cos(across) * share * chord};
    };
    view.ribs.push_back({at(lowest), at(highest)});
    view.lower.push_back(at(lowest));
    view.upper.push_back(at(highest));
  }
  return view;
}

std::int64_t RoundedCmm(double mm) { return static_cast<std::int64_t>(std::llround(mm * 100)); }

inline constexpr std::int64_t kPlanViewGapCmm = 2000;  // 20 mm between the views and the gauges

// The front view under the planform, its top at topCmm, x from the plan's origin; returns its
// bottom.
// The front view under the planform, its top at topCmm, each station under its place on the
// planform (x from originXCmm); moved right as a whole only where a leaning rib would reach into
// the margin. Widens right to the view's right end and returns its bottom.
std::int64_t AddFrontView(Drawing& plan, const FrontView& view, std::int64_t originXCmm, std::int64_t topCmm,
                          std::int64_t& right) {
  double highest = 0, leftmost = 0;
  for (const auto& [low, high] : view.ribs)
    highest = std::max({highest, low.z, high.z}), leftmost = std::min({leftmost, low.y, high.y});
  for (const FrontPoint& p : view.board) highest = std::max(highest, p.z);
  const std::int64_t x0 = std::max(originXCmm, kPlanMarginCmm - RoundedCmm(leftmost));
  std::int64_t bottom = topCmm;
  const auto put = [&](const FrontPoint& p) {
    const PointCmm at{x0 + RoundedCmm(p.y), topCmm + RoundedCmm(highest - p.z)};
    bottom = std::max(bottom, at.y);
    right = std::max(right, at.x);
    return at;
  };
  const auto polyline = [&](Layer layer, const std::vector<FrontPoint>& points) {
    Path path{layer, {}, false};
    for (const FrontPoint& p : points) path.points.push_back(put(p));
    plan.paths.push_back(std::move(path));
  };
  polyline(Layer::Planking, view.board);
  polyline(Layer::Outline, view.upper);
  polyline(Layer::Outline, view.lower);
  for (const auto& [low, high] : view.ribs) plan.paths.push_back(Line(Layer::Outline, put(low), put(high)));
  return bottom;
}

// The paths [begin, end) of one name: kept readable when the plan is mirrored.
struct NameRange {
  std::size_t begin = 0, end = 0;
};

// The drawing mirrored about its box's middle (x to width - x), each name moved as a whole to its
// mirrored place and left readable.
void MirrorKeepingNames(Drawing& plan, const std::vector<NameRange>& names) {
  std::vector<bool> inName(plan.paths.size(), false);
  for (const NameRange& name : names) {
    std::int64_t left = plan.widthCmm, right = 0;
    for (std::size_t i = name.begin; i < name.end; ++i) {
      inName[i] = true;
      for (const PointCmm& p : plan.paths[i].points) left = std::min(left, p.x), right = std::max(right, p.x);
    }
    for (std::size_t i = name.begin; i < name.end; ++i)
      for (PointCmm& p : plan.paths[i].points) p.x += plan.widthCmm - right - left;
  }
  for (std::size_t i = 0; i < plan.paths.size(); ++i)
    if (!inName[i])
      for (PointCmm& p : plan.paths[i].points) p.x = plan.widthCmm - p.x;
}

}  // namespace

PointCmm PlanOrigin(const std::vector<WingRib>& ribs) {
  std::int64_t front = 0, widest = 0;
  for (const WingRib& rib : ribs) {
    front = std::min(front, rib.leadingEdgeCmm);
    // Both halves' ribs, so that the halves keep one origin.
    widest = std::max({widest, rib.SettingsIn(false).ribThicknessCmm, rib.SettingsIn(true).ribThicknessCmm});
  }
  return {kPlanMarginCmm + widest / 2, kPlanMarginCmm + kPlanNameHeightCmm + kPlanNameGapCmm - front};
}

namespace {

// The nearest of `count` lines along the chord to a point of the plan, at most reachCmm beside it:
// line i stands at station(i) from the leading edge of rib(i) to depth(i) behind it, the depth asked
// only of a line within reach.
template <typename RibOf, typename DepthOf>
std::optional<std::size_t> NearestOnPlan(PointCmm origin, std::size_t count, PointCmm at,
                                         std::int64_t reachCmm, RibOf rib, DepthOf depth) {
  std::optional<std::size_t> nearest;
  std::int64_t nearestDistance = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const WingRib& line = rib(i);
    const std::int64_t distance = std::abs(at.x - (origin.x + line.stationCmm));
    const std::int64_t top = origin.y + line.leadingEdgeCmm;
    if (distance > reachCmm || at.y < top || (nearest && distance >= nearestDistance)) continue;
    if (at.y <= top + depth(i)) nearest = i, nearestDistance = distance;
  }
  return nearest;
}

}  // namespace

std::optional<std::size_t> RibAtPlanPoint(const std::vector<WingRib>& ribs, PointCmm at,
                                          std::int64_t reachCmm) {
  return NearestOnPlan(
      PlanOrigin(ribs), ribs.size(), at, reachCmm, [&](std::size_t i) -> const WingRib& { return ribs[i]; },
      [&](std::size_t i) { return ribs[i].chordCmm; });
}

std::optional<std::size_t> NoseRibAtPlanPoint(const std::vector<WingRib>& ribs,
                                              const std::vector<NoseRib>& noses, PointCmm at,
                                              std::int64_t reachCmm) {
  return NearestOnPlan(
      PlanOrigin(ribs), noses.size(), at, reachCmm,
      [&](std::size_t i) -> const WingRib& { return noses[i].rib; },
      [&](std::size_t i) {
        const std::optional<double> end = NoseRibEndOf(noses[i]);
        return end ? std::llround(*end * 100) : std::int64_t{-1};
      });
}

Drawing PlanDrawing(const WingProject& project, const std::vector<WingRib>& ribs, char side, bool leftHalf) {
  Drawing plan;
  if (ribs.empty()) return plan;
  std::vector<NameRange> names;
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
    const std::int64_t thickness = rib.SettingsIn(leftHalf).ribThicknessCmm;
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
    names.push_back({plan.paths.size(), plan.paths.size() + name.size()});
    for (Path& path : name) {
      for (PointCmm& p : path.points)
        p = {p.x + origin.x + rib.stationCmm - inkRight / 2,
             p.y + top - kPlanNameGapCmm - kPlanNameHeightCmm};
      plan.paths.push_back(std::move(path));
    }
  }

  // Each nose rib as the rectangle of its rib's thickness from the leading edge to its end.
  for (const NoseRib& nose : NoseRibs(project, ribs)) {
    const std::optional<double> end = NoseRibEndOf(nose);
    if (!end || !nose.StandsIn(side)) continue;
    const WingRib& rib = nose.rib;
    const std::int64_t thickness = rib.settings.ribThicknessCmm;
    const std::int64_t left = origin.x + rib.stationCmm - thickness / 2;
    const std::int64_t top = origin.y + rib.leadingEdgeCmm, foot = top + std::llround(*end * 100);
    plan.paths.push_back(Path{Layer::Outline,
                              {{left, top}, {left + thickness, top}, {left + thickness, foot}, {left, foot}},
                              true});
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

  // The box holds every line, a free spar placed in mm past the trailing edge of a short chord too;
  // the names fit in the margin, and both halves' plans keep one box whatever their letters.
  for (const Path& path : plan.paths)
    if (path.layer != Layer::Label)
      for (const PointCmm& p : path.points) right = std::max(right, p.x), bottom = std::max(bottom, p.y);

  // A wing with dihedral: its front view under the planform, and the gauge of each joint under it.
  const std::vector<DihedralJoint> joints = DihedralJoints(project);
  if (!joints.empty()) {
    bottom = AddFrontView(plan, FrontViewOf(project, ribs), origin.x, bottom + kPlanViewGapCmm, right);
    std::int64_t left = kPlanMarginCmm;
    const std::int64_t top = bottom + kPlanViewGapCmm;
    for (std::size_t g = 0; g < joints.size(); ++g) {
      Drawing gauge = DihedralGauge(joints[g].degrees, joints[g].Name(g));
      // Its contour, then its name.
      names.push_back({plan.paths.size() + 1, plan.paths.size() + gauge.paths.size()});
      for (Path& path : gauge.paths) {
        for (PointCmm& p : path.points) p = {p.x + left, p.y + top};
        plan.paths.push_back(std::move(path));
      }
      left += gauge.widthCmm + kPlanViewGapCmm;
      right = std::max(right, left - kPlanViewGapCmm);
      bottom = std::max(bottom, top + gauge.heightCmm);
    }
  }

  plan.originXCmm = 0;
  plan.originYCmm = 0;
  plan.widthCmm = right + kPlanMarginCmm;
  plan.heightCmm = bottom + kPlanMarginCmm;
  plan.flipYCmm = plan.heightCmm;
  if (leftHalf) {
    MirrorKeepingNames(plan, names);
    for (Path& path : plan.paths) path.leftHalf = true;
  }
  return plan;
}

Drawing FrontViewDrawing(const WingProject& project, const std::vector<WingRib>& ribs) {
  Drawing view;
  std::int64_t right = kPlanMarginCmm;
  const std::int64_t bottom =
      AddFrontView(view, FrontViewOf(project, ribs), kPlanMarginCmm, kPlanMarginCmm, right);
  view.widthCmm = right + kPlanMarginCmm;
  view.heightCmm = bottom + kPlanMarginCmm;
  view.flipYCmm = view.heightCmm;
  return view;
}

PlanOnPages BothHalvesPlan(const WingProject& project, const std::vector<WingRib>& ribs, Paper paper) {
  // A wing without mirror names its ribs alike in both halves.
  const Drawing right = PlanDrawing(project, ribs, project.mirror ? 'R' : '\0');
  const Drawing left = PlanDrawing(project, ribs, project.mirror ? 'L' : '\0', true);
  // Upright or turned pages, whichever prints fewer; the halves are laid out for them.
  std::optional<PlanOnPages> best;
  int bestPages = 0;
  for (const bool landscape : {false, true}) {
    // The left half moved down to where the right half's rows of pages end, and 5 mm more, past
    // the pages' overlap.
    const TilePlan rightPages = PlanTiles(paper, landscape, right.widthCmm, right.heightCmm);
    const std::int64_t down = rightPages.rows * rightPages.stepYCmm + 500;
    PlanOnPages both{right, {}, right.paths.size()};
    Drawing moved = left;
    Move(moved, 0, down);
    both.drawing.paths.insert(both.drawing.paths.end(), moved.paths.begin(), moved.paths.end());
    both.drawing.widthCmm = std::max(right.widthCmm, left.widthCmm);
    both.drawing.heightCmm = down + left.heightCmm;
    both.drawing.flipYCmm = both.drawing.heightCmm;
    both.pages = PlanTiles(paper, landscape, both.drawing.widthCmm, both.drawing.heightCmm);
    const int count = PrintedPages(both.drawing, both.pages);
    if (!best || count < bestPages) best = std::move(both), bestPages = count;
  }
  return *best;
}

std::vector<FileBytes> PlanFiles(const WingProject& project, const std::vector<WingRib>& ribs,
                                 const std::string& base, Paper paper, int strokeCmm,
                                 const std::string& title, Language language) {
  const PlanHalves halves = PlanHalvesOf(project);
  Drawing plan;
  std::string pdf;
  if (halves == PlanHalves::Both) {
    PlanOnPages both = BothHalvesPlan(project, ribs, paper);
    pdf = PrintTemplatePdf(both.drawing, both.pages, title, language);
    plan = std::move(both.drawing);
  } else {
    // A wing without mirror names its ribs alike in both halves.
    const bool left = halves == PlanHalves::Left;
    plan = PlanDrawing(project, ribs, project.mirror ? (left ? 'L' : 'R') : '\0', left);
    pdf = TiledPdf(plan, paper, title, language);
  }
  return {{base + "-plan.pdf", std::move(pdf)},
          {base + "-plan.svg", TrueScaleSvgDocument(plan, strokeCmm)},
          {base + "-plan.dxf", DxfDocument(plan)}};
}

}  // namespace ribnest
