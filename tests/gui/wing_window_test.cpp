// The wing designer as a user works it: a project opened, a chord typed with the planform and the
// rib following, a value the project refuses marked and kept out, the project saved and read back,
// a bad project named in a warning box, and the export's files as the engine gives them.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "gui/output_formats_dialog.h"
#include "gui/wing_window.h"
#include "gui_test_support.h"
#include "wing/plan.h"
#include "wing/wing_files.h"

using namespace ribnest;

namespace {

std::optional<std::string> ReadFile(const std::string& path, std::string& reason) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    reason = "cannot read";
    return std::nullopt;
  }
  return file.readAll().toStdString();
}

// Types text into an edit as a user does, key by key, and presses Enter, which takes it.
void Retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// The bytes of every file in a folder but the PDFs (which carry their time of making), by name.
std::map<QString, QByteArray> FilesIn(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    if (name.endsWith(".pdf")) continue;
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::ReadOnly)) files[name] = file.readAll();
  }
  return files;
}

// The trailing edge's point at the tip, where a tip chord shows on the planform.
PointCmm TipTrailingEdge(const Drawing& planform) { return planform.paths[1].points.back(); }

}  // namespace

// Sheets of 915 x 100 mm for the designer's exports to come: the project's own output.
void ChooseSheetsOf915By100(WingWindow& window) {
  Retype(window.findChild<QLineEdit*>("output.sheet"), "100x915");
}

// Exports the wing to base, answering every box the export shows; their texts, in order.
QStringList ExportAndReadTheBoxes(WingWindow& window, const QString& base) {
  QStringList texts;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&texts] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        texts << box->text();
        box->accept();
      }
  });
  poll.start();
  window.ExportWing(base);
  return texts;
}

class WingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void aChordTypedRedrawsThePlanformAndTheRibAndIsSaved() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QCOMPARE(window.Ribs().size(), std::size_t{15});
    const PointCmm tipBefore = TipTrailingEdge(window.Planform());

    // The last rib selected in the list, then the outer panel's tip chord typed key by key.
    auto* list = window.findChild<QComboBox*>("ribList");
    QCOMPARE(list->itemText(14), QString("R15"));
    list->setCurrentIndex(14);
    emit list->activated(14);
    QCOMPARE(window.SelectedIndex(), std::size_t{14});
    const std::string ribBefore = window.SelectedRib().svg;
    Retype(window.PanelEdit(1, 2), "120");
    QCOMPARE(window.Project().panels[1].tipChordCmm, std::int64_t{12000});
    QCOMPARE(window.Ribs().back().chordCmm, std::int64_t{12000});
    QCOMPARE(TipTrailingEdge(window.Planform()).y - tipBefore.y, std::int64_t{12000 - 14000});
    // The rib shown is the tip rib as the engine draws it at its new chord.
    QVERIFY(window.SelectedRib().svg != ribBefore);
    QCOMPARE(window.SelectedRib().svg, DrawOneRib(OneRibSettingsOf(window.Ribs().back())).svg);
    QVERIFY(window.ProblemText().isEmpty());

    // A chord the project does not take is marked and kept out; the last good one stays.
    Retype(window.PanelEdit(1, 2), "5");
    QCOMPARE(window.Project().panels[1].tipChordCmm, std::int64_t{12000});
    QVERIFY2(window.ProblemText().contains("panel[2].tip_chord"), qPrintable(window.ProblemText()));
    Retype(window.PanelEdit(1, 2), "125.5");
    QVERIFY(window.ProblemText().isEmpty());

    // A rib setting reaches the panels that had the project's, not the one with its own.
    Retype(window.findChild<QLineEdit*>("aileron_cut"), "30");
    QCOMPARE(window.Project().panels[0].rib.aileronCutCmm, std::int64_t{3000});
    QCOMPARE(window.Project().panels[1].rib.aileronCutCmm, std::int64_t{3500});

    // With jig tabs the rib is shown as its parts with tabs, its name on a tab; without, as lines.
    const auto layers = [&] {
      std::set<Layer> seen;
      for (const Path& path : window.SelectedRibPicture().paths) seen.insert(path.layer);
      return seen;
    };
    QVERIFY(!layers().count(Layer::Part));
    window.findChild<QCheckBox*>("tabs")->click();
    QVERIFY(window.Project().panels[1].rib.tabs);
    QVERIFY(layers().count(Layer::Part));
    QVERIFY(layers().count(Layer::Label));
    window.findChild<QCheckBox*>("tabs")->click();
    QVERIFY(!layers().count(Layer::Part));

    // A click on a rib of the planform selects it.
    const auto* view = window.PlanformWidget();
    const Drawing& plan = window.Planform();
    const double scale = std::min((view->width() - 16.0) / double(plan.widthCmm),
                                  (view->height() - 16.0) / double(plan.heightCmm));
    const double dx = (view->width() - plan.widthCmm * scale) / 2,
                 dy = (view->height() - plan.heightCmm * scale) / 2;
    const PointCmm origin = PlanOrigin(window.Ribs());
    const WingRib& third = window.Ribs()[2];
    const QPoint at(int(dx + (origin.x + third.stationCmm) * scale),
                    int(dy + (origin.y + third.leadingEdgeCmm + third.chordCmm / 2) * scale));
    QTest::mouseClick(window.PlanformWidget(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(window.SelectedIndex(), std::size_t{2});
    QCOMPARE(list->currentIndex(), 2);

    // Saved beside a copy of the airfoils, and read back as it was.
    QTemporaryDir folder;
    for (const char* dat : {"naca2412.dat", "naca2409.dat"})
      QVERIFY(QFile::copy(QString(RIBNEST_EXAMPLES "/") + dat, folder.filePath(dat)));
    const QString saved = folder.filePath("trainer.toml");
    QVERIFY(window.SaveProject(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains("airfoil = \"naca2409.dat\"") || text.contains("naca2409.dat"), qPrintable(text));
    const WingProject back = ReadProjectToml(text.toStdString(), saved.toStdString(), ReadFile);
    QCOMPARE(back.panels[1].tipChordCmm, std::int64_t{12550});
    QCOMPARE(back.panels[0].rib.aileronCutCmm, std::int64_t{3000});
    QCOMPARE(back.panels[1].rib.aileronCutCmm, std::int64_t{3500});
    QCOMPARE(WingRibs(back).size(), window.Ribs().size());
    for (std::size_t i = 0; i < back.panels.size(); ++i)
      QVERIFY(back.panels[i].rib == window.Project().panels[i].rib);
  }

  // The form's background menu opens the designer, one window however often it is asked for.
  void theFormsMenuOpensTheDesigner() {
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int time = 0; time < 2; ++time) {
      test::WhenPopup<QMenu>([](QMenu* menu) {
        for (QAction* action : menu->actions())
          if (action->text() == "翼全体の設計(&W)...") {
            menu->close();
            action->trigger();
            return;
          }
        QFAIL("no menu item for the wing designer");
      });
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
      QVERIFY(test::WaitUntil([&] {
        const auto windows = form.findChildren<WingWindow*>();
        return windows.size() == 1 && windows.front()->isVisible();
      }));
    }
    QVERIFY(form.findChildren<WingWindow*>().front()->isWindow());
  }

  // A project the reader refuses is named in a warning box with its file, line and key, and the
  // window keeps the wing it had.
  void aBadProjectIsNamedInAWarning() {
    QTemporaryDir folder;
    const QString path = folder.filePath("bad.toml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "airfoil = \"built-in\"\nroot_chord = 200\n[[panel]]\nspan = 300\nribs = 6\ntip_chord = 2500\n");
    file.close();
    WingWindow window;
    window.show();
    const std::size_t ribsBefore = window.Ribs().size();
    QString caption, text;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      caption = box->windowTitle();
      text = box->text();
      box->accept();
    });
    QVERIFY(!window.OpenProject(path));
    QCOMPARE(caption, QString("警告"));
    QVERIFY2(text.contains(path + ":6: panel[1].tip_chord: 2500 mm is out of range"), qPrintable(text));
    QCOMPARE(window.Ribs().size(), ribsBefore);
  }

  // The export writes what the engine gives for the project as it was when the export started.
  void theExportWritesTheWingsFiles() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    window.SetPlanPaper(Paper::A4);
    QTemporaryDir folder;
    const QString base = folder.filePath("wing");
    const QStringList boxes = ExportAndReadTheBoxes(window, base);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.front().startsWith("33 個のファイルを出力しました。"), qPrintable(boxes.front()));
    WingFileOptions options;
    options.plan = Paper::A4;
    const WingFiles expected = MakeWingFiles(window.Project(), base.toStdString(), options);
    QCOMPARE(expected.files.size(), std::size_t{33});
    for (const WingFile& wingFile : expected.files) {
      QFile written(QString::fromStdString(wingFile.path));
      QVERIFY2(written.open(QIODevice::ReadOnly), wingFile.path.c_str());
      if (!wingFile.path.ends_with(".pdf"))
        QVERIFY2(written.readAll().toStdString() == wingFile.bytes, wingFile.path.c_str());
    }
  }

  // An earlier export's sheets beyond this one's last go, and the note names them; a name the
  // export would not write (a leading zero) stays.
  void anEarlierExportsSheetsBeyondTheLastGo() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    ChooseSheetsOf915By100(window);
    QTemporaryDir folder;
    for (const char* name : {"wing-sheet-40.dxf", "wing-sheet-40.svg", "wing-sheet-040.svg"}) {
      QFile earlier(folder.filePath(name));
      QVERIFY(earlier.open(QIODevice::WriteOnly));
    }
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QCOMPARE(boxes.size(), 1);
    const QString& note = boxes.front();
    QVERIFY(QFile::exists(folder.filePath("wing-sheet-1.svg")));
    QVERIFY(!QFile::exists(folder.filePath("wing-sheet-40.dxf")));
    QVERIFY(!QFile::exists(folder.filePath("wing-sheet-40.svg")));
    QVERIFY(QFile::exists(folder.filePath("wing-sheet-040.svg")));
    QVERIFY2(note.contains("以前の出力の残り（今回は出力しないファイル）を削除しました。\n" +
                           QDir::toNativeSeparators(folder.filePath("wing-sheet-40.dxf"))),
             qPrintable(note));
  }

  // Every file is written, but its folder cannot be flushed to the disk (ctest runs this with a
  // preloaded fsync that fails for folders): one warning box tells the folder and how many files
  // went into it, before the note.
  void filesWhoseFolderCannotBeFlushedAreWarnedAbout() {
    if (!qEnvironmentVariableIsSet("RIBNEST_FOLDER_SYNC_FAILS"))
      QSKIP("needs the folder-sync failure preloaded: ctest's gui.wing_window_folder_sync_fails");
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QTemporaryDir folder;
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QCOMPARE(boxes.size(), 2);
    // Every file written is counted, however many the settings of the run make.
    const QString written = boxes[1].section(QStringLiteral(" 個のファイルを出力しました。"), 0, 0);
    QVERIFY2(written.toInt() >= 30, qPrintable(boxes[1]));
    QCOMPARE(boxes[0],
             written + " 個のファイルを出力しましたが，フォルダーの内容をディスクに確定できませんでした。\n" +
                 QDir::toNativeSeparators(folder.path()) + "\n" + QString::fromLocal8Bit(std::strerror(EIO)));
    QVERIFY(QFile::exists(folder.filePath("wing-R15.svg")));
  }

  // While the wing's ribs are nested the designer takes no input: a key typed and a click on its
  // buttons change nothing, and the files are those of the project as it was.
  void theDesignerTakesNoInputWhileItExports() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    ChooseSheetsOf915By100(window);
    auto* rootChord = window.findChild<QLineEdit*>("rootChord");
    bool tried = false;
    test::WhenShown<QProgressDialog>([&] { return window.findChild<QProgressDialog*>("longJobProgress"); },
                                     [&](QProgressDialog*) {
                                       rootChord->setFocus();
                                       QTest::keyClicks(rootChord, "9");
                                       QTest::mouseClick(window.findChild<QPushButton*>("removePanel"),
                                                         Qt::LeftButton);
                                       tried = true;
                                     });
    QString note;
    test::WhenShown<QMessageBox>(
        [] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return w;
          return static_cast<QWidget*>(nullptr);
        },
        [&](QMessageBox* box) {
          note = box->text();
          box->accept();
        });
    QTemporaryDir folder;
    window.ExportWing(folder.filePath("wing"));
    QVERIFY(tried);
    QVERIFY2(note.contains("シート"), qPrintable(note));
    QCOMPARE(rootChord->text(), QString("220"));
    QCOMPARE(window.Project().panels.size(), std::size_t{2});
    QVERIFY(QFile::exists(folder.filePath("wing-sheet-1.svg")));
  }

  // A value is taken only when it is complete: typed key by key, 2500 passes through 250, which
  // the project would take, but nothing is taken before Enter; the refused 2500 disables Export and
  // Save with the reason, and Escape brings back the project's value.
  void aValueIsTakenOnlyWhenComplete() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QLineEdit* tip = window.PanelEdit(1, 2);
    const std::int64_t before = window.Project().panels[1].tipChordCmm;
    auto* exportButton = window.findChild<QPushButton*>("export");
    tip->setFocus();
    tip->selectAll();
    for (const char* key : {"2", "5", "0"}) {
      QTest::keyClicks(tip, key);
      QCOMPARE(window.Project().panels[1].tipChordCmm, before);
    }
    QVERIFY(exportButton->isEnabled());  // 250 would be taken
    QTest::keyClicks(tip, "0");
    QVERIFY(!exportButton->isEnabled());
    QVERIFY(!window.findChild<QPushButton*>("save")->isEnabled());
    QVERIFY2(exportButton->toolTip().contains("panel[2].tip_chord: 2500 mm is out of range"),
             qPrintable(exportButton->toolTip()));
    QTest::keyClick(tip, Qt::Key_Return);
    QCOMPARE(window.Project().panels[1].tipChordCmm, before);
    QVERIFY(!exportButton->isEnabled());
    QTest::keyClick(tip, Qt::Key_Escape);
    QCOMPARE(tip->text(), QString::fromStdString(MillimetreText(before)));
    QVERIFY(exportButton->isEnabled());
    QVERIFY(window.ProblemText().isEmpty());
  }

  // A project saved and opened again makes the same files, byte for byte, with the outputs it holds.
  void aSavedProjectOpenedAgainExportsTheSameFiles() {
    QTemporaryDir folder;
    const QString saved = folder.filePath("trainer.toml");
    for (const char* dat : {"naca2412.dat", "naca2409.dat"})
      QVERIFY(QFile::copy(QString(RIBNEST_EXAMPLES "/") + dat, folder.filePath(dat)));
    QDir(folder.path()).mkdir("a");
    QDir(folder.path()).mkdir("b");
    {
      WingWindow window;
      window.show();
      window.longJobDialogDelayMs = 0;
      QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
      window.findChild<QCheckBox*>("output.dxf")->click();
      window.findChild<QCheckBox*>("output.parts")->click();
      Retype(window.findChild<QLineEdit*>("output.kerf"), "0.15");
      QCOMPARE(window.Project().output.kerfCmm, std::int64_t{15});
      QVERIFY(window.SaveProject(saved));
      ExportAndReadTheBoxes(window, folder.filePath("a/wing"));
    }
    WingWindow again;
    again.show();
    again.longJobDialogDelayMs = 0;
    QVERIFY(again.OpenProject(saved));
    QVERIFY(again.findChild<QCheckBox*>("output.dxf")->isChecked());
    ExportAndReadTheBoxes(again, folder.filePath("b/wing"));
    const auto a = FilesIn(folder.filePath("a")), b = FilesIn(folder.filePath("b"));
    QVERIFY(a.size() > 30);
    QVERIFY(a.count("wing-L1.dxf") == 1);
    QVERIFY(a == b);
  }

  // The export's note tells the parts' warnings as the command line does.
  void thePartsWarningsAreShown() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    window.findChild<QCheckBox*>("output.svg_mm")->click();
    window.findChild<QCheckBox*>("output.parts")->click();
    Retype(window.findChild<QLineEdit*>("min_web"), "20");
    QTemporaryDir folder;
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.back().contains("wing-L1.svg\n警告 "), qPrintable(boxes.back()));
  }

  // A panel's own rib settings are edited in a dialog from the panels table: refused values keep
  // the dialog open with the reason, accepted ones become the panel's own, not the project's.
  void aPanelsOwnRibSettingsAreEditedInADialog() {
    WingWindow window;
    window.show();
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    const WingRibSettings common = window.Project().rib;
    QString refusal;
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      auto* cut = dialog->findChild<QLineEdit*>("aileron_cut");
      cut->setText("5000");
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      refusal = dialog->findChild<QLabel*>("problem")->text();
      cut->setText("25");
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window.findChild<QPushButton*>("panel1.rib")->click();
    QVERIFY2(refusal.contains("panel[1].rib.aileron_cut: 5000 mm is out of range"), qPrintable(refusal));
    QCOMPARE(window.Project().panels[0].rib.aileronCutCmm, std::int64_t{2500});
    QVERIFY(window.Project().rib == common);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the table's earlier row
    QCOMPARE(window.findChild<QPushButton*>("panel1.rib")->text(), QString("独自..."));
  }

  // Each export keeps the list of its files; the next one of the base removes what it does not
  // write again and names it, and leaves every file not on the list alone.
  void theNextExportRemovesWhatTheListNamesAndItDoesNotWrite() {
    WingWindow window;
    window.show();
    window.longJobDialogDelayMs = 0;
    QVERIFY(window.OpenProject(RIBNEST_EXAMPLES "/trainer.toml"));
    QTemporaryDir folder;
    ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QVERIFY(QFile::exists(folder.filePath("wing.files")));
    QVERIFY(QFile::exists(folder.filePath("wing-L15.svg")));
    QFile stranger(folder.filePath("wing-L20.svg"));
    QVERIFY(stranger.open(QIODevice::WriteOnly));
    stranger.close();
    window.findChild<QCheckBox*>("mirror")->click();
    const QStringList boxes = ExportAndReadTheBoxes(window, folder.filePath("wing"));
    QVERIFY(!QFile::exists(folder.filePath("wing-L15.svg")));
    QVERIFY(!QFile::exists(folder.filePath("wing-R1.svg")));
    QVERIFY(QFile::exists(folder.filePath("wing-15.svg")));
    QVERIFY(QFile::exists(folder.filePath("wing-L20.svg")));
    QVERIFY2(boxes.back().contains(QDir::toNativeSeparators(folder.filePath("wing-R15.svg"))),
             qPrintable(boxes.back()));
  }
};

QTEST_MAIN(WingWindowTest)
#include "wing_window_test.moc"
