// The files written for all the ribs of an export together: the ribs nested on stock sheets
// (BASE-sheet-k.dxf and .svg) and the printed template (BASE-print.pdf).
#include "app/program.h"
#include "app/texts.h"
#include "sheets/convex.h"

namespace ribnest {
namespace {

constexpr const char* kNestingTitle = RIBNEST_TEXT("リブをシートに配置しています…");
constexpr const char* kNestingCancelled =
    RIBNEST_TEXT("シートへの配置を中止しました。シートのファイルは出力していません。");
constexpr const char* kTemplateNotWritten = RIBNEST_TEXT("型紙（PDF）も出力していません。");
constexpr std::int64_t kSheetSpacingCmm = 1000;  // between the sheets of a printed template

std::string RibFileName(const std::string& base, std::size_t rib) {
  return base + (rib == 0 ? "" : "-" + std::to_string(rib)) + ".svg";
}

void Append(Drawing& to, const Drawing& from) {
  to.paths.insert(to.paths.end(), from.paths.begin(), from.paths.end());
}

// The sheets one under another, each with its edge, for the printed template.
Drawing StackedSheets(const std::vector<Drawing>& ribs, const SheetLayout& layout, SheetSize sheet) {
  Drawing canvas;
  for (int s = 0; s < layout.sheetCount; ++s) {
    Drawing drawing = SheetDrawing(ribs, layout, s, sheet);
    Move(drawing, 0, s * (sheet.widthCmm + kSheetSpacingCmm));
    Append(canvas, drawing);
  }
  canvas.widthCmm = sheet.lengthCmm;
  canvas.heightCmm = layout.sheetCount * (sheet.widthCmm + kSheetSpacingCmm) - kSheetSpacingCmm;
  return canvas;
}

// The ribs in rows on a strip of the given width, as long as they need.
Drawing Strip(const std::vector<Drawing>& ribs, std::int64_t widthCmm, std::int64_t gapCmm) {
  std::vector<SheetPart> parts;
  std::int64_t length = gapCmm;
  for (const Drawing& rib : ribs) {
    parts.push_back(PartOf(rib));
    const BoxCmm box = BoundingBox(parts.back().points);
    length += box.maxY - box.minY + gapCmm;
  }
  const SheetLayout rows = RowLayout(parts, {widthCmm, length}, gapCmm);
  Drawing canvas;
  std::int64_t bottom = 0;
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    for (Path path : ribs[i].paths) {
      for (PointCmm& p : path.points) p = Placed(rows.placements[i], p);
      canvas.paths.push_back(std::move(path));
    }
    for (const PointCmm& p : parts[i].points) bottom = std::max(bottom, Placed(rows.placements[i], p).y);
  }
  canvas.widthCmm = widthCmm;
  canvas.heightCmm = bottom + gapCmm;
  return canvas;
}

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
      const std::string file = RibFileName(ExportBaseName, rib);
      const std::string size =
          MillimetreText(box.maxX - box.minX) + " x " + MillimetreText(box.maxY - box.minY);
      platform_.ShowWarning({file + " のリブ（" + size + " mm）は " + SheetSizeText(sheet) +
                                 " mm のシートに、間隔 " + MillimetreText(gap) + " mm では収まりません。",
                             "the rib of " + file + " (" + size + " mm) does not fit a sheet of " +
                                 SheetSizeText(sheet) + " mm with a gap of " + MillimetreText(gap) + " mm"});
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
  // A rib of chord 0 (the end of a series tapering to nothing) has no line to cut and is no rib.
  SheetSummary summary{0, layout.sheetCount, sheet, 0};
  for (const Drawing& rib : PanelRibs) {
    if (!rib.paths.empty()) ++summary.ribs;
    summary.ribAreaCmm2 += OutlineAreaCmm2(rib);
  }
  LastSheets = summary;
  return true;
}

bool Program::WritePrintTemplate(const SheetLayout* layout, std::vector<std::string>& written) {
  const Paper paper = *Panel.printPaper;
  // Upright or turned, whichever takes fewer pages; upright when both take as many.
  std::optional<Drawing> best;
  TilePlan bestPlan;
  int bestPages = 0;
  for (const bool landscape : {false, true}) {
    Drawing canvas;
    if (layout) {
      canvas = StackedSheets(PanelRibs, *layout, *Panel.sheet);
    } else {
      // A strip as wide as a page prints, or as a few pages side by side for a rib wider than that.
      std::int64_t widest = 0;
      for (const Drawing& rib : PanelRibs) {
        const BoxCmm box = BoundingBox(PartOf(rib).points);
        widest = std::max(widest, box.maxX - box.minX);
      }
      canvas = Strip(PanelRibs, StripWidthCmm(paper, landscape, widest + 2 * Panel.gapCmm), Panel.gapCmm);
    }
    const TilePlan plan = PlanTiles(paper, landscape, canvas.widthCmm, canvas.heightCmm);
    const int pages = PrintedPages(canvas, plan);
    if (!best || pages < bestPages) {
      best = std::move(canvas);
      bestPlan = plan;
      bestPages = pages;
    }
  }
  const std::string path = ExportBaseName + "-print.pdf";
  const std::size_t slash = ExportBaseName.find_last_of('/');
  const std::string title = ExportBaseName.substr(slash == std::string::npos ? 0 : slash + 1);
  if (!PutExportFile(path, PrintTemplatePdf(*best, bestPlan, title))) return false;
  written.push_back(path);
  return true;
}

}  // namespace ribnest
