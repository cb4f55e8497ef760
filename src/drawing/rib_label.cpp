// The rib's number in single strokes (Hershey digits), placed inside the outline clear of every
// line, on the piece between the leading-edge and the aileron cut that becomes the rib itself.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/hershey_digits.h"
#include "drawing/parts.h"

namespace ribnest {
namespace {

constexpr std::int64_t kLargestHeightCmm = 300;   // about 3 mm: legible, and fits an ordinary rib
constexpr std::int64_t kSmallestHeightCmm = 150;  // below 1.5 mm a laser's digits no longer read
constexpr std::int64_t kHeightStepCmm = 25;
constexpr double kMarginCmm = 50;  // the number keeps half a millimetre from every line
constexpr std::int64_t kPositionStepCmm = 25;
constexpr double kMostPositions = 4000;  // along the chord; a rib of ordinary size has far fewer

struct GlyphPoint {
  int x, y;
};
using Stroke = std::vector<GlyphPoint>;

// The strokes of one digit, moved so that the glyph cell starts at x = pen; returns the advance.
int AddGlyph(std::string_view line, int pen, std::vector<Stroke>& strokes) {
  const auto coordinate = [](char c) { return static_cast<int>(c) - 'R'; };
  const int left = coordinate(line[8]);
  const int right = coordinate(line[9]);
  bool penUp = true;
  for (std::size_t i = 10; i + 1 < line.size(); i += 2) {
    if (line[i] == ' ' && line[i + 1] == 'R') {
      penUp = true;
      continue;
    }
    if (penUp) strokes.emplace_back();
    penUp = false;
    strokes.back().push_back({coordinate(line[i]) - left + pen, coordinate(line[i + 1])});
  }
  return right - left;
}

struct Text {
  std::vector<Stroke> strokes;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;  // the ink's box, in glyph units
};

// A name of digits, the letters L, R, A and G and a to c ("12", "L7", "7A", "G1", "R3a").
Text LabelStrokes(std::string_view label) {
  Text text;
  int pen = 0;
  for (const char c : label) {
    if (c >= '0' && c <= '9')
      pen += AddGlyph(kHersheyDigits[c - '0'], pen, text.strokes);
    else if (c == 'L')
      pen += AddGlyph(kHersheyL, pen, text.strokes);
    else if (c == 'R')
      pen += AddGlyph(kHersheyR, pen, text.strokes);
    else if (c == 'A')
      pen += AddGlyph(kHersheyLetterA, pen, text.strokes);
    else if (c == 'G')
      pen += AddGlyph(kHersheyG, pen, text.strokes);
    else if (c >= 'a' && c <= 'c')
      pen += AddGlyph(kHersheyLowerAtoC[static_cast<std::size_t>(c - 'a')], pen, text.strokes);
  }
  bool first = true;
  for (const Stroke& stroke : text.strokes) {
    for (const GlyphPoint& p : stroke) {
      text.minX = first ? p.x : std::min(text.minX, p.x);
      text.maxX = first ? p.x : std::max(text.maxX, p.x);
      text.minY = first ? p.y : std::min(text.minY, p.y);
      text.maxY = first ? p.y : std::max(text.maxY, p.y);
      first = false;
    }
  }
  return text;
}

struct Edge {
  double x1, y1, x2, y2;
};

// The y range an edge covers within the columns lo..hi, if it reaches them.
bool CoverInBand(const Edge& e, double lo, double hi, double& top, double& bottom) {
  if (std::max(e.x1, e.x2) < lo || std::min(e.x1, e.x2) > hi) return false;
  if (e.x1 == e.x2) {  // deliberate exact comparison: a vertical edge
    top = std::min(e.y1, e.y2);
    bottom = std::max(e.y1, e.y2);
    return true;
  }
  const auto yAt = [&e](double x) {
    const double t = std::clamp((x - e.x1) / (e.x2 - e.x1), 0.0, 1.0);
    return e.y1 + t * (e.y2 - e.y1);
  };
  const double a = yAt(lo), b = yAt(hi);
  top = std::min(a, b);
  bottom = std::max(a, b);
  return true;
}

// Even-odd rule: a ray to the right crosses the outline an odd number of times from inside.
bool Inside(const std::vector<Edge>& outline, double x, double y) {
  bool inside = false;
  for (const Edge& e : outline) {
    if ((e.y1 > y) == (e.y2 > y)) continue;
    const double crossX = e.x1 + (y - e.y1) / (e.y2 - e.y1) * (e.x2 - e.x1);
    if (x < crossX) inside = !inside;
  }
  return inside;
}

// The free vertical gaps in the band lo..hi between the lines, each line widened by the margin.
std::vector<std::pair<double, double>> FreeGaps(const std::vector<Edge>& edges, double lo, double hi) {
  std::vector<std::pair<double, double>> covered;
  for (const Edge& e : edges) {
    double top = 0, bottom = 0;
    if (CoverInBand(e, lo, hi, top, bottom)) covered.emplace_back(top - kMarginCmm, bottom + kMarginCmm);
  }
  std::sort(covered.begin(), covered.end());
  std::vector<std::pair<double, double>> gaps;
  double reached = 0;
  for (std::size_t i = 0; i < covered.size(); ++i) {
    if (i > 0 && covered[i].first > reached) gaps.emplace_back(reached, covered[i].first);
    reached = i == 0 ? covered[i].second : std::max(reached, covered[i].second);
  }
  return gaps;
}

struct Placement {
  std::int64_t x, y, height;
};

// Where a number may go: the lines to keep clear of, the outline it must lie inside (even-odd, so
// a hole is outside), the x range it goes between and the x it goes nearest to.
struct Room {
  std::vector<Edge> edges, outline;
  double left = 0, right = 0, preferred = 0;
};

// The rib's room: inside its outline, between its cut lines, clear of every segment.
std::optional<Room> RibRoom(const std::vector<SegmentCmm>& segments) {
  Room room;
  std::vector<Edge>& edges = room.edges;
  std::vector<Edge>& outline = room.outline;
  const SegmentCmm* firstOutline = nullptr;
  const SegmentCmm* lastOutline = nullptr;
  for (const SegmentCmm& s : segments) {
    const Edge e{double(s.from.x), double(s.from.y), double(s.to.x), double(s.to.y)};
    edges.push_back(e);
    if (s.layer != Layer::Outline) continue;
    outline.push_back(e);
    if (firstOutline == nullptr) firstOutline = &s;
    lastOutline = &s;
  }
  if (firstOutline == nullptr) return std::nullopt;
  // An outline whose ends do not meet is closed by a straight line, which the number keeps clear of.
  if (!(lastOutline->to == firstOutline->from)) {
    const Edge closing{double(lastOutline->to.x), double(lastOutline->to.y), double(firstOutline->from.x),
                       double(firstOutline->from.y)};
    edges.push_back(closing);
    outline.push_back(closing);
  }

  double left = outline.front().x1, right = left;
  for (const Edge& e : outline) {
    left = std::min({left, e.x1, e.x2});
    right = std::max({right, e.x1, e.x2});
  }
  // Between spar 2 (a third of the chord) and spar 3 (seven twelfths), where a rib is thick.
  const double preferred = left + (right - left) * 11 / 24;
  // The cut lines part the nose and the aileron from the rib: the number goes between them.
  for (const SegmentCmm& s : segments) {
    if (s.layer != Layer::Cut) continue;
    if (s.from.x < preferred)
      left = std::max(left, double(s.from.x));
    else
      right = std::min(right, double(s.from.x));
  }
  room.left = left;
  room.right = right;
  room.preferred = preferred;
  return room;
}

// A part's room: inside its contour, outside its holes; a rib part's number nearest where the
// rib's would be, an aileron part's in its middle.
Room PartRoom(const Part& part, const std::vector<Path>& guides, double preferredX) {
  Room room;
  const auto addRing = [&room](const PolygonCmm& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const PointCmm a = ring[i], b = ring[(i + 1) % ring.size()];
      room.outline.push_back({double(a.x), double(a.y), double(b.x), double(b.y)});
    }
  };
  addRing(part.outer);
  for (const PolygonCmm& hole : part.holes) addRing(hole);
  for (const PolygonCmm& opening : part.openings) addRing(opening);
  room.edges = room.outline;
  for (const Path& guide : guides)
    for (std::size_t i = 0; i + 1 < guide.points.size(); ++i) {
      const PointCmm a = guide.points[i], b = guide.points[i + 1];
      room.edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y)});
    }
  room.left = room.right = double(part.outer.front().x);
  for (const PointCmm& p : part.outer) {
    room.left = std::min(room.left, double(p.x));
    room.right = std::max(room.right, double(p.x));
  }
  room.preferred =
      part.aileron ? (room.left + room.right) / 2 : std::clamp(preferredX, room.left, room.right);
  return room;
}

// Searches the room for the largest height at which the number fits, and there for the position
// nearest the preferred x; deterministic, from the exact lines alone.
std::optional<Placement> FindPlace(const Room& room, const Text& text) {
  const std::vector<Edge>& edges = room.edges;
  const std::vector<Edge>& outline = room.outline;
  const double left = room.left, right = room.right, preferred = room.preferred;
  const int inkWidth = text.maxX - text.minX, inkHeight = text.maxY - text.minY;
  // A quarter of a millimetre apart, or wider on a drawing so long that this would take too long.
  const auto step =
      std::max<std::int64_t>(kPositionStepCmm, static_cast<std::int64_t>((right - left) / kMostPositions));
  for (std::int64_t height = kLargestHeightCmm; height >= kSmallestHeightCmm; height -= kHeightStepCmm) {
    const std::int64_t width = (inkWidth * height + inkHeight / 2) / inkHeight;
    std::vector<std::int64_t> xs;
    for (auto x = static_cast<std::int64_t>(std::ceil(left + kMarginCmm)); x + width + kMarginCmm <= right;
         x += step)
      xs.push_back(x);
    std::stable_sort(xs.begin(), xs.end(), [&](std::int64_t a, std::int64_t b) {
      return std::fabs(a + width / 2.0 - preferred) < std::fabs(b + width / 2.0 - preferred);
    });
    for (const std::int64_t x : xs) {
      const double centreX = x + width / 2.0;
      std::optional<Placement> best;
      double bestRoom = 0;
      for (const auto& [top, bottom] : FreeGaps(edges, x - kMarginCmm, x + width + kMarginCmm)) {
        // One hundredth to spare, for rounding the position to whole hundredths.
        const double room = bottom - top;
        if (room < height + 2 || (best && room <= bestRoom)) continue;
        const auto y = static_cast<std::int64_t>(std::llround((top + bottom - height) / 2));
        if (!Inside(outline, centreX, y + height / 2.0)) continue;
        best = Placement{x, y, height};
        bestRoom = room;
      }
      if (best) return best;
    }
  }
  return std::nullopt;
}

std::int64_t Scaled(int units, std::int64_t height, int unitsHigh) {
  return (units * height * 2 + unitsHigh) / (unitsHigh * 2);  // rounded, units >= 0
}

void AddStrokes(std::vector<Path>& paths, const Text& text, PointCmm at, std::int64_t heightCmm) {
  const int unitsHigh = text.maxY - text.minY;
  for (const Stroke& stroke : text.strokes) {
    Path path{Layer::Label, {}, false};
    for (const GlyphPoint& p : stroke)
      path.points.push_back({at.x + Scaled(p.x - text.minX, heightCmm, unitsHigh),
                             at.y + Scaled(p.y - text.minY, heightCmm, unitsHigh)});
    paths.push_back(std::move(path));
  }
}

}  // namespace

bool AddRibLabel(Drawing& drawing, const std::vector<SegmentCmm>& segments, int ribNumber) {
  if (ribNumber < 0) return false;
  return AddRibLabel(drawing, segments, IntegerText(ribNumber));
}

bool AddRibLabel(Drawing& drawing, const std::vector<SegmentCmm>& segments, std::string_view label) {
  const Text text = LabelStrokes(label);
  if (text.strokes.empty()) return false;
  const std::optional<Room> room = RibRoom(segments);
  if (!room) return false;
  const std::optional<Placement> place = FindPlace(*room, text);
  if (!place) return false;
  AddStrokes(drawing.paths, text, {place->x, place->y}, place->height);
  return true;
}

std::vector<Path> LabelPaths(std::string_view label, PointCmm at, std::int64_t heightCmm) {
  std::vector<Path> paths;
  const Text text = LabelStrokes(label);
  if (!text.strokes.empty()) AddStrokes(paths, text, at, heightCmm);
  return paths;
}

bool AddPartLabels(Drawing& drawing, const RibParts& parts, const std::vector<SegmentCmm>& segments,
                   int ribNumber) {
  if (ribNumber < 0) return false;
  return AddPartLabels(drawing, parts, segments, IntegerText(ribNumber));
}

bool AddPartLabels(Drawing& drawing, const RibParts& parts, const std::vector<SegmentCmm>& segments,
                   std::string_view name) {
  const std::optional<Room> rib = RibRoom(segments);
  bool all = true;
  for (const Part& part : parts.parts) {
    const Text text = LabelStrokes(std::string(name) + (part.aileron ? "A" : ""));
    const std::optional<Placement> place =
        FindPlace(PartRoom(part, parts.guides, rib ? rib->preferred : 0), text);
    if (place)
      AddStrokes(drawing.paths, text, {place->x, place->y}, place->height);
    else if (!part.aileron)  // an aileron part is often a sliver; its rib's number still tells it
      all = false;
  }
  return all && !parts.parts.empty();
}

// Room for a name on a tab: half a millimetre from its walls, from the skin and from its foot.
constexpr std::int64_t kNameMarginCmm = 50, kTabIntoTheWoodCmm = 50;
constexpr std::int64_t kLargestNameCmm = 300, kSmallestNameCmm = 150;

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
    const std::int64_t top = tab[0].y + kTabIntoTheWoodCmm + kNameMarginCmm;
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
