// The coordinate text read into points, and the points scaled to a chord in millimetres, flipped so
// that y grows downward from the section's highest point like picture rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ribnest {

// The points of a coordinate text. Arrays are indexed from 1; element 0 exists and is never used.
struct ParsedCoordinates {
  std::vector<std::string> lines;         // lines 1 to 1000 of the text; later lines are not read
  std::vector<float> airfoilX, airfoilY;  // each line's point, y plus 1; (0, 0) without a space
  std::int16_t pointCount = 0;            // the lines read
};
ParsedCoordinates ParseCoordinateText(std::string_view text);

// The points scaled to the chord that chordText names, and the two lists the form shows of them.
struct ScaledCoordinates {
  std::vector<float> ribX, ribY;  // indexed from 1
  float chordMm = 0;
  float ribYMax = 0;         // the highest point's scaled y, before the flip
  std::string xList, yList;  // "  1   12.50" and CR LF, a line a point
};
// Points 1 to pointCount of the arrays, and point 1 even when pointCount is below 1.
ScaledCoordinates ScaleCoordinateList(std::span<const float> airfoilX, std::span<const float> airfoilY,
                                      int pointCount, std::string_view chordText);

// The built-in airfoil's coordinate text, as the coordinate box shows it at start.
void syoki(std::string& text);

}  // namespace ribnest
