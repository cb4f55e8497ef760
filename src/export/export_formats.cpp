// The files written beside each rib's byte-exact SVG when the user asks for them: DXF and
// true-scale SVG from the same segment list, in the hundredths the SVG writes, by kind of line.
#include "app/number_format.h"
#include "app/program.h"
#include "drawing/parts.h"
#include "export/drawing_files.h"

namespace ribnest {
namespace {

constexpr const char* kWarningCaption = "警告";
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

bool Program::WriteRibDrawings(int ribNumber, std::vector<std::string>& written) {
  if (!Formats.AnyFile() && !Panel.Any()) return true;
  // ExportFileName is the SVG's name: the base name and ".svg".
  const std::string base = ExportFileName.substr(0, ExportFileName.size() - 4);
  const std::optional<std::vector<SegmentCmm>> segments = SegmentsCmm();
  if (!segments) {
    const std::string text = Formats.AnyFile() ? base + (Formats.dxf ? ".dxf" : ".mm.svg") +
                                                     "を出力できませんでした。\n" + kTooLargeReason
                                               : ExportFileName + ": " + kTooLargeReason;
    platform_.ShowMessage(kWarningCaption, text, MessageIcon::Stop);
    return false;
  }
  // One drawing serves the rib's own files and, numbered whatever they ask, the sheets: on a sheet
  // the ribs look alike, so each carries its number. A rib too thin for one goes without.
  const Drawing lines = RibDrawing(*segments);
  const bool numberedFiles = Formats.AnyFile() && Formats.labels;
  if (Formats.parts) return WriteRibParts(*segments, lines, ribNumber, base, written);
  const Drawing& drawing = lines;
  Drawing numbered = drawing;
  const bool hasNumber = (numberedFiles || Panel.Any()) && AddRibLabel(numbered, *segments, ribNumber);
  if (numberedFiles && !hasNumber) UnlabelledRibs.push_back(base);
  if (Panel.Any()) {
    PanelRibs.push_back(numbered);
    PanelRibNames.push_back(ExportFileName);
  }
  return WriteRibFiles(numberedFiles ? numbered : drawing, base, written);
}

bool Program::WriteRibParts(const std::vector<SegmentCmm>& segments, const Drawing& lines, int ribNumber,
                            const std::string& base, std::vector<std::string>& written) {
  const RibParts parts = MakeParts(RibLinesOf(segments, LeCutMm > 0, AileronCutMm > 0), Formats.partSettings);
  PartsNote note{ExportFileName, parts.warnings, std::nullopt};
  if (Formats.partSettings.holes) note.weightSaved = WeightSavedText(parts);
  PartsNotes.push_back(std::move(note));

  const bool numberedFiles = Formats.AnyFile() && Formats.labels;
  const Drawing drawing = PartsDrawing(parts, lines);
  Drawing numbered = drawing;
  const bool hasNumber =
      (numberedFiles || Panel.Any()) && AddPartLabels(numbered, parts, segments, ribNumber);
  if (numberedFiles && !hasNumber) UnlabelledRibs.push_back(base);
  // On the sheets each part lies on its own, the aileron part like a rib.
  if (Panel.Any()) {
    for (const Part& part : parts.parts) {
      const RibParts one = PartWithItsGuides(parts, part);
      Drawing placed = PartsDrawing(one, lines);
      AddPartLabels(placed, one, segments, ribNumber);
      PanelRibs.push_back(std::move(placed));
      PanelRibNames.push_back(ExportFileName + (part.aileron ? " (" + IntegerText(ribNumber) + "A)" : ""));
    }
    if (parts.parts.empty()) {  // no wood: the rib still takes its place in the order
      PanelRibs.push_back(drawing);
      PanelRibNames.push_back(ExportFileName);
    }
  }
  return WriteRibFiles(numberedFiles ? numbered : drawing, base, written);
}

bool Program::WriteRibFiles(const Drawing& ribFiles, const std::string& base,
                            std::vector<std::string>& written) {
  if (Formats.dxf) {
    if (!PutExportFile(base + ".dxf", DxfDocument(ribFiles))) return false;
    written.push_back(base + ".dxf");
  }
  if (Formats.svgMm) {
    if (!PutExportFile(base + ".mm.svg", TrueScaleSvgDocument(ribFiles, Formats.strokeCmm))) return false;
    written.push_back(base + ".mm.svg");
  }
  return true;
}

}  // namespace ribnest
