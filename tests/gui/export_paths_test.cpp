// The window's export and ribnest-cli's export of the same panel write the same files, byte for byte,
// also with the DXF and true-scale SVG files that the "出力形式" dialog turns on.
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "gui/output_formats_dialog.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// A file that can't be opened reads as empty, so two missing files would compare equal. Callers
// therefore test how the content starts, or that the file exists, before they compare two results.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the dialog's fields as a user does.
void Fill(OutputFormatsDialog* dialog, bool dxf, bool svgMm, bool labels, double stroke) {
  // findChild looks the fields up by object name and gives null for an unknown one, so renaming a
  // field in the dialog breaks this helper at run time, not at compile time.
  dialog->findChild<QCheckBox*>(QStringLiteral("dxfCheck"))->setChecked(dxf);
  dialog->findChild<QCheckBox*>(QStringLiteral("svgMmCheck"))->setChecked(svgMm);
  dialog->findChild<QCheckBox*>(QStringLiteral("labelsCheck"))->setChecked(labels);
  // The stroke is entered in millimetres, while OutputFormats keeps whole hundredths: 0.35 here
  // comes back as strokeCmm 35.
  dialog->findChild<QDoubleSpinBox*>(QStringLiteral("strokeField"))->setValue(stroke);
}

}  // namespace

// The dialog tests drive AskOutputFormats directly and read the result back with
// LoadOutputFormats; the export tests run a real MainForm with a Program that handles its
// notifications. Slots run in the order they are declared and share the saved settings, so a test
// that saves formats affects the ones after it.
class ExportPathsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this first and skips every test if it fails, so no test saves formats without a
  // valid settings folder.
  void initTestCase() { QVERIFY(settingsFolder_.IsValid()); }

  void formatsDialogShowsAndKeepsTheSettings() {
    // This holds only while no earlier test has saved any formats, so the test has to stay first.
    QCOMPARE(LoadOutputFormats().AnyFile(), false);  // all off at first
    // The values go in by position: DXF off, true-scale SVG on, numbers on, stroke 0.35 mm.
    SaveOutputFormats(OutputFormats{false, true, true, 35, false, {}});
    bool labelsEnabled = false, strokeEnabled = false;
    // The handler is set up before AskOutputFormats, because that call returns only once the
    // dialog is closed.
    test::WhenModal<OutputFormatsDialog>([&](OutputFormatsDialog* dialog) {
      QCOMPARE(dialog->Formats().svgMm, true);
      QCOMPARE(dialog->Formats().strokeCmm, 35);
      QCOMPARE(dialog->findChild<QDoubleSpinBox*>(QStringLiteral("strokeField"))->value(), 0.35);
      // DXF and true-scale SVG are swapped against the saved values, so a cancel that stored them
      // anyway would show up in the reload below.
      Fill(dialog, true, false, true, 0.35);
      labelsEnabled = dialog->findChild<QCheckBox*>(QStringLiteral("labelsCheck"))->isEnabled();
      strokeEnabled = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("strokeField"))->isEnabled();
      dialog->reject();
    });
    QWidget parent;
    QVERIFY(!AskOutputFormats(&parent));
    QVERIFY(labelsEnabled);   // numbers go into the DXF too
    QVERIFY(!strokeEnabled);  // the stroke is the true-scale SVG's alone
    const OutputFormats kept = LoadOutputFormats();
    QVERIFY(!kept.dxf && kept.svgMm && kept.labels && kept.strokeCmm == 35);  // a cancel keeps nothing

    test::WhenModal<OutputFormatsDialog>([](OutputFormatsDialog* dialog) {
      Fill(dialog, false, false, false, 0.1);
      dialog->accept();
    });
    const std::optional<OutputFormats> chosen = AskOutputFormats(&parent);
    // The stroke of 0.1 mm comes back as 10 even though the true-scale SVG, the only file that
    // uses it, is off.
    QVERIFY(chosen && !chosen->AnyFile() && !chosen->labels && chosen->strokeCmm == 10);
    QCOMPARE(LoadOutputFormats().AnyFile(), false);
  }

  void partsAreOfferedWithTheFilesTheyShapeAndKept() {
    SaveOutputFormats(OutputFormats{});
    // Each flag starts as the opposite of what is expected, so the test also fails if the handler
    // never runs.
    bool offeredAlone = true, offeredWithDxf = false, webWithoutHoles = true;
    test::WhenModal<OutputFormatsDialog>([&](OutputFormatsDialog* dialog) {
      auto* parts = dialog->findChild<QCheckBox*>(QStringLiteral("partsCheck"));
      // Read before Fill, while every file format is still off; the second reading follows once
      // DXF is on.
      offeredAlone = parts->isEnabled();
      Fill(dialog, true, false, false, 0.1);
      offeredWithDxf = parts->isEnabled();
      parts->setChecked(true);
      // Parts are on but holes are not yet, so the web field must still be disabled. Checking the
      // holes box comes next, before a web width is entered.
      webWithoutHoles = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("holeWebField"))->isEnabled();
      dialog->findChild<QCheckBox*>(QStringLiteral("holesCheck"))->setChecked(true);
      dialog->findChild<QDoubleSpinBox*>(QStringLiteral("holeWebField"))->setValue(2.5);
      dialog->findChild<QDoubleSpinBox*>(QStringLiteral("kerfField"))->setValue(0.15);
      dialog->accept();
    });
    QWidget parent;
    const std::optional<OutputFormats> chosen = AskOutputFormats(&parent);
    QVERIFY(!offeredAlone && offeredWithDxf && !webWithoutHoles);
    // The inset planking box is never touched and must stay off; choosing parts and holes must not
    // switch it on.
    QVERIFY(chosen && chosen->parts && chosen->partSettings.holes && !chosen->partSettings.insetPlanking);
    const PartSettings kept = LoadOutputFormats().partSettings;
    // Widths are kept in hundredths of a millimetre: 2.5 becomes 250 and 0.15 becomes 15.
    QVERIFY(LoadOutputFormats().parts && kept.holes && kept.holeWebCmm == 250 && kept.kerfCmm == 15);
    // Clears the saved formats, since the first export row below expects neither DXF nor
    // true-scale files.
    SaveOutputFormats(OutputFormats{});
  }

  void windowAndCommandLineWriteIdenticalFiles_data() {
    QTest::addColumn<bool>("formats");
    QTest::newRow("svg files alone") << false;
    QTest::newRow("with dxf, true-scale svg and numbers") << true;
  }

  void windowAndCommandLineWriteIdenticalFiles() {
    QFETCH(bool, formats);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Separate folders let both exports use the base name "wing" without overwriting each other.
    QDir(folder.path()).mkdir("window");
    QDir(folder.path()).mkdir("cli");

    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    // The form only reports what happened; the notification is queued in the program and handled
    // when RunQueued is called. The connection has to exist before the fields are changed, or
    // those changes would be lost.
    QObject::connect(&form, &MainForm::Notified, [&](Notification n) { program.Post(n); });
    program.Start();

    // Each value set here has its counterpart in the command-line arguments below, such as 7 for
    // --le-cut and 120 for --tip. Change both sides together. COMBO4 is left alone here, and no
    // --spar3 is passed there.
    form.As<QLineEdit>(Ctl::EDIT4)->setText("7");
    form.As<QLineEdit>(Ctl::EDIT5)->setText("25");
    form.As<QLineEdit>(Ctl::EDIT6)->setText("3");
    // The window's lists use the multiplication sign, whereas the command line takes a plain
    // letter x.
    test::Choose(form, Ctl::COMBO2, "3×3");
    test::Choose(form, Ctl::COMBO3, "4×4");
    test::Choose(form, Ctl::COMBO5, "2×5");
    test::Choose(form, Ctl::COMBO6, "2");
    test::Choose(form, Ctl::COMBO7, "120");
    for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.As<QCheckBox>(check)->setChecked(true);
    test::Choose(form, Ctl::COMBO1, "150");
    test::RunQueued(program);

    if (formats) {
      // Through the background's context menu and the dialog, as a user turns them on.
      test::WhenPopup<QMenu>([](QMenu* menu) {
        // The action is found by its full text, mnemonic included, so a reworded menu entry is not
        // triggered and the wait below runs out.
        for (QAction* action : menu->actions())
          if (action->text() == QStringLiteral("出力形式(&F)...")) action->trigger();
        menu->close();
      });
      test::WhenModal<OutputFormatsDialog>([](OutputFormatsDialog* dialog) {
        Fill(dialog, true, true, true, 0.25);
        dialog->accept();
      });
      // The click goes to the native window, so Qt finds the widget under it as for a real mouse.
      // The point (300, 395) is bare background: EDIT2 ends at y 380, PICTURE1 starts at 412, and
      // TEXT6 ends at x 84.
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
      QVERIFY(test::WaitUntil([&] { return form.CurrentExportSettings().formats.AnyFile(); }));
      const OutputFormats chosen = form.CurrentExportSettings().formats;
      QVERIFY(chosen.dxf && chosen.svgMm && chosen.labels);
      QCOMPARE(chosen.strokeCmm, 25);
    }

    const QString windowBase = folder.filePath("window/wing");
    const QStringList noteTexts = test::ExportFromWindow(form, program, windowBase);

    const QString cliBase = folder.filePath("cli/wing");
    QProcess cli;
    QStringList arguments{"--root",
                          "150",
                          "--tip",
                          "120",
                          "--count",
                          "3",
                          "--le-cut",
                          "7",
                          "--aileron-cut",
                          "25",
                          "--spar1",
                          "3x3",
                          "--spar2",
                          "4x4",
                          "--spar4",
                          "2x5",
                          "--aileron-planking",
                          "2",
                          "--front-upper",
                          "--rear",
                          "--front-lower",
                          "--out",
                          cliBase};
    if (formats)
      arguments << "--dxf"
                << "--svg-mm"
                << "--labels"
                << "--stroke"
                << "0.25";
    cli.start(RIBNEST_CLI, arguments);
    // False after 30 seconds, and also if the program could not be started at all.
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);

    // The empty suffix is the file with the plain base name; the others are the three ribs.
    for (const char* rib : {"", "-1", "-2", "-3"}) {
      const QByteArray fromWindow = Contents(windowBase + rib + ".svg"),
                       fromCli = Contents(cliBase + rib + ".svg");
      // Besides checking the CRLF line end, this rules out an empty read, so the equality below
      // can't pass on two missing files.
      QVERIFY2(fromWindow.startsWith("<svg\r\n"), rib);
      QVERIFY2(fromWindow.count("<line ") > 130, rib);
      QVERIFY2(fromWindow == fromCli, rib);
      for (const char* extension : {".dxf", ".mm.svg"}) {
        const QString name = windowBase + rib + extension;
        // Checks both ways: the extra files must exist when turned on and must be absent
        // otherwise.
        QCOMPARE(QFile::exists(name), formats);
        if (formats) QVERIFY2(Contents(name) == Contents(cliBase + rib + extension), qPrintable(name));
      }
    }
    // The note of each rib names its files; the last note is the one it always was.
    QCOMPARE(noteTexts.size(), 4);
    const QString rib1 = QDir::toNativeSeparators(windowBase + "-1");
    QCOMPARE(noteTexts[0], formats ? rib1 + ".svg\n" + rib1 + ".dxf\n" + rib1 + ".mm.svg" + "を出力しました。"
                                   : rib1 + ".svgを出力しました。");
    QCOMPARE(noteTexts[3], QStringLiteral("svgファイルの出力が終了しました。"));
  }

  void eachBoxComesOnceItsFileIsInPlaceAndAFailedFileEndsThem() {
    // The disk fails to rename the third file into place. Each box waits for the user, so each
    // rib's file goes in place before its box; the failed one keeps the older file.
    struct RenameFails : FileCalls {
      // Returns an error number, whose text later appears in the failure box. Only the target name
      // is compared, so all other files are really renamed.
      int Rename(const std::string& from, const std::string& to) override {
        return QFileInfo(QString::fromStdString(to)).fileName() == "wing-2.svg" ? EIO
                                                                                : FileCalls::Rename(from, to);
      }
    };
    struct Form : MainForm {
      // The form reaches the disk through this virtual call, so the override puts the failing
      // rename into an otherwise real export.
      FileCalls& Files() override { return calls; }
      RenameFails calls;
    } form;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString base = folder.filePath("wing");
    {
      // The inner block closes the file, and so flushes it, before the export starts.
      QFile old(base + "-2.svg");
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old rib");
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    QObject::connect(&form, &MainForm::Notified, [&](Notification n) { program.Post(n); });
    program.Start();
    form.As<QLineEdit>(Ctl::EDIT6)->setText("3");
    test::Choose(form, Ctl::COMBO7, "120");
    test::Choose(form, Ctl::COMBO1, "150");
    test::RunQueued(program);

    test::WhenModal<QFileDialog>([base](QFileDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(base + ".svg");
      // QFileDialog declares accept() protected, but it is public in QDialog, so the call goes
      // through the base class.
      static_cast<QDialog*>(dialog)->accept();
    });
    QStringList boxes;
    QStringList inPlace;  // the files each note names, as they were while it was shown
    QTimer closer;
    // Each message box runs its own event loop inside the export, so only a timer can look at it
    // while it is open.
    QObject::connect(&closer, &QTimer::timeout, [&] {
      // While the file dialog is the active modal widget the cast gives null, and that tick does
      // nothing.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      boxes += box->text();
      const QString written = QStringLiteral("を出力しました。");
      if (box->text().endsWith(written)) {
        // Cutting off the fixed ending leaves the path of the rib's file. The failure box ends
        // differently and is recorded only in boxes.
        const QString file = box->text().chopped(written.size());
        inPlace += QFile::exists(file) && Contents(file).startsWith("<svg") ? file : "missing " + file;
      }
      box->accept();
    });
    closer.start(5);
    QTest::mouseClick(form.Widget(Ctl::BUTTON2), Qt::LeftButton);
    test::RunQueued(program);
    closer.stop();

    const QString rib1 = QDir::toNativeSeparators(base + "-1.svg");
    // Exactly two boxes: success for rib 1, then the error for rib 2. Neither rib 3 nor the
    // closing note may follow.
    QCOMPARE(boxes, (QStringList{rib1 + "を出力しました。", QDir::toNativeSeparators(base + "-2.svg") +
                                                                "を出力できませんでした。\n" +
                                                                QString::fromLocal8Bit(std::strerror(EIO))}));
    QCOMPARE(inPlace, QStringList{rib1});
    // Hidden files are listed too, so a temporary file left by the failed rename would be noticed,
    // as would a wing-3.svg.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"wing-1.svg", "wing-2.svg", "wing.svg"}));
    QCOMPARE(Contents(base + "-2.svg"), QByteArray("old rib"));
  }

 private:
  // A member, so it lasts as long as the test object and covers all its tests.
  test::OwnSettingsFolder settingsFolder_;
};

QTEST_MAIN(ExportPathsTest)
#include "export_paths_test.moc"
