// The board's line under each rib by plain trigonometry, the tabs joined to the parts by Clipper.
#include "wing/tabs.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "sheets/convex.h"

namespace ribnest {
namespace {

constexpr std::int64_t kIntoTheWoodCmm = 50;  // a tab reaches half a millimetre into the rib
constexpr std::int64_t kNameMarginCmm = 50;
constexpr std::int64_t kLargestNameCmm = 300, kSmallestNameCmm = 150;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The lowest point of the outline over x (the largest y), if the outline reaches x.
std::optional<double> LowerSkinAt(const std::vector<SegmentCmm>& segments, double x) {
  std::optional<double> lowest;
  for (const SegmentCmm& s : segments) {
    if (s.layer != Layer::Outline) continue;
    const double x1 = double(s.from.x), x2 = double(s.to.x);
    if (x < std::min(x1, x2) || x > std::max(x1, x2)) continue;
    const double y = x1 == x2 ? double(std::max(s.from.y, s.to.y))
                              : double(s.from.y) + (double(s.to.y) - double(s.from.y)) * (x - x1) / (x2 - x1);
    lowest = lowest ? std::max(*lowest, y) : y;
  }
  return lowest;
}

ClipperLib::Path ToClipper(const PolygonCmm& polygon) {
  ClipperLib::Path path;
  for (const PointCmm& p : polygon) path.push_back({p.x, p.y});
  return path;
}

PolygonCmm FromClipper(const ClipperLib::Path& path) {
  PolygonCmm polygon;
  for (const ClipperLib::IntPoint& p : path) polygon.push_back({p.X, p.Y});
  return polygon;
}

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

std::vector<PolygonCmm> AddTabs(RibParts& parts, const std::vector<SegmentCmm>& segments,
                                const BoardLine& board, const std::vector<std::int64_t>& centresCmm,
                                std::int64_t widthCmm) {
  std::vector<PolygonCmm> tabs;
  for (const std::int64_t centre : centresCmm) {
    const std::int64_t front = centre - widthCmm / 2, rear = front + widthCmm;
    const std::optional<double> skinFront = LowerSkinAt(segments, double(front));
    const std::optional<double> skinRear = LowerSkinAt(segments, double(rear));
    if (!skinFront || !skinRear) continue;
    // The part whose wood lies over the tab's middle.
    Part* owner = nullptr;
    for (Part& part : parts.parts) {
      std::int64_t minX = part.outer.front().x, maxX = minX;
      for (const PointCmm& p : part.outer) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      if (front >= minX && rear <= maxX) owner = &part;
    }
    if (owner == nullptr) continue;
    const auto top = static_cast<std::int64_t>(std::floor(std::min(*skinFront, *skinRear))) - kIntoTheWoodCmm;
    const PolygonCmm tab{{front, top},
                         {rear, top},
                         {rear, std::llround(board.At(double(rear)))},
                         {front, std::llround(board.At(double(front)))}};

    ClipperLib::Paths subject{ToClipper(owner->outer)};
    for (const PolygonCmm& hole : owner->holes) subject.push_back(ToClipper(hole));
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(ToClipper(tab), ClipperLib::ptClip, true);
    ClipperLib::Paths joined;
    clipper.Execute(ClipperLib::ctUnion, joined, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // Outer contours turn as the part's own did, holes the other way.
    const bool outerPositive = TwiceArea(owner->outer) > 0;
    Part grown{owner->aileron, {}, {}};
    for (const ClipperLib::Path& ring : joined) {
      PolygonCmm polygon = FromClipper(ring);
      const bool positive = TwiceArea(polygon) > 0;
      if (positive == outerPositive && grown.outer.empty())
        grown.outer = std::move(polygon);
      else if (positive != outerPositive)
        grown.holes.push_back(std::move(polygon));
    }
    if (grown.outer.empty()) continue;
    *owner = std::move(grown);
    tabs.push_back(tab);
  }
  return tabs;
}

std::vector<Path> NameOnTab(const std::vector<PolygonCmm>& tabs, const std::string& name) {
  const std::vector<Path> unit = LabelPaths(name, {0, 0}, 1000);  // 10 mm high, to measure
  std::int64_t inkWidth = 0;
  for (const Path& path : unit)
    for (const PointCmm& p : path.points) inkWidth = std::max(inkWidth, p.x);
  if (inkWidth == 0) return {};
  std::optional<std::vector<Path>> best;
  std::int64_t bestHeight = 0;
  for (const PolygonCmm& tab : tabs) {
    // The room between the tab's walls, under the skin and above the higher end of its foot.
    const std::int64_t width = tab[1].x - tab[0].x - 2 * kNameMarginCmm;
    const std::int64_t top = tab[0].y + kIntoTheWoodCmm + kNameMarginCmm;
    const std::int64_t bottom = std::min(tab[2].y, tab[3].y) - kNameMarginCmm;
    const std::int64_t height = std::min({kLargestNameCmm, bottom - top, width * 1000 / inkWidth});
    if (height < kSmallestNameCmm || height <= bestHeight) continue;
    const std::int64_t textWidth = inkWidth * height / 1000;
    best =
        LabelPaths(name, {(tab[0].x + tab[1].x - textWidth) / 2, top + (bottom - top - height) / 2}, height);
    bestHeight = height;
  }
  return best ? *best : std::vector<Path>{};
}

}  // namespace ribnest
