// The export with all its ribs on sheets and in a printed template: which files it writes and
// says, that the ribs' own files stay byte for byte the same, a cancelled nesting, a rib too large
// for the sheet, the sheet files' frame, settings that change while it runs, and the files of an
// earlier export that it removes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "export/file_list.h"
#include "program_fixture.h"
#include "test_folder.h"

namespace ribnest {
namespace {

namespace fs = std::filesystem;

class PanelExportTest : public ProgramTest {
 protected:
  PanelExportTest() {
    folder = TestFolder("panel");
    // The panel of the benchmark: every option on, root 200 tapering to 101 over 15 ribs.
    for (const auto& [combo, item] : {std::pair{Ctl::COMBO2, "5×5"},
                                      {Ctl::COMBO3, "3×3"},
                                      {Ctl::COMBO4, "4×4"},
                                      {Ctl::COMBO5, "2×5"},
                                      {Ctl::COMBO6, "2"},
                                      {Ctl::COMBO7, "101"}})
      EXPECT_TRUE(form.Select(combo, item));
    for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
    form.Type(Ctl::EDIT6, "15");
    SelectRoot("200");
  }
  ~PanelExportTest() override { fs::remove_all(folder); }

  void Export(const std::string& name) { ExportTo(folder / name); }

  fs::path folder;
};

TEST_F(PanelExportTest, SheetsAndTemplateBesideTheUnchangedRibFiles) {
  Export("plain");
  Redraw();  // the root file holds the rib last drawn: the root again, as for the first export
  form.exportSettings.panel.sheet = SheetSize{60000, 8000};
  form.exportSettings.panel.printPaper = Paper::A4;
  form.messages.clear();
  Export("wing");

  const std::string base = (folder / "wing").string();
  const std::vector<std::string> files = FilesIn(folder);
  for (const char* name :
       {"wing-sheet-1.dxf", "wing-sheet-1.svg", "wing-sheet-2.dxf", "wing-sheet-2.svg", "wing-print.pdf"})
    EXPECT_TRUE(std::count(files.begin(), files.end(), name)) << name;
  EXPECT_FALSE(std::count(files.begin(), files.end(), "wing-sheet-3.svg"));
  for (int k = 0; k <= 15; ++k) {
    const std::string suffix = k == 0 ? ".svg" : "-" + std::to_string(k) + ".svg";
    EXPECT_TRUE(ReadFile(folder / ("wing" + suffix)) == ReadFile(folder / ("plain" + suffix))) << suffix;
  }

  ASSERT_TRUE(program.LastSheets);
  EXPECT_EQ(program.LastSheets->ribs, 16);
  EXPECT_EQ(program.LastSheets->parts, 16);  // each rib in one piece: the note says ribs only
  EXPECT_EQ(program.LastSheets->sheets, 2);
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 17u);  // the 15 series notes, the panel's note, the final note
  EXPECT_EQ(texts[15],
            base + "-sheet-1.dxf\n" + base + "-sheet-1.svg\n" + base + "-sheet-2.dxf\n" + base +
                "-sheet-2.svg\n" + base + "-print.pdf" +
                "を出力しました。\nリブ 16 枚をシート 2 枚（80 x 600 mm）に配置しました。シートの面積の " +
                CoveredShareText(*program.LastSheets) + " を使っています。");
  EXPECT_EQ(texts[16], "svgファイルの出力が終了しました。");
  EXPECT_EQ(form.longJobs, (std::vector<std::string>{"リブをシートに配置しています…"}));

  // The sheet's SVG frames the sheet: its size, origin at the corner, the edge on SHEET.
  const std::string svg = ReadFile(folder / "wing-sheet-1.svg");
  EXPECT_NE(svg.find("width=\"600mm\" height=\"80mm\" viewBox=\"0 0 600 80\""), std::string::npos);
  EXPECT_NE(svg.find("<g id=\"SHEET\""), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M0 0 L600 0 L600 80 L0 80 Z\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<g id=\"LABEL\""), std::string::npos);  // numbered, though the rib files are not
}

// As parts each rib's aileron part lies on the sheets on its own: the note counts the pieces and
// the ribs they come from.
TEST_F(PanelExportTest, TheNoteCountsThePartsOfTheRibsOnTheSheets) {
  form.exportSettings.formats.parts = true;
  form.exportSettings.panel.sheet = SheetSize{60000, 10000};
  Export("wing");
  ASSERT_TRUE(program.LastSheets);
  EXPECT_EQ(program.LastSheets->ribs, 16);
  EXPECT_EQ(program.LastSheets->parts, 32);  // the 16 ribs, each with its aileron part
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_GE(texts.size(), 2u);
  const std::string& note = texts[texts.size() - 2];
  EXPECT_NE(note.find("\nリブ 16 枚の部品 32 個をシート " + std::to_string(program.LastSheets->sheets) +
                      " 枚（100 x 600 mm）に配置しました。"),
            std::string::npos)
      << note;
}

TEST_F(PanelExportTest, SameFilesOnEveryRun) {
  form.exportSettings.panel.sheet = SheetSize{60000, 10000};
  form.exportSettings.panel.printPaper = Paper::Letter;
  fs::create_directories(folder / "again");
  Export("wing");
  Redraw();
  Export("again/wing");
  for (const char* name : {"wing-sheet-1.dxf", "wing-sheet-1.svg", "wing-print.pdf"})
    EXPECT_TRUE(ReadFile(folder / name) == ReadFile(folder / "again" / name)) << name;
}

TEST_F(PanelExportTest, ACancelledNestingWritesNoSheetAndSaysSo) {
  form.exportSettings.panel.sheet = SheetSize{60000, 8000};
  form.exportSettings.panel.printPaper = Paper::A4;
  form.cancelLongJobs = true;
  Export("wing");
  for (const std::string& name : FilesIn(folder)) {
    EXPECT_EQ(name.find("sheet"), std::string::npos) << name;
    EXPECT_EQ(name.find("print"), std::string::npos) << name;
  }
  EXPECT_FALSE(program.LastSheets);
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(
      texts[texts.size() - 2],
      "シートへの配置を中止しました。シートのファイルは出力していません。型紙（PDF）も出力していません。");
  EXPECT_EQ(texts.back(), "svgファイルの出力が終了しました。");
}

TEST_F(PanelExportTest, ARibTooLargeForTheSheetIsAWarning) {
  form.exportSettings.panel.sheet = SheetSize{15000, 10000};
  Export("wing");
  for (const std::string& name : FilesIn(folder)) EXPECT_EQ(name.find("sheet"), std::string::npos) << name;
  ASSERT_FALSE(form.messages.empty());
  EXPECT_EQ(form.messages.back().caption, "警告");
  EXPECT_EQ(form.messages.back().icon, MessageIcon::Stop);
  EXPECT_EQ(form.messages.back().text,
            (folder / "wing").string() +
                ".svg のリブ（200 x 24.38 mm）は 100 x 150 mm のシートに、間隔 2 mm では収まりません。");
}

TEST_F(PanelExportTest, TheTemplateAloneLaysTheRibsInRows) {
  form.exportSettings.panel.printPaper = Paper::A3;
  Export("wing");
  EXPECT_TRUE(fs::exists(folder / "wing-print.pdf"));
  EXPECT_FALSE(fs::exists(folder / "wing-sheet-1.svg"));
  EXPECT_TRUE(form.longJobs.empty());  // nothing to nest
  EXPECT_FALSE(program.LastSheets);
  EXPECT_EQ(program.PanelRibs.size(), 16u);
}

TEST_F(PanelExportTest, SettingsChangedDuringTheNestingReachOnlyTheNextExport) {
  form.exportSettings.formats.svgMm = true;
  form.exportSettings.panel.sheet = SheetSize{60000, 8000};
  form.exportSettings.panel.printPaper = Paper::A4;
  // While the ribs are laid out the user sets a sheet far too small, then no sheets and no
  // template at all, and a wide stroke: the running export keeps what it started with.
  form.duringLongJob = [this] {
    form.exportSettings.panel.sheet = SheetSize{25000, 5000};
    form.exportSettings.panel.sheet.reset();
    form.exportSettings.panel.printPaper.reset();
    form.exportSettings.formats.strokeCmm = 100;
  };
  Export("wing");
  const std::string svg = ReadFile(folder / "wing-sheet-1.svg");
  EXPECT_NE(svg.find("width=\"600mm\" height=\"80mm\""), std::string::npos);
  EXPECT_NE(svg.find("stroke-width:0.1;"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "wing-sheet-2.svg"));
  EXPECT_TRUE(fs::exists(folder / "wing-print.pdf"));
  ASSERT_TRUE(program.LastSheets);
  EXPECT_EQ(program.LastSheets->sheet, (SheetSize{60000, 8000}));

  // The next export takes the new settings: no sheets, no template, the wide stroke.
  Redraw();
  Export("next");
  EXPECT_FALSE(fs::exists(folder / "next-sheet-1.svg"));
  EXPECT_FALSE(fs::exists(folder / "next-print.pdf"));
  EXPECT_NE(ReadFile(folder / "next.mm.svg").find("stroke-width:1;"), std::string::npos);
}

// Into a folder where an earlier export kept no list (as before lists were kept), the rules for
// sheets, templates and series decide what goes: each export's list is taken away after it.
TEST_F(PanelExportTest, AnEarlierExportsSheetsTemplateAndRibFilesBeyondThisOneAreRemoved) {
  const auto exists = [&](const std::string& name) { return fs::exists(folder / name); };
  const auto Export = [&](const std::string& name) {
    ExportTo(folder / name);
    fs::remove(folder / (name + ".files"));
  };
  form.exportSettings.formats.dxf = form.exportSettings.formats.svgMm = true;
  form.exportSettings.panel.sheet = SheetSize{60000, 8000};  // two sheets
  form.exportSettings.panel.printPaper = Paper::A4;
  Export("w");
  ASSERT_TRUE(exists("w-sheet-2.svg") && exists("w-15.dxf") && exists("w-15.mm.svg"));
  std::ofstream(folder / "w-sheet-03.svg") << "not ours";  // not a name the export writes

  // One sheet and three ribs: the second sheet and the ribs' files beyond the third go, and the
  // note names them; the byte-exact series files stay as they were.
  form.exportSettings.panel.sheet = SheetSize{60000, 10000};
  form.Type(Ctl::EDIT6, "3");
  Redraw();
  form.messages.clear();
  Export("w");
  const std::string base = (folder / "w").string();
  std::string note = "以前の出力の残り（今回は出力しないファイル）を削除しました。";
  for (int k = 4; k <= 15; ++k)
    note += "\n" + base + "-" + std::to_string(k) + ".dxf\n" + base + "-" + std::to_string(k) + ".mm.svg";
  note += "\n" + base + "-sheet-2.dxf\n" + base + "-sheet-2.svg";
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], note);
  EXPECT_EQ(texts.back(), "svgファイルの出力が終了しました。");
  EXPECT_TRUE(exists("w-sheet-1.svg") && exists("w-3.dxf") && exists("w-print.pdf"));
  EXPECT_FALSE(exists("w-sheet-2.svg") || exists("w-sheet-2.dxf") || exists("w-4.dxf") ||
               exists("w-15.mm.svg"));
  EXPECT_TRUE(exists("w-15.svg") && exists("w-sheet-03.svg"));

  // A cancelled nesting leaves no sheet and no template of this name, and says so.
  form.cancelLongJobs = true;
  form.messages.clear();
  Export("w");
  EXPECT_FALSE(exists("w-sheet-1.svg") || exists("w-sheet-1.dxf") || exists("w-print.pdf"));
  EXPECT_NE(MessageTexts().at(MessageTexts().size() - 2).find(base + "-print.pdf"), std::string::npos);

  // So does a refused one: a sheet too small for the root rib.
  form.cancelLongJobs = false;
  form.exportSettings.panel.sheet = SheetSize{60000, 8000};
  Export("w");
  ASSERT_TRUE(exists("w-sheet-1.svg") && exists("w-print.pdf"));
  form.exportSettings.panel.sheet = SheetSize{15000, 10000};
  form.messages.clear();
  Export("w");
  EXPECT_FALSE(exists("w-sheet-1.svg") || exists("w-sheet-2.dxf") || exists("w-print.pdf"));
  ASSERT_EQ(form.messages.size(), 5u);  // the three ribs' notes, the refusal, the removal
  EXPECT_EQ(form.messages[3].icon, MessageIcon::Stop);
  EXPECT_EQ(form.messages[4].text.find("以前の出力の残り"), 0u);
}

// With an addition on, the export keeps the list of the files it put in place, and the next export
// of the base removes exactly the listed files it does not write again, with or without additions;
// the SVG files alone into a folder without a list keep none.
TEST_F(PanelExportTest, TheListOfTheFilesPutInPlaceDecidesWhatTheNextExportRemoves) {
  const std::string base = (folder / "w").string();
  const auto listed = [&] { return FileListNames(ReadFile(base + ".files")); };
  const auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto filesBut = [&](const std::string& left) {
    std::vector<std::string> names = FilesIn(folder);
    names.erase(std::remove(names.begin(), names.end(), left), names.end());
    return names;
  };
  form.exportSettings.formats.dxf = true;
  Export("w");
  const std::vector<std::string> first = listed();
  ASSERT_EQ(first.size(), 32u);  // the root and 15 ribs, each .svg and .dxf
  EXPECT_EQ(first.front(), "w.svg");
  EXPECT_EQ(sorted(first), filesBut("w.files"));
  std::ofstream(folder / "w-20.dxf") << "not listed";  // of the export's pattern, but not on the list

  // Three ribs: the series' files beyond the third go, the byte-exact SVG files among them, and the
  // note names each in the list's order.
  form.Type(Ctl::EDIT6, "3");
  Redraw();
  form.messages.clear();
  Export("w");
  const std::vector<std::string> second = listed();
  EXPECT_EQ(second.size(), 8u);
  std::string note = "以前の出力の残り（今回は出力しないファイル）を削除しました。";
  for (const std::string& name : first)
    if (std::find(second.begin(), second.end(), name) == second.end())
      note += "\n" + (folder / name).string();
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], note);
  EXPECT_EQ(ReadFile(folder / "w-20.dxf"), "not listed");
  std::vector<std::string> kept = second;
  kept.push_back("w-20.dxf");
  EXPECT_EQ(filesBut("w.files"), sorted(kept));

  // The SVG files alone into that folder follow its list too: the DXF files go.
  form.exportSettings.formats.dxf = false;
  Redraw();
  Export("w");
  EXPECT_EQ(listed(), (std::vector<std::string>{"w.svg", "w-1.svg", "w-2.svg", "w-3.svg"}));
  EXPECT_EQ(filesBut("w.files"),
            (std::vector<std::string>{"w-1.svg", "w-2.svg", "w-20.dxf", "w-3.svg", "w.svg"}));

  // Into a folder without a list, they keep none.
  Redraw();
  Export("plain");
  EXPECT_FALSE(fs::exists(folder / "plain.files"));
}

// Files put in place without the list naming them could not be removed by the next export: when
// the list cannot be written, no file of the export is put in place.
TEST_F(PanelExportTest, AListThatCannotBeWrittenPutsNoFileInPlace) {
  struct ListRefused : FileCalls {
    int Rename(const std::string& from, const std::string& to) override {
      return to.ends_with(".files") ? EACCES : FileCalls::Rename(from, to);
    }
  };
  struct Form : MemoryForm {
    FileCalls& Files() override { return calls; }
    ListRefused calls;
  } refusing;
  Program other{refusing, refusing};
  refusing.Attach(other);
  other.Start();
  refusing.exportSettings.formats.dxf = true;
  refusing.Select(Ctl::COMBO1, "150");
  refusing.saveAnswers.push_back((folder / "w").string());
  refusing.Click(Ctl::BUTTON2);
  while (other.QueuedNotifications() > 0 && other.WaitEvent()) other.RunPass();
  EXPECT_TRUE(FilesIn(folder).empty());
  ASSERT_EQ(refusing.messages.size(), 1u);
  EXPECT_EQ(refusing.messages[0].text,
            (folder / "w.files").string() + "を出力できませんでした。\n" + std::strerror(EACCES));
}

TEST(StaleOutputNames, OnlyNamesTheAdditionsWouldWriteBeyondThisExport) {
  const std::vector<std::string> folder = {
      "w.svg",          "w-1.svg",        "w-4.svg",       "w-4.dxf",           "w-4.mm.svg",
      "w-3.dxf",        "w-sheet-1.svg",  "w-sheet-2.svg", "w-sheet-2.dxf",     "w-sheet-10.dxf",
      "w-sheet-02.svg", "w-sheet-3.svg~", "w-0.dxf",       "w-04.dxf",          "w-x.dxf",
      "wx-9.dxf",       "w-9.pdf",        "w-print.pdf",   "w-99999999999.dxf", "v-sheet-5.svg"};
  struct Case {
    const char* what;
    WrittenOutputs written;
    std::vector<std::string> stale;
  };
  const Case cases[] = {
      {"nothing asked", {}, {}},
      {"three ribs with DXF", {3, true, false, false, 0, false, false}, {"w-4.dxf", "w-99999999999.dxf"}},
      {"true-scale SVG only, no series", {0, false, true, false, 0, false, false}, {"w-4.mm.svg"}},
      {"one sheet and its template",
       {0, false, false, true, 1, true, true},
       {"w-sheet-2.dxf", "w-sheet-2.svg", "w-sheet-10.dxf"}},
      {"a stopped nesting with a template asked",
       {0, false, false, true, 0, true, false},
       {"w-sheet-1.svg", "w-sheet-2.dxf", "w-sheet-2.svg", "w-sheet-10.dxf", "w-print.pdf"}},
  };
  for (const Case& c : cases) EXPECT_EQ(StaleOutputNames(folder, "w", c.written), c.stale) << c.what;
  EXPECT_EQ(FolderAndName("a/b/w"), (std::pair<std::string, std::string>{"a/b", "w"}));
  EXPECT_EQ(FolderAndName("/w"), (std::pair<std::string, std::string>{"/", "w"}));
  EXPECT_EQ(FolderAndName("w"), (std::pair<std::string, std::string>{".", "w"}));
}

TEST(SheetDrawing, ATurnedRibKeepsItsNumberUpright) {
  // A square rib with an L-shaped stroke as its number, turned and moved onto the sheet.
  Drawing rib;
  rib.paths.push_back({Layer::Outline, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true});
  rib.paths.push_back({Layer::Label, {{400, 400}, {400, 600}, {500, 600}}, false});
  const SheetLayout layout{{{0, true, {1200, 1300}}}, 1};
  const Drawing sheet = SheetDrawing({rib}, layout, 0, {5000, 2000});
  ASSERT_EQ(sheet.paths.size(), 3u);
  EXPECT_EQ(sheet.paths[0].layer, Layer::Sheet);
  // The outline turns: (x, y) to (1200 - x, 1300 - y).
  EXPECT_EQ(sheet.paths[1].points,
            (std::vector<PointCmm>{{1200, 1300}, {200, 1300}, {200, 300}, {1200, 300}}));
  // The number only moves, to where its box lands: the box 400..500 x 400..600 goes to 700..800 x
  // 700..900, and the L still stands upright in it.
  EXPECT_EQ(sheet.paths[2].points, (std::vector<PointCmm>{{700, 700}, {700, 900}, {800, 900}}));
  EXPECT_EQ(sheet.widthCmm, 5000);
  EXPECT_EQ(sheet.heightCmm, 2000);
  EXPECT_EQ(sheet.flipYCmm, 2000);
}

class EmptyRibTest : public ProgramTest {};

TEST_F(EmptyRibTest, RightAfterStartTheUndrawnRibStillGoesOnASheet) {
  // Nothing drawn yet: the root file's single element is all zeros, and the rib has no lines.
  const fs::path folder = fs::path(::testing::TempDir()) / ("panel-empty-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  form.exportSettings.panel.sheet = SheetSize{60000, 8000};
  form.exportSettings.panel.printPaper = Paper::A4;
  ExportTo(folder / "empty");
  EXPECT_TRUE(fs::exists(folder / "empty-sheet-1.svg"));
  EXPECT_TRUE(fs::exists(folder / "empty-print.pdf"));
  ASSERT_TRUE(program.LastSheets);
  EXPECT_EQ(program.LastSheets->sheets, 1);
  EXPECT_EQ(CoveredShareText(*program.LastSheets), "0.0 %");
  fs::remove_all(folder);
}

TEST(CoveredShare, TenthsOfAPerCentRoundedHalfUp) {
  // Two sheets of 10 x 100 mm: 2 * 10^7 square hundredths.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0.0 %"}, {6666666, "33.3 %"}, {6670000, "33.4 %"}, {6669999, "33.3 %"}, {20000000, "100.0 %"}};
  for (const auto& [area, text] : cases)
    EXPECT_EQ(CoveredShareText(SheetSummary{3, 2, {10000, 1000}, area}), text) << area;
}

}  // namespace
}  // namespace ribnest
