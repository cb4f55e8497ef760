// The rib the form shows, as the exact construction takes it: the scaled points of the last drawing
// and the settings of the form's controls.
#pragma once

#include <vector>

#include "app/controls.h"
#include "app/program.h"
#include "construction/exact_rib.h"

namespace ribnest {

// The section's points as the last ScaleCoordinates scaled them (RibX, RibY).
std::vector<PointMm> FormOutline(const Program& program);

// The chord, the cuts of the last drawing and what the controls choose now.
ExactRibSettings FormRibSettings(const Program& program, const Controls& controls);

}  // namespace ribnest
