// The joints of a wing with dihedral, in degrees from the panels' own, and their gauges in whole
// hundredths from a construction in millimetres.
#include "wing/dihedral.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wing/section.h"
#include "wing/stations.h"

namespace ribnest {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

std::int64_t RoundedCmm(double mm) { return static_cast<std::int64_t>(std::llround(mm * 100)); }

}  // namespace

std::vector<double> JointAngles(const WingProject& project) {
  std::vector<double> angles;
  for (std::size_t k = 0; k < project.panels.size(); ++k)
    angles.push_back(k == 0 ? 2 * project.panels[0].dihedral : project.panels[k].dihedral);
  return angles;
}

std::vector<DihedralJoint> DihedralJoints(const WingProject& project) {
  std::vector<DihedralJoint> joints;
  const std::vector<double> angles = JointAngles(project);
  for (std::size_t k = 0; k < angles.size(); ++k)
    if (angles[k] != 0) joints.push_back({k, angles[k]});
  return joints;
}

double JointDepthFactor(double jointDegrees) { return 1 / std::cos(Radians(jointDegrees / 2)); }

void StretchJointRibs(const WingProject& project, std::vector<WingRib>& ribs) {
  for (const DihedralJoint& joint : DihedralJoints(project)) {
    // The root of panel k is the first rib for k = 0, else the last rib of panel k - 1.
    std::size_t at = 0;
    if (joint.panel > 0) {
      const auto inner = std::find_if(ribs.rbegin(), ribs.rend(),
                                      [&](const WingRib& rib) { return rib.panel == joint.panel - 1; });
      if (inner == ribs.rend()) continue;
      at = static_cast<std::size_t>(ribs.rend() - inner) - 1;
    }
    if (at < ribs.size())
      ribs[at].section = SectionWithDepth(ribs[at].section, JointDepthFactor(joint.degrees));
  }
}

Drawing DihedralGauge(double jointDegrees, const std::string& name) {
  const double angle = Radians(std::fabs(jointDegrees));
  const double arm = static_cast<double>(kGaugeArmCmm) / 100, body = static_cast<double>(kGaugeBodyCmm) / 100;
  const double c = std::cos(angle), s = std::sin(angle);
  // y downward: the rising edge goes up to the right. The lower edges are the upper ones moved the
  // body's width inward; they meet below the bend, body * tan(angle / 2) to its right.
  std::vector<PointCmm> contour = {
      {RoundedCmm(-arm), 0},
      {0, 0},
      {RoundedCmm(arm * c), RoundedCmm(-arm * s)},
      {RoundedCmm(arm * c + body * s), RoundedCmm(-arm * s + body * c)},
      {RoundedCmm(body * std::tan(angle / 2)), RoundedCmm(body)},
      {RoundedCmm(-arm), RoundedCmm(body)},
  };
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const PointCmm& p : contour) {
    minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  Drawing gauge;
  for (PointCmm& p : contour) p = {p.x - minX, p.y - minY};
  gauge.paths.push_back(Path{Layer::Part, std::move(contour), true});
  // The name in the level arm, a third of the strip high, clear of the bend.
  const std::int64_t height = kGaugeBodyCmm / 3;
  for (Path& path : LabelPaths(name, {kGaugeBodyCmm / 3, -minY + height}, height)) {
    path.layer = Layer::Label;
    gauge.paths.push_back(std::move(path));
  }
  gauge.widthCmm = maxX - minX;
  gauge.heightCmm = maxY - minY;
  gauge.flipYCmm = gauge.heightCmm;
  return gauge;
}

}  // namespace ribnest
