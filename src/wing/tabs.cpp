// The board's line under each rib by plain trigonometry.
#include "wing/tabs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ribnest {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

double HeightAboveBoard(const RibOnBoard& rib, std::int64_t heightCmm, PointCmm point) {
  // In the rib's own frame, u along the chord and v up from the chord line, turned nose-down by the
  // washout about the 25 % point, which stands heightCmm above the board.
  const double u = double(point.x) - rib.chordCmm / 4, v = rib.chordLineYCmm - double(point.y);
  const double angle = Radians(rib.washout);
  return double(heightCmm) + std::sin(angle) * u + std::cos(angle) * v;
}

std::int64_t BoardHeightCmm(const std::vector<RibOnBoard>& ribs, std::int64_t clearanceCmm) {
  double height = 0;
  for (const RibOnBoard& rib : ribs)
    for (const SegmentCmm& s : *rib.segments) {
      if (s.layer != Layer::Outline) continue;
      for (const PointCmm& p : {s.from, s.to})
        height = std::max(height, double(clearanceCmm) - HeightAboveBoard(rib, 0, p));
    }
  return static_cast<std::int64_t>(std::ceil(height - 1e-9));
}

BoardLine BoardUnder(const RibOnBoard& rib, std::int64_t heightCmm) {
  // Where the height above the board is 0: v = -(H + sin(a) u) / cos(a), and y = chord line - v.
  const double angle = Radians(rib.washout);
  const double slope = std::tan(angle);
  return {rib.chordLineYCmm + (double(heightCmm) - std::sin(angle) * rib.chordCmm / 4) / std::cos(angle),
          slope};
}

}  // namespace ribnest
