// The files written for all the ribs of an export together: the ribs nested on stock sheets
// (BASE-sheet-k.dxf and .svg) and the printed template (BASE-print.pdf); then what an earlier
// export of the same name left and this one did not write again is removed.
#include "app/program.h"
#include "base/file_replace.h"
#include "base/texts.h"
#include "export/drawing_files.h"
#include "sheets/convex.h"

namespace ribnest {
namespace {

constexpr const char* kNestingTitle = RIBNEST_TEXT("リブをシートに配置しています…");
constexpr const char* kNestingCancelled =
    RIBNEST_TEXT("シートへの配置を中止しました。シートのファイルは出力していません。");
constexpr const char* kTemplateNotWritten = RIBNEST_TEXT("型紙（PDF）も出力していません。");

}  // namespace

Program::PanelResult Program::WritePanelOutputs(const ExportSettings& settings, WrittenOutputs& outputs) {
  LastSheets.reset();
  const PanelOutputs& panel = settings.panel;
  outputs.sheetsAsked = panel.sheet.has_value();
  outputs.templateAsked = panel.printPaper.has_value();
  if (!panel.Any()) return PanelResult::Written;
  std::vector<std::string> written;
  std::optional<SheetLayout> layout;
  if (panel.sheet) {
    std::vector<SheetPart> parts;
    for (const Drawing& rib : PanelRibs) parts.push_back(PartOf(rib));
    const SheetSize sheet = *panel.sheet;
    const std::int64_t gap = panel.gapCmm;
    NestOutcome outcome;
    // The job gets its own copies: the ribs' points and the sheet as the export took them.
    const bool finished =
        platform_.RunLongJob(kNestingTitle, [parts, sheet, gap, &outcome](JobProgress& progress) {
          outcome = NestOnSheets(parts, sheet, gap, &progress);
        });
    if (!finished || outcome.cancelled) {
      if (!Service()) return PanelResult::Failed;  // the window was closed while the ribs were laid out
      platform_.ShowMessage("",
                            std::string(kNestingCancelled) + (panel.printPaper ? kTemplateNotWritten : ""),
                            MessageIcon::Information);
      return PanelResult::Cancelled;
    }
    if (outcome.oversizedPart) {
      const std::size_t rib = *outcome.oversizedPart;
      const BoxCmm box = BoundingBox(parts[rib].points);
      const std::string& file = PanelRibNames[rib];
      const std::string size =
          MillimetreText(box.maxX - box.minX) + " x " + MillimetreText(box.maxY - box.minY);
      platform_.ShowWarning({file + " のリブ（" + size + " mm）は " + SheetSizeText(sheet) +
                                 " mm のシートに、間隔 " + MillimetreText(gap) + " mm では収まりません。",
                             "the rib of " + file + " (" + size + " mm) does not fit a sheet of " +
                                 SheetSizeText(sheet) + " mm with a gap of " + MillimetreText(gap) + " mm"});
      return PanelResult::Refused;
    }
    layout = outcome.layout;
    if (!WriteSheets(settings, *layout, written)) return PanelResult::Failed;
    outputs.sheets = layout->sheetCount;
  }
  if (panel.printPaper) {
    if (!WritePrintTemplate(settings, layout ? &*layout : nullptr, written)) return PanelResult::Failed;
    outputs.templateWritten = true;
  }

  if (!CommitExportFiles()) return PanelResult::Failed;
  std::string note = WrittenNote(written);
  // The parts are told apart from the ribs only where a rib lies in more than one.
  if (LastSheets)
    note +=
        "\nリブ " + std::to_string(LastSheets->ribs) + " 枚" +
        (LastSheets->parts != LastSheets->ribs ? "の部品 " + std::to_string(LastSheets->parts) + " 個" : "") +
        "をシート " + std::to_string(LastSheets->sheets) + " 枚（" + SheetSizeText(LastSheets->sheet) +
        " mm）に配置しました。シートの面積の " + CoveredShareText(*LastSheets) + " を使っています。";
  platform_.ShowMessage("", note, MessageIcon::Information);
  return PanelResult::Written;
}

bool Program::WriteSheets(const ExportSettings& settings, const SheetLayout& layout,
                          std::vector<std::string>& written) {
  const SheetSize sheet = *settings.panel.sheet;
  for (int s = 0; s < layout.sheetCount; ++s) {
    const Drawing drawing = SheetDrawing(PanelRibs, layout, s, sheet);
    const std::string base = ExportBaseName + "-sheet-" + std::to_string(s + 1);
    if (!PutExportFile(base + ".dxf", DxfDocument(drawing))) return false;
    written.push_back(base + ".dxf");
    if (!PutExportFile(base + ".svg", TrueScaleSvgDocument(drawing, settings.formats.strokeCmm)))
      return false;
    written.push_back(base + ".svg");
  }
  SheetSummary summary = SummaryOf(PanelRibs, layout, sheet);
  // The parts of one rib, its aileron part ("BASE-7.svg (7A)") among them, count as that one rib.
  summary.ribs = 0;
  std::string rib = "\n";  // no file's name
  for (std::size_t i = 0; i < PanelRibs.size(); ++i) {
    const std::string& name = PanelRibNames[i];
    const bool sameRib = name == rib || name.starts_with(rib + " (");
    if (!sameRib) rib = name;
    if (!PanelRibs[i].paths.empty() && !sameRib) ++summary.ribs;
  }
  LastSheets = summary;
  return true;
}

bool Program::WritePrintTemplate(const ExportSettings& settings, const SheetLayout* layout,
                                 std::vector<std::string>& written) {
  const PanelOutputs& panel = settings.panel;
  const std::string path = ExportBaseName + "-print.pdf";
  const std::string title = FolderAndName(ExportBaseName).second;
  const std::string pdf = PrintTemplateOf(PanelRibs, layout, panel.sheet.value_or(SheetSize{}),
                                          *panel.printPaper, panel.gapCmm, title, settings.language);
  if (!PutExportFile(path, pdf)) return false;
  written.push_back(path);
  return true;
}

void Program::RemoveStaleOutputs(const WrittenOutputs& outputs) {
  // An export of the SVG files alone into a folder without a list leaves every other file alone.
  if (!exportList_) return;
  const ExportFileList::Removals removals = exportList_->RemoveLeftovers(
      outputs, [this](const std::string& path) { return platform_.RemoveFile(path); });
  for (const auto& [path, reason] : removals.notRemoved)
    platform_.ShowMessage(kWarningCaption, path + kNotRemovedWarning + reason, MessageIcon::Stop);
  if (removals.removed.empty()) return;
  std::string note = kStaleRemovedNote;
  for (const std::string& path : removals.removed) note += "\n" + path;
  platform_.ShowMessage("", note, MessageIcon::Information);
}

}  // namespace ribnest
