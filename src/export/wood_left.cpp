// Measuring the wood under the notches of a drawn rib, from its segments in hundredths.
#include "export/wood_left.h"

#include <algorithm>

#include "base/number_format.h"
#include "rib/free_spar.h"

namespace ribnest {
namespace {

struct Notch {
  int spar;
  bool lower;
  std::int64_t left, right;  // the columns of its two sides
  std::int64_t inner;        // the row of its bottom (upper notch) or top (lower notch)
};

Notch NotchOf(const std::vector<SegmentCmm>& segments, const DrawnNotch& drawn) {
  const SegmentCmm& front = segments[drawn.firstSegment - 1];
  const SegmentCmm& rear = segments[drawn.firstSegment];
  return {drawn.spar, drawn.lower, std::min(front.from.x, rear.from.x), std::max(front.from.x, rear.from.x),
          front.to.y};
}

// The outline's rows where it crosses column x: the lowest on screen (the lower skin) or the
// highest (the upper skin); nothing where it does not reach x.
std::optional<std::int64_t> SkinAt(const std::vector<SegmentCmm>& segments, std::int64_t x, bool lowerSkin) {
  std::optional<std::int64_t> skin;
  for (const SegmentCmm& s : segments) {
    if (s.layer != Layer::Outline) continue;
    const std::int64_t x1 = std::min(s.from.x, s.to.x), x2 = std::max(s.from.x, s.to.x);
    if (x < x1 || x > x2) continue;
    std::int64_t y;
    if (x1 == x2) {
      y = lowerSkin ? std::max(s.from.y, s.to.y) : std::min(s.from.y, s.to.y);
    } else {
      // The row on the segment, rounded towards the notch, so that no wood is counted that is not there.
      const PointCmm& a = s.from.x < s.to.x ? s.from : s.to;
      const PointCmm& b = s.from.x < s.to.x ? s.to : s.from;
      // Hundredths reach 10^15, so the products need more than 64 bits; the row itself lies
      // between a.y and b.y and fits again.
      const __int128 num = __int128{a.y} * (b.x - x) + __int128{b.y} * (x - a.x), den = b.x - a.x;  // den > 0
      const __int128 floor = num / den - (num % den < 0 ? 1 : 0);
      y = static_cast<std::int64_t>((lowerSkin || num % den == 0) ? floor : floor + 1);
    }
    skin = !skin ? y : lowerSkin ? std::max(*skin, y) : std::min(*skin, y);
  }
  return skin;
}

// The least wood between a notch and the other skin across the notch's width: the outline is
// straight between its points, so the least lies at a side or at a point between them.
std::optional<std::int64_t> WoodToSkin(const std::vector<SegmentCmm>& segments, const Notch& notch) {
  // Only the outline's segments over the notch's width can meet its columns: a rib has hundreds
  // of segments and a notch spans a few, and the notes are measured for every rib of an export.
  std::vector<SegmentCmm> over;
  std::vector<std::int64_t> columns{notch.left, notch.right};
  for (const SegmentCmm& s : segments) {
    if (s.layer != Layer::Outline || std::max(s.from.x, s.to.x) < notch.left ||
        std::min(s.from.x, s.to.x) > notch.right)
      continue;
    over.push_back(s);
    for (const std::int64_t x : {s.from.x, s.to.x})
      if (x > notch.left && x < notch.right) columns.push_back(x);
  }
  std::optional<std::int64_t> least;
  for (const std::int64_t x : columns) {
    const std::optional<std::int64_t> skin = SkinAt(over, x, !notch.lower);
    if (!skin) continue;
    const std::int64_t wood =
        std::max<std::int64_t>(notch.lower ? notch.inner - *skin : *skin - notch.inner, 0);
    least = least ? std::min(*least, wood) : wood;
  }
  return least;
}

bool Overlap(const Notch& a, const Notch& b) { return a.left <= b.right && b.left <= a.right; }

}  // namespace

std::vector<ThinWood> FindThinWood(const std::vector<SegmentCmm>& segments,
                                   const std::vector<DrawnNotch>& notches, std::int64_t minCmm) {
  std::vector<Notch> drawn;
  for (const DrawnNotch& notch : notches)
    if (notch.firstSegment >= 1 && static_cast<std::size_t>(notch.firstSegment) + 2 <= segments.size())
      drawn.push_back(NotchOf(segments, notch));
  std::vector<ThinWood> thin;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    bool facesNotch = false;
    for (std::size_t j = 0; j < drawn.size(); ++j) {
      if (drawn[j].lower == drawn[i].lower || !Overlap(drawn[i], drawn[j])) continue;
      facesNotch = true;
      // Each pair once, named upper notch first, when the first of the two comes up.
      if (j < i) continue;
      const Notch& upper = drawn[i].lower ? drawn[j] : drawn[i];
      const Notch& lower = drawn[i].lower ? drawn[i] : drawn[j];
      const std::int64_t wood = std::max<std::int64_t>(lower.inner - upper.inner, 0);
      if (wood < minCmm) thin.push_back({{upper.spar, lower.spar}, wood, false});
    }
    if (facesNotch) continue;
    const std::optional<std::int64_t> wood = WoodToSkin(segments, drawn[i]);
    if (wood && *wood < minCmm) thin.push_back({{drawn[i].spar}, *wood, !drawn[i].lower});
  }
  return thin;
}

std::string ThinWoodText(const ThinWood& thin) {
  const std::string wood = MillimetreText(thin.woodCmm) + " mm of wood";
  if (thin.spars.size() == 2)
    return "spar " + IntegerText(thin.spars[0]) + " and spar " + IntegerText(thin.spars[1]) + " leave " +
           wood;
  return "spar " + IntegerText(thin.spars.front()) + " leaves " + wood + " to the " +
         (thin.toLowerSkin ? "lower" : "upper") + " skin";
}

}  // namespace ribnest
