// The parts of a rib from its lines: the outline closed and mended, the cuts and notches applied,
// the edge under planking moved to the planking line, lightening holes, the kerf; all through
// Clipper, in integer hundredths, so that every vertex of the line form stays where it is.
#include "drawing/parts.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ribnest {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using Ring = ClipperLib::Path;
using Rings = ClipperLib::Paths;

constexpr cInt kMarginCmm = 1000;       // how far the cut and notch shapes reach past the rib
constexpr double kChipCmm2 = 10000;     // a piece under 1 mm² is a chip of scrap, not a part
constexpr double kArcToleranceCmm = 1;  // round joins within a hundredth of the true arc
constexpr double kSliverCmm = 5;        // thin regions narrower than this are rounding, not wood
// Nor is a thin region smaller than 0.2 mm²: the opening that finds thin wood leaves crumbs of a
// few hundredths where a short piece of line meets a corner.
constexpr double kThinAreaCmm2 = 2000;

Ring ToRing(const std::vector<PointCmm>& points) {
  Ring ring;
  for (const PointCmm& p : points) {
    const IntPoint q{p.x, p.y};
    if (ring.empty() || !(ring.back() == q)) ring.push_back(q);
  }
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  return ring;
}

PolygonCmm ToPolygon(const Ring& ring) {
  PolygonCmm polygon;
  polygon.reserve(ring.size());
  for (const IntPoint& p : ring) polygon.push_back({p.X, p.Y});
  return polygon;
}

Ring Rect(cInt x0, cInt y0, cInt x1, cInt y1) {
  return {{std::min(x0, x1), std::min(y0, y1)},
          {std::max(x0, x1), std::min(y0, y1)},
          {std::max(x0, x1), std::max(y0, y1)},
          {std::min(x0, x1), std::max(y0, y1)}};
}

// One boolean operation, non-zero filling on both sides. Its polygons may still touch at a vertex;
// Pieces, which every part comes from, makes them strictly simple.
Rings Boolean(ClipperLib::ClipType op, const Rings& subject, const Rings& clip) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  Rings result;
  clipper.Execute(op, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return result;
}
Rings Union(const Rings& rings) { return Boolean(ClipperLib::ctUnion, rings, {}); }

// Rings drawn either way round as one region: each turned the same way first, so that two that
// overlap add up instead of cancelling.
Rings RegionOf(Rings rings) {
  for (Ring& ring : rings)
    if (ClipperLib::Area(ring) < 0) std::reverse(ring.begin(), ring.end());
  return Union(rings);
}
Rings Intersect(const Rings& a, const Rings& b) { return Boolean(ClipperLib::ctIntersection, a, b); }
Rings Subtract(const Rings& a, const Rings& b) { return Boolean(ClipperLib::ctDifference, a, b); }

Rings Offset(const Rings& region, double delta, ClipperLib::JoinType join, double miterLimit = 2) {
  ClipperLib::ClipperOffset offset(miterLimit, kArcToleranceCmm);
  offset.AddPaths(region, join, ClipperLib::etClosedPolygon);
  Rings result;
  offset.Execute(result, delta);  // already one region, outer rings positive
  return result;
}

// What is left after everything narrower than 2 * radius is taken away; mitred, so that square
// corners, which a notch makes, stay.
Rings Opening(const Rings& region, double radius) {
  return Offset(Offset(region, -radius, ClipperLib::jtMiter, 3), radius, ClipperLib::jtMiter, 3);
}

double AreaOf(const Rings& region) {
  double area = 0;
  for (const Ring& ring : region) area += ClipperLib::Area(ring);
  return area;
}

struct Box {
  cInt minX = 0, minY = 0, maxX = 0, maxY = 0;
};
Box BoxOf(const Rings& rings) {
  Box box;
  bool first = true;
  for (const Ring& ring : rings)
    for (const IntPoint& p : ring) {
      box.minX = first ? p.X : std::min(box.minX, p.X);
      box.maxX = first ? p.X : std::max(box.maxX, p.X);
      box.minY = first ? p.Y : std::min(box.minY, p.Y);
      box.maxY = first ? p.Y : std::max(box.maxY, p.Y);
      first = false;
    }
  return box;
}

// A region as pieces, each an outer ring with its holes, chips left out, from front to back.
struct Piece {
  Ring outer;
  Rings holes;
};
std::vector<Piece> Pieces(const Rings& region) {
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(region, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<Piece> pieces;
  // Outers and the islands inside holes alike: every outer node is a piece of its own.
  std::vector<const ClipperLib::PolyNode*> open{&tree};
  while (!open.empty()) {
    const ClipperLib::PolyNode* node = open.back();
    open.pop_back();
    for (const ClipperLib::PolyNode* child : node->Childs) {
      open.push_back(child);
      if (child->IsHole()) continue;
      Piece piece{child->Contour, {}};
      for (const ClipperLib::PolyNode* hole : child->Childs) piece.holes.push_back(hole->Contour);
      if (std::fabs(ClipperLib::Area(piece.outer)) - std::fabs(AreaOf(piece.holes)) >= kChipCmm2)
        pieces.push_back(std::move(piece));
    }
  }
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return BoxOf({a.outer}).minX < BoxOf({b.outer}).minX;
  });
  return pieces;
}

Rings RingsOf(const Piece& piece) {
  Rings rings{piece.outer};
  rings.insert(rings.end(), piece.holes.begin(), piece.holes.end());
  return rings;
}

// The highest and lowest y at which the region's edges cross the vertical line at x.
bool SkinAt(const Rings& region, cInt x, cInt& top, cInt& bottom) {
  bool found = false;
  for (const Ring& ring : region)
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const IntPoint a = ring[i], b = ring[(i + 1) % ring.size()];
      if (std::min(a.X, b.X) > x || std::max(a.X, b.X) < x) continue;
      const double y = a.X == b.X ? std::min(a.Y, b.Y)
                                  : a.Y + static_cast<double>(b.Y - a.Y) * static_cast<double>(x - a.X) /
                                              static_cast<double>(b.X - a.X);
      const cInt row = std::llround(y);
      top = found ? std::min(top, row) : row;
      bottom = found ? std::max(bottom, row) : row;
      if (a.X == b.X) bottom = std::max(bottom, std::max(a.Y, b.Y));
      found = true;
    }
  return found;
}

// The wood between the skin and a planking line: the line, then straight out past the skin at
// both of its ends, on the side of the skin it lies nearer to where it starts.
// A planking line that ends within a pixel or two of a cut (the aileron planking starts at the
// unrounded cut column, the rear planking ends a column before it) is taken to the cut, so that no
// splinter of skin is left standing there.
Ring PlankingStrip(const Path& line, const Rings& outline, const Box& box, const std::vector<cInt>& cuts) {
  constexpr cInt kSnapCmm = 50;
  PointCmm first = line.points.front(), last = line.points.back();
  cInt top = 0, bottom = 0;
  const bool upper = !SkinAt(outline, first.x, top, bottom) || first.y - top <= bottom - first.y;
  const cInt beyond = upper ? box.minY - kMarginCmm : box.maxY + kMarginCmm;
  Ring strip = ToRing(line.points);
  for (const cInt cut : cuts) {
    if (first.x != cut && std::llabs(first.x - cut) <= kSnapCmm)
      strip.insert(strip.begin(), IntPoint{cut, first.y});
    if (last.x != cut && std::llabs(last.x - cut) <= kSnapCmm) strip.push_back(IntPoint{cut, last.y});
  }
  first.x = strip.front().X;
  last.x = strip.back().X;
  strip.push_back({last.x, beyond});
  strip.push_back({first.x, beyond});
  return strip;
}

// The pieces of the guide lines that lie on the wood: a planking line drawn past the trailing edge
// or over a notch's mouth has nothing to guide there.
std::vector<Path> GuidesOnTheWood(const std::vector<Path>& guides, const Rings& wood) {
  ClipperLib::Clipper clipper;
  for (const Path& guide : guides) {
    const Ring line = ToRing(guide.points);
    if (line.size() >= 2) clipper.AddPath(line, ClipperLib::ptSubject, false);
  }
  clipper.AddPaths(wood, ClipperLib::ptClip, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  Rings lines;
  ClipperLib::OpenPathsFromPolyTree(tree, lines);
  std::vector<Path> kept;
  for (const Ring& line : lines) {
    Path path{Layer::Planking, ToPolygon(line), false};
    // Clipper may hand a piece back end first; the line form runs from the nose to the tail.
    if (path.points.size() >= 2 && path.points.front().x > path.points.back().x)
      std::reverse(path.points.begin(), path.points.end());
    if (path.points.size() >= 2) kept.push_back(std::move(path));
  }
  std::sort(kept.begin(), kept.end(), [](const Path& a, const Path& b) {
    return std::pair{a.points.front().x, a.points.front().y} <
           std::pair{b.points.front().x, b.points.front().y};
  });
  return kept;
}

// The closed outline rings of the rib's Outline chains, mended into simple polygons.
Rings OutlineRegion(const std::vector<Path>& chains) {
  Rings rings;
  for (const Path& chain : chains) {
    if (chain.layer != Layer::Outline) continue;
    Ring ring = ToRing(chain.points);  // an open chain closes with a straight edge to its start
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
  return RegionOf(std::move(rings));
}

// The places where the wood left is thinner than minWeb and was not so before the notches,
// the planking and the holes: the thin tail of a trailing edge is the airfoil's, not a fault.
std::vector<cInt> ThinPlaces(const Rings& before, const Rings& after, std::int64_t minWeb) {
  const double radius = static_cast<double>(minWeb) / 2;
  const Rings thinBefore = Subtract(before, Opening(before, radius));
  const Rings thinAfter = Subtract(after, Opening(after, radius));
  const Rings fresh =
      Opening(Subtract(thinAfter, Offset(thinBefore, kSliverCmm, ClipperLib::jtMiter)), kSliverCmm);
  std::vector<cInt> places;
  for (const Ring& ring : fresh)
    if (ClipperLib::Area(ring) >= kThinAreaCmm2) {
      const Box box = BoxOf({ring});
      places.push_back((box.minX + box.maxX) / 2);
    }
  std::sort(places.begin(), places.end());
  return places;
}

// x ranges that a hole keeps out of: the notches over the piece and the piece's own ends.
std::vector<std::pair<cInt, cInt>> Bays(const Box& piece, const std::vector<NotchCmm>& notches) {
  std::vector<std::pair<cInt, cInt>> walls{{piece.minX, piece.minX}, {piece.maxX, piece.maxX}};
  for (const NotchCmm& n : notches) {
    const cInt a = std::min(n.frontX, n.rearX), b = std::max(n.frontX, n.rearX);
    if (b > piece.minX && a < piece.maxX) walls.emplace_back(a, b);
  }
  std::sort(walls.begin(), walls.end());
  std::vector<std::pair<cInt, cInt>> bays;
  cInt reached = walls.front().second;
  for (const auto& [a, b] : walls) {
    if (a > reached) bays.emplace_back(reached, a);
    reached = std::max(reached, b);
  }
  return bays;
}

// The wood a web in from every edge of a piece, where its lightening holes may lie: two hundredths
// more than the web, for the rounding of the offsets' vertices.
Rings InsideTheWeb(const Rings& piece, std::int64_t web) {
  return Offset(piece, -static_cast<double>(web + 2), ClipperLib::jtRound);
}

// A hole smaller than this is not worth cutting.
constexpr cInt kLeastHoleHeightCmm = 300, kLeastHoleLengthCmm = 800;
bool BayHoldsAHole(cInt left, cInt right, std::int64_t web) {
  return right - left > 2 * web + kLeastHoleLengthCmm;
}

// The lightening hole of one bay of a piece (within the box): web from every edge of the piece
// (insideTheWeb) and from the bay's walls, its corners rounded to at least the web; nothing where
// it would be too small to be worth it.
std::optional<Ring> BayHole(const Rings& insideTheWeb, const Box& box, cInt left, cInt right,
                            std::int64_t web) {
  const Rings inner =
      Intersect(insideTheWeb, {Rect(left + web, box.minY - kMarginCmm, right - web, box.maxY + kMarginCmm)});
  const double radius = static_cast<double>(web);
  const Rings rounded = Offset(Offset(inner, -radius, ClipperLib::jtRound), radius, ClipperLib::jtRound);
  const Ring* best = nullptr;
  for (const Ring& ring : rounded) {
    if (ClipperLib::Area(ring) < 0) return std::nullopt;  // a hole would hold an island: leave the bay
    if (best == nullptr || ClipperLib::Area(ring) > ClipperLib::Area(*best)) best = &ring;
  }
  if (best == nullptr) return std::nullopt;
  const Box hole = BoxOf({*best});
  if (hole.maxY - hole.minY < kLeastHoleHeightCmm || hole.maxX - hole.minX < kLeastHoleLengthCmm)
    return std::nullopt;
  return *best;
}

Part PartOf(const Piece& piece, bool aileron) {
  Part part{aileron, ToPolygon(piece.outer), {}};
  if (ClipperLib::Area(piece.outer) < 0) std::reverse(part.outer.begin(), part.outer.end());
  for (const Ring& hole : piece.holes) {
    part.holes.push_back(ToPolygon(hole));
    if (ClipperLib::Area(hole) > 0) std::reverse(part.holes.back().begin(), part.holes.back().end());
  }
  return part;
}

// One region of the rib (the rib between its cuts, or the aileron part): its pieces with their
// holes, warnings about its wood, and its areas, added to out.
void AddRegion(const Rings& cut, const Rings& shaped, bool aileron, const RibLines& rib,
               const PartSettings& settings, RibParts& out) {
  std::vector<Piece> pieces = Pieces(shaped);
  const std::size_t piecesBefore = Pieces(cut).size();
  if (pieces.size() > piecesBefore)
    for (std::size_t i = 1; i < pieces.size(); ++i)
      out.warnings.push_back({BoxOf({pieces[i].outer}).minX, PartWarning::Kind::CutInTwo, aileron});

  for (Piece& piece : pieces) {
    const Rings rings = RingsOf(piece);
    out.woodAreaCmm2 += std::llround(AreaOf(rings));
    if (!settings.holes) continue;
    // One offset for all the bays of the piece, made when the first bay long enough asks for it:
    // it is the dearest step of a hole.
    std::optional<Rings> insideTheWeb;
    const Box box = BoxOf(rings);
    for (const auto& [left, right] : Bays(BoxOf({piece.outer}), rib.notches)) {
      if (!BayHoldsAHole(left, right, settings.holeWebCmm)) continue;
      if (!insideTheWeb) insideTheWeb = InsideTheWeb(rings, settings.holeWebCmm);
      if (const std::optional<Ring> hole = BayHole(*insideTheWeb, box, left, right, settings.holeWebCmm)) {
        out.holeAreaCmm2 += std::llround(ClipperLib::Area(*hole));
        piece.holes.push_back(*hole);
        std::reverse(piece.holes.back().begin(), piece.holes.back().end());  // a hole turns the other way
      }
    }
  }

  Rings final;
  for (const Piece& piece : pieces) {
    const Rings rings = RingsOf(piece);
    final.insert(final.end(), rings.begin(), rings.end());
  }
  std::int64_t lastPlace = 0;
  bool placed = false;
  for (const cInt x : ThinPlaces(cut, final, settings.minWebCmm)) {
    // One warning for the places within a few millimetres of each other.
    if (placed && x - lastPlace < 500) continue;
    out.warnings.push_back({x, PartWarning::Kind::ThinWeb, aileron});
    lastPlace = x;
    placed = true;
  }

  for (const Piece& piece : pieces) {
    if (settings.kerfCmm == 0) {
      out.parts.push_back(PartOf(piece, aileron));
      continue;
    }
    // Half the kerf into the scrap: outer contours out, holes and notches in, corners mitred so
    // that a notch stays square.
    const Rings cutLine =
        Offset(RingsOf(piece), static_cast<double>(settings.kerfCmm) / 2, ClipperLib::jtMiter);
    for (const Piece& grown : Pieces(cutLine)) out.parts.push_back(PartOf(grown, aileron));
  }
}

}  // namespace

RibLines RibLinesOf(std::vector<SegmentCmm> segments, bool leCutAsked, bool aileronCutAsked) {
  RibLines lines;
  std::vector<const SegmentCmm*> cuts, spars;
  for (const SegmentCmm& s : segments) {
    if (s.layer == Layer::Cut) cuts.push_back(&s);
    if (s.layer == Layer::Spar) spars.push_back(&s);
  }
  if (cuts.size() >= 2) {
    lines.leCutX = cuts[0]->from.x;
    lines.aileronX = cuts[1]->from.x;
  } else if (cuts.size() == 1) {
    if (aileronCutAsked)
      lines.aileronX = cuts[0]->from.x;
    else if (leCutAsked)
      lines.leCutX = cuts[0]->from.x;
  }
  // The bottom is the third segment's row; the skin the front wall's other end, whichever way the
  // wall was drawn.
  for (std::size_t i = 0; i + 2 < spars.size(); i += 3) {
    const SegmentCmm& front = *spars[i];
    const std::int64_t bottom = spars[i + 2]->from.y;
    const std::int64_t skin = front.from.y == bottom ? front.to.y : front.from.y;
    lines.notches.push_back({front.from.x, spars[i + 1]->from.x, skin, bottom});
  }
  lines.segments = std::move(segments);
  return lines;
}

RibParts MakeParts(const RibLines& rib, const PartSettings& settings) {
  RibParts out;
  const std::vector<Path> chains = Chains(rib.segments);
  const Rings outline = OutlineRegion(chains);
  if (outline.empty()) return out;
  const Box box = BoxOf(outline);
  const cInt top = box.minY - kMarginCmm, bottom = box.maxY + kMarginCmm;

  Rings ribCut = outline, aileronCut;
  if (rib.leCutX) ribCut = Intersect(ribCut, {Rect(*rib.leCutX, top, box.maxX + kMarginCmm, bottom)});
  if (rib.aileronX) {
    aileronCut = Intersect(ribCut, {Rect(*rib.aileronX, top, box.maxX + kMarginCmm, bottom)});
    ribCut = Intersect(ribCut, {Rect(box.minX - kMarginCmm, top, *rib.aileronX, bottom)});
  }

  std::vector<cInt> cuts;
  if (rib.leCutX) cuts.push_back(*rib.leCutX);
  if (rib.aileronX) cuts.push_back(*rib.aileronX);

  // Each notch open to its skin: from its bottom straight out past the skin, between its walls.
  Rings removed;
  for (const NotchCmm& n : rib.notches)
    removed.push_back(Rect(n.frontX, n.bottomY, n.rearX, n.Lower() ? bottom : top));
  for (const Path& chain : chains) {
    if (chain.layer != Layer::Planking) continue;
    if (!settings.insetPlanking)
      out.guides.push_back(chain);
    else if (!chain.closed && chain.points.size() >= 2)
      removed.push_back(PlankingStrip(chain, outline, box, cuts));
  }
  removed = RegionOf(std::move(removed));

  const Rings ribShaped = Subtract(ribCut, removed), aileronShaped = Subtract(aileronCut, removed);
  AddRegion(ribCut, ribShaped, false, rib, settings, out);
  if (!aileronCut.empty()) AddRegion(aileronCut, aileronShaped, true, rib, settings, out);
  Rings wood = ribShaped;
  wood.insert(wood.end(), aileronShaped.begin(), aileronShaped.end());
  out.guides = GuidesOnTheWood(out.guides, wood);
  return out;
}

Drawing PartsDrawing(const RibParts& parts, const Drawing& lineForm) {
  Drawing drawing;
  std::int64_t minX = lineForm.originXCmm, minY = lineForm.originYCmm;
  std::int64_t maxX = minX + lineForm.widthCmm, maxY = minY + lineForm.heightCmm;
  const auto add = [&](Path path) {
    for (const PointCmm& p : path.points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    drawing.paths.push_back(std::move(path));
  };
  for (const Part& part : parts.parts) {
    add({Layer::Part, part.outer, true});
    for (const PolygonCmm& hole : part.holes) add({Layer::Part, hole, true});
  }
  for (const Path& guide : parts.guides) add(guide);
  drawing.originXCmm = minX;
  drawing.originYCmm = minY;
  drawing.widthCmm = maxX - minX;
  drawing.heightCmm = maxY - minY;
  drawing.flipYCmm = lineForm.flipYCmm;  // the same coordinates in the DXF as the rib's lines
  return drawing;
}

RibParts PartWithItsGuides(const RibParts& parts, const Part& part) {
  const auto extent = [](const PolygonCmm& outer) {
    std::int64_t left = outer.front().x, right = left;
    for (const PointCmm& p : outer) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    return std::pair{left, right};
  };
  RibParts one;
  one.parts.push_back(part);
  // A guide goes with the first part over the middle of its run, so that a line starting where the
  // kerf has moved a neighbour's edge over it is still drawn once.
  for (const Path& guide : parts.guides) {
    if (guide.points.empty()) continue;
    const std::int64_t middle = (guide.points.front().x + guide.points.back().x) / 2;
    const auto owner = std::find_if(parts.parts.begin(), parts.parts.end(), [&](const Part& p) {
      const auto [left, right] = extent(p.outer);
      return middle >= left && middle <= right;
    });
    if (owner != parts.parts.end() && &*owner == &part) one.guides.push_back(guide);
  }
  return one;
}

std::string WeightSavedText(const RibParts& parts) {
  if (parts.woodAreaCmm2 <= 0) return "0.0 %";
  const std::int64_t tenths = (parts.holeAreaCmm2 * 2000 + parts.woodAreaCmm2) / (2 * parts.woodAreaCmm2);
  return IntegerText(tenths / 10) + "." + IntegerText(tenths % 10) + " %";
}

std::string WarningText(const PartWarning& warning) {
  const std::string where = "x " + MillimetreText(warning.xCmm) + " mm";
  const std::string part = warning.aileron ? "エルロン部分" : "リブ";
  switch (warning.kind) {
    case PartWarning::Kind::CutInTwo:
      return where + ": " + part + "が切れて二つになります";
    case PartWarning::Kind::ThinWeb:
      return where + ": " + part + "の残りの木材が薄すぎます";
  }
  return where;
}

}  // namespace ribnest
