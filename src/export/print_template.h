// The printed template: a drawing at exactly 1:1, tiled over pages of A4, Letter or A3 with an
// overlap, crosshairs to join the pages by, and on every page a scale bar and a square to check the
// print with a ruler. Written as PDF directly: a few objects of lines and the standard Helvetica.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/language.h"
#include "base/quantity.h"
#include "drawing/drawing.h"

namespace ribnest {

// Paper, its names and ReadPaper are the quantities' (base/quantity.h).

inline constexpr std::int64_t kPageMarginCmm = 1000;   // 10 mm: inside what every printer reaches
inline constexpr std::int64_t kTileOverlapCmm = 1000;  // 10 mm shown on both neighbouring pages
inline constexpr std::int64_t kCheckBandCmm = 5600;    // the band under each tile: square, bar, label

// How a drawing of a given size goes onto pages: tile (r, c) shows the drawing's rectangle from
// (c * stepX, r * stepY), tileWidth by tileHeight; neighbouring tiles share kTileOverlapCmm.
struct TilePlan {
  bool landscape = false;
  std::int64_t pageWidthCmm = 0, pageHeightCmm = 0;
  std::int64_t tileWidthCmm = 0, tileHeightCmm = 0;
  std::int64_t stepXCmm = 0, stepYCmm = 0;
  int columns = 1, rows = 1;
  int Tiles() const { return columns * rows; }
};

// The printable width of a page of the paper, upright or turned: a strip this wide takes one
// column of pages.
std::int64_t TileWidthCmm(Paper paper, bool landscape);
// The width of a strip of whole columns of pages that is at least minWidthCmm wide.
std::int64_t StripWidthCmm(Paper paper, bool landscape, std::int64_t minWidthCmm);
TilePlan PlanTiles(Paper paper, bool landscape, std::int64_t widthCmm, std::int64_t heightCmm);

// "A1", "A2", ..., "B1": the row as letters (A to Z, then AA, AB, ...), the column from 1.
std::string PageLabel(int row, int column);

// The pages printed: the tiles that hold part of a rib (a tile with only the edge of a sheet on it
// is left out), or every tile when none does.
int PrintedPages(const Drawing& drawing, const TilePlan& plan);

// The PDF: the drawing (its box from (0, 0)) at 1:1 on the plan's printed pages, row by row. title
// names the template in the document's properties (UTF-8); the instructions printed on each page are
// in the given language.
std::string PrintTemplatePdf(const Drawing& drawing, const TilePlan& plan, std::string_view title,
                             Language language);

}  // namespace ribnest
