// The parts of a rib from its lines: the outline closed and mended, the cuts and notches applied,
// the edge under planking moved to the planking line, lightening holes, the kerf; all through
// Clipper, in integer hundredths, so that every vertex of the line form stays where it is.
#include "drawing/parts.h"

#include "drawing/polygon_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ribnest {
namespace {

using polygons::cInt;
using polygons::Intersect;
using polygons::IntPoint;
using polygons::Offset;
using polygons::Rect;
using polygons::RegionOf;
using polygons::Ring;
using polygons::Rings;
using polygons::Subtract;
using polygons::ToPolygon;
using polygons::ToRing;
using polygons::Union;

// The parts are worked out in micrometres and rounded to hundredths once, at the end: a vertex where
// two edges cross then lies within a hundredth of the true crossing, which it would not after two
// roundings to hundredths.
constexpr cInt kFine = 10;  // micrometres a hundredth
cInt Fine(std::int64_t cmm) { return cmm * kFine; }
constexpr double kArcToleranceFine = 2.5;  // round joins within a quarter of a hundredth of the arc

constexpr cInt kMarginFine = 1000 * kFine;              // how far the cut and notch shapes reach past the rib
constexpr double kChipFine2 = 10000.0 * kFine * kFine;  // a piece under 1 mm² is a chip of scrap, not a part
constexpr double kSliverFine = 5 * kFine;  // thin regions narrower than this are rounding, not wood
// Nor is a thin region smaller than 0.2 mm²: the opening that finds thin wood leaves crumbs of a
// few hundredths where a short piece of line meets a corner.
constexpr double kThinAreaFine2 = 2000.0 * kFine * kFine;
// Wood narrower than half a millimetre is a sliver that breaks off or burns away.
constexpr std::int64_t kLeastSliverCmm = 50;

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
Box BoxOf(const Ring& ring) {
  Box box;
  if (ring.empty()) return box;
  box = {ring[0].X, ring[0].Y, ring[0].X, ring[0].Y};
  for (const IntPoint& p : ring) {
    box.minX = std::min(box.minX, p.X);
    box.maxX = std::max(box.maxX, p.X);
    box.minY = std::min(box.minY, p.Y);
    box.maxY = std::max(box.maxY, p.Y);
  }
  return box;
}

// A region as pieces, each an outer ring with its holes, chips left out, from front to back. The
// lightening holes are kept apart from the holes of the piece's shape: they lie a web from every
// edge, which the search for thin wood makes use of.
struct Piece {
  Ring outer;
  Rings holes;
  Rings lightening;
  Rings lighteningCut;  // the same holes less half the kerf all round, where there is a kerf
};
std::vector<Piece> PiecesOf(const ClipperLib::PolyTree& tree, double chipArea = kChipFine2) {
  std::vector<Piece> pieces;
  // Outers and the islands inside holes alike: every outer node is a piece of its own.
  std::vector<const ClipperLib::PolyNode*> open{&tree};
  while (!open.empty()) {
    const ClipperLib::PolyNode* node = open.back();
    open.pop_back();
    for (const ClipperLib::PolyNode* child : node->Childs) {
      open.push_back(child);
      if (child->IsHole()) continue;
      Piece piece{child->Contour, {}, {}, {}};
      for (const ClipperLib::PolyNode* hole : child->Childs) piece.holes.push_back(hole->Contour);
      if (std::fabs(ClipperLib::Area(piece.outer)) - std::fabs(AreaOf(piece.holes)) >= chipArea)
        pieces.push_back(std::move(piece));
    }
  }
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Piece& a, const Piece& b) { return BoxOf(a.outer).minX < BoxOf(b.outer).minX; });
  return pieces;
}
std::vector<Piece> Pieces(const Rings& region, double chipArea = kChipFine2) {
  ClipperLib::Clipper clipper;
  clipper.StrictlySimple(true);
  clipper.AddPaths(region, ClipperLib::ptSubject, true);
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return PiecesOf(tree, chipArea);
}

// The region grown by delta, corners mitred, as its pieces: the offset's own union gives them.
std::vector<Piece> GrownPieces(const Rings& region, double delta) {
  ClipperLib::ClipperOffset offset(2, polygons::kArcToleranceCmm);
  offset.AddPaths(region, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::PolyTree tree;
  offset.Execute(tree, delta);
  return PiecesOf(tree);
}

Rings RingsOf(const Piece& piece) {
  Rings rings{piece.outer};
  rings.insert(rings.end(), piece.holes.begin(), piece.holes.end());
  rings.insert(rings.end(), piece.lightening.begin(), piece.lightening.end());
  return rings;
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
std::vector<cInt> ThinPlaces(Rings before, Rings after, std::int64_t minWeb) {
  // A place is told to the millimetre: vertices within a fiftieth of a millimetre of the line through
  // their neighbours (the many of a seat or of a hole's rounded corners) only cost time here.
  constexpr double kPlainerFine = 2 * kFine;
  ClipperLib::CleanPolygons(before, kPlainerFine);
  ClipperLib::CleanPolygons(after, kPlainerFine);
  const double radius = static_cast<double>(minWeb) / 2;
  // A place is a ring of at least kThinAreaFine2 within one ring of the thin wood after and within
  // one ring of what the thin wood before does not hold: where every ring of either is less than
  // half of that (the other half for the offsets' rounding), there is none, and the rest of the
  // search is left out. Most of the wood thin after is crumbs at corners.
  const auto crumbs = [](const Rings& rings) {
    return std::all_of(rings.begin(), rings.end(),
                       [](const Ring& ring) { return ClipperLib::Area(ring) < kThinAreaFine2 / 2; });
  };
  const Rings thinAfter = Subtract(after, Opening(after, radius));
  if (crumbs(thinAfter)) return {};
  const Rings thinBefore = Subtract(before, Opening(before, radius));
  const Rings freshAndCrumbs = Subtract(thinAfter, Offset(thinBefore, kSliverFine, ClipperLib::jtMiter));
  if (crumbs(freshAndCrumbs)) return {};
  const Rings fresh = Opening(freshAndCrumbs, kSliverFine);
  std::vector<cInt> places;
  for (const Ring& ring : fresh)
    if (ClipperLib::Area(ring) >= kThinAreaFine2) {
      const Box box = BoxOf(ring);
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
  return Offset(piece, -static_cast<double>(web + 2 * kFine), ClipperLib::jtRound, 2, kArcToleranceFine);
}

// A hole smaller than this is not worth cutting.
constexpr cInt kLeastHoleHeightCmm = 300 * kFine, kLeastHoleLengthCmm = 800 * kFine;
bool BayHoldsAHole(cInt left, cInt right, std::int64_t web) {
  return right - left > 2 * web + kLeastHoleLengthCmm;
}

// The lightening hole of one bay of a piece from the wood a web inside its edges and its walls
// (BaysInside), its corners rounded to at least the web; nothing where it would be too small to be
// worth it.
// The wood inside the web of each bay (from left + web to right - web): insideTheWeb cut by the
// bays' strips in one pass, for they share their top and bottom and lie apart.
std::vector<Rings> BaysInside(const Rings& insideTheWeb, const Box& box,
                              const std::vector<std::pair<cInt, cInt>>& bays, std::int64_t web) {
  Rings strips;
  for (const auto& [left, right] : bays)
    strips.push_back(Rect(left + web, box.minY - kMarginFine, right - web, box.maxY + kMarginFine));
  std::vector<Rings> inside(bays.size());
  for (Ring& ring : Intersect(insideTheWeb, strips)) {
    const Box of = BoxOf(ring);
    for (std::size_t i = 0; i < bays.size(); ++i)
      if (of.minX >= bays[i].first + web && of.maxX <= bays[i].second - web) {
        inside[i].push_back(std::move(ring));
        break;
      }
  }
  return inside;
}

struct BayHoleRings {
  Ring hole;
  std::optional<Ring> cutLine;  // none: the hole is to be kerfed with its piece
};
std::optional<BayHoleRings> BayHole(const Rings& inner, std::int64_t web, std::int64_t kerf) {
  const double radius = static_cast<double>(web);
  const Rings core = Offset(inner, -radius, ClipperLib::jtRound, 2, kArcToleranceFine);
  const auto largest = [](const Rings& rings) -> std::optional<Ring> {
    const Ring* best = nullptr;
    for (const Ring& ring : rings) {
      if (ClipperLib::Area(ring) < 0) return std::nullopt;  // a hole would hold an island: leave the bay
      if (best == nullptr || ClipperLib::Area(ring) > ClipperLib::Area(*best)) best = &ring;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
  };
  const std::optional<Ring> hole = largest(Offset(core, radius, ClipperLib::jtRound, 2, kArcToleranceFine));
  if (!hole) return std::nullopt;
  const Box box = BoxOf(*hole);
  if (box.maxY - box.minY < kLeastHoleHeightCmm || box.maxX - box.minX < kLeastHoleLengthCmm)
    return std::nullopt;
  if (kerf == 0) return BayHoleRings{*hole, *hole};
  // The cut line: the core grown by the web less half the kerf, the same contour as the hole moved
  // half the kerf in (the core's hollows are rounded to the web and more, wider than the kerf), in
  // one offset instead of two. Not where a vertex of the core is one of the hole's: Clipper keeps
  // the vertex itself where the core turns inward along a few micrometres, and leaves a corner
  // there that moves with the kerf but not with the web; such a hole is kerfed with its piece.
  std::vector<IntPoint> corners;
  for (const Ring& ring : core) corners.insert(corners.end(), ring.begin(), ring.end());
  const auto before = [](const IntPoint& a, const IntPoint& b) {
    return std::pair{a.X, a.Y} < std::pair{b.X, b.Y};
  };
  std::sort(corners.begin(), corners.end(), before);
  for (const IntPoint& p : *hole)
    if (std::binary_search(corners.begin(), corners.end(), p, before))
      return BayHoleRings{*hole, std::nullopt};
  return BayHoleRings{*hole, largest(Offset(core, radius - static_cast<double>(kerf) / 2, ClipperLib::jtRound,
                                            2, kArcToleranceFine))};
}

Part PartOf(const Piece& piece, bool aileron) {
  Part part{aileron, ToPolygon(piece.outer), {}, {}};
  if (ClipperLib::Area(piece.outer) < 0) std::reverse(part.outer.begin(), part.outer.end());
  for (const Rings* holes : {&piece.holes, &piece.lightening})
    for (const Ring& hole : *holes) {
      part.holes.push_back(ToPolygon(hole));
      if (ClipperLib::Area(hole) > 0) std::reverse(part.holes.back().begin(), part.holes.back().end());
    }
  return part;
}

// One region of the rib (the rib between its cuts, or the aileron part) shaped: its pieces with
// their lightening holes, and what it tells of its wood so far.
struct Region {
  Rings cut;  // before the notches, sheets and holes
  bool aileron = false;
  std::vector<Piece> pieces;
};

Region ShapeRegion(const Rings& cut, const Rings& shaped, bool aileron, const RibLines& rib,
                   const PartSettings& settings, RibParts& out) {
  Region region{cut, aileron, Pieces(shaped)};
  std::vector<Piece>& pieces = region.pieces;
  // One piece or none is never more than the cut had: the cut's own pieces are not counted then.
  if (pieces.size() > 1 && pieces.size() > Pieces(cut).size())
    for (std::size_t i = 1; i < pieces.size(); ++i)
      out.warnings.push_back({BoxOf(pieces[i].outer).minX, PartWarning::Kind::CutInTwo, aileron});

  for (Piece& piece : pieces) {
    const Rings rings = RingsOf(piece);
    out.woodAreaCmm2 += std::llround(AreaOf(rings));
    if (!settings.holes) continue;
    // One offset for all the bays of the piece, made when a bay is long enough: it is the dearest
    // step of a hole.
    std::vector<std::pair<cInt, cInt>> bays = Bays(BoxOf(piece.outer), rib.notches);
    std::erase_if(
        bays, [&](const auto& bay) { return !BayHoldsAHole(bay.first, bay.second, settings.holeWebCmm); });
    if (bays.empty()) continue;
    for (const Rings& inner :
         BaysInside(InsideTheWeb(rings, settings.holeWebCmm), BoxOf(rings), bays, settings.holeWebCmm))
      if (std::optional<BayHoleRings> hole = BayHole(inner, settings.holeWebCmm, settings.kerfCmm)) {
        out.holeAreaCmm2 += std::llround(ClipperLib::Area(hole->hole));
        // A hole turns the other way.
        std::reverse(hole->hole.begin(), hole->hole.end());
        if (!hole->cutLine) {
          piece.holes.push_back(std::move(hole->hole));
          continue;
        }
        std::reverse(hole->cutLine->begin(), hole->cutLine->end());
        piece.lightening.push_back(std::move(hole->hole));
        piece.lighteningCut.push_back(std::move(*hole->cutLine));
      }
  }
  return region;
}

// One warning of a kind for the places within a few millimetres of each other, none where a
// warning of the other list stands already.
void WarnAt(const std::vector<cInt>& places, PartWarning::Kind kind, bool aileron,
            const std::vector<cInt>& already, RibParts& out) {
  constexpr cInt kNearCmm = 500 * kFine;
  std::int64_t lastPlace = 0;
  bool placed = false;
  for (const cInt x : places) {
    if (placed && x - lastPlace < kNearCmm) continue;
    if (std::any_of(already.begin(), already.end(), [&](cInt y) { return std::llabs(x - y) < kNearCmm; }))
      continue;
    out.warnings.push_back({x, kind, aileron});
    lastPlace = x;
    placed = true;
  }
}

// The warnings about the wood the region keeps, then its parts, each contour moved half the kerf
// into the scrap.
void FinishRegion(const Region& region, const PartSettings& settings, RibParts& out) {
  // The wood that the search for wood thinner than minWeb looks at. A lightening hole is a web and
  // two hundredths from every edge, and rounded to the web: where the web is no less than minWeb,
  // every point of wood within minWeb of a hole lies on a disc of wood minWeb across beside the
  // hole, and wood farther from it is as thin or as thick as without the hole. The holes, most of
  // the vertices, are then left out of the search without changing what it finds.
  const auto wood = [&](std::int64_t minWeb) {
    Rings rings;
    for (const Piece& piece : region.pieces) {
      rings.push_back(piece.outer);
      rings.insert(rings.end(), piece.holes.begin(), piece.holes.end());
      if (settings.holeWebCmm < minWeb)
        rings.insert(rings.end(), piece.lightening.begin(), piece.lightening.end());
    }
    return rings;
  };
  // A sliver is thin wood too, but told as what it is; it is looked for only where there is thin
  // wood, for the search is the dearest step of the parts. Half a millimetre itself is wood; a
  // hundredth less is the sliver.
  const bool webAboveSliver = settings.minWebCmm > Fine(kLeastSliverCmm);
  const std::vector<cInt> thin = webAboveSliver
                                     ? ThinPlaces(region.cut, wood(settings.minWebCmm), settings.minWebCmm)
                                     : std::vector<cInt>{};
  std::vector<cInt> slivers;
  if (!webAboveSliver || !thin.empty()) {
    const std::int64_t sliver = Fine(kLeastSliverCmm) - kFine;
    slivers = ThinPlaces(region.cut, wood(sliver), sliver);
  }
  WarnAt(slivers, PartWarning::Kind::Sliver, region.aileron, {}, out);
  WarnAt(thin, PartWarning::Kind::ThinWeb, region.aileron, slivers, out);

  for (const Piece& piece : region.pieces) {
    if (settings.kerfCmm == 0) {
      out.parts.push_back(PartOf(piece, region.aileron));
      continue;
    }
    // Outer contours out, holes and notches in, corners mitred so that a notch stays square; the
    // lightening holes have their cut lines already, inside the piece grown.
    Rings shape{piece.outer};
    shape.insert(shape.end(), piece.holes.begin(), piece.holes.end());
    std::vector<Piece> grown = GrownPieces(shape, static_cast<double>(settings.kerfCmm) / 2);
    for (const Ring& hole : piece.lighteningCut) {
      const Box box = BoxOf(hole);
      for (Piece& part : grown)
        if (const Box outer = BoxOf(part.outer); box.minX > outer.minX && box.maxX < outer.maxX &&
                                                 box.minY > outer.minY && box.maxY < outer.maxY) {
          part.lightening.push_back(hole);
          break;
        }
    }
    for (const Piece& part : grown) out.parts.push_back(PartOf(part, region.aileron));
  }
}

// ---- Jig tabs ----

constexpr cInt kIntoTheWoodCmm = 50 * kFine;  // a tab reaches half a millimetre into the part
constexpr cInt kNotchClearCmm = 100 * kFine;  // and keeps a millimetre from a notch's mouth

std::pair<cInt, cInt> XRange(const Ring& ring) {
  const Box box = BoxOf(ring);
  return {box.minX, box.maxX};
}

// The lowest point of the ring's boundary over x (the largest y), if it reaches x.
std::optional<double> LowestAt(const Ring& ring, double x) {
  std::optional<double> lowest;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const IntPoint a = ring[i], b = ring[(i + 1) % ring.size()];
    if (x < double(std::min(a.X, b.X)) || x > double(std::max(a.X, b.X))) continue;
    const double y = a.X == b.X ? double(std::max(a.Y, b.Y))
                                : double(a.Y) + double(b.Y - a.Y) * (x - double(a.X)) / double(b.X - a.X);
    lowest = lowest ? std::max(*lowest, y) : y;
  }
  return lowest;
}

// The highest the piece's lower edge comes between front and rear: where a tab's top must reach.
std::optional<double> LowerEdgeTop(const Ring& outer, cInt front, cInt rear) {
  std::vector<double> xs{double(front), double(rear)};
  for (const IntPoint& p : outer)
    if (p.X > front && p.X < rear) xs.push_back(double(p.X));
  std::optional<double> top;
  for (const double x : xs) {
    const std::optional<double> y = LowestAt(outer, x);
    if (!y) return std::nullopt;
    top = top ? std::min(*top, *y) : *y;
  }
  return top;
}

// The front of a tab of width w wanted at front `wanted` on a piece spanning [minX, maxX]: the
// nearest front from which the tab lies wholly on the piece and a millimetre clear of every notch
// mouth in the lower skin. Nothing when there is none.
std::optional<cInt> TabFront(cInt wanted, cInt w, cInt minX, cInt maxX,
                             const std::vector<NotchCmm>& notches) {
  if (maxX - minX < w) return std::nullopt;
  // The fronts kept out: a tab from f covers [f, f + w], which must stay clear of [front - 1, rear + 1].
  std::vector<std::pair<cInt, cInt>> barred;
  for (const NotchCmm& n : notches)
    if (n.Lower())
      barred.emplace_back(std::min(n.frontX, n.rearX) - kNotchClearCmm - w,
                          std::max(n.frontX, n.rearX) + kNotchClearCmm);
  const auto free = [&](cInt f) {
    if (f < minX || f > maxX - w) return false;
    return std::none_of(barred.begin(), barred.end(),
                        [&](const auto& b) { return f > b.first && f < b.second; });
  };
  // The nearest free front is the wanted one clamped, or an end of a barred range, or a piece's end.
  std::vector<cInt> candidates{std::clamp(wanted, minX, maxX - w), minX, maxX - w};
  for (const auto& [a, b] : barred) candidates.insert(candidates.end(), {a, b});
  std::optional<cInt> best;
  for (const cInt f : candidates)
    if (free(f) && (!best || std::llabs(f - wanted) < std::llabs(*best - wanted) ||
                    (std::llabs(f - wanted) == std::llabs(*best - wanted) && f < *best)))
      best = f;
  return best;
}

struct TabPlan {
  Piece* piece;
  bool aileron;
  cInt front;
};

// Joins each tab to the piece it stands under; a join that would not leave one piece is left out
// with a warning.
void JoinTabs(const std::vector<TabPlan>& plans, const JigTabs& tabs, RibParts& out) {
  for (const TabPlan& plan : plans) {
    const cInt front = plan.front, rear = front + tabs.widthCmm;
    const std::optional<double> edge = LowerEdgeTop(plan.piece->outer, front, rear);
    const cInt footFront = std::llround(tabs.board.At(double(front)));
    const cInt footRear = std::llround(tabs.board.At(double(rear)));
    bool joined = false;
    if (edge) {
      const cInt top = static_cast<cInt>(std::floor(*edge)) - kIntoTheWoodCmm;
      if (footFront > top && footRear > top) {
        const Ring tab{{front, top}, {rear, top}, {rear, footRear}, {front, footFront}};
        Piece& piece = *plan.piece;
        // The piece's holes go back into it as they were: a tab reaches half a millimetre into the
        // wood, a lightening hole lies a web from its edge. A hole that comes down to the tab's top
        // over its width is joined with the rest, so that the tab's wood fills what it covers.
        const auto near = [&](const Ring& hole) {
          constexpr cInt kRoundingCmm = 2 * kFine;
          for (std::size_t i = 0; i < hole.size(); ++i) {
            const IntPoint a = hole[i], b = hole[(i + 1) % hole.size()];
            if (std::max(a.X, b.X) >= front - kRoundingCmm && std::min(a.X, b.X) <= rear + kRoundingCmm &&
                std::max(a.Y, b.Y) >= top - kRoundingCmm)
              return true;
          }
          return false;
        };
        const bool holesNear = std::any_of(piece.holes.begin(), piece.holes.end(), near) ||
                               std::any_of(piece.lightening.begin(), piece.lightening.end(), near);
        Rings with = holesNear ? RingsOf(piece) : Rings{piece.outer};
        with.push_back(tab);
        std::vector<Piece> pieces = Pieces(holesNear ? with : RegionOf(with));
        if (pieces.size() == 1) {
          if (!holesNear) {
            pieces[0].holes.insert(pieces[0].holes.end(), piece.holes.begin(), piece.holes.end());
            pieces[0].lightening = std::move(piece.lightening);
            pieces[0].lighteningCut = std::move(piece.lighteningCut);
          }
          piece = std::move(pieces[0]);
          out.tabs.push_back(ToPolygon(tab));
          joined = true;
        }
      }
    }
    if (!joined) out.warnings.push_back({(front + rear) / 2, PartWarning::Kind::TabLeftOut, plan.aileron});
  }
}

// Where the tabs go: each asked place on the piece that holds it, moved wholly onto that piece and
// clear of the lower notches; then one at the middle of every piece at least two tabs long that has
// none.
void AddTabs(std::vector<Region>& regions, const RibLines& rib, const JigTabs& tabs, RibParts& out) {
  const cInt w = tabs.widthCmm;
  std::vector<TabPlan> plans;
  std::vector<std::pair<Piece*, bool>> pieces;
  for (Region& region : regions)
    for (Piece& piece : region.pieces) pieces.emplace_back(&piece, region.aileron);
  std::vector<bool> tabbed(pieces.size(), false);
  for (const std::int64_t centre : tabs.centresCmm) {
    bool placed = false;
    for (std::size_t i = 0; i < pieces.size() && !placed; ++i) {
      const auto [minX, maxX] = XRange(pieces[i].first->outer);
      if (centre < minX || centre > maxX) continue;
      placed = true;
      if (const std::optional<cInt> front = TabFront(centre - w / 2, w, minX, maxX, rib.notches)) {
        plans.push_back({pieces[i].first, pieces[i].second, *front});
        tabbed[i] = true;
      } else {
        out.warnings.push_back({centre, PartWarning::Kind::TabLeftOut, pieces[i].second});
      }
    }
    if (!placed) out.warnings.push_back({centre, PartWarning::Kind::TabLeftOut, false});
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto [minX, maxX] = XRange(pieces[i].first->outer);
    if (tabbed[i] || maxX - minX < 2 * w) continue;
    if (const std::optional<cInt> front = TabFront((minX + maxX - w) / 2, w, minX, maxX, rib.notches))
      plans.push_back({pieces[i].first, pieces[i].second, *front});
  }
  JoinTabs(plans, tabs, out);
}

PointCmm Finer(PointCmm p) { return {Fine(p.x), Fine(p.y)}; }
PointCmm Coarser(PointCmm p) {
  const auto down = [](std::int64_t v) { return static_cast<std::int64_t>(std::llround(double(v) / kFine)); };
  return {down(p.x), down(p.y)};
}

// The rib's lines and the settings in micrometres.
RibLines FineLines(const RibLines& rib) {
  RibLines fine;
  fine.segments.reserve(rib.segments.size());
  for (const SegmentCmm& s : rib.segments) fine.segments.push_back({Finer(s.from), Finer(s.to), s.layer});
  if (rib.leCutX) fine.leCutX = Fine(*rib.leCutX);
  if (rib.aileronX) fine.aileronX = Fine(*rib.aileronX);
  if (rib.endX) fine.endX = Fine(*rib.endX);
  for (const NotchCmm& n : rib.notches)
    fine.notches.push_back({Fine(n.frontX), Fine(n.rearX), Fine(n.skinY), Fine(n.bottomY)});
  fine.bandsUm = rib.bandsUm;
  return fine;
}
PartSettings FineSettings(PartSettings settings) {
  settings.holeWebCmm = Fine(settings.holeWebCmm);
  settings.minWebCmm = Fine(settings.minWebCmm);
  settings.kerfCmm = Fine(settings.kerfCmm);
  if (settings.tabs) {
    settings.tabs->board.offsetCmm *= kFine;
    for (std::int64_t& centre : settings.tabs->centresCmm) centre = Fine(centre);
    settings.tabs->widthCmm = Fine(settings.tabs->widthCmm);
  }
  return settings;
}

std::vector<PointCmm> CoarserPoints(const std::vector<PointCmm>& points) {
  std::vector<PointCmm> coarse;
  coarse.reserve(points.size());
  for (const PointCmm& p : points) {
    const PointCmm q = Coarser(p);
    if (coarse.empty() || !(coarse.back() == q)) coarse.push_back(q);
  }
  return coarse;
}

// The parts in hundredths: each contour rounded once and made strictly simple again, since two
// vertices a few micrometres apart may round onto one.
RibParts CoarseParts(RibParts fine) {
  RibParts out;
  for (const Part& part : fine.parts) {
    Rings rings{ToRing(CoarserPoints(part.outer))};
    for (const PolygonCmm& hole : part.holes) rings.push_back(ToRing(CoarserPoints(hole)));
    for (const Piece& piece : Pieces(rings, kChipFine2 / (kFine * kFine)))
      out.parts.push_back(PartOf(piece, part.aileron));
  }
  for (Path& guide : fine.guides) {
    guide.points = CoarserPoints(guide.points);
    if (guide.points.size() >= 2) out.guides.push_back(std::move(guide));
  }
  for (PartWarning warning : fine.warnings) {
    warning.xCmm = Coarser({warning.xCmm, 0}).x;
    out.warnings.push_back(warning);
  }
  for (const PolygonCmm& tab : fine.tabs) out.tabs.push_back(CoarserPoints(tab));
  out.woodAreaCmm2 = std::llround(double(fine.woodAreaCmm2) / (kFine * kFine));
  out.holeAreaCmm2 = std::llround(double(fine.holeAreaCmm2) / (kFine * kFine));
  for (const PointCmm& centre : fine.openingCentres) out.openingCentres.push_back(Coarser(centre));
  additions::SortOpenings(out);
  return out;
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

// The order of a rib's parts, written once: the outline, the cuts, the sheets' seats where inset and
// the notches, the lightening holes, the jig tabs, the kerf. Every length in micrometres.
static RibParts FineParts(const RibLines& rib, const PartSettings& settings, const Rings& outline) {
  RibParts out;
  if (outline.empty()) return out;
  const Box box = BoxOf(outline);
  const cInt top = box.minY - kMarginFine, bottom = box.maxY + kMarginFine;

  // The rib between its cuts (a nose rib's end the last of them) and the aileron part behind them,
  // each cut from the outline at once.
  const cInt front = rib.leCutX ? *rib.leCutX : box.minX - kMarginFine, back = box.maxX + kMarginFine;
  const auto between = [&](cInt from, cInt to) {
    return from < to ? Intersect(outline, {Rect(from, top, to, bottom)}) : Rings{};
  };
  const cInt ribEnd = std::min(rib.endX ? *rib.endX : back, rib.aileronX ? *rib.aileronX : back);
  const Rings ribCut = rib.leCutX || rib.aileronX || rib.endX ? between(front, ribEnd) : outline;
  const Rings aileronCut =
      rib.aileronX && !rib.endX ? between(std::max<cInt>(front, *rib.aileronX), back) : Rings{};

  Rings removed;
  if (settings.insetPlanking)
    for (const std::vector<PointCmm>& band : rib.bandsUm) removed.push_back(ToRing(band));
  else
    for (const Path& chain : Chains(rib.segments))
      if (chain.layer == Layer::Planking) out.guides.push_back(chain);
  // Each notch open to its skin: from its bottom straight out past the skin, between its walls.
  for (const NotchCmm& n : rib.notches)
    removed.push_back(Rect(n.frontX, n.bottomY, n.rearX, n.Lower() ? bottom : top));
  // The builder's additions (rib_additions.h): the edge stock's notches with the spars'; the round
  // holes and cut-outs where they leave the least web, each a wall between the lightening holes' bays.
  const additions::ChordLine chord = additions::ChordLineOf(rib.outlineUm, outline);
  const Rings stock = additions::EdgeStockCuts(chord, rib.leCutX, settings.additions.leStock,
                                               settings.additions.teStock, top, bottom, kMarginFine);
  removed.insert(removed.end(), stock.begin(), stock.end());
  removed = RegionOf(std::move(removed));
  // Each side less only the rings that reach it: the others lie wholly outside it.
  const auto reaching = [&](const Rings& side) {
    Rings near;
    if (side.empty()) return near;
    const Box reach = BoxOf(side);
    for (const Ring& ring : removed)
      if (const Box of = BoxOf(ring);
          of.maxX >= reach.minX && of.minX <= reach.maxX && of.maxY >= reach.minY && of.minY <= reach.maxY)
        near.push_back(ring);
    return near;
  };

  Rings ribShaped = Subtract(ribCut, reaching(ribCut)),
        aileronShaped = Subtract(aileronCut, reaching(aileronCut));
  Rings wood = ribShaped;
  wood.insert(wood.end(), aileronShaped.begin(), aileronShaped.end());
  const additions::Openings openings = additions::PlaceOpenings(
      settings.additions, outline, chord, wood, settings.minWebCmm, rib.aileronX, out.warnings);
  for (const IntPoint& c : openings.centres) out.openingCentres.push_back({c.X, c.Y});
  if (!openings.rings.empty()) {
    ribShaped = Subtract(ribShaped, openings.rings);
    aileronShaped = Subtract(aileronShaped, openings.rings);
  }
  std::optional<RibLines> walled;
  if (!openings.rings.empty()) walled = additions::WithOpeningWalls(rib, openings);
  const RibLines& bays = walled ? *walled : rib;
  std::vector<Region> regions{ShapeRegion(ribCut, ribShaped, false, bays, settings, out)};
  if (!aileronCut.empty())
    regions.push_back(ShapeRegion(aileronCut, aileronShaped, true, bays, settings, out));
  if (settings.tabs) AddTabs(regions, rib, *settings.tabs, out);
  for (const Region& region : regions) FinishRegion(region, settings, out);
  out.guides = GuidesOnTheWood(out.guides, wood);
  return out;
}

RibParts MakeParts(const RibLines& rib, const PartSettings& settings) {
  RibLines fine = FineLines(rib);
  additions::PrepareLines(fine, rib, settings.additions);
  Ring outline;
  if (!rib.outlineUm.empty()) {
    outline = ToRing(rib.outlineUm);
  } else {
    // Lines drawn by hand: their outline segments.
    const Rings region = OutlineRegion(Chains(fine.segments));
    if (region.empty()) return {};
    return CoarseParts(FineParts(fine, FineSettings(settings), region));
  }
  if (outline.size() < 3) return {};
  if (rib.outlineRegionUm.empty())
    return CoarseParts(FineParts(fine, FineSettings(settings), RegionOf({outline})));
  Rings region;
  for (const std::vector<PointCmm>& ring : rib.outlineRegionUm) region.push_back(ToRing(ring));
  return CoarseParts(FineParts(fine, FineSettings(settings), region));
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
    for (const PolygonCmm& opening : part.openings) add({Layer::Hole, opening, true});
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
    case PartWarning::Kind::Sliver:
      return where + ": " + part + "に0.5 mmより細い木片が残ります";
    case PartWarning::Kind::TabLeftOut:
      return where + ": " + part + "の治具タブを付けられませんでした";
    case PartWarning::Kind::OpeningLeftOut:
      return where + ": " + part + "の穴は周りの木材が最小の厚さに足りないので開けませんでした";
  }
  return where;
}

}  // namespace ribnest
