// What a builder adds to a rib's parts: round holes for tube spars, servo leads and pushrods,
// rectangular cut-outs for servo bays and gear blocks, and the notches that take leading- and
// trailing-edge stock. Each a plain function over values, in micrometres, as the parts are made.
#pragma once

#include <polyclipping/clipper.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/quantity.h"
#include "drawing/drawing.h"

namespace ribnest {

struct RibLines;
struct RibParts;
struct PartWarning;

// The values as the builder writes them ("30%:8", "45%:20x12@40%:r2", "5x5"), held exactly in
// hundredths: of a millimetre for lengths, of a per cent for shares (5000 is 50 %).

inline constexpr std::int64_t kMiddleShare = 5000;

// A round hole centred at x, and at a share of the local depth up from the lower skin.
struct RoundHole {
  Place x;
  std::int64_t diameterCmm = 0;
  std::int64_t height = kMiddleShare;
  friend bool operator==(const RoundHole&, const RoundHole&) = default;
};

// A rectangular cut-out widthCmm along the chord by heightCmm, centred at x and at a share of the
// local depth there, its corners rounded by radiusCmm.
struct CutOut {
  Place x;
  std::int64_t widthCmm = 0, heightCmm = 0;
  std::int64_t height = kMiddleShare;
  std::int64_t radiusCmm = 100;
  friend bool operator==(const CutOut&, const CutOut&) = default;
};

// A strip of edge stock: widthCmm along the chord, heightCmm across it.
struct EdgeStock {
  std::int64_t widthCmm = 0, heightCmm = 0;
  friend bool operator==(const EdgeStock&, const EdgeStock&) = default;
};

// What the builder adds, as PartSettings carries it; all off by default.
struct RibAdditions {
  std::vector<RoundHole> roundHoles;
  std::vector<CutOut> cutouts;
  std::optional<EdgeStock> leStock, teStock;
  bool Any() const { return !roundHoles.empty() || !cutouts.empty() || leStock || teStock; }
  friend bool operator==(const RibAdditions&, const RibAdditions&) = default;
};

namespace additions {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using Ring = ClipperLib::Path;
using Rings = ClipperLib::Paths;

// The chord line in the rib's frame, in micrometres: from the nose, the outline point farthest from
// the middle of its first and last points (the trailing edge's ends), to that middle. The wing's
// sections lie on their chord line, so in the rib's frame it is the level line through the nose.
struct ChordLine {
  IntPoint nose, tail;
  double YAt(double x) const;
  double XAt(const Place& place) const;  // a share measured from the nose to the tail
};

// The chord line of the outline as constructed (its points in order), or, for lines drawn by hand
// (no such points), of the outline region: from its foremost point to the middle of its rearmost.
ChordLine ChordLineOf(const std::vector<PointCmm>& outlineUm, const Rings& outline);

// The circle through n points round it, n enough that no chord strays more than tolerance from the
// arc; every vertex on the circle (to the micrometre).
Ring Circle(double cx, double cy, double radius, double tolerance);

// The rectangle of the given centre and size, its corners rounded by radius (at most half its
// smaller side; none at 0), arcs flattened as Circle's.
Ring RoundedRect(double cx, double cy, double width, double height, double radius, double tolerance);

// The wood the edge stock takes: at the leading-edge cut (or the nose, when there is none) a notch
// le.width deep and le.height high centred on the chord line there; everything from te.width before
// the trailing edge back, and a slot te.height high and as deep, centred on the chord line, in the
// rib's new end. reach: how far past the rib the shapes go.
Rings EdgeStockCuts(const ChordLine& chord, std::optional<cInt> leCutX, const std::optional<EdgeStock>& le,
                    const std::optional<EdgeStock>& te, cInt top, cInt bottom, cInt reach);

// The round holes, then the cut-outs, placed on the outline (for the local depth), each kept when it
// leaves at least minWeb of wood to every edge of the wood and to the holes kept before it; the
// others told as warnings at their x (in the aileron part when behind aileronX).
struct Openings {
  Rings rings;                               // the kept ones, turning as the outline does
  std::vector<IntPoint> centres;             // their centres, inside each
  std::vector<std::pair<cInt, cInt>> spans;  // their extents along the chord
};
Openings PlaceOpenings(const RibAdditions& asked, const Rings& outline, const ChordLine& chord,
                       const Rings& wood, cInt minWeb, std::optional<cInt> aileronX,
                       std::vector<PartWarning>& warnings);

// The lines as the additions shape them: the outline's points carried into the lines in
// micrometres (fine), and no aileron part where trailing-edge stock ends the rib.
void PrepareLines(RibLines& fine, const RibLines& rib, const RibAdditions& asked);

// The lines with each opening as a wall between bays, so that no lightening hole runs over one.
RibLines WithOpeningWalls(const RibLines& rib, const Openings& openings);

// The holes of the parts that hold an opening's centre (RibParts::openingCentres) moved to the
// part's openings, which are drawn on HOLE.
void SortOpenings(RibParts& parts);

}  // namespace additions
}  // namespace ribnest
