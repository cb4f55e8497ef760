// The panel export: checks and warnings, the save dialog, file names, the chord of each rib, the
// documents written and what an export leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/file_replace.h"
#include "program_fixture.h"
#include "test_folder.h"

namespace ribnest {
namespace {

namespace fs = std::filesystem;

// A file size limit for the current process, with SIGXFSZ ignored so that a write beyond it fails
// with EFBIG instead of ending the process; both as they were afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &signal_);
    getrlimit(RLIMIT_FSIZE, &limit_);
    rlimit small = limit_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &limit_);
    sigaction(SIGXFSZ, &signal_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct sigaction signal_ {};
  rlimit limit_{};
};

class ExportTest : public ProgramTest {
 protected:
  ExportTest() {
    // The window offers tips from 101 on; the engine takes whatever the list holds, and the
    // in-memory list can hold the 100 of the worked example too.
    form.AddItem(Ctl::COMBO7, "100");
    folder = TestFolder("export");
  }
  ~ExportTest() override { fs::remove_all(folder); }

  // Sets up the panel and exports it, answering the save dialog with name in the test's folder.
  void Export(const std::string& root, const std::string& tip, const std::string& count,
              const std::string& name) {
    if (!root.empty()) {
      SelectRoot(root);
    }
    if (!tip.empty()) {
      EXPECT_TRUE(form.Select(Ctl::COMBO7, tip));
    }
    form.Type(Ctl::EDIT6, count);
    ExportTo(folder / name);
  }

  fs::path folder;
};

TEST_F(ExportTest, ThreeRibSeriesFromRoot150ToTip100) {
  form.notesWait = true;  // as in the window, where each rib's box comes while the rib is shown
  std::vector<std::string> chords;
  form.onMessage = [&](const MemoryForm::Message& m) {
    if (m.text != "svgファイルの出力が終了しました。") chords.push_back(program.ChordText);
  };
  Export("150", "100", "3", "wing.svg");

  EXPECT_EQ(FilesIn(folder),
            (std::vector<std::string>{"wing-1.svg", "wing-2.svg", "wing-3.svg", "wing.svg"}));
  const std::string base = (folder / "wing").string();
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{base + "-1.svgを出力しました。", base + "-2.svgを出力しました。",
                                      base + "-3.svgを出力しました。", "svgファイルの出力が終了しました。"}));
  for (const auto& m : form.messages) {
    EXPECT_EQ(m.caption, "");
    EXPECT_EQ(m.icon, MessageIcon::Information);
  }
  EXPECT_EQ(chords, (std::vector<std::string>{"133.333333969116", "116.666662216187", "99.9999980926514"}));
  EXPECT_EQ(form.printed, " 3 \r\n");
  EXPECT_EQ(program.ChordText, "150");  // a redraw now draws the selected root again
  EXPECT_EQ(program.ChordMm, 100.0f);   // while the window still shows the last rib

  ASSERT_EQ(form.saveRequests.size(), 1u);
  EXPECT_EQ(form.saveRequests[0].title, "名前を付けて保存");
  EXPECT_EQ(form.saveRequests[0].proposedName, "save.svg");
  EXPECT_EQ(form.saveRequests[0].filter, "(*.svg)");
}

// Where a notch leaves too little wood, the rib's note says so under the file's name; the root rib,
// which has no note, in the closing note. The files are the same whatever the least thickness.
TEST_F(ExportTest, ThinWoodIsToldInTheNoteOfItsRib) {
  ASSERT_TRUE(form.Select(Ctl::COMBO3, "5×5"));
  ASSERT_TRUE(form.Select(Ctl::COMBO5, "5×5"));
  form.exportSettings.minWebCmm = 800;
  Export("150", "120", "2", "wing.svg");
  const std::string base = (folder / "wing").string();
  EXPECT_EQ(
      MessageTexts(),
      (std::vector<std::string>{
          base + "-1.svgを出力しました。\n" + base + "-1.svg: spar 2 and spar 4 leave 5.75 mm of wood",
          base + "-2.svgを出力しました。\n" + base + "-2.svg: spar 2 and spar 4 leave 4.08 mm of wood",
          "svgファイルの出力が終了しました。\n" + base + ".svg: spar 2 and spar 4 leave 7.42 mm of wood"}));
  const std::string root = ReadFile(folder / "wing.svg"), tip = ReadFile(folder / "wing-2.svg");
  form.messages.clear();
  form.exportSettings.minWebCmm = 0;
  Redraw();  // the root file holds the rib last drawn
  ExportTo(folder / "wing.svg");
  EXPECT_EQ(MessageTexts().back(), "svgファイルの出力が終了しました。");
  EXPECT_EQ(ReadFile(folder / "wing.svg"), root);
  EXPECT_EQ(ReadFile(folder / "wing-2.svg"), tip);
}

TEST_F(ExportTest, DocumentsHaveTheExactHeaderAndOneElementPerSegment) {
  Export("150", "", "", "rib.svg");
  const std::string svg = ReadFile(folder / "rib.svg");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = svg.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(svg.substr(start, end - start));
  EXPECT_EQ(start, svg.size()) << "every line, the last one included, ends with CR LF";
  ASSERT_EQ(static_cast<int>(lines.size()), program.SegCount + 7);
  EXPECT_EQ(lines[0], "<svg");
  EXPECT_EQ(lines[1], " xmlns=\"http://www.w3.org/2000/svg\"");
  EXPECT_EQ(lines[2], " xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
  EXPECT_EQ(lines[3], " version=\"1.1\"");
  EXPECT_EQ(lines[4], " width=\"150\"");
  EXPECT_EQ(lines[5], " height=\"18\">");
  EXPECT_EQ(
      lines[6],
      "<line x1=\"150.00\" x2=\"148.50\" y1=\"13.98\" y2=\"13.54\" stroke=\"black\" stroke-width=\"1\"/>");
  EXPECT_EQ(lines.back(), "</svg>");
  EXPECT_EQ(svg.find('\n'), svg.find("\r\n") + 1);
}

TEST_F(ExportTest, RightAfterStartTheRootFileHoldsOneEmptyElement) {
  ExportTo(folder / "empty.svg");
  EXPECT_EQ(
      ReadFile(folder / "empty.svg"),
      "<svg\r\n xmlns=\"http://www.w3.org/2000/svg\"\r\n xmlns:xlink=\"http://www.w3.org/1999/xlink\"\r\n"
      " version=\"1.1\"\r\n width=\"0\"\r\n height=\"0\">\r\n"
      "<line x1=\"0.00\" x2=\"0.00\" y1=\"0.00\" y2=\"0.00\" stroke=\"black\" "
      "stroke-width=\"1\"/>\r\n</svg>\r\n");
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"svgファイルの出力が終了しました。"}));
}

TEST_F(ExportTest, SizeIsTheLargestPointRoundedHalfToEven) {
  struct Case {
    std::vector<float> xs;
    const char* width;
  };
  const Case cases[] = {{{150.5f, 3}, "150"}, {{151.5f}, "152"}, {{12, 133.33f}, "133"}, {{0, -5}, "0"}};
  for (const Case& c : cases) {
    program.PointCount = static_cast<std::int16_t>(c.xs.size());
    std::fill(program.RibX.begin(), program.RibX.end(), 0.0f);
    std::copy(c.xs.begin(), c.xs.end(), program.RibX.begin() + 1);
    program.SvgDocument.clear();
    program.WriteSvgFile();
    EXPECT_NE(program.SvgDocument.find(std::string(" width=\"") + c.width + "\"\r\n"), std::string::npos)
        << c.width;
  }
}

struct CountCase {
  const char* tip;
  const char* count;
  const char* warning;  // nullptr: no warning
  int seriesFiles;
};

TEST_F(ExportTest, CountAndTipChecks) {
  const CountCase cases[] = {
      {"100", "0", "リブの数を入力してください。（15以下）", 0},
      {"100", "", "リブの数を入力してください。（15以下）", 0},
      {"100", "abc", "リブの数を入力してください。（15以下）", 0},
      {"100", "0.4", "リブの数を入力してください。（15以下）", 0},
      {"100", "16", "リブの数を15以下にしてください。", 0},
      {"100", "15.5", "リブの数を15以下にしてください。", 0},
      {"100", "15.4", nullptr, 15},
      {"100", "-3", nullptr, 0},
      {"100", "1", nullptr, 0},
      {"", "2.5", nullptr, 2},  // halves to even
      {"", "20", nullptr, 20},  // no tip: no upper limit, tapering to 0
      {"", "40000", "リブの数を15以下にしてください。", 0},
      {"", "-1e6", "リブの数を15以下にしてください。", 0},
      {"160", "3", "翼端の翼弦長(X最小値)は，X座標最大値より小さくしてください。", 0},
      {"150", "3", nullptr, 3},  // equal to the root passes
  };
  SelectRoot("150");
  for (const CountCase& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    form.messages.clear();
    form.Select(Ctl::COMBO7, c.tip);
    Export("", "", c.count, "wing");
    const std::string label = std::string(c.tip) + " / " + c.count;
    if (c.warning) {
      ASSERT_EQ(form.messages.size(), 1u) << label;
      EXPECT_EQ(form.messages[0].caption, "警告");
      EXPECT_EQ(form.messages[0].text, c.warning) << label;
      EXPECT_EQ(form.messages[0].icon, MessageIcon::Stop);
      EXPECT_TRUE(FilesIn(folder).empty()) << label;
    } else {
      EXPECT_EQ(FilesIn(folder).size(), 1u + c.seriesFiles) << label;
    }
  }
}

TEST_F(ExportTest, EqualTipAndRootGiveRibsOfTheRootChord) {
  std::vector<std::string> chords;
  form.onMessage = [&](const MemoryForm::Message&) { chords.push_back(program.ChordText); };
  Export("150", "150", "2", "same");
  EXPECT_EQ(chords, (std::vector<std::string>{"150", "150", "150"}));
}

TEST_F(ExportTest, OnlyALowerCaseExtensionIsTakenOff) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"wing", {"wing-1.svg", "wing-2.svg", "wing.svg"}},
      {"wing.svg", {"wing-1.svg", "wing-2.svg", "wing.svg"}},
      {"wing.SVG", {"wing.SVG-1.svg", "wing.SVG-2.svg", "wing.SVG.svg"}},
  };
  SelectRoot("150");
  for (const auto& [name, files] : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    Export("", "120", "2", name);
    EXPECT_EQ(FilesIn(folder), files) << name;
  }
}

TEST_F(ExportTest, CancelledDialogWritesNothingButStillEnds) {
  SelectRoot("150");
  form.Select(Ctl::COMBO7, "120");
  form.Type(Ctl::EDIT6, "3");
  form.Click(Ctl::BUTTON2);  // no answer queued: the dialog is cancelled
  RunQueued();
  EXPECT_TRUE(FilesIn(folder).empty());
  EXPECT_EQ(form.printed, "");
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"svgファイルの出力が終了しました。"}));
}

TEST_F(ExportTest, ExistingFilesAreReplacedWhole) {
  std::ofstream(folder / "wing-2.svg") << std::string(100000, 'x');
  Export("150", "120", "2", "wing");
  const std::string svg = ReadFile(folder / "wing-2.svg");
  EXPECT_EQ(svg.substr(0, 6), "<svg\r\n");
  EXPECT_EQ(svg.substr(svg.size() - 8), "</svg>\r\n");
}

TEST_F(ExportTest, AFileThatCannotBeWrittenLeavesTheOldOneAndStopsWithAWarning) {
  std::ofstream(folder / "wing.svg") << "old rib";
  fs::create_directory(folder / "wing-2.svg");  // a folder where the second rib should go
  Export("150", "120", "3", "wing");
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"wing-1.svg", "wing-2.svg", "wing.svg"}));
  EXPECT_TRUE(fs::is_directory(folder / "wing-2.svg"));
  ASSERT_FALSE(form.messages.empty());
  EXPECT_EQ(form.messages.back().caption, "警告");
  EXPECT_EQ(form.messages.back().text.find((folder / "wing-2.svg").string() + "を出力できませんでした。"),
            0u);
  EXPECT_EQ(form.Text(Ctl::EDIT1).size(), 2682u);  // the coordinate text is kept

  // A write that fails part-way (here at a file size limit) keeps the earlier file as it was.
  std::ofstream(folder / "wing.svg") << "old rib";
  struct sigaction before {};
  sigaction(SIGXFSZ, nullptr, &before);
  {
    const FileSizeLimit limit(512);
    form.messages.clear();
    form.Select(Ctl::COMBO7, "");
    Export("", "", "", "wing");
  }
  struct sigaction after {};
  sigaction(SIGXFSZ, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler) << "the tests after this one get SIGXFSZ back";
  EXPECT_EQ(ReadFile(folder / "wing.svg"), "old rib");
  ASSERT_EQ(form.messages.size(), 1u);
  EXPECT_NE(form.messages[0].text.find("wing.svgを出力できませんでした。"), std::string::npos);
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"wing-1.svg", "wing-2.svg", "wing.svg"}))
      << "no temporary file is left behind";
}

// The real calls, but a folder cannot be synced: each file is renamed into place, then not flushed.
class FolderSyncFails : public FileCalls {
 public:
  int OpenFolder(const std::string& path, int& fd) override {
    const int error = FileCalls::OpenFolder(path, fd);
    folder_ = fd;
    return error;
  }
  int Sync(int fd) override { return fd == folder_ ? EIO : FileCalls::Sync(fd); }

 private:
  int folder_ = -1;
};

class UnflushedForm : public MemoryForm {
 public:
  FileCalls& Files() override { return calls; }
  FolderSyncFails calls;
};

TEST_F(ExportTest, AFileWrittenButNotFlushedIsToldAndTheExportGoesOn) {
  UnflushedForm unflushed;
  Program panel{unflushed, unflushed};
  unflushed.Attach(panel);
  panel.Start();
  unflushed.Select(Ctl::COMBO1, "150");
  unflushed.Select(Ctl::COMBO7, "120");
  unflushed.Type(Ctl::EDIT6, "2");
  unflushed.saveAnswers.push_back((folder / "wing").string());
  unflushed.Click(Ctl::BUTTON2);
  while (panel.QueuedNotifications() > 0 && panel.WaitEvent()) panel.RunPass();

  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"wing-1.svg", "wing-2.svg", "wing.svg"}));
  EXPECT_NE(ReadFile(folder / "wing-2.svg").find(" width=\"120\""), std::string::npos);
  const auto notFlushed = [&](const char* name) {
    return (folder / name).string() +
           "を出力しましたが，フォルダーの内容をディスクに確定できませんでした。\n" + std::strerror(EIO);
  };
  std::vector<std::string> texts;
  for (const auto& m : unflushed.messages) texts.push_back(m.caption + "|" + m.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "警告|" + notFlushed("wing.svg"),
                       "警告|" + notFlushed("wing-1.svg"),
                       "|" + (folder / "wing-1.svg").string() + "を出力しました。",
                       "警告|" + notFlushed("wing-2.svg"),
                       "|" + (folder / "wing-2.svg").string() + "を出力しました。",
                       "|svgファイルの出力が終了しました。",
                   }));
}

TEST_F(ExportTest, ClosingTheWindowBetweenTwoRibsStopsAtOnce) {
  form.whileServicing = [&] { form.Close(); };
  Export("150", "120", "3", "wing");
  EXPECT_TRUE(program.WindowClosed());
  EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"wing-1.svg", "wing.svg"}));
  EXPECT_EQ(MessageTexts().back(), (folder / "wing-1.svg").string() + "を出力しました。");
}

// The real calls, but the rename onto one name fails; the folders opened to be synced are counted.
class RenameFails : public FileCalls {
 public:
  explicit RenameFails(std::string name) : name_(std::move(name)) {}
  int Rename(const std::string& from, const std::string& to) override {
    return fs::path(to).filename() == name_ ? EIO : FileCalls::Rename(from, to);
  }
  int OpenFolder(const std::string& path, int& fd) override {
    ++foldersSynced;
    return FileCalls::OpenFolder(path, fd);
  }
  int foldersSynced = 0;

 private:
  std::string name_;
};

TEST_F(ExportTest, EachNoteComesOnceItsFileIsInPlaceAndAFailedFileEndsTheNotes) {
  // In the window each box waits for the user, and each rib's files go in place before its box;
  // elsewhere the export puts all its files in place together, then gives the notes.
  for (const bool notesWait : {true, false}) {
    SCOPED_TRACE(notesWait ? "notes wait for the user" : "notes do not wait");
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "wing-2.svg") << "old rib";
    struct Form : MemoryForm {
      FileCalls& Files() override { return calls; }
      RenameFails calls{"wing-2.svg"};
    } failing;
    failing.notesWait = notesWait;
    Program panel{failing, failing};
    failing.Attach(panel);
    panel.Start();
    failing.Select(Ctl::COMBO1, "150");
    failing.AddItem(Ctl::COMBO7, "100");
    failing.Select(Ctl::COMBO7, "100");
    failing.Type(Ctl::EDIT6, "3");
    std::vector<std::string> chords;
    failing.onMessage = [&](const MemoryForm::Message& m) {
      chords.push_back(panel.ChordText);
      if (m.icon != MessageIcon::Information) return;
      const std::string file = m.text.substr(0, m.text.find("を出力しました。"));
      EXPECT_TRUE(ReadFile(file).starts_with("<svg")) << file << " is in place when its note comes";
    };
    failing.saveAnswers.push_back((folder / "wing").string());
    failing.Click(Ctl::BUTTON2);
    while (panel.QueuedNotifications() > 0 && panel.WaitEvent()) panel.RunPass();

    std::vector<std::string> texts;
    for (const auto& m : failing.messages) texts.push_back(m.caption + "|" + m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "|" + (folder / "wing-1.svg").string() + "を出力しました。",
                         "警告|" + (folder / "wing-2.svg").string() + "を出力できませんでした。\n" +
                             std::strerror(EIO),
                     }));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"wing-1.svg", "wing-2.svg", "wing.svg"}));
    EXPECT_EQ(ReadFile(folder / "wing-2.svg"), "old rib");
    // Where the user waits, the note shows its own rib, and each commit syncs the folder once.
    EXPECT_EQ(chords.front(), notesWait ? "133.333333969116" : "99.9999980926514");
    EXPECT_EQ(failing.calls.foldersSynced, 1);
  }
}

TEST_F(ExportTest, AnExportEndedByAnExceptionLeavesNoFileHalfDoneAndTheNextStartsClean) {
  // The files of the root and the first rib are staged when servicing the window throws: they go,
  // and an earlier file of their name stays as it was.
  std::ofstream(folder / "wing-1.svg") << "old rib";
  form.whileServicing = [] { throw std::runtime_error("out of memory"); };
  EXPECT_THROW(Export("150", "120", "3", "wing"), std::runtime_error);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"wing-1.svg"});
  EXPECT_EQ(ReadFile(folder / "wing-1.svg"), "old rib");
  EXPECT_TRUE(form.messages.empty());

  form.whileServicing = nullptr;
  ExportTo(folder / "wing");
  EXPECT_EQ(FilesIn(folder),
            (std::vector<std::string>{"wing-1.svg", "wing-2.svg", "wing-3.svg", "wing.svg"}));
  const std::string base = (folder / "wing").string();
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{base + "-1.svgを出力しました。", base + "-2.svgを出力しました。",
                                      base + "-3.svgを出力しました。", "svgファイルの出力が終了しました。"}))
      << "no note is left over from the export that failed";
}

}  // namespace
}  // namespace ribnest
