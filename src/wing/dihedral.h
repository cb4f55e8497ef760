// Where the panels of a wing meet at an angle: the angle of each joint, the joint rib that stands
// between the two panels, and the gauge a builder sets the angle with.
#pragma once

#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "wing/project.h"

namespace ribnest {

struct WingRib;

// The most two panels may meet at (degrees between their board lines): the joint rib is then
// twice as deep as its section.
inline constexpr double kMaxJointAngle = 120;

// The angle between the board lines of two panels where they meet, degrees, by the panel outboard
// of the joint: 0 for the root rib, where a half meets the other half, mirrored (twice the first
// panel's dihedral), and k for the joint of panel k with panel k - 1 (its own dihedral, which is
// against the panel inside it). Positive where the outer panel rises.
std::vector<double> JointAngles(const WingProject& project);

// The joints of the half wing that have an angle, from the root outward: the gauge G1 is the first.
struct DihedralJoint {
  std::size_t panel = 0;  // the panel outboard of it, as JointAngles counts
  double degrees = 0;
  std::string Name(std::size_t index) const { return "G" + std::to_string(index + 1); }
};
std::vector<DihedralJoint> DihedralJoints(const WingProject& project);

// A joint rib stands at half the joint's angle to each panel: its section is this much deeper
// than the panels', 1 / cos(half the angle), so that both panels' skins end on its outline.
double JointDepthFactor(double jointDegrees);

// Stretches the section of each joint rib of the half wing by its JointDepthFactor, the chord as
// it was: the first root rib for the root joint, and each panel's tip rib for the joint outboard
// of it.
void StretchJointRibs(const WingProject& project, std::vector<WingRib>& ribs);

inline constexpr std::int64_t kGaugeArmCmm = 6000;   // each edge that lies under a panel, 60 mm
inline constexpr std::int64_t kGaugeBodyCmm = 1500;  // the strip's width under the edges, 15 mm

// The dihedral gauge of a joint at 1:1: a bent strip kGaugeBodyCmm wide whose two upper edges, each
// kGaugeArmCmm long from the bend, lie along the two panels' board lines: the inner one level, the
// outer one rising to the right at the joint's angle (an anhedral joint's gauge is that of the wing
// built upside down). One closed contour on the PART layer, y downward, whose first three points
// are the level edge's outer end, the bend and the rising edge's outer end; its name on LABEL;
// its box from (0, 0).
Drawing DihedralGauge(double jointDegrees, const std::string& name);

}  // namespace ribnest
