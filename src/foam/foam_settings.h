// The settings of a four-axis hot-wire cutter and of its cut, as a project's [foam] table gives them.
#pragma once

#include <cstdint>
#include <string>

namespace ribnest {

struct FoamSettings {
  std::int64_t towersCmm = 100000;  // towers: between the wire's two clamping points
  std::int64_t rootAtCmm = 0;       // root_at: from the left tower to the root face
  std::string axes = "XYUV";        // left horizontal, left vertical, right horizontal, right vertical
  double feed = 250;                // mm/min
  bool inverseTime = false;         // feed_mode: "inverse-time" (G93), else "units" (G94)
  std::int64_t kerfCmm = 100;       // the width the wire melts at the feed
  int points = 150;                 // per surface
  std::int64_t leadInCmm = 1500;    // entry and exit behind the trailing edge
  std::int64_t travelXCmm = 90000, travelYCmm = 30000;  // each tower's horizontal and vertical travel
  std::string wireOn = "M3", wireOff = "M5";
  friend bool operator==(const FoamSettings&, const FoamSettings&) = default;
};

// The ranges the [foam] table's values are held to, in one place.
inline constexpr std::int64_t kMinTowersCmm = 10000, kMaxTowersCmm = 1000000;  // 100 mm to 10 m
inline constexpr std::int64_t kMaxRootAtCmm = 1000000;
inline constexpr double kMinFeed = 1, kMaxFeed = 10000;  // mm/min
inline constexpr std::int64_t kMaxFoamKerfCmm = 500;     // 5 mm
inline constexpr int kMinFoamPoints = 10, kMaxFoamPoints = 5000;
inline constexpr std::int64_t kMinLeadInCmm = 100, kMaxLeadInCmm = 50000;     // 1 to 500 mm
inline constexpr std::int64_t kMinTravelCmm = 1000, kMaxTravelCmm = 1000000;  // 10 mm to 10 m
inline constexpr double kMostKerfGrowth = 3;  // the slower face's kerf, at most this many times the given

}  // namespace ribnest
