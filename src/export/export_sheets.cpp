// The files written for all the ribs of an export together: the ribs nested on stock sheets
// (BASE-sheet-k.dxf and .svg) and the printed template (BASE-print.pdf).
#include "app/program.h"
#include "export/drawing_files.h"
#include "sheets/convex.h"

namespace ribnest {
namespace {

constexpr const char* kWarningCaption = "警告";
constexpr const char* kNestingTitle = "リブをシートに配置しています…";
constexpr const char* kNestingCancelled =
    "シートへの配置を中止しました。シートのファイルは出力していません。";
constexpr const char* kTemplateNotWritten = "型紙（PDF）も出力していません。";

}  // namespace

bool Program::WritePanelOutputs() {
  LastSheets.reset();
  if (!Panel.Any()) return true;
  std::vector<std::string> written;
  std::optional<SheetLayout> layout;
  if (Panel.sheet) {
    std::vector<SheetPart> parts;
    for (const Drawing& rib : PanelRibs) parts.push_back(PartOf(rib));
    const SheetSize sheet = *Panel.sheet;
    const std::int64_t gap = Panel.gapCmm;
    NestOutcome outcome;
    const bool finished = platform_.RunLongJob(
        kNestingTitle, [&](JobProgress& progress) { outcome = NestOnSheets(parts, sheet, gap, &progress); });
    if (!finished || outcome.cancelled) {
      if (!Service()) return false;  // the window was closed while the ribs were laid out
      platform_.ShowMessage("",
                            std::string(kNestingCancelled) + (Panel.printPaper ? kTemplateNotWritten : ""),
                            MessageIcon::Information);
      return true;
    }
    if (outcome.oversizedPart) {
      const std::size_t rib = *outcome.oversizedPart;
      const BoxCmm box = BoundingBox(parts[rib].points);
      platform_.ShowMessage(kWarningCaption,
                            PanelRibNames[rib] + " のリブ（" + MillimetreText(box.maxX - box.minX) + " x " +
                                MillimetreText(box.maxY - box.minY) + " mm）は " + SheetSizeText(sheet) +
                                " mm のシートに、間隔 " + MillimetreText(gap) + " mm では収まりません。",
                            MessageIcon::Stop);
      return false;
    }
    layout = outcome.layout;
    if (!WriteSheets(*layout, written)) return false;
  }
  if (Panel.printPaper && !WritePrintTemplate(layout ? &*layout : nullptr, written)) return false;

  std::string note = WrittenNote(written);
  if (LastSheets)
    note += "\nリブ " + std::to_string(LastSheets->ribs) + " 枚をシート " +
            std::to_string(LastSheets->sheets) + " 枚（" + SheetSizeText(LastSheets->sheet) +
            " mm）に配置しました。シートの面積の " + CoveredShareText(*LastSheets) + " を使っています。";
  platform_.ShowMessage("", note, MessageIcon::Information);
  return true;
}

bool Program::WriteSheets(const SheetLayout& layout, std::vector<std::string>& written) {
  const SheetSize sheet = *Panel.sheet;
  for (int s = 0; s < layout.sheetCount; ++s) {
    const Drawing drawing = SheetDrawing(PanelRibs, layout, s, sheet);
    const std::string base = ExportBaseName + "-sheet-" + std::to_string(s + 1);
    if (!PutExportFile(base + ".dxf", DxfDocument(drawing))) return false;
    written.push_back(base + ".dxf");
    if (!PutExportFile(base + ".svg", TrueScaleSvgDocument(drawing, Formats.strokeCmm))) return false;
    written.push_back(base + ".svg");
  }
  const SheetSummary summary = SummaryOf(PanelRibs, layout, sheet);
  LastSheets = summary;
  return true;
}

bool Program::WritePrintTemplate(const SheetLayout* layout, std::vector<std::string>& written) {
  const std::string path = ExportBaseName + "-print.pdf";
  const std::size_t slash = ExportBaseName.find_last_of('/');
  const std::string title = ExportBaseName.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string pdf = PrintTemplateOf(PanelRibs, layout, Panel.sheet.value_or(SheetSize{}),
                                          *Panel.printPaper, Panel.gapCmm, title);
  if (!PutExportFile(path, pdf)) return false;
  written.push_back(path);
  return true;
}

}  // namespace ribnest
