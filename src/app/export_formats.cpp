// The files written beside each rib's byte-exact SVG when the user asks for them: DXF and
// true-scale SVG from the same segment list, in the hundredths the SVG writes, by kind of line.
#include "app/form_rib.h"
#include "app/program.h"
#include "base/number_format.h"
#include "base/texts.h"
#include "construction/cut_rib.h"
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
  // The picture's segments tell whether the rib's numbers fit a drawing at all.
  if (!SegmentsCmm()) {
    // What was staged before is told first, as it was written first.
    if (!CommitExportFiles()) return false;
    const std::string file = formats.AnyFile() ? base + (formats.dxf ? ".dxf" : ".mm.svg") : ExportFileName;
    platform_.ShowWarning({formats.AnyFile() ? file + "を出力できませんでした。\n" + kTooLargeReason
                                             : file + ": " + kTooLargeReason,
                           formats.AnyFile() ? file + " was not written: the coordinates are too large"
                                             : file + ": the coordinates are too large for the sheets"});
    return false;
  }
  // The cut files come from the exact construction of the rib the picture shows: the same scaled
  // points and settings, the lines at their values instead of at pixel columns.
  const std::vector<PointMm> outline = FormOutline(*this);
  const ExactRibSettings rib = FormRibSettings(*this, controls_);
  std::optional<PartSettings> partSettings;
  if (formats.parts) {
    // The least wood is one for the notches of the lines and for the parts.
    partSettings = formats.partSettings;
    partSettings->minWebCmm = settings.minWebCmm;
  }
  // One drawing serves the rib's own files and, numbered whatever they ask, the sheets: on a sheet
  // the ribs look alike, so each carries its number. A rib too thin for one goes without.
  const bool numberedFiles = formats.AnyFile() && formats.labels;
  const std::string number = IntegerText(ribNumber);
  const CutRib cut = MakeCutRib(outline, rib, partSettings, numberedFiles || panel ? number : "");
  if (numberedFiles && !cut.hasName) UnlabelledRibs.push_back(base);
  if (cut.parts) {
    PartsNote note{ExportFileName, cut.parts->warnings, std::nullopt};
    if (formats.partSettings.holes) note.weightSaved = WeightSavedText(*cut.parts);
    PartsNotes.push_back(std::move(note));
  }
  if (panel)
    for (SheetPiece& piece : SheetPieces(cut, number)) {
      PanelRibs.push_back(std::move(piece.drawing));
      PanelRibNames.push_back(ExportFileName + (piece.aileron ? " (" + number + "A)" : ""));
    }
  return WriteRibFiles(formats, numberedFiles ? cut.named : cut.drawing, base, written);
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
