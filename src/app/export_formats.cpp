// The files written beside each rib's byte-exact SVG when the user asks for them: DXF and
// true-scale SVG from the same segment list, in the hundredths the SVG writes, by kind of line.
#include "app/program.h"
#include "base/number_format.h"
#include "base/texts.h"
#include "drawing/parts.h"
#include "export/drawing_files.h"

namespace ribnest {
namespace {

constexpr const char* kTooLargeReason =
    RIBNEST_TEXT("座標が大きすぎます。");  // the coordinates are too large

}  // namespace

std::optional<std::vector<SegmentCmm>> Program::SegmentsCmm() const {
  std::vector<SegmentCmm> segments;
  segments.reserve(static_cast<std::size_t>(std::max(SegCount, 0)));
  for (int i = 1; i <= SegCount; ++i) {
    const std::optional<SegmentCmm> segment =
        SegmentInHundredths(SegX1[i], SegY1[i], SegX2[i], SegY2[i], SegKind[i]);
    if (!segment) return std::nullopt;
    segments.push_back(*segment);
  }
  return segments;
}

bool Program::WriteRibDrawings(const ExportSettings& settings, int ribNumber,
                               std::vector<std::string>& written) {
  const OutputFormats& formats = settings.formats;
  const bool panel = settings.panel.Any();
  if (!formats.AnyFile() && !panel) return true;
  // ExportFileName is the SVG's name: the base name and ".svg".
  const std::string base = ExportFileName.substr(0, ExportFileName.size() - 4);
  const std::optional<std::vector<SegmentCmm>> segments = SegmentsCmm();
  if (!segments) {
    // What was staged before is told first, as it was written first.
    if (!CommitExportFiles()) return false;
    const std::string file = formats.AnyFile() ? base + (formats.dxf ? ".dxf" : ".mm.svg") : ExportFileName;
    platform_.ShowWarning({formats.AnyFile() ? file + "を出力できませんでした。\n" + kTooLargeReason
                                             : file + ": " + kTooLargeReason,
                           formats.AnyFile() ? file + " was not written: the coordinates are too large"
                                             : file + ": the coordinates are too large for the sheets"});
    return false;
  }
  // One drawing serves the rib's own files and, numbered whatever they ask, the sheets: on a sheet
  // the ribs look alike, so each carries its number. A rib too thin for one goes without.
  const Drawing drawing = RibDrawing(*segments);
  if (formats.parts) return WriteRibParts(settings, *segments, drawing, ribNumber, base, written);
  const bool numberedFiles = formats.AnyFile() && formats.labels;
  Drawing numbered = drawing;
  const bool hasNumber = (numberedFiles || panel) && AddRibLabel(numbered, *segments, ribNumber);
  if (numberedFiles && !hasNumber) UnlabelledRibs.push_back(base);
  if (panel) {
    PanelRibs.push_back(numbered);
    PanelRibNames.push_back(ExportFileName);
  }
  return WriteRibFiles(formats, numberedFiles ? numbered : drawing, base, written);
}

bool Program::WriteRibParts(const ExportSettings& settings, const std::vector<SegmentCmm>& segments,
                            const Drawing& lines, int ribNumber, const std::string& base,
                            std::vector<std::string>& written) {
  const OutputFormats& formats = settings.formats;
  const bool panel = settings.panel.Any();
  // The least wood is one for the notches of the lines and for the parts.
  PartSettings partSettings = formats.partSettings;
  partSettings.minWebCmm = settings.minWebCmm;
  const RibParts parts = MakeParts(RibLinesOf(segments, LeCutMm > 0, AileronCutMm > 0), partSettings);
  PartsNote note{ExportFileName, parts.warnings, std::nullopt};
  if (formats.partSettings.holes) note.weightSaved = WeightSavedText(parts);
  PartsNotes.push_back(std::move(note));

  const bool numberedFiles = formats.AnyFile() && formats.labels;
  const Drawing drawing = PartsDrawing(parts, lines);
  Drawing numbered = drawing;
  const bool hasNumber = (numberedFiles || panel) && AddPartLabels(numbered, parts, segments, ribNumber);
  if (numberedFiles && !hasNumber) UnlabelledRibs.push_back(base);
  // On the sheets each part lies on its own, the aileron part like a rib.
  if (panel) {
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
  return WriteRibFiles(formats, numberedFiles ? numbered : drawing, base, written);
}

bool Program::WriteRibFiles(const OutputFormats& formats, const Drawing& ribFiles, const std::string& base,
                            std::vector<std::string>& written) {
  if (formats.dxf) {
    if (!PutExportFile(base + ".dxf", DxfDocument(ribFiles))) return false;
    written.push_back(base + ".dxf");
  }
  if (formats.svgMm) {
    if (!PutExportFile(base + ".mm.svg", TrueScaleSvgDocument(ribFiles, formats.strokeCmm))) return false;
    written.push_back(base + ".mm.svg");
  }
  return true;
}

}  // namespace ribnest
