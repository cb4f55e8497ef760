// The nose rib cut from its rib's exact construction: the segments ahead of the end kept, those
// across it cut at the end (an outline edge at its own crossing in millimetres), the rest left out.
#include "construction/nose_rib.h"

#include <algorithm>
#include <cmath>

namespace ribnest {
namespace {

// The point where the segment from a to b (hundredths) crosses x, rounded to the hundredth.
PointCmm AtX(PointCmm a, PointCmm b, std::int64_t x) {
  const double t = double(x - a.x) / double(b.x - a.x);
  return {x, std::llround(double(a.y) + double(b.y - a.y) * t)};
}

}  // namespace

std::optional<double> NoseRibEndMm(const std::vector<PointMm>& outline, const ExactRibSettings& settings,
                                   const std::optional<Place>& to) {
  if (outline.size() < 2) return std::nullopt;
  std::optional<double> end;
  if (to) {
    end = to->share ? settings.chordMm * double(to->at) / 10000 : double(to->at) / 100;
  } else {
    // The notches' places do not depend on the sheets, which cost the most to build.
    ExactRibSettings notchesOnly = settings;
    notchesOnly.frontUpper = notchesOnly.rear = notchesOnly.frontLower = false;
    notchesOnly.aileronPlankingMm = 0;
    for (const ExactNotch& notch : BuildExactRib(outline, notchesOnly).notches)
      if (notch.frontX > settings.leCutMm && (!end || notch.frontX < *end)) end = notch.frontX;
    if (!end) end = static_cast<double>(settings.sheeting.end.On(settings.chordMm, 1));
  }
  double front = outline.front().x;
  for (const PointMm& p : outline) front = std::min(front, p.x);
  if (*end <= std::max(front, settings.leCutMm) || !CrossingAt(outline, *end)) return std::nullopt;
  return end;
}

ExactRib BuildNoseRib(const std::vector<PointMm>& outline, const ExactRibSettings& settings, double endMm) {
  ExactRib rib = BuildExactRib(outline, settings);
  const std::optional<Crossing> end = CrossingAt(outline, endMm);
  if (!end) return rib;
  const std::int64_t endX = ConstructionCmm(endMm);
  std::vector<SegmentCmm> kept;
  for (std::size_t i = 0; i < rib.lines.segments.size(); ++i) {
    SegmentCmm s = rib.lines.segments[i];
    const std::int64_t minX = std::min(s.from.x, s.to.x), maxX = std::max(s.from.x, s.to.x);
    if (minX >= endX) continue;  // behind the end, or on it: the end is drawn once, below
    if (maxX > endX) {
      // The outline's edges are the first segments, in the outline's order: each is cut at its own
      // crossing in millimetres, as the parts' outline is; the rest at their hundredths' crossing.
      PointCmm cut = AtX(s.from, s.to, endX);
      if (i + 1 < outline.size() && s.layer == Layer::Outline) {
        const PointMm a = outline[i], b = outline[i + 1];
        cut = {endX, ConstructionCmm(a.y + (b.y - a.y) * (endMm - a.x) / (b.x - a.x))};
      }
      (s.from.x > endX ? s.from : s.to) = cut;
    }
    kept.push_back(s);
  }
  kept.push_back({{endX, ConstructionCmm(end->top)}, {endX, ConstructionCmm(end->bottom)}, Layer::Outline});
  rib.lines.segments = std::move(kept);
  rib.lines.aileronX.reset();
  rib.lines.endX = endX;
  std::erase_if(rib.lines.notches, [&](const NotchCmm& n) { return std::min(n.frontX, n.rearX) >= endX; });
  std::erase_if(rib.notches, [&](const ExactNotch& n) { return n.frontX >= endMm; });
  // Where the lines held each notch no longer holds: the note of thin wood is the whole rib's.
  rib.drawnNotches.clear();
  return rib;
}

}  // namespace ribnest
