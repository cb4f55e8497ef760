// The file writers of a drawing: DXF for CAD and laser programs, SVG at true size.
#pragma once

#include <string>

#include "drawing/drawing.h"

namespace ribnest {

// A DXF R12 (AC1009) document in millimetres: header, the layers used, one POLYLINE per path.
std::string DxfDocument(const Drawing& drawing);

// An SVG document at true size (one user unit = 1 mm): a group per layer used, each path as
// absolute M/L/Z path data, stroked strokeCmm hundredths of a millimetre wide.
std::string TrueScaleSvgDocument(const Drawing& drawing, int strokeCmm);

}  // namespace ribnest
