// A rib's segments as a drawing: chains of touching segments on one layer become one path, so a
// cutter follows the outline in one pass instead of stopping at each of its hundred pieces.
#include <algorithm>
#include <charconv>

#include "export/drawing.h"

#include "app/text_helpers.h"

namespace ribnest {

std::string_view LayerName(Layer layer) {
  switch (layer) {
    case Layer::Outline:
      return "OUTLINE";
    case Layer::Cut:
      return "CUT";
    case Layer::Spar:
      return "SPAR";
    case Layer::Planking:
      return "PLANKING";
    case Layer::Label:
      return "LABEL";
    case Layer::Sheet:
      return "SHEET";
  }
  return "0";
}

LayerColour ColourOf(Layer layer) {
  switch (layer) {
    case Layer::Outline:
    case Layer::Cut:
    case Layer::Spar:
      return {1, "#ff0000"};
    case Layer::Planking:
      return {5, "#0000ff"};
    case Layer::Label:
      return {7, "#000000"};
    case Layer::Sheet:
      return {8, "#808080"};
  }
  return {7, "#000000"};
}

std::string IntegerText(std::int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string MillimetreText(std::int64_t cmm) {
  const bool negative = cmm < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cmm) : static_cast<std::uint64_t>(cmm);
  std::string text = negative ? "-" : "";
  text += IntegerText(static_cast<std::int64_t>(magnitude / 100));
  const std::uint64_t fraction = magnitude % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

std::optional<std::int64_t> MillimetreTextToCmm(std::string_view text, std::int64_t limitCmm) {
  text = TrimSpacesAndTabs(text);
  std::int64_t cmm = 0;
  int decimals = -1;  // -1 until the point
  bool digits = false;
  for (const char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (decimals >= 2) {
      if (c != '0') return std::nullopt;
      continue;
    }
    if (cmm > limitCmm) return std::nullopt;
    cmm = cmm * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (!digits) return std::nullopt;
  for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) cmm *= 10;
  if (cmm > limitCmm) return std::nullopt;
  return cmm;
}

Drawing RibDrawing(const std::vector<SegmentCmm>& segments) {
  Drawing drawing;
  for (const SegmentCmm& segment : segments) {
    if (segment.from == segment.to) continue;  // a point, nothing to cut
    if (!drawing.paths.empty()) {
      Path& last = drawing.paths.back();
      if (last.layer == segment.layer && last.points.back() == segment.from) {
        last.points.push_back(segment.to);
        continue;
      }
    }
    drawing.paths.push_back(Path{segment.layer, {segment.from, segment.to}, false});
  }
  // A chain of at least three pieces that ends where it began is a closed path.
  for (Path& path : drawing.paths) {
    if (path.points.size() >= 4 && path.points.front() == path.points.back()) {
      path.points.pop_back();
      path.closed = true;
    }
  }

  // The box and the DXF flip come from every segment, zero-length ones included.
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool first = true;
  for (const SegmentCmm& segment : segments) {
    for (const PointCmm& p : {segment.from, segment.to}) {
      maxX = first ? p.x : std::max(maxX, p.x);
      maxY = first ? p.y : std::max(maxY, p.y);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      first = false;
    }
  }
  drawing.flipYCmm = maxY;
  drawing.originXCmm = minX;
  drawing.originYCmm = minY;
  drawing.widthCmm = std::max<std::int64_t>(maxX, 0) - minX;
  drawing.heightCmm = std::max<std::int64_t>(maxY, 0) - minY;
  return drawing;
}

}  // namespace ribnest
