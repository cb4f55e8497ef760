// The files written beside each rib's byte-exact SVG when the user asks for them: DXF and
// true-scale SVG from the same segment list, in the hundredths the SVG writes, by kind of line.
#include "app/number_format.h"
#include "app/program.h"

namespace ribnest {
namespace {

constexpr const char* kTooLargeReason = "座標が大きすぎます。";  // the coordinates are too large

}  // namespace

std::optional<std::vector<SegmentCmm>> Program::SegmentsCmm() const {
  std::vector<SegmentCmm> segments;
  segments.reserve(static_cast<std::size_t>(std::max(SegCount, 0)));
  for (int i = 1; i <= SegCount; ++i) {
    const auto x1 = Hundredths(SegX1[i]), y1 = Hundredths(SegY1[i]);
    const auto x2 = Hundredths(SegX2[i]), y2 = Hundredths(SegY2[i]);
    if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
    segments.push_back({{*x1, *y1}, {*x2, *y2}, SegKind[i]});
  }
  return segments;
}

bool Program::WriteOtherFormats(int ribNumber, std::vector<std::string>& written) {
  if (!Formats.AnyFile()) return true;
  // ExportFileName is the SVG's name: the base name and ".svg".
  const std::string base = ExportFileName.substr(0, ExportFileName.size() - 4);
  const std::string first = base + (Formats.dxf ? ".dxf" : ".mm.svg");
  const std::optional<std::vector<SegmentCmm>> segments = SegmentsCmm();
  if (!segments) {
    platform_.ShowMessage("警告", first + "を出力できませんでした。\n" + kTooLargeReason, MessageIcon::Stop);
    return false;
  }
  Drawing drawing = RibDrawing(*segments);
  if (Formats.labels && !AddRibLabel(drawing, *segments, ribNumber)) UnlabelledRibs.push_back(base);

  if (Formats.dxf) {
    if (!PutExportFile(base + ".dxf", DxfDocument(drawing))) return false;
    written.push_back(base + ".dxf");
  }
  if (Formats.svgMm) {
    if (!PutExportFile(base + ".mm.svg", TrueScaleSvgDocument(drawing, Formats.strokeCmm))) return false;
    written.push_back(base + ".mm.svg");
  }
  return true;
}

}  // namespace ribnest
