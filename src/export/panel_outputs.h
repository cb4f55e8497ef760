// The files an export writes for all its ribs together: the ribs nested on stock sheets, and a
// printed template at 1:1. Off by default; the front ends set them, as they set OutputFormats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawing.h"
#include "export/print_template.h"
#include "sheets/sheet_layout.h"

namespace ribnest {

struct PanelOutputs {
  std::optional<SheetSize> sheet;        // BASE-sheet-1.dxf, BASE-sheet-1.svg, BASE-sheet-2.dxf, ...
  std::int64_t gapCmm = kDefaultGapCmm;  // between the ribs, and from the sheet's edges
  std::optional<Paper> printPaper;       // BASE-print.pdf

  bool Any() const { return sheet || printPaper; }
};

// What the sheets of an export came to.
struct SheetSummary {
  int ribs = 0;  // the ribs the parts come from: a rib's aileron part is no rib of its own
  int sheets = 0;
  SheetSize sheet;
  std::int64_t ribAreaCmm2 = 0;  // the area inside the ribs' outlines, square hundredths
  int parts = 0;                 // the pieces laid on the sheets, each with lines on it
};

// The share of the sheets' area inside the ribs' outlines, "61.3 %" (one decimal, rounded half up).
std::string CoveredShareText(const SheetSummary& summary);

// The points of all the rib's lines: what the nesting keeps apart.
SheetPart PartOf(const Drawing& rib);

// The area inside the rib's outline paths, square hundredths.
std::int64_t OutlineAreaCmm2(const Drawing& rib);

// Sheet `sheet` of the layout as one drawing: its edge on the layer SHEET from (0, 0) to its length
// and width, and the ribs on it, by their order, moved and turned as placed; the number of a
// turned rib stays upright in its place.
Drawing SheetDrawing(const std::vector<Drawing>& ribs, const SheetLayout& layout, int sheet, SheetSize size);

// What the sheets of a layout come to: the pieces with lines on them, and their area. Each piece
// counts as a rib too; a caller whose ribs come in several parts sets how many ribs they are.
SheetSummary SummaryOf(const std::vector<Drawing>& ribs, const SheetLayout& layout, SheetSize sheet);

// The printed template of the ribs: the sheets of the layout one under another, or, without a
// layout, the ribs in rows on a strip of whole pages; upright or turned, whichever takes fewer pages.
std::string PrintTemplateOf(const std::vector<Drawing>& ribs, const SheetLayout* layout, SheetSize sheet,
                            Paper paper, std::int64_t gapCmm, std::string_view title, Language language);

// Any drawing with its box from (0, 0) at 1:1 on pages, upright or turned, whichever takes fewer.
std::string TiledPdf(const Drawing& drawing, Paper paper, std::string_view title, Language language);

// The drawing moved by (dx, dy), every path and its box.
void Move(Drawing& drawing, std::int64_t dxCmm, std::int64_t dyCmm);

}  // namespace ribnest
