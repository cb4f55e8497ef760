// The SVG writer: a segment list as one document of line elements in millimetres, sized by the
// scaled outline.
#include "export/svg_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/number_format.h"
#include "base/text_writer.h"

namespace ribnest {
namespace {

// A line element is its 63 bytes of literal text, four coordinates and CR LF.
constexpr std::size_t kLongestLineElement = 63 + 4 * FormattedNumber::kLongestText + 2;
// The lines before and after the elements, less the width and height texts, take 136 bytes.
constexpr std::size_t kHeaderBytes = 136;

// The outline's segments mostly run on from the one before: a start that has the very bits of the
// last end takes that end's text instead of being formatted again.
class CoordinateWriter {
 public:
  char* Put(char* out, float value) {
    if (std::bit_cast<std::uint32_t>(value) == bits_ && last_ != nullptr) {
      // A fixed copy from a line back, which the room allows and which is far enough behind not to
      // overlap; the bytes past the text are written over next.
      std::memcpy(out, last_, kCopied);
      return out + size_;
    }
    return Remember(out, value);
  }
  // Formats the value and keeps where its text is for the next start.
  char* Remember(char* out, float value) {
    char* end = PutCoordinate(out, value);
    bits_ = std::bit_cast<std::uint32_t>(value);
    size_ = static_cast<std::size_t>(end - out);
    last_ = size_ <= kCopied ? out : nullptr;
    return end;
  }

 private:
  static constexpr std::size_t kCopied = 16;
  std::uint32_t bits_ = 0;
  std::size_t size_ = 0;
  const char* last_ = nullptr;
};

}  // namespace

SvgLastSegment WriteSvgDocument(const SvgRib& rib, std::string& document) {
  // The size is the largest x and y of the outline points, each compared strictly against the
  // integer found so far and rounded halves to even; the loop makes one pass even without points.
  std::int16_t svgWidth = 0, svgHeight = 0;
  int i = 1;
  do {
    if (rib.ribX[i] > svgWidth) svgWidth = RoundToInt16(rib.ribX[i]);
    if (rib.ribY[i] > svgHeight) svgHeight = RoundToInt16(rib.ribY[i]);
  } while (++i <= rib.pointCount);
  const std::string svgWidthText = TrimBlanks(NumberText(svgWidth));
  const std::string svgHeightText = TrimBlanks(NumberText(svgHeight));

  // Room for the whole document at once; it ends where the writing ends.
  TextRoom room(document, kHeaderBytes + svgWidthText.size() + svgHeightText.size() +
                              kLongestLineElement * static_cast<std::size_t>(std::max(rib.segCount, 1)));
  char* p = room.Begin();
  p = Put(p, "<svg\r\n");
  p = Put(p, " xmlns=\"http://www.w3.org/2000/svg\"\r\n");
  p = Put(p, " xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n");
  p = Put(p, " version=\"1.1\"\r\n");
  p = Put(Put(Put(p, " width=\""), svgWidthText), "\"\r\n");
  p = Put(Put(Put(p, " height=\""), svgHeightText), "\">\r\n");
  // An empty list still gives one element, from entry 1.
  CoordinateWriter xEnd, yEnd;
  i = 1;
  do {
    p = xEnd.Remember(Put(xEnd.Put(Put(p, "<line x1=\""), rib.x1[i]), "\" x2=\""), rib.x2[i]);
    p = Put(p, "\"");
    p = yEnd.Remember(Put(yEnd.Put(Put(p, " y1=\""), rib.y1[i]), "\" y2=\""), rib.y2[i]);
    p = Put(Put(p, "\""), " stroke=\"black\" stroke-width=\"1\"/>\r\n");
  } while (++i <= rib.segCount);
  p = Put(p, "</svg>\r\n");
  room.End(p);
  // The working texts keep the last segment's coordinates.
  const int last = std::max(rib.segCount, 1);
  const auto text = [](float value) {
    char digits[FormattedNumber::kLongestText];
    return std::string(digits, PutCoordinate(digits, value));
  };
  return {text(rib.x1[last]), text(rib.x2[last]), text(rib.y1[last]), text(rib.y2[last])};
}

}  // namespace ribnest
