// A nose rib: the half rib a sheeted nose takes between two ribs, from the leading-edge cut back to
// the front wall of the first spar notch, built as the rib of its section is and ended there
// straight across.
#pragma once

#include <optional>
#include <vector>

#include "base/quantity.h"
#include "construction/exact_rib.h"

namespace ribnest {

// Where the nose rib of this outline and these settings ends, mm from the nose: at `to` (a share
// of the chord or a distance), else at the front wall of the notch nearest the nose behind the
// leading-edge cut, else, with no notch there, where the front sheets end. Nothing when that place
// does not lie on the rib behind its leading-edge cut (and its nose).
std::optional<double> NoseRibEndMm(const std::vector<PointMm>& outline, const ExactRibSettings& settings,
                                   const std::optional<Place>& to);

// The nose rib's construction: the rib's (BuildExactRib) with its lines cut off at endMm (as
// NoseRibEndMm gives it) and the end drawn across on OUTLINE from skin to skin, the notches whose
// front wall lies behind the end and the aileron cut left out, and lines.endX set, so that its
// parts end there too.
ExactRib BuildNoseRib(const std::vector<PointMm>& outline, const ExactRibSettings& settings, double endMm);

}  // namespace ribnest
