// The plan a builder pins to the board and builds one half over: the half seen from above at true
// size, the root on the left and the leading edge at the top.
#pragma once

#include <optional>
#include <vector>

#include "base/file_replace.h"
#include "base/language.h"
#include "drawing/drawing.h"
#include "wing/nose_ribs.h"
#include "wing/project.h"
#include "wing/stations.h"

namespace ribnest {

inline constexpr std::int64_t kPlanMarginCmm = 1000;     // 10 mm round the wing
inline constexpr std::int64_t kPlanNameHeightCmm = 300;  // the ribs' names, 3 mm high
inline constexpr std::int64_t kPlanNameGapCmm = 200;     // between a name and its rib

// Where the plan puts the first root rib's leading edge: every station is this far right of it,
// every leading edge this far below it.
PointCmm PlanOrigin(const std::vector<WingRib>& ribs);

// The rib whose place on the plan is nearest a point (plan coordinates): within its chord from
// leading to trailing edge and at most reachCmm beside its station; nothing when none is.
std::optional<std::size_t> RibAtPlanPoint(const std::vector<WingRib>& ribs, PointCmm at,
                                          std::int64_t reachCmm);
// The same for the nose ribs drawn on the ribs' plan, each from its leading edge to its end; an
// index of noses.
std::optional<std::size_t> NoseRibAtPlanPoint(const std::vector<WingRib>& ribs,
                                              const std::vector<NoseRib>& noses, PointCmm at,
                                              std::int64_t reachCmm);

// The leading and trailing edges, each rib as the rectangle of its thickness centred on its
// station from its leading to its trailing edge with its name above it, the spars as their edges'
// lines and the aileron cut line, panel by panel. Its box runs from (0, 0), with a margin round it.
// side names the ribs as the right half's (RibName).
// A wing with dihedral has its front view under it (FrontView in plan.cpp) and under that the
// gauge of each joint (DihedralGauge), in a row. leftHalf draws the left half: the right half's
// plan mirrored, root on the right, each name readable in its mirrored place, every line on the
// left half's own layers (Path::leftHalf: "OUTLINE_LEFT", ...), each rib as thick as the left rib's
// own settings make it.
Drawing PlanDrawing(const WingProject& project, const std::vector<WingRib>& ribs, char side,
                    bool leftHalf = false);

// The half wing's front view alone, as the plan draws it under the planform: its first path is
// the board line, a point at each panel's root and one at the tip, so that a joint's place is the
// point of the panel outboard of it (DihedralJoint::panel). Its box from (0, 0), with the plan's
// margin round it.
Drawing FrontViewDrawing(const WingProject& project, const std::vector<WingRib>& ribs);

// The plan of both halves and the pages it is printed on: the right half (the first rightPaths
// paths), and the left half below it, as far down as the right half's rows of pages reach and 5 mm
// more, so that its pages follow the right half's and no page shows both; upright or turned pages,
// whichever prints fewer.
struct PlanOnPages {
  Drawing drawing;
  TilePlan pages;
  std::size_t rightPaths = 0;
};
PlanOnPages BothHalvesPlan(const WingProject& project, const std::vector<WingRib>& ribs, Paper paper);

// The plan's files, BASE-plan.pdf, .svg and .dxf, of the halves the project asks for
// (PlanHalvesOf): with both, BothHalvesPlan.
std::vector<FileBytes> PlanFiles(const WingProject& project, const std::vector<WingRib>& ribs,
                                 const std::string& base, Paper paper, int strokeCmm,
                                 const std::string& title, Language language);

}  // namespace ribnest
