// The window's side of sheets and printed templates: the "出力形式" dialog's sheet and template
// fields and their settings, the nesting on a thread of its own behind a progress dialog that can
// cancel it while the window keeps painting and the form takes no input, and the window's export with
// sheets, also cancelled.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

#include "gui/output_formats_dialog.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  std::atomic<int> paints{0};

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Presses Cancel the moment the progress dialog shows, before its job has started.
class CancelOnShow : public QObject {
 public:
  CancelOnShow() { qApp->installEventFilter(this); }
  int cancels = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* dialog = qobject_cast<QProgressDialog*>(object);
    if (dialog && event->type() == QEvent::Show && !dialog->wasCanceled()) {
      ++cancels;
      dialog->findChild<QPushButton*>()->click();
    }
    return false;
  }
};

// The window and its program with the panel the nesting tests export: root 200 mm tapering to
// 101 mm over 15 ribs, with a spar.
struct PanelWindow {
  PanelWindow() {
    form.show();
    QObject::connect(&form, &MainForm::Notified, [this](Notification n) { program.Post(n); });
    program.Start();
    form.As<QLineEdit>(Ctl::EDIT6)->setText("15");
    test::Choose(form, Ctl::COMBO2, "4×4");
    test::Choose(form, Ctl::COMBO7, "101");
    test::Choose(form, Ctl::COMBO1, "200");
    test::RunQueued(program);
  }
  bool Ready() { return folder.isValid() && QTest::qWaitForWindowExposed(&form); }

  QTemporaryDir folder;  // for the exported files
  MainForm form;
  Program program{form, form};
};

}  // namespace

class SheetsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(settingsFolder_.IsValid()); }

  void dialogKeepsTheSheetAndTemplateSettings() {
    const PanelChoices initial = LoadPanelChoices();
    QVERIFY(!initial.Outputs().Any());  // off at first
    QCOMPARE(initial.sheet, (SheetSize{60000, 8000}));
    QCOMPARE(initial.gapCmm, kDefaultGapCmm);

    QWidget parent;
    bool gapEnabledAlone = true, strokeEnabledBySheets = false;
    test::WhenModal<OutputFormatsDialog>([&](OutputFormatsDialog* dialog) {
      auto* size = dialog->findChild<QComboBox*>(QStringLiteral("sheetSizeField"));
      QCOMPARE(size->count(), 3);  // the usual sheets
      QCOMPARE(size->itemText(2), QStringLiteral("100 x 915"));
      gapEnabledAlone = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("gapField"))->isEnabled();
      dialog->findChild<QCheckBox*>(QStringLiteral("sheetsCheck"))->setChecked(true);
      strokeEnabledBySheets = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("strokeField"))->isEnabled();
      size->setCurrentIndex(2);
      dialog->findChild<QDoubleSpinBox*>(QStringLiteral("gapField"))->setValue(3.5);
      dialog->findChild<QCheckBox*>(QStringLiteral("printCheck"))->setChecked(true);
      dialog->findChild<QComboBox*>(QStringLiteral("paperField"))->setCurrentIndex(1);
      dialog->accept();
    });
    QVERIFY(AskOutputFormats(&parent));
    QVERIFY(!gapEnabledAlone);
    QVERIFY(strokeEnabledBySheets);  // the sheets' SVG is drawn with it
    PanelChoices kept = LoadPanelChoices();
    QVERIFY(kept.sheets && kept.print);
    QCOMPARE(kept.sheet, (SheetSize{91500, 10000}));
    QCOMPARE(kept.gapCmm, 350);
    QCOMPARE(kept.paper, Paper::Letter);
    QCOMPARE(kept.Outputs().sheet, std::optional<SheetSize>(SheetSize{91500, 10000}));

    // A size of one's own; one that cannot be read is refused with a word and the dialog stays.
    int warnings = 0;
    test::WhenModal<OutputFormatsDialog>([&](OutputFormatsDialog* dialog) {
      auto* size = dialog->findChild<QComboBox*>(QStringLiteral("sheetSizeField"));
      QCOMPARE(size->currentText(), QStringLiteral("100 x 915"));
      size->setCurrentText(QStringLiteral("80 x 6000"));
      test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        ++warnings;
        box->accept();
      });
      dialog->accept();
      QVERIFY(test::WaitUntil([&] { return warnings == 1; }));
      QVERIFY(dialog->isVisible());
      size->setCurrentText(QStringLiteral("120x500"));
      dialog->accept();
    });
    QVERIFY(AskOutputFormats(&parent));
    QCOMPARE(warnings, 1);
    kept = LoadPanelChoices();
    QCOMPARE(kept.sheet, (SheetSize{50000, 12000}));

    SavePanelChoices(PanelChoices{});
  }

  void longJobRunsOnItsOwnThreadWhileTheWindowPaints() {
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.longJobDialogDelayMs = 0;
    PaintCounter painted(&form);
    std::thread::id jobThread;
    const bool finished = [&] {
      test::WhenShown<QProgressDialog>(
          [&] { return form.findChild<QProgressDialog*>(QStringLiteral("longJobProgress")); },
          [&](QProgressDialog* dialog) {
            // While the job runs, the window still paints and the dialog shows the progress.
            const int before = painted.paints;
            form.update();
            QVERIFY(test::WaitUntil([&] { return painted.paints > before; }));
            QVERIFY(test::WaitUntil([&] { return dialog->value() == 3 && dialog->maximum() == 10; }));
            dialog->findChild<QPushButton*>()->click();
          });
      return form.RunLongJob("長い仕事", [&](JobProgress& progress) {
        jobThread = std::this_thread::get_id();
        progress.Report(3, 10);
        // Until cancelled; a broken cancel ends the test after a while instead of hanging it.
        for (int i = 0; i < 2000 && !progress.Cancelled(); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
      });
    }();
    QVERIFY(!finished);
    QVERIFY(jobThread != std::thread::id() && jobThread != std::this_thread::get_id());

    // A short job ends before its dialog is due and says it finished.
    form.longJobDialogDelayMs = 60000;
    bool ran = false;
    QVERIFY(form.RunLongJob("短い仕事", [&](JobProgress&) { ran = true; }));
    QVERIFY(ran);
    QVERIFY(!form.findChild<QProgressDialog*>(QStringLiteral("longJobProgress")));
  }

  void windowExportWritesTheSheetsOrNoneWhenCancelled() {
    PanelWindow window;
    QVERIFY(window.Ready());
    MainForm& form = window.form;
    Program& program = window.program;
    const QTemporaryDir& folder = window.folder;
    PanelChoices panel;
    panel.sheets = panel.print = true;
    form.SetExportSettings({OutputFormats{}, panel.Outputs()});

    const QString base = folder.filePath("wing");
    const QStringList notes = test::ExportFromWindow(form, program, base);
    QCOMPARE(notes.size(), 17);  // the 15 series notes, the sheets' note, the final note
    QVERIFY(QFile::exists(base + "-sheet-1.dxf") && QFile::exists(base + "-sheet-2.svg"));
    QVERIFY(QFile::exists(base + "-print.pdf"));
    QVERIFY2(notes[15].startsWith(QDir::toNativeSeparators(base) + "-sheet-1.dxf\n"), qPrintable(notes[15]));
    QVERIFY2(notes[15].contains(QStringLiteral("をシート 2 枚（80 x 600 mm）に配置しました")),
             qPrintable(notes[15]));

    // Cancelled: no sheet, no template, and a note that says so.
    form.longJobDialogDelayMs = 0;
    CancelOnShow cancel;
    form.As<QPushButton>(Ctl::BUTTON4)->click();  // the root rib again for the root file
    test::RunQueued(program);
    const QString cancelledBase = folder.filePath("cancelled");
    const QStringList cancelledNotes = test::ExportFromWindow(form, program, cancelledBase);
    QCOMPARE(cancel.cancels, 1);
    QVERIFY(QFile::exists(cancelledBase + "-15.svg"));
    QVERIFY(!QFile::exists(cancelledBase + "-sheet-1.svg") && !QFile::exists(cancelledBase + "-print.pdf"));
    QCOMPARE(cancelledNotes.size(), 17);
    QCOMPARE(cancelledNotes[15],
             QStringLiteral("シートへの配置を中止しました。シートのファイルは出力していません。"
                            "型紙（PDF）も出力していません。"));
  }

  void theFormTakesNoInputWhileTheRibsAreNested() {
    PanelWindow window;
    QVERIFY(window.Ready());
    MainForm& form = window.form;
    Program& program = window.program;
    const QTemporaryDir& folder = window.folder;
    PanelChoices panel;  // sheets of 80 x 600 and the template, kept as the dialog keeps them
    panel.sheets = panel.print = true;
    SavePanelChoices(panel);
    form.SetExportSettings({LoadOutputFormats(), LoadPanelChoices().Outputs()});
    // The moments before the progress dialog shows, in which the form used to take input.
    form.longJobDialogDelayMs = 60000;

    // The user asks for the "出力形式" dialog as soon as the ribs are being laid out, to set a
    // sheet of 50 x 250; whatever opens is answered from within the click.
    const auto findProgress = [&] {
      return form.findChild<QProgressDialog*>(QStringLiteral("longJobProgress"));
    };
    bool clicked = false, nestingWhenClicked = false, nestingAfterClick = false, menuShown = false;
    // The menu and the dialog open inside the click, if at all: their answers live only as long.
    const auto chooseSheet = [&] {
      QTimer menuAnswer, dialogAnswer;
      QObject::connect(&menuAnswer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        menuShown = true;
        for (QAction* action : menu->actions())
          if (action->text() == QStringLiteral("出力形式(&F)...")) action->trigger();
        menu->close();
      });
      QObject::connect(&dialogAnswer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<OutputFormatsDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        dialog->findChild<QComboBox*>(QStringLiteral("sheetSizeField"))
            ->setCurrentText(QStringLiteral("50 x 250"));
        dialog->accept();
      });
      menuAnswer.start(5);
      dialogAnswer.start(5);
      QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (clicked || findProgress() == nullptr) return;
      clicked = true;
      nestingWhenClicked = true;
      chooseSheet();
      nestingAfterClick = findProgress() != nullptr;
    });
    watch.start(1);
    const QString base = folder.filePath("wing");
    const QStringList notes = test::ExportFromWindow(form, program, base);
    watch.stop();
    QVERIFY(nestingWhenClicked);
    QVERIFY2(nestingAfterClick, "the ribs were laid out before the click was answered");
    QVERIFY(!menuShown);

    // The files are those of the settings at the start.
    QFile sheet(base + "-sheet-1.svg");
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QVERIFY(sheet.readAll().contains(R"(width="600mm" height="80mm")"));
    QVERIFY(QFile::exists(base + "-sheet-2.svg") && QFile::exists(base + "-print.pdf"));
    QCOMPARE(notes.size(), 17);
    QVERIFY2(notes[15].contains(QStringLiteral("枚（80 x 600 mm）に配置しました")), qPrintable(notes[15]));

    // Once the export is over the form takes input again, and the dialog sets the next export's sheet.
    chooseSheet();
    QVERIFY(menuShown);
    QCOMPARE(form.CurrentExportSettings().panel.sheet, std::optional<SheetSize>(SheetSize{25000, 5000}));
    SavePanelChoices(PanelChoices{});
  }

 private:
  test::OwnSettingsFolder settingsFolder_;
};

QTEST_MAIN(SheetsWindowTest)
#include "sheets_window_test.moc"
