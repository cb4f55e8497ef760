// The SVG writer: the segment list of the last drawing as one document of line elements in
// millimetres, sized by the scaled outline.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

#include "app/number_format.h"
#include "app/program.h"
#include "app/text_writer.h"

namespace ribnest {
namespace {

// A coordinate's text: "####.##" without its leading blanks.
class CoordinateText {
 public:
  explicit CoordinateText(float value) : size_(PutCoordinate(text_, value)) {}
  std::string_view Text() const { return {text_, size_}; }

 private:
  char text_[FormattedNumber::kLongestText];
  std::size_t size_;
};

// A line element is its 63 bytes of literal text, four coordinates and CR LF.
constexpr std::size_t kLongestLineElement = 63 + 4 * FormattedNumber::kLongestText + 2;
// The lines before and after the elements, less the width and height texts, take 136 bytes.
constexpr std::size_t kHeaderBytes = 136;

// The same single gives the same text (bit for bit: 0 and -0 format alike but differ here).
bool SameSingle(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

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
  // An empty list still gives one element, from entry 1. Each outline segment starts where the one
  // before it ended: that end's text is taken over instead of made again.
  CoordinateText x1(SegX1[1]), y1(SegY1[1]), x2(SegX2[1]), y2(SegY2[1]);
  i = 1;
  do {
    if (i > 1) {
      const bool continues = SameSingle(SegX1[i], SegX2[i - 1]) && SameSingle(SegY1[i], SegY2[i - 1]);
      x1 = continues ? x2 : CoordinateText(SegX1[i]);
      y1 = continues ? y2 : CoordinateText(SegY1[i]);
      x2 = CoordinateText(SegX2[i]);
      y2 = CoordinateText(SegY2[i]);
    }
    p = WriteSvgLine(p, x1.Text(), x2.Text(), y1.Text(), y2.Text());
  } while (++i <= SegCount);
  p = Put(p, "</svg>\r\n");
  room.End(p);
  // The working texts keep the last segment's coordinates.
  SvgX1Text = x1.Text();
  SvgX2Text = x2.Text();
  SvgY1Text = y1.Text();
  SvgY2Text = y2.Text();
}

char* Program::WriteSvgLine(char* out, std::string_view x1, std::string_view x2, std::string_view y1,
                            std::string_view y2) {
  // The element in the three steps of its pieces, then the end of its line.
  out = Put(Put(Put(Put(Put(out, "<line x1=\""), x1), "\" x2=\""), x2), "\"");
  out = Put(Put(Put(Put(Put(out, " y1=\""), y1), "\" y2=\""), y2), "\"");
  out = Put(out, " stroke=\"black\" stroke-width=\"1\"/>");
  return Put(out, "\r\n");
}

}  // namespace ribnest
