// A rib ready for its cut files: the exact construction, its parts when asked for, and the drawings
// the files are written from, with its name on them; in one order, written once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "construction/exact_rib.h"
#include "drawing/drawing.h"
#include "drawing/parts.h"

namespace ribnest {

struct CutRib {
  ExactRib exact;
  Drawing lines;                  // the line form
  std::optional<RibParts> parts;  // when parts were asked for
  Drawing drawing;                // what the rib's own files show: its parts, or its lines
  Drawing named;                  // the same with its name, on the rib or its parts, and on a tab
  bool hasName = false;           // the rib was not too thin for its name
  std::vector<Path> tabName;
};

// Outline, cuts, seats and notches (BuildExactRib); with parts: the parts, their holes, their jig
// tabs and the kerf (MakeParts); then the name, unless it is "".
CutRib MakeCutRib(const std::vector<PointMm>& outline, const ExactRibSettings& rib,
                  const std::optional<PartSettings>& parts, std::string_view name);
// The same from a construction already built.
CutRib MakeCutRib(ExactRib exact, const std::optional<PartSettings>& parts, std::string_view name);
// The same rib under another name (a mirrored wing's right rib is its left rib so named): only
// what the name is on is made again.
CutRib RenamedCutRib(const CutRib& rib, std::string_view name);

// What the sheets lay out for the rib: each of its parts on its own with its guides, its name and
// the strokes of the name on its tab; the rib whole when it has no parts. Beside each, the part's
// name for messages: the rib's, or the aileron part's ("7A").
struct SheetPiece {
  Drawing drawing;
  bool aileron = false;
};
std::vector<SheetPiece> SheetPieces(const CutRib& rib, std::string_view name);

}  // namespace ribnest
