// A foam core as a hot wire cuts it: the two faces' sections placed, offset by their kerfs, cut
// into the same number of moves at the same fractions of each surface, and carried along the wire
// to the two towers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foam/foam_settings.h"

namespace ribnest {

struct FoamPoint {
  double x = 0, y = 0;
};

// A face of the core as the wing has it: its section on its chord line (the nose at (0, 0), the
// trailing edge, the middle of the first and last points, at (1, 0)), its chord, how far its
// leading edge lies behind the root face's, and how far it is turned nose-down against the root
// face about its point at 25 % of the chord, in degrees.
struct FoamFace {
  std::vector<FoamPoint> section;
  std::size_t nose = 0;  // the index of the nose among the section's points
  double chordMm = 0;
  double leadingEdgeMm = 0;
  double washout = 0;
};

// A face's cut: its section placed in the core's frame, and the wire's path round it, offset
// outward by half the face's kerf, from the trailing edge over the upper surface to the nose and
// back under it. The frame: mm, x towards the leading edge, y up, its origin the wire's start.
struct FaceCut {
  std::vector<FoamPoint> section;  // placed, closed from the last point to the first
  std::vector<FoamPoint> upper;    // the offset path from its trailing edge point to its nose point
  std::vector<FoamPoint> lower;    // from the nose point back to the trailing edge point
  FoamPoint nose, trailingEdge;    // of the section, placed
  FoamPoint entry;                 // lead_in behind the trailing edge point, along the chord line
  double kerfMm = 0;
};

// The synchronised program: one point of each face and of each tower per position of the wire,
// from the start (every axis 0) through the lead-in, the cut and the lead-out back to the start.
struct FoamCore {
  FaceCut root, tip;
  std::vector<FoamPoint> rootPath, tipPath;  // the wire's points at the two faces
  std::vector<FoamPoint> left, right;        // the same positions at the two towers
  std::size_t cutStart = 0;                  // the position at the trailing edge where the cut begins
  std::size_t nose = 0;                      // the position at the nose, after the upper surface's moves
  std::size_t cutEnd = 0;                    // back at the trailing edge
  std::string refusal;                       // when not empty, the core cannot be cut on these towers: why
};

// The length of a closed polygon's outline.
double OutlineLength(const std::vector<FoamPoint>& points);

// The core between two faces spanMm apart: each face's section placed (scaled to its chord,
// turned by its washout, set back by its leading edge), offset by its kerf through Clipper, split
// at the points ahead of its nose and behind its trailing edge along its chord line, each surface
// resampled at the fractions 1/points, 2/points, ... of its length; the face with the longer
// outline takes the kerf as given, the other the kerf grown by the ratio of the outlines, at most
// kMostKerfGrowth times. Each pair of face points is carried to the towers along the straight wire.
// The origin, where the wire starts and ends straight across the towers, lies lead_in behind the
// rearmost and level with the lowest point of the four paths (the entries lead_in behind the
// trailing edges among them), so that no axis goes below 0; the wire rises from it, runs forward
// level with each face's entry and enters along the chord line, and leaves the same way. A tip face
// past the right tower, a tower that would cross its zero (the faces' outlines carried on along the
// wire shrink through nothing before it, and its path comes out turned over) or one beyond its
// travel is refused (refusal).
FoamCore MakeFoamCore(const FoamFace& root, const FoamFace& tip, double spanMm, const FoamSettings& settings);

}  // namespace ribnest
