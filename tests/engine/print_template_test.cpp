// The printed template's PDF as text: paper names, page labels, how a drawing is tiled, the page
// size in points, a cross-reference table that points at every object, and the instructions in
// English or Japanese as poppler reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "export/print_template.h"

namespace ribnest {
namespace {

TEST(PrintTemplate, PaperNamesInAnyCase) {
  EXPECT_EQ(ReadPaper("a4").Value(), Paper::A4);
  EXPECT_EQ(ReadPaper("Letter").Value(), Paper::Letter);
  EXPECT_EQ(ReadPaper("A3").Value(), Paper::A3);
  for (const char* bad : {"", "a5", "a4 ", "legal", "ａ４"})
    EXPECT_EQ(ReadPaper(bad).Value(), std::nullopt) << bad;
}

TEST(PrintTemplate, PageLabelsAreRowLettersAndColumnNumbers) {
  const std::tuple<int, int, const char*> cases[] = {
      {0, 0, "A1"},   {0, 1, "A2"},     {1, 0, "B1"},    {25, 2, "Z3"},
      {26, 0, "AA1"}, {27, 11, "AB12"}, {701, 0, "ZZ1"}, {702, 0, "AAA1"},
  };
  for (const auto& [row, column, label] : cases) EXPECT_EQ(PageLabel(row, column), label);
}

TEST(PrintTemplate, TilesOverlapByTenMillimetres) {
  // A4 upright prints 190 x 221 mm of drawing per page; each further page adds 180 x 211 mm.
  struct Case {
    Paper paper;
    bool landscape;
    std::int64_t width, height;
    int columns, rows;
  };
  const Case cases[] = {
      {Paper::A4, false, 19000, 22100, 1, 1},  {Paper::A4, false, 19001, 22100, 2, 1},
      {Paper::A4, false, 37000, 22101, 2, 2},  {Paper::A4, false, 60000, 17000, 4, 1},
      {Paper::A4, true, 60000, 17000, 3, 2},   {Paper::A3, true, 60000, 17000, 2, 1},
      {Paper::Letter, false, 19590, 10, 1, 1},
  };
  for (const Case& c : cases) {
    const TilePlan plan = PlanTiles(c.paper, c.landscape, c.width, c.height);
    EXPECT_EQ(plan.columns, c.columns) << c.width << " x " << c.height;
    EXPECT_EQ(plan.rows, c.rows) << c.width << " x " << c.height;
    EXPECT_EQ(plan.tileWidthCmm - plan.stepXCmm, kTileOverlapCmm);
    EXPECT_EQ(plan.tileHeightCmm - plan.stepYCmm, kTileOverlapCmm);
  }
  EXPECT_EQ(StripWidthCmm(Paper::A4, false, 19000), 19000);
  EXPECT_EQ(StripWidthCmm(Paper::A4, false, 20400), 37000);  // two pages side by side
}

TEST(PrintTemplate, PagesAtThePapersSizeInPoints) {
  Drawing drawing;
  drawing.paths.push_back({Layer::Outline, {{0, 0}, {60000, 0}, {60000, 17000}}, true});
  drawing.widthCmm = 60000;
  drawing.heightCmm = 17000;
  const std::pair<Paper, const char*> cases[] = {{Paper::A4, "[0 0 595.2756 841.8898]"},
                                                 {Paper::Letter, "[0 0 612 792]"},
                                                 {Paper::A3, "[0 0 841.8898 1190.5512]"}};
  for (const auto& [paper, mediaBox] : cases)
    for (const Language language : {Language::English, Language::Japanese}) {
      const TilePlan plan = PlanTiles(paper, false, drawing.widthCmm, drawing.heightCmm);
      const std::string pdf = PrintTemplatePdf(drawing, plan, "wing", language);
      EXPECT_NE(pdf.find("/MediaBox " + std::string(mediaBox)), std::string::npos) << mediaBox;
      EXPECT_NE(pdf.find("/ViewerPreferences << /PrintScaling /None >>"), std::string::npos);
      EXPECT_NE(pdf.find("/Count " + std::to_string(plan.Tiles()) + " >>"), std::string::npos);

      // Every entry of the cross-reference table is 20 bytes and gives its object's offset.
      const std::size_t xref = pdf.rfind("\nxref\n") + 1;
      const std::size_t startxref = pdf.rfind("startxref\n");
      ASSERT_NE(startxref, std::string::npos);
      EXPECT_EQ(std::stoul(pdf.substr(startxref + 10)), xref);
      EXPECT_TRUE(pdf.ends_with("\n%%EOF\n"));
      const std::size_t count = std::stoul(pdf.substr(xref + 7));
      const std::size_t entries = pdf.find('\n', xref + 5) + 1;
      for (std::size_t i = 1; i < count; ++i) {
        const std::string entry = pdf.substr(entries + 20 * i, 20);
        ASSERT_EQ(entry.substr(10), " 00000 n\r\n") << i;
        EXPECT_EQ(pdf.compare(std::stoul(entry.substr(0, 10)), std::to_string(i).size() + 6,
                              std::to_string(i) + " 0 obj"),
                  0)
            << "object " << i;
      }
    }
}

TEST(PrintTemplate, PagesWithOnlyASheetsEdgeAreLeftOut) {
  // A 600 mm sheet over four upright A4 pages, with a rib on the first and the third.
  Drawing drawing;
  drawing.paths.push_back({Layer::Sheet, {{0, 0}, {60000, 0}, {60000, 8000}, {0, 8000}}, true});
  drawing.paths.push_back({Layer::Outline, {{1000, 1000}, {5000, 1000}, {5000, 2000}}, true});
  drawing.paths.push_back({Layer::Label, {{40000, 1000}, {40000, 2000}}, false});
  drawing.widthCmm = 60000;
  drawing.heightCmm = 8000;
  const TilePlan plan = PlanTiles(Paper::A4, false, drawing.widthCmm, drawing.heightCmm);
  ASSERT_EQ(plan.Tiles(), 4);
  EXPECT_EQ(PrintedPages(drawing, plan), 2);
  const std::string pdf = PrintTemplatePdf(drawing, plan, "wing", Language::English);
  EXPECT_NE(pdf.find("/Count 2 >>"), std::string::npos);
  EXPECT_NE(
      pdf.find(R"((Page A1 of 2: 1 row \(A, B, ...\) of 4 columns \(1, 2, ...\), 2 without ribs left out.))"),
      std::string::npos);
  EXPECT_NE(pdf.find("(A3) Tj"), std::string::npos);
  EXPECT_EQ(pdf.find("(A2) Tj"), std::string::npos);
}

TEST(PrintTemplate, InstructionsInTheLanguageAsked) {
  // Two pages of A4 with a rib on each, as a reader of the PDF sees their text.
  Drawing drawing;
  drawing.paths.push_back({Layer::Outline, {{1000, 1000}, {30000, 1000}, {30000, 2000}}, true});
  drawing.widthCmm = 30000;
  drawing.heightCmm = 2000;
  const TilePlan plan = PlanTiles(Paper::A4, false, drawing.widthCmm, drawing.heightCmm);
  ASSERT_EQ(plan.Tiles(), 2);
  const std::pair<Language, std::vector<std::string>> cases[] = {
      {Language::English,
       {"Print at 100 % (actual size): no scaling, no fit to page.",
        "Check with a ruler: the bar is 100 mm, the square 50 x 50 mm.",
        "Page A2 of 2: 1 row (A, B, ...) of 2 columns (1, 2, ...).",
        "Pages overlap by 10 mm: trim one along its frame, lay it on the dashed line, match the crosses."}},
      {Language::Japanese,
       {"実寸（100 %）で印刷してください。拡大・縮小や用紙に合わせる設定は使いません。",
        "定規で確かめてください：バーは 100 mm、正方形は 50 x 50 mm です。",
        "ページ A2（全 2 枚）：1 段（A, B, ...）× 2 列（1, 2, ...）。",
        "ページは 10 mm 重なります：一方を枠に沿って切り、破線に合わせて重ね、十字を合わせます。"}},
  };
  for (const auto& [language, lines] : cases) {
    const std::string pdf = PrintTemplatePdf(drawing, plan, "翼", language);
    // The Japanese font is one every reader knows by name, and is not embedded.
    EXPECT_EQ(pdf.find("/Encoding /UniJIS-UCS2-H") != std::string::npos, language == Language::Japanese);
    EXPECT_EQ(pdf.find("/FontFile"), std::string::npos);
    const std::string path = ::testing::TempDir() + "/instructions-" + std::to_string(::getpid()) + ".pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    std::string text;
    if (FILE* reader = ::popen(("pdftotext -f 2 -l 2 '" + path + "' -").c_str(), "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, reader)) > 0;) text.append(buffer, n);
      EXPECT_EQ(::pclose(reader), 0);
    }
    for (const std::string& line : lines)
      EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    std::remove(path.c_str());
  }
}

TEST(PrintTemplate, OneMillimetreIsExactly72Over254Points) {
  // The 600 mm edge of the drawing, from the tile's corner (10 mm in, 10 mm down) to 610 mm.
  Drawing drawing;
  drawing.paths.push_back({Layer::Sheet, {{0, 0}, {60000, 0}}, false});
  drawing.widthCmm = 60000;
  drawing.heightCmm = 100;
  const std::string pdf =
      PrintTemplatePdf(drawing, PlanTiles(Paper::A3, true, 60000, 100), "t", Language::English);
  // 10 mm = 28.3464566... pt, 610 mm = 1729.1338582... pt, 287 mm down from 297 mm = 813.5433 pt.
  EXPECT_NE(pdf.find("28.3465 813.5433 m\n1729.1339 813.5433 l\n"), std::string::npos);
}

}  // namespace
}  // namespace ribnest
