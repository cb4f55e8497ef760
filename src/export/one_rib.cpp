// One rib from its settings as values: the coordinate reader, the pixel construction and the SVG
// writer called as the program's steps call them when the chord list's choice changes.
#include "export/one_rib.h"

#include "airfoil/coordinates.h"
#include "base/lines.h"
#include "export/svg_writer.h"
#include "rib/pixel_rib.h"

namespace ribnest {
namespace {

// The scale the window draws at.
constexpr float kPxPerMm = 4.19f;

}  // namespace

OneRib DrawOneRib(const OneRibSettings& settings) {
  OneRib rib;
  if (LineCount(settings.coordinates) < 2) return rib;
  // The chord is any the project gives, not only an item of the list: it goes in as its text, as
  // an export's further ribs take theirs.
  const ParsedCoordinates parsed = ParseCoordinateText(settings.coordinates);
  const ScaledCoordinates scaled =
      ScaleCoordinateList(parsed.airfoilX, parsed.airfoilY, parsed.pointCount, settings.chord);
  for (int i = 1; i <= parsed.pointCount; ++i) rib.outline.push_back({scaled.ribX[i], scaled.ribY[i]});
  rib.chordMm = scaled.chordMm;
  rib.chordLineYMm = static_cast<double>(scaled.ribYMax) - scaled.chordMm;

  // Without a chord nothing is drawn, and the segment list stays as new.
  PixelRib pixels;
  if (!settings.chord.empty()) {
    PixelRibInput in;
    in.ribX = scaled.ribX;
    in.ribY = scaled.ribY;
    in.pointCount = parsed.pointCount;
    in.pxPerMm = kPxPerMm;
    in.leCut = settings.leCut;
    in.aileronCut = settings.aileronCut;
    in.spars = settings.spars;
    in.aileronPlanking = settings.aileronPlanking;
    in.frontUpper = settings.frontUpper;
    in.rear = settings.rear;
    in.frontLower = settings.frontLower;
    in.freeSpars = settings.freeSpars;
    in.sheeting = settings.sheeting;
    PictureImage picture;
    pixels = DrawRibPixels(in, picture);
  }

  // The segment list in millimetres, indexed from 1; without segments the document still reads
  // entry 1, zero as in a new list.
  const int count = static_cast<int>(pixels.segments.size());
  const std::size_t size = pixels.segments.size() + 2;
  std::vector<float> x1(size, 0.0f), y1(size, 0.0f), x2(size, 0.0f), y2(size, 0.0f);
  std::vector<SegmentCmm> segments;
  bool fits = true;
  for (int i = 1; i <= count; ++i) {
    const SegmentPx& px = pixels.segments[static_cast<std::size_t>(i) - 1];
    const std::array<float, 4> mm = InMillimetres(px, kPxPerMm);
    x1[i] = mm[0], y1[i] = mm[1], x2[i] = mm[2], y2[i] = mm[3];
    const std::optional<SegmentCmm> segment = SegmentInHundredths(mm[0], mm[1], mm[2], mm[3], px.kind);
    if (segment)
      segments.push_back(*segment);
    else
      fits = false;
  }
  WriteSvgDocument({scaled.ribX, scaled.ribY, parsed.pointCount, x1, y1, x2, y2, count}, rib.svg);
  if (fits) {
    rib.thinWood = FindThinWood(segments, pixels.notches, settings.minWebCmm);
    rib.segments = std::move(segments);
  }
  rib.xList = scaled.xList;
  rib.yList = scaled.yList;
  return rib;
}

}  // namespace ribnest
