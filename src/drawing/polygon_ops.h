// The polygon operations the parts and the exact construction share, through Clipper in integer
// hundredths of a millimetre: rings in and out, unions, differences, offsets.
#pragma once

#include <polyclipping/clipper.hpp>

#include <vector>

#include "drawing/drawing.h"

namespace ribnest::polygons {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using Ring = ClipperLib::Path;
using Rings = ClipperLib::Paths;

// Round joins and ends within a quarter of a hundredth of the true arc.
inline constexpr double kArcToleranceCmm = 0.25;

// The points as a ring, repeated points dropped (a closing point too).
Ring ToRing(const std::vector<PointCmm>& points);
std::vector<PointCmm> ToPolygon(const Ring& ring);

// The rectangle between two corners, turning the way of a positive area.
Ring Rect(cInt x0, cInt y0, cInt x1, cInt y1);

// One boolean operation, non-zero filling on both sides.
Rings Boolean(ClipperLib::ClipType op, const Rings& subject, const Rings& clip);
inline Rings Union(const Rings& rings) { return Boolean(ClipperLib::ctUnion, rings, {}); }
inline Rings Intersect(const Rings& a, const Rings& b) { return Boolean(ClipperLib::ctIntersection, a, b); }
inline Rings Subtract(const Rings& a, const Rings& b) { return Boolean(ClipperLib::ctDifference, a, b); }

// Rings drawn either way round as one region: each turned the same way first, so that two that
// overlap add up instead of cancelling.
Rings RegionOf(Rings rings);

// The region grown by delta (shrunk where negative), its corners joined as asked, round joins
// within arcTolerance of the true arc.
Rings Offset(const Rings& region, double delta, ClipperLib::JoinType join, double miterLimit = 2,
             double arcTolerance = kArcToleranceCmm);

// Every point within distance of the open line: the line swept by a disc, its arcs within
// arcTolerance of the true circle.
Rings AroundLine(const Ring& line, double distance, double arcTolerance = kArcToleranceCmm);

}  // namespace ribnest::polygons
