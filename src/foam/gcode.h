// The program of a four-axis hot-wire cutter for one foam core, as G-code text.
#pragma once

#include <string>
#include <vector>

#include "foam/foam_core.h"
#include "foam/foam_settings.h"

namespace ribnest {

// A length or a value with at most `decimals` decimals, rounded halves away from zero, trailing
// zeros dropped: 12.3456 with 3 gives "12.346", 2.5 "2.5", -0.0001 "0".
std::string DecimalText(double value, int decimals);

// The program: a comment header (the lines of `header`, then the faces, kerfs, towers and the
// start; nothing that changes from run to run), G21 G90, G94 or G93, G64 P0.05, the wire on, one G1
// of all four axes per position of the wire (the lead-in, the cut, the lead-out back to the start;
// a position that moves neither face is left out), the wire off, M30. Coordinates in thousandths of
// a millimetre; in inverse-time mode every move's F is the feed divided by the longer of its two
// face segments, in units mode the feed is given once, on the first move.
std::string FoamGcode(const FoamCore& core, const FoamSettings& settings,
                      const std::vector<std::string>& header);

}  // namespace ribnest
