// The PDF writer of the printed template. Every length is worked out in whole hundredths of a
// millimetre and written in points (72 to the inch, so 1 mm = 72 / 25.4 pt) with four decimals,
// rounded exactly in integers: nothing here scales the drawing, and the viewer is asked not to.
#include "export/print_template.h"

#include <algorithm>
#include <vector>

#include "base/check.h"

namespace ribnest {
namespace {

constexpr std::int64_t kMm = 100;  // hundredths

struct PaperSize {
  std::int64_t widthCmm, heightCmm;  // upright
};

PaperSize SizeOf(Paper paper) {
  switch (paper) {
    case Paper::A4:
      return {210 * kMm, 297 * kMm};
    case Paper::Letter:
      return {21590, 27940};  // 8.5 x 11 inches
    case Paper::A3:
      return {297 * kMm, 420 * kMm};
  }
  return {210 * kMm, 297 * kMm};
}

// Hundredths of a millimetre as points with up to four decimals: cmm * 72 / 2540, rounded to the
// nearest ten-thousandth of a point, halves away from zero.
std::string Pt(std::int64_t cmm) {
  const bool negative = cmm < 0;
  const __int128 magnitude = negative ? -static_cast<__int128>(cmm) : static_cast<__int128>(cmm);
  const __int128 tenThousandths = (magnitude * 72 * 10000 * 2 + 2540) / (2 * 2540);
  const long long whole = static_cast<long long>(tenThousandths / 10000);
  int fraction = static_cast<int>(tenThousandths % 10000);
  std::string text = (negative && tenThousandths != 0 ? "-" : "") + std::to_string(whole);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

// Text for a PDF string in parentheses: printable ASCII, with \, ( and ) escaped.
std::string Literal(std::string_view text) {
  std::string out = "(";
  for (const char c : text) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return out + ")";
}

// UTF-8 as UTF-16BE code units in hex. Broken sequences become U+FFFD.
std::string Utf16Units(std::string_view text) {
  std::vector<std::uint32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    std::uint32_t code = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
    bool good = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; good && k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) good = false;
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (good && (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) good = false;
    codes.push_back(good ? code : 0xFFFD);
    i += good ? length : 1;
  }
  std::string hex;
  const auto unit = [&hex](std::uint32_t u) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(u >> shift) & 0xF];
  };
  for (std::uint32_t code : codes) {
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return hex;
}

// UTF-8 as a PDF text string: UTF-16BE with its byte order mark, in hex.
std::string Utf16Hex(std::string_view text) { return "<FEFF" + Utf16Units(text) + ">"; }

// A page's content stream, in hundredths of a millimetre from the page's lower-left corner.
class Content {
 public:
  void Line(std::string_view op) { text_ += op, text_ += '\n'; }
  void Width(std::int64_t cmm) { Line(Pt(cmm) + " w"); }
  void Stroke(std::string_view rgb) { Line(std::string(rgb) + " RG"); }
  void Fill(std::string_view rgb) { Line(std::string(rgb) + " rg"); }
  void Rect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::string_view paint) {
    Line(Pt(x) + " " + Pt(y) + " " + Pt(w) + " " + Pt(h) + " re " + std::string(paint));
  }
  void Segment(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    Line(Pt(x1) + " " + Pt(y1) + " m " + Pt(x2) + " " + Pt(y2) + " l S");
  }
  void Text(std::string_view font, int size, std::int64_t x, std::int64_t y, std::string_view text) {
    Line("BT /" + std::string(font) + " " + std::to_string(size) + " Tf " + Pt(x) + " " + Pt(y) + " Td " +
         Literal(text) + " Tj ET");
  }
  // Text in the Japanese font, whose encoding takes the UTF-16 code units themselves.
  void JapaneseText(int size, std::int64_t x, std::int64_t y, std::string_view text) {
    Line("BT /F3 " + std::to_string(size) + " Tf " + Pt(x) + " " + Pt(y) + " Td <" + Utf16Units(text) +
         "> Tj ET");
  }
  // The polyline through the points, closed back to the first when asked.
  template <class ToPage>
  void Polyline(const Path& path, ToPage toPage) {
    for (std::size_t i = 0; i < path.points.size(); ++i) {
      const auto [x, y] = toPage(path.points[i]);
      text_ += Pt(x) + " " + Pt(y) + (i == 0 ? " m\n" : " l\n");
    }
    Line(path.closed ? "s" : "S");
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// The colour a layer prints in: the lines to cut along in black, guide lines blue, sheet edges grey.
std::string_view PrintColour(Layer layer) {
  switch (layer) {
    case Layer::Planking:
      return "0 0 1";
    case Layer::Sheet:
      return "0.5 0.5 0.5";
    default:
      return "0 0 0";
  }
}

struct Span {
  std::int64_t minX, minY, maxX, maxY;
};

Span SpanOf(const Path& path) {
  Span span{path.points[0].x, path.points[0].y, path.points[0].x, path.points[0].y};
  for (const PointCmm& p : path.points) {
    span.minX = std::min(span.minX, p.x);
    span.minY = std::min(span.minY, p.y);
    span.maxX = std::max(span.maxX, p.x);
    span.maxY = std::max(span.maxY, p.y);
  }
  return span;
}

// How to print and check a page, and where it belongs, in the template's language.
struct Instructions {
  std::string scale, check, pages, overlap;
};

Instructions InstructionsFor(Language language, const std::string& label, int pages, int rows, int columns,
                             int skipped) {
  const std::string n = std::to_string(pages), r = std::to_string(rows), c = std::to_string(columns),
                    s = std::to_string(skipped);
  if (language == Language::Japanese)
    return {"実寸（100 %）で印刷してください。拡大・縮小や用紙に合わせる設定は使いません。",
            "定規で確かめてください：バーは 100 mm、正方形は 50 x 50 mm です。",
            "ページ " + label + "（全 " + n + " 枚）：" + r + " 段（A, B, ...）× " + c + " 列（1, 2, ...）" +
                (skipped == 0 ? "。" : "。リブのない " + s + " 枚は省いています。"),
            "ページは 10 mm 重なります：一方を枠に沿って切り、破線に合わせて重ね、十字を合わせます。"};
  return {"Print at 100 % (actual size): no scaling, no fit to page.",
          "Check with a ruler: the bar is 100 mm, the square 50 x 50 mm.",
          "Page " + label + " of " + n + ": " + r + (rows == 1 ? " row" : " rows") + " (A, B, ...) of " + c +
              (columns == 1 ? " column" : " columns") + " (1, 2, ...)" +
              (skipped == 0   ? "."
               : skipped == 1 ? ", one without ribs left out."
                              : ", " + s + " without ribs left out."),
          "Pages overlap by 10 mm: trim one along its frame, lay it on the dashed line, match the crosses."};
}

constexpr std::int64_t kLineCmm = 20;         // 0.2 mm: the ribs' lines
constexpr std::int64_t kFineLineCmm = 10;     // 0.1 mm: the tile's edge
constexpr std::int64_t kMarkLineCmm = 15;     // the crosshairs
constexpr std::int64_t kMarkArmCmm = 250;     // each arm 2.5 mm
constexpr std::int64_t kMarkOffsetCmm = 300;  // the crosses' middle, 3 mm outside the tile
constexpr std::int64_t kSquareCmm = 5000;     // the 50 mm square
constexpr std::int64_t kBarCmm = 10000;       // the 100 mm scale bar
constexpr std::int64_t kBarHeightCmm = 200;
constexpr std::int64_t kTickWidthCmm = 25;
constexpr std::int64_t kTickHeightCmm = 300;

class PageWriter {
 public:
  PageWriter(const Drawing& drawing, const TilePlan& plan, Language language = Language::English)
      : drawing_(drawing), plan_(plan), language_(language) {}

  // A path reaches into the tile (its box does; the clip cuts the rest).
  bool Reaches(const Path& path, int row, int column) const {
    if (path.points.empty()) return false;
    const std::int64_t originX = column * plan_.stepXCmm, originY = row * plan_.stepYCmm;
    const Span span = SpanOf(path);
    return span.maxX >= originX && span.minX <= originX + plan_.tileWidthCmm && span.maxY >= originY &&
           span.minY <= originY + plan_.tileHeightCmm;
  }

  // A tile with nothing of a rib on it, only the edge of a sheet, is not worth a page.
  bool HoldsRib(int row, int column) const {
    return std::any_of(drawing_.paths.begin(), drawing_.paths.end(), [&](const Path& path) {
      return path.layer != Layer::Sheet && Reaches(path, row, column);
    });
  }

  // The pages to print, row by row: every tile that holds part of a rib (all of them when none does).
  void ChoosePages() {
    for (int row = 0; row < plan_.rows; ++row)
      for (int column = 0; column < plan_.columns; ++column)
        if (HoldsRib(row, column)) pages_.emplace_back(row, column);
    if (pages_.empty())
      for (int row = 0; row < plan_.rows; ++row)
        for (int column = 0; column < plan_.columns; ++column) pages_.emplace_back(row, column);
  }
  const std::vector<std::pair<int, int>>& Pages() const { return pages_; }

  std::string Page(int row, int column) {
    Content content;
    const std::int64_t left = kPageMarginCmm, bottom = kPageMarginCmm + kCheckBandCmm;
    const std::int64_t top = plan_.pageHeightCmm - kPageMarginCmm;
    // The drawing's point (x, y), y downward, on the page, y upward from the page's lower edge.
    const std::int64_t originX = column * plan_.stepXCmm, originY = row * plan_.stepYCmm;
    const auto toPage = [&](PointCmm p) { return std::pair{left + p.x - originX, top - (p.y - originY)}; };

    content.Line("q");
    content.Rect(left, bottom, plan_.tileWidthCmm, plan_.tileHeightCmm, "W n");
    content.Width(kLineCmm);
    content.Line("1 J 1 j");  // round caps and joins, as a pen draws
    for (const Layer layer : kLayers) {
      bool coloured = false;
      for (const Path& path : drawing_.paths) {
        if (path.layer != layer || !Reaches(path, row, column)) continue;
        if (!coloured) content.Stroke(PrintColour(layer)), coloured = true;
        content.Polyline(path, toPage);
      }
    }
    content.Line("Q");

    content.Line("0 J 0 j");
    content.Stroke("0.6 0.6 0.6");
    content.Width(kFineLineCmm);
    content.Rect(left, bottom, plan_.tileWidthCmm, plan_.tileHeightCmm, "S");
    JoiningMarks(content, row, column, toPage);
    CheckBand(content, row, column);
    return content.Take();
  }

 private:
  // For each neighbour: the crosses to join the two pages by, in the middle of the overlap but just
  // outside the tile (in the margin, so that no cross lies on a rib), at both ends of the shared
  // edge, where both pages print them at the same point of the drawing; and a dashed line where
  // the neighbour's tile begins, to lay its trimmed edge on.
  template <class ToPage>
  void JoiningMarks(Content& content, int row, int column, ToPage toPage) {
    const std::int64_t originX = column * plan_.stepXCmm, originY = row * plan_.stepYCmm;
    const std::int64_t half = kTileOverlapCmm / 2;
    const std::int64_t above = originY - kMarkOffsetCmm,
                       below = originY + plan_.tileHeightCmm + kMarkOffsetCmm;
    const std::int64_t before = originX - kMarkOffsetCmm,
                       after = originX + plan_.tileWidthCmm + kMarkOffsetCmm;
    std::vector<PointCmm> crosses;
    for (const int side : {column, column + 1}) {  // the left and right neighbours
      if (side == 0 || side == plan_.columns) continue;
      const std::int64_t x = side * plan_.stepXCmm + half;
      crosses.push_back({x, above});
      crosses.push_back({x, below});
    }
    for (const int side : {row, row + 1}) {  // the upper and lower neighbours
      if (side == 0 || side == plan_.rows) continue;
      const std::int64_t y = side * plan_.stepYCmm + half;
      crosses.push_back({before, y});
      crosses.push_back({after, y});
    }
    content.Stroke("0 0 0");
    content.Width(kMarkLineCmm);
    for (const PointCmm& centre : crosses) {
      const auto [x, y] = toPage(centre);
      content.Segment(x - kMarkArmCmm, y, x + kMarkArmCmm, y);
      content.Segment(x, y - kMarkArmCmm, x, y + kMarkArmCmm);
    }

    content.Stroke("0.6 0.6 0.6");
    content.Width(kFineLineCmm);
    content.Line("[1.4173 1.4173] 0 d");  // 0.5 mm dashes
    if (column + 1 < plan_.columns) {
      const auto [x, top] = toPage({(column + 1) * plan_.stepXCmm, originY});
      content.Segment(x, top, x, top - plan_.tileHeightCmm);
    }
    if (row + 1 < plan_.rows) {
      const auto [left, y] = toPage({originX, (row + 1) * plan_.stepYCmm});
      content.Segment(left, y, left + plan_.tileWidthCmm, y);
    }
    content.Line("[] 0 d");
  }

  // Under the tile: the 50 mm square, the 100 mm bar with a tick every 10 mm, the page's label and
  // how to print and check it.
  void CheckBand(Content& content, int row, int column) {
    const std::int64_t left = kPageMarginCmm, base = kPageMarginCmm;
    content.Stroke("0 0 0");
    content.Fill("0 0 0");
    content.Width(kLineCmm);
    content.Rect(left, base, kSquareCmm, kSquareCmm, "S");
    content.Text("F1", 9, left + 200, base + kSquareCmm - 500, "50 x 50 mm");

    const std::int64_t barX = left + kSquareCmm + 1000, barY = base + 800;
    content.Rect(barX, barY, kBarCmm, kBarHeightCmm, "f");
    // The ticks stand on the bar and stay within its length, so that the bar's ends are the 0 and
    // the 100.
    for (int k = 0; k <= 10; ++k) {
      const std::int64_t at = barX + k * 1000 - (k == 0 ? 0 : k == 10 ? kTickWidthCmm : kTickWidthCmm / 2);
      content.Rect(at, barY + kBarHeightCmm, kTickWidthCmm, k % 5 == 0 ? kTickHeightCmm * 2 : kTickHeightCmm,
                   "f");
    }
    content.Text("F1", 10, barX + kBarCmm + 300, barY, "100 mm");

    const std::string label = PageLabel(row, column);
    content.Text("F2", 28, barX, base + 4500, label);
    const int skipped = plan_.Tiles() - static_cast<int>(pages_.size());
    const Instructions words = InstructionsFor(language_, label, static_cast<int>(pages_.size()), plan_.rows,
                                               plan_.columns, skipped);
    std::int64_t y = base + 3700;
    for (const std::string* line : {&words.scale, &words.check, &words.pages, &words.overlap}) {
      // The Japanese lines hold more in a line's width: a size smaller keeps them on the page.
      if (language_ == Language::Japanese)
        content.JapaneseText(7, barX, y, *line);
      else
        content.Text("F1", 8, barX, y, *line);
      y -= 450;
    }
  }

  const Drawing& drawing_;
  const TilePlan& plan_;
  Language language_;
  std::vector<std::pair<int, int>> pages_;
};

// The document, object by object, with each object's offset kept for the cross-reference table.
class PdfFile {
 public:
  PdfFile() { bytes_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"; }
  void Object(int number, const std::string& body) {
    if (offsets_.size() < static_cast<std::size_t>(number) + 1) offsets_.resize(number + 1, 0);
    offsets_[number] = bytes_.size();
    bytes_ += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  void Stream(int number, const std::string& data) {
    Object(number, "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "endstream");
  }
  std::string Finish(int root, int info) {
    const std::size_t xref = bytes_.size();
    bytes_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n";
    // Each entry is exactly 20 bytes, its end of line included.
    bytes_ += "0000000000 65535 f\r\n";
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
      RIBNEST_CHECK(offsets_[i] != 0);
      std::string offset = std::to_string(offsets_[i]);
      offset.insert(0, 10 - offset.size(), '0');
      bytes_ += offset + " 00000 n\r\n";
    }
    bytes_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(root) +
              " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) +
              "\n%%EOF\n";
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> offsets_;
};

}  // namespace

std::int64_t TileWidthCmm(Paper paper, bool landscape) {
  const PaperSize size = SizeOf(paper);
  return (landscape ? size.heightCmm : size.widthCmm) - 2 * kPageMarginCmm;
}

std::int64_t StripWidthCmm(Paper paper, bool landscape, std::int64_t minWidthCmm) {
  const std::int64_t tile = TileWidthCmm(paper, landscape);
  std::int64_t width = tile;
  while (width < minWidthCmm) width += tile - kTileOverlapCmm;
  return width;
}

TilePlan PlanTiles(Paper paper, bool landscape, std::int64_t widthCmm, std::int64_t heightCmm) {
  const PaperSize size = SizeOf(paper);
  TilePlan plan;
  plan.landscape = landscape;
  plan.pageWidthCmm = landscape ? size.heightCmm : size.widthCmm;
  plan.pageHeightCmm = landscape ? size.widthCmm : size.heightCmm;
  plan.tileWidthCmm = plan.pageWidthCmm - 2 * kPageMarginCmm;
  plan.tileHeightCmm = plan.pageHeightCmm - 2 * kPageMarginCmm - kCheckBandCmm;
  plan.stepXCmm = plan.tileWidthCmm - kTileOverlapCmm;
  plan.stepYCmm = plan.tileHeightCmm - kTileOverlapCmm;
  const auto count = [](std::int64_t length, std::int64_t tile, std::int64_t step) {
    if (length <= tile) return 1;
    return 1 + static_cast<int>((length - tile + step - 1) / step);
  };
  plan.columns = count(widthCmm, plan.tileWidthCmm, plan.stepXCmm);
  plan.rows = count(heightCmm, plan.tileHeightCmm, plan.stepYCmm);
  return plan;
}

std::string PageLabel(int row, int column) {
  std::string letters;
  for (int r = row + 1; r > 0; r = (r - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (r - 1) % 26));
  return letters + std::to_string(column + 1);
}

int PrintedPages(const Drawing& drawing, const TilePlan& plan) {
  PageWriter writer(drawing, plan);
  writer.ChoosePages();
  return static_cast<int>(writer.Pages().size());
}

std::string PrintTemplatePdf(const Drawing& drawing, const TilePlan& plan, std::string_view title,
                             Language language) {
  PdfFile pdf;
  constexpr int kCatalog = 1, kPages = 2, kFont = 3, kBoldFont = 4, kInfo = 5, kFirstPage = 6;
  // Printing at the page's own size is what makes the template 1:1; the viewer is told so.
  pdf.Object(kCatalog, "<< /Type /Catalog /Pages 2 0 R /ViewerPreferences << /PrintScaling /None >> >>");
  PageWriter writer(drawing, plan, language);
  writer.ChoosePages();
  const int pageCount = static_cast<int>(writer.Pages().size());
  std::string kids;
  for (int i = 0; i < pageCount; ++i) kids += (i ? " " : "") + std::to_string(kFirstPage + 2 * i) + " 0 R";
  pdf.Object(kPages, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount) + " >>");
  pdf.Object(kFont, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.Object(kBoldFont,
             "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
  pdf.Object(kInfo, "<< /Title " + Utf16Hex(title) + " /Producer (Ribnest) >>");

  // The Japanese font follows the pages, so that a template in English keeps its objects' numbers.
  const int japaneseFont = kFirstPage + 2 * pageCount;
  const std::string fonts = language == Language::Japanese
                                ? "/F1 3 0 R /F2 4 0 R /F3 " + std::to_string(japaneseFont) + " 0 R"
                                : "/F1 3 0 R /F2 4 0 R";
  const std::string mediaBox = "[0 0 " + Pt(plan.pageWidthCmm) + " " + Pt(plan.pageHeightCmm) + "]";
  int number = kFirstPage;
  for (const auto& [row, column] : writer.Pages()) {
    pdf.Object(number, "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Resources << /Font << " +
                           fonts + " >> >> /Contents " + std::to_string(number + 1) + " 0 R >>");
    pdf.Stream(number + 1, writer.Page(row, column));
    number += 2;
  }
  if (language == Language::Japanese) {
    // One of the Japanese fonts every PDF reader knows by name, as Helvetica is for Latin text:
    // not embedded, so the reader draws it with its own Japanese font (the template stays a few
    // kilobytes). Its Unicode encoding takes the text's UTF-16 code units; ASCII gets the
    // half-width glyphs, everything else the full-width ones.
    const std::string cidFont = std::to_string(japaneseFont + 1),
                      descriptor = std::to_string(japaneseFont + 2);
    pdf.Object(japaneseFont,
               "<< /Type /Font /Subtype /Type0 /BaseFont /HeiseiKakuGo-W5-UniJIS-UCS2-H /Encoding "
               "/UniJIS-UCS2-H /DescendantFonts [" +
                   cidFont + " 0 R] >>");
    pdf.Object(japaneseFont + 1,
               "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /HeiseiKakuGo-W5 /CIDSystemInfo << /Registry "
               "(Adobe) /Ordering (Japan1) /Supplement 2 >> /FontDescriptor " +
                   descriptor + " 0 R /DW 1000 /W [1 95 500] >>");
    pdf.Object(japaneseFont + 2,
               "<< /Type /FontDescriptor /FontName /HeiseiKakuGo-W5 /Flags 4 /FontBBox [-92 -250 1010 922] "
               "/ItalicAngle 0 /Ascent 752 /Descent -221 /CapHeight 737 /StemV 114 >>");
  }
  return pdf.Finish(kCatalog, kInfo);
}

}  // namespace ribnest
