// The SVG writer: the segment list of the last drawing as one document of line elements in
// millimetres, sized by the scaled outline.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/number_format.h"
#include "app/program.h"
#include "app/text_writer.h"

namespace ribnest {
namespace {

// A line element is its 63 bytes of literal text, four coordinates and CR LF.
constexpr std::size_t kLongestLineElement = 63 + 4 * FormattedNumber::kLongestText + 2;
// The lines before and after the elements, less the width and height texts, take 136 bytes.
constexpr std::size_t kHeaderBytes = 136;

}  // namespace

void Program::WriteSvgFile() {
  // The size is the largest x and y of the outline points, each compared strictly against the
  // integer found so far and rounded halves to even; the loop makes one pass even without points.
  std::int16_t svgWidth = 0, svgHeight = 0;
  int i = 1;
  do {
    if (RibX[i] > svgWidth) svgWidth = RoundToInt16(RibX[i]);
    if (RibY[i] > svgHeight) svgHeight = RoundToInt16(RibY[i]);
  } while (++i <= PointCount);
  const std::string svgWidthText = TrimBlanks(NumberText(svgWidth));
  const std::string svgHeightText = TrimBlanks(NumberText(svgHeight));

  // Room for the whole document at once; it ends where the writing ends.
  TextRoom room(SvgDocument, kHeaderBytes + svgWidthText.size() + svgHeightText.size() +
                                 kLongestLineElement * static_cast<std::size_t>(std::max(SegCount, 1)));
  char* p = room.Begin();
  p = Put(p, "<svg\r\n");
  p = Put(p, " xmlns=\"http://www.w3.org/2000/svg\"\r\n");
  p = Put(p, " xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n");
  p = Put(p, " version=\"1.1\"\r\n");
  p = Put(Put(Put(p, " width=\""), svgWidthText), "\"\r\n");
  p = Put(Put(Put(p, " height=\""), svgHeightText), "\">\r\n");
  // An empty list still gives one element, from entry 1.
  i = 1;
  do {
    p = WriteSvgLine(p, SegX1[i], SegX2[i], SegY1[i], SegY2[i]);
  } while (++i <= SegCount);
  p = Put(p, "</svg>\r\n");
  room.End(p);
  // The working texts keep the last segment's coordinates.
  const int last = std::max(SegCount, 1);
  const auto text = [](float value) {
    char digits[FormattedNumber::kLongestText];
    return std::string(digits, PutCoordinate(digits, value));
  };
  SvgX1Text = text(SegX1[last]);
  SvgX2Text = text(SegX2[last]);
  SvgY1Text = text(SegY1[last]);
  SvgY2Text = text(SegY2[last]);
}

char* Program::WriteSvgLine(char* out, float x1, float x2, float y1, float y2) {
  // The element in the three steps of its pieces, then the end of its line; each coordinate is
  // written in place.
  out = Put(PutCoordinate(Put(PutCoordinate(Put(out, "<line x1=\""), x1), "\" x2=\""), x2), "\"");
  out = Put(PutCoordinate(Put(PutCoordinate(Put(out, " y1=\""), y1), "\" y2=\""), y2), "\"");
  out = Put(out, " stroke=\"black\" stroke-width=\"1\"/>");
  return Put(out, "\r\n");
}

}  // namespace ribnest
