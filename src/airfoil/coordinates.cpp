// Reading the coordinate text into points, and scaling them to the chord in millimetres, flipped so
// that y grows downward from the section's highest point like picture rows.
#include "airfoil/coordinates.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/lines.h"
#include "base/number_format.h"
#include "base/text_writer.h"

namespace ribnest {
namespace {

// CoordLines holds lines 1..1000; lines beyond it are not read as points.
constexpr int kMaxCoordLines = 1000;
constexpr std::size_t kPointArraySize = 2001;

// The lists' patterns, split once: a list is built for every rib an export writes.
const NumberPattern kPointNumberPattern = SplitPattern("### ");
// A list line is 13 bytes ("  1   12.50" and CR LF), at most two formatted numbers and CR LF.
constexpr std::size_t kLongestListLine = 2 * FormattedNumber::kLongestText + 2;

// The point numbers that begin the list lines are the same for every rib: made once, then copied.
class PointNumberTexts {
 public:
  PointNumberTexts() {
    for (int i = 1; i <= kMaxCoordLines; ++i) {
      char* end = PutFormatted(text_[i].data(), kPointNumberPattern, static_cast<float>(i));
      size_[i] = static_cast<unsigned char>(end - text_[i].data());
    }
  }
  char* Put(char* out, int i) const {
    std::memcpy(out, text_[i].data(), text_[i].size());  // the whole slot; the text's end is returned
    return out + size_[i];
  }

 private:
  std::array<std::array<char, FormattedNumber::kLongestText>, kMaxCoordLines + 1> text_{};
  std::array<unsigned char, kMaxCoordLines + 1> size_{};
};

}  // namespace

ParsedCoordinates ParseCoordinateText(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  const int n = std::min(static_cast<int>(lines.size()), kMaxCoordLines);

  ParsedCoordinates parsed;
  std::vector<std::string>& CoordLines = parsed.lines;
  CoordLines.assign(kMaxCoordLines + 1, std::string());
  for (int i = 1; i <= n; ++i) CoordLines[i] = std::string(lines[i - 1]);

  std::vector<float>& AirfoilX = parsed.airfoilX;
  std::vector<float>& AirfoilY = parsed.airfoilY;
  AirfoilX.assign(kPointArraySize, 0.0f);
  AirfoilY.assign(kPointArraySize, 0.0f);
  for (int i = 1; i <= n; ++i) {
    const std::string_view lineText = TrimBlanksView(CoordLines[i]);
    // Only the half-width space separates x from y; a line without one keeps the point (0, 0).
    const std::size_t blankPos = lineText.find(' ');
    if (blankPos == std::string::npos) continue;
    const std::string_view xText = lineText.substr(0, blankPos);
    const std::string_view yText = lineText.substr(blankPos + 1);
    AirfoilX[i] = Single(TextToNumber(xText));
    // The y text is first rounded by its own type, then 1 is added and the sum stored as a single.
    AirfoilY[i] = Single(static_cast<Real>(TextToNumber(yText)) + 1);
  }
  parsed.pointCount = static_cast<std::int16_t>(n);
  return parsed;
}

ScaledCoordinates ScaleCoordinateList(std::span<const float> AirfoilX, std::span<const float> AirfoilY,
                                      int PointCount, std::string_view chordText) {
  ScaledCoordinates scaled;
  std::vector<float>& RibX = scaled.ribX;
  std::vector<float>& RibY = scaled.ribY;
  RibX.assign(kPointArraySize, 0.0f);
  RibY.assign(kPointArraySize, 0.0f);
  const float ChordMm = scaled.chordMm = Single(TextToNumber(chordText));
  float RibYMax = 0;

  // Counted loops run their body at least once, even for a PointCount below 1.
  const int n = std::max<int>(PointCount, 1);
  for (int i = 1; i <= n; ++i) {
    RibX[i] = Single(static_cast<Real>(AirfoilX[i]) * ChordMm);
    RibY[i] = Single(static_cast<Real>(AirfoilY[i]) * ChordMm);
    if (RibY[i] > RibYMax) RibYMax = RibY[i];
  }
  scaled.ribYMax = RibYMax;
  for (int i = 1; i <= n; ++i) RibY[i] = Single(static_cast<Real>(RibYMax) - RibY[i]);
  TextRoom xRoom(scaled.xList, kLongestListLine * static_cast<std::size_t>(n));
  TextRoom yRoom(scaled.yList, kLongestListLine * static_cast<std::size_t>(n));
  char* x = xRoom.Begin();
  char* y = yRoom.Begin();
  static const PointNumberTexts kPointNumbers;
  for (int i = 1; i <= n; ++i) {
    x = Put(PutListValue(kPointNumbers.Put(x, i), RibX[i]), "\r\n");
    y = Put(PutListValue(kPointNumbers.Put(y, i), RibY[i]), "\r\n");
  }
  xRoom.End(x);
  yRoom.End(y);
  return scaled;
}

}  // namespace ribnest
