// The byte-exact SVG document of a rib: its segment list as line elements in millimetres, sized by
// the scaled outline.
#pragma once

#include <span>
#include <string>

namespace ribnest {

// The lists the document is written from, indexed from 1 as the program keeps them (element 0 is
// never read): the scaled points 1 to pointCount, and segments 1 to segCount in millimetres. Point
// 1 and segment 1 are read even when the counts are below 1.
struct SvgRib {
  std::span<const float> ribX, ribY;
  int pointCount = 0;
  std::span<const float> x1, y1, x2, y2;
  int segCount = 0;
};

// The last segment's coordinates as the document writes them.
struct SvgLastSegment {
  std::string x1, x2, y1, y2;
};

// Appends the document to `document` and returns the texts of its last segment's coordinates.
SvgLastSegment WriteSvgDocument(const SvgRib& rib, std::string& document);

}  // namespace ribnest
