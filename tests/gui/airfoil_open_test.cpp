// The window's ways in for an airfoil: opening a file from the context menu, by a drop and from the
// command line, a NACA section, the built-in airfoil again, and pastes over the whole box. Each
// export is compared byte for byte with ribnest-cli's for the same airfoil and settings.
#include <QCheckBox>
#include <QClipboard>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "airfoil/airfoil_file.h"
#include "airfoil/coordinates.h"
#include "airfoil/naca.h"
#include "gui/airfoil_open.h"
#include "gui/command_line.h"
#include "gui/edits.h"
#include "gui/settings.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// RIBNEST_TEST_DATA has to be a string literal from the build, because it is joined to the file
// name at compile time.
const QString kDat = QStringLiteral(RIBNEST_TEST_DATA "/rt10.dat");

// A file that cannot be opened gives the same empty array as an empty file. Two missing files
// would thus compare equal, so the export test counts lines before it compares.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as failure. The QFile closes as the function returns, which flushes the
// bytes, so the caller can open the path at once.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes the expected box text from the reader itself, so these tests check how the text reaches
// the window, not how it is parsed. The view does not own its bytes, hence the named array that
// outlives the call.
std::string ReaderText(const QString& path) {
  const QByteArray bytes = Contents(path);
  return ReadAirfoilFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))).text;
}

// A right click on the form's grey background, then the menu item with this text.
void ChooseFromBackgroundMenu(MainForm& form, const QString& item) {
  // The handler is set up before the click that brings the menu up. It holds its own copy of the
  // text, as it may run after this function has returned. The text must match exactly, with the
  // ampersand, the dots and the window's present language.
  test::WhenPopup<QMenu>([item](QMenu* menu) {
    for (QAction* action : menu->actions())
      if (action->text() == item) {
        // The menu goes away before the action runs, so a dialog opened by the action does not
        // come up under an open popup.
        menu->close();
        action->trigger();
        return;
      }
    // QFAIL records the failure but returns from this lambda alone; the test that asked for the
    // item carries on.
    QFAIL(qPrintable("no menu item " + item));
  });
  QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
}

// Sends a drop of the file, as the desktop delivers it, to the widget under the pointer.
void DropFile(QWidget* target, const QString& path) {
  // Both events are sent synchronously, so the data can live on the stack. It is gone when this
  // function returns, so a window that opens the file after the drop must have taken the path by
  // then. A failed QVERIFY here leaves only this helper.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  data.setText(path);  // file managers add the name as text, which an edit box would insert
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QVERIFY(drop.isAccepted());
}

// The window with its program started, as main() has it.
struct Window {
  // The connection is made before Start, so a notification raised during the start is posted too.
  // Post leaves the work to the program's queue, and a test calls RunQueued to have it done before
  // looking at the results.
  Window() {
    form.show();
    connection = QObject::connect(&form, &MainForm::Notified, [this](Notification n) { program.Post(n); });
    program.Start();
  }
  // Members are destroyed in reverse order, the program before the form. Without the disconnect, a
  // notification from the form as it is torn down would be posted to a program that no longer
  // exists.
  ~Window() { QObject::disconnect(connection); }
  void RunQueued() { test::RunQueued(program); }
  std::string Box() const { return form.Text(Ctl::EDIT1); }

  // The form must stay above the program, which is constructed with references to it.
  MainForm form;
  Program program{form, form};
  QMetaObject::Connection connection;
};

// The settings of the panel exported in each comparison, in the window and as ribnest-cli options.
void MakeSettings(Window& w) {
  // Each value here has its twin in kCliSettings, and the two must change together: EDIT4 is
  // --le-cut, EDIT6 --count, COMBO2 --spar1, COMBO5 --spar4, COMBO7 --tip, CHECK1 --front-upper
  // and COMBO1 --root. The window writes sizes with ×, the command line with x.
  w.form.As<QLineEdit>(Ctl::EDIT4)->setText("6");
  w.form.As<QLineEdit>(Ctl::EDIT6)->setText("2");
  test::Choose(w.form, Ctl::COMBO2, "3×3");
  test::Choose(w.form, Ctl::COMBO5, "2×5");
  test::Choose(w.form, Ctl::COMBO7, "130");
  w.form.As<QCheckBox>(Ctl::CHECK1)->setChecked(true);
  test::Choose(w.form, Ctl::COMBO1, "160");
  // The changes are worked off here, so that the export that follows starts from the new settings.
  w.RunQueued();
}
const QStringList kCliSettings = {"--le-cut", "6",       "--count",      "2",     "--spar1",
                                  "3x3",      "--spar4", "2x5",          "--tip", "130",
                                  "--root",   "160",     "--front-upper"};

// Records every message box shown while it lives ("caption|icon|text") and closes it.
struct MessageBoxes {
  // A modal box holds up the code that opened it, but its own event loop still serves this timer.
  // That lets a test call a function that shows a box and get control back without a user.
  MessageBoxes() {
    QObject::connect(&poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A box not yet on screen is left for a later tick. An accepted box is hidden, so it is not
      // recorded twice.
      if (box == nullptr || !box->isVisible()) return;
      shown << box->windowTitle() + "|" + QString::number(box->icon()) + "|" + box->text();
      box->accept();
    });
    poll.start(5);
  }
  QStringList shown;
  // Declared after the list, so the timer and its connection go first and no tick can reach a
  // destroyed list.
  QTimer poll;
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The tests share one temporary folder and the stored window settings, so
// each writes files under names of its own. Those that need a window build a fresh one, which
// starts with the built-in airfoil, and then compare the box text, the title, the notifications or
// the message boxes.
class AirfoilOpenTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

 private slots:
  void initTestCase() {
    // The open dialog's folder is kept in the settings of a test user, not of the one running it.
    QStandardPaths::setTestModeEnabled(true);
    // Must follow the switch to test mode, or it would clear the real user's settings. It also
    // removes what an earlier test run left behind.
    WindowSettings().clear();
    QVERIFY(folder_.isValid());
  }

  void eachWayInExportsWhatTheCommandLineExports_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("cliAirfoil");
    QTest::addColumn<QString>("title");  // the window's, naming what it shows
    const QStringList dat{"--dat", kDat};
    const QString file = "Ribnest Ver6 — " + QFileInfo(kDat).fileName();
    QTest::newRow("context menu, open dialog") << "menu" << dat << file;
    QTest::newRow("dropped on the coordinate box") << "drop on EDIT1" << dat << file;
    QTest::newRow("dropped on the background") << "drop on the form" << dat << file;
    QTest::newRow("dropped on an edit box") << "drop on EDIT5" << dat << file;
    QTest::newRow("ribnest FILE") << "command line" << dat << file;
    // The code and the 45 points appear again in the "naca" branch of the test, in the dialog and
    // in the expected text; change all of them together.
    QTest::newRow("NACA dialog") << "naca" << QStringList{"--naca", "23012", "--naca-points", "45"}
                                 << "Ribnest Ver6 — NACA 23012";
    // With no airfoil option, ribnest-cli falls back to its built-in airfoil, which is what the
    // window should hold here.
    QTest::newRow("built-in airfoil after clear") << "built-in" << QStringList{} << "Ribnest Ver6 — 内蔵翼型";
  }

  void eachWayInExportsWhatTheCommandLineExports() {
    QFETCH(QString, way);
    QFETCH(QStringList, cliAirfoil);
    QFETCH(QString, title);
    // Gives each row its own folder: "drop on EDIT1" becomes "drop-on-EDIT1", with one folder
    // inside for the window's export and one for the command line's.
    const QString name = QString(way).replace(' ', '-');
    QDir(folder_.path()).mkpath(name + "/window");
    QDir(folder_.path()).mkpath(name + "/cli");

    Window w;
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Ribnest Ver6 — 内蔵翼型"));  // as the program starts
    // Holds for the ways that open kDat; the "naca" and "built-in" branches replace it.
    std::string expected = ReaderText(kDat);
    std::vector<Notification> expectedNotifications{Notification::EDIT1_CHANGE};
    // Created after the window has started, so notifications from the start are not in the log.
    test::NotificationLog log(w.form);
    if (way == "menu") {
      test::WhenModal<QFileDialog>([](QFileDialog* dialog) {
        // This is the object name of the name field in Qt's own file dialog; a native dialog of
        // the desktop has no such child.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(kDat);
        // QFileDialog makes accept() protected while QDialog has it public. The call through the
        // base is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
      });
      ChooseFromBackgroundMenu(w.form, QStringLiteral("翼型ファイルを開く(&O)..."));
    } else if (way == "drop on EDIT1") {
      // A text edit is a scroll area and takes its drops on the viewport, not on the outer widget.
      DropFile(w.form.As<PlainEdit>(Ctl::EDIT1)->viewport(), kDat);
    } else if (way == "drop on the form") {
      DropFile(&w.form, kDat);
    } else if (way == "drop on EDIT5") {
      DropFile(w.form.Widget(Ctl::EDIT5), kDat);
    } else if (way == "command line") {
      // As main() reads its arguments and opens the file after the start-up steps.
      QCommandLineParser parser;
      DescribeCommandLine(parser);
      // The parser skips the first entry as the program's name, so one positional argument is
      // left.
      QVERIFY(parser.parse({"ribnest", kDat}));
      QCOMPARE(parser.positionalArguments().size(), 1);
      QVERIFY(OpenAirfoilFile(w.form, parser.positionalArguments().first()));
    } else if (way == "naca") {
      expected = NacaCoordinateText(*ParseNacaCode("23012").section, 45, true);
      test::WhenModal<QDialog>([](QDialog* dialog) {
        // The leading space and the prefix are deliberate: the dialog has to read this as the same
        // section as the bare 23012.
        dialog->findChild<QLineEdit*>(QStringLiteral("nacaCode"))->setText(" NACA 23012");
        dialog->findChild<QSpinBox*>(QStringLiteral("nacaPoints"))->setValue(45);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      });
      ChooseFromBackgroundMenu(w.form, QStringLiteral("NACA翼型(&N)..."));
    } else if (way == "built-in") {
      syoki(expected);
      QTest::mouseClick(w.form.Widget(Ctl::BUTTON1), Qt::LeftButton);
      w.RunQueued();
      QCOMPARE(w.Box(), std::string());
      QCOMPARE(w.form.windowTitle(), QStringLiteral("Ribnest Ver6"));  // nothing to name
      ChooseFromBackgroundMenu(w.form, QStringLiteral("内蔵翼型に戻す(&B)"));
      // The click is logged ahead of the text change. The exact comparison below thus allows a
      // single EDIT1_CHANGE for the clearing and the refilling together.
      expectedNotifications.insert(expectedNotifications.begin(), Notification::BUTTON1_ON);
    }
    // The menu and the drops may deliver the text only after the call that set them off has
    // returned, hence the wait. Handling the remaining events afterwards lets a second, late
    // change show up in the log.
    QVERIFY(test::WaitUntil([&] { return w.Box() == expected; }));
    QCoreApplication::processEvents();
    // The text came in as one paste: one change, one pass.
    QVERIFY(log.seen == expectedNotifications);
    w.RunQueued();
    QCOMPARE(w.form.windowTitle(), title);

    MakeSettings(w);
    const QString windowBase = folder_.filePath(name + "/window/wing");
    test::ExportFromWindow(w.form, w.program, windowBase);

    const QString cliBase = folder_.filePath(name + "/cli/wing");
    QProcess cli;
    cli.start(RIBNEST_CLI, cliAirfoil + kCliSettings + QStringList{"--out", cliBase});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    for (const char* suffix : {".svg", "-1.svg", "-2.svg"}) {
      const QByteArray fromWindow = Contents(windowBase + suffix), fromCli = Contents(cliBase + suffix);
      // Guards the comparison below: if neither program had written the file, both arrays would be
      // empty and equal.
      QVERIFY2(fromWindow.count("<line ") > 60, suffix);
      QVERIFY2(fromWindow == fromCli, suffix);
    }
  }

  // Once the user edits the box, no file or section names what it holds: it is pasted. The title
  // speaks the window's language.
  void theTitleSaysPastedOnceTheBoxIsEditedInEitherLanguage() {
    Window w;
    QVERIFY(OpenAirfoilFile(w.form, kDat));
    w.RunQueued();
    QCOMPARE(w.form.windowTitle(), "Ribnest Ver6 — " + QFileInfo(kDat).fileName());
    auto* box = w.form.As<PlainEdit>(Ctl::EDIT1);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    // Removing one character at the end is enough for the text to lose its file name in the title.
    QTest::keyClick(box, Qt::Key_Backspace);
    w.RunQueued();
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Ribnest Ver6 — 貼り付け"));
    w.form.SetLanguage(Language::English);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Ribnest Ver6 — pasted"));
    // The menu follows the window's language, so the item must be asked for by its English text
    // from here on.
    ChooseFromBackgroundMenu(w.form, QStringLiteral("&Back to the built-in airfoil"));
    QVERIFY(test::WaitUntil([&] { return w.form.windowTitle() == "Ribnest Ver6 — built-in airfoil"; }));
    w.form.SetLanguage(Language::Japanese);
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Ribnest Ver6 — 内蔵翼型"));
  }

  void unusableFilesWarnAndLeaveTheBoxAlone_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");  // written to the file unless empty and the name ends in "missing"
    QTest::addColumn<QString>("reason");
    // The window speaks Japanese, the reasons too.
    QTest::newRow("missing") << "missing.dat" << QByteArray() << "このファイルは読めません：";
    QTest::newRow("folder") << "folder.dat" << QByteArray() << "このファイルはフォルダーです。";
    // Writing no bytes returns 0, which equals the size, so WriteFile succeeds and leaves a file
    // of length zero. That differs from the "missing" row, where no file is made.
    QTest::newRow("empty") << "empty.dat" << QByteArray("") << "このファイルは空です。";
    QTest::newRow("name only") << "name.dat" << QByteArray("NACA 2412\r\n")
                               << "このファイルは点の行がありません";
    QTest::newRow("one point")
        << "one.dat" << QByteArray("NAME\n1 0\nnote\n")
        << "このファイルは点が 1 つしかありません。翼型には 2 点以上が必要です（点は 3 "
           "行目で終わっています。この行は点ではありません）。";
    QTest::newRow("lednicer counts")
        << "counts.dat" << QByteArray("NAME\n3. 3.\n0 0\n1 0\n")
        << "このファイルは上面 3 点、下面 3 点と 2 行目にありますが、続く点は 2 点です。";
    // One byte more than the limit, the smallest file that is too long.
    QTest::newRow("too long") << "long.dat" << QByteArray(static_cast<int>(kMaxAirfoilFileBytes) + 1, ' ')
                              << "このファイルは長すぎます（1048576 バイトを超えています）。";
  }

  void unusableFilesWarnAndLeaveTheBoxAlone() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = folder_.filePath(file);
    // A folder with an airfoil file's name stands in for the file here; for "missing.dat" nothing
    // is created at all.
    if (file == "folder.dat") {
      QDir(folder_.path()).mkdir(file);
    } else if (file != "missing.dat") {
      QVERIFY(WriteFile(path, bytes));
    }
    Window w;
    const std::string before = w.Box();
    test::NotificationLog log(w.form);
    MessageBoxes boxes;
    // Returns only after the warning has been closed, which the timer in MessageBoxes does. The
    // box can therefore be checked on the next line without waiting.
    QVERIFY(!OpenAirfoilFile(w.form, path));
    QCOMPARE(boxes.shown.size(), 1);
    const QStringList parts = boxes.shown.first().split('|');
    QCOMPARE(parts[0], QStringLiteral("警告"));
    QCOMPARE(parts[1].toInt(), int(QMessageBox::Critical));
    QVERIFY2(parts[2].contains(path), qPrintable(parts[2]));
    QVERIFY2(parts[2].contains(reason), qPrintable(parts[2]));
    QCoreApplication::processEvents();
    QCOMPARE(w.Box(), before);
    QVERIFY(log.seen.empty());

    // A dropped file gets the same box, once the drop is over.
    DropFile(&w.form, path);
    // Still one box straight after the drop: the warning must not come up inside the drop event,
    // where it would hold up the program the file was dragged from.
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(test::WaitUntil([&] { return boxes.shown.size() == 2; }));
    QCOMPARE(boxes.shown[1], boxes.shown[0]);
    QCOMPARE(w.Box(), before);
  }

  // Notes after the points are for the command line; the window says nothing about them.
  void ignoredLinesAreNotShown() {
    Window w;
    MessageBoxes boxes;
    QVERIFY(OpenAirfoilFile(w.form, kDat));
    QCoreApplication::processEvents();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('\n')));
    QCOMPARE(w.Box(), ReaderText(kDat));
  }

  // Half a section (the upper surface only, as a real file reads when its lower surface follows a
  // line the reader stops at) is drawn, and a warning says that it may be incomplete.
  void aSectionThatDoesNotComeBackIsDrawnWithAWarning() {
    const QString path = folder_.filePath("half.dat");
    QVERIFY(
        WriteFile(path, "NACA 23021\n1.0000 0.0022\n0.5000 0.1040\n0.0125 0.0487\n0.0000 ......\n0.0 0.0\n"));
    Window w;
    MessageBoxes boxes;
    QVERIFY(OpenAirfoilFile(w.form, path));
    // The file counts as opened although a warning follows, and the warning may come after the
    // call has returned.
    QVERIFY(test::WaitUntil([&] { return boxes.shown.size() == 1; }));
    const QStringList parts = boxes.shown.first().split('|');
    QCOMPARE(parts[0], QStringLiteral("警告"));
    QCOMPARE(parts[1].toInt(), int(QMessageBox::Critical));
    QVERIFY2(parts[2].contains(path), qPrintable(parts[2]));
    QVERIFY2(parts[2].contains(QStringLiteral("点は 4 行目で終わり，始点から翼弦長の 1.00 倍")),
             qPrintable(parts[2]));
    QCOMPARE(w.Box(), ReaderText(path));
  }

  void openDialogOffersAirfoilFilesFromTheFolderLastUsed() {
    QDir(folder_.path()).mkpath("last");
    const QString last = folder_.filePath("last/x.dat");
    // The points must be readable, since the test relies on this file being opened for its folder
    // to be remembered.
    QVERIFY(WriteFile(last, "1 0\n0 0.1\n1 0\n"));
    Window w;
    QVERIFY(OpenAirfoilFile(w.form, last));
    QString folder;
    QStringList filters;
    // The handler writes to the locals above by reference, so the test must not end before it has
    // run. A folder that is no longer empty is the sign that it has. Rejecting the dialog leaves
    // the airfoil as it was.
    test::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      folder = dialog->directory().absolutePath();
      filters = dialog->nameFilters();
      dialog->reject();
    });
    ChooseFromBackgroundMenu(w.form, QStringLiteral("翼型ファイルを開く(&O)..."));
    QVERIFY(test::WaitUntil([&] { return !folder.isEmpty(); }));
    QCOMPARE(folder, QFileInfo(last).absolutePath());
    QCOMPARE(filters, (QStringList{"翼型ファイル (*.dat *.txt)", "すべてのファイル (*)"}));
  }

  void nacaDialogSaysWhatIsWrongWithACode() {
    Window w;
    const std::string before = w.Box();
    QString problem;
    bool closedByDefault = false;
    int pointsByDefault = 0;
    test::WhenModal<QDialog>([&](QDialog* dialog) {
      // The defaults are read before anything is typed or clicked.
      closedByDefault = dialog->findChild<QCheckBox*>(QStringLiteral("nacaClosedTrailingEdge"))->isChecked();
      pointsByDefault = dialog->findChild<QSpinBox*>(QStringLiteral("nacaPoints"))->value();
      dialog->findChild<QLineEdit*>(QStringLiteral("nacaCode"))->setText("2450");
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      auto* label = dialog->findChild<QLabel*>(QStringLiteral("nacaProblem"));
      // Stays empty if the label is hidden or OK has closed the dialog; the wait below then runs
      // out and the test fails. In "2450" the last two digits give a thickness of 50, above the
      // limit of 40.
      problem = label->isVisible() && dialog->isVisible() ? label->text() : QString();
      dialog->reject();
    });
    ChooseFromBackgroundMenu(w.form, QStringLiteral("NACA翼型(&N)..."));
    QVERIFY(test::WaitUntil([&] { return !problem.isEmpty(); }));
    QCOMPARE(problem, QStringLiteral(
                          "「2450」は厚さが 50 です。最後の2桁は翼弦に対する厚さ（%）で、01 から 40 です。"));
    QVERIFY(closedByDefault);
    QCOMPARE(pointsByDefault, 60);
    QCoreApplication::processEvents();
    QCOMPARE(w.Box(), before);
  }

  void pastesOverTheWholeBoxAreMended_data() {
    QTest::addColumn<QString>("box");  // what is selected when the text comes in
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");  // {builtin}: the built-in text, {rest}: all of it but line 1
    const QString file = "NACA 2412\r\n1 0\r\n0 0.1\r\n1 0\r\n";
    // The form the reader gives: a space before each point, CRLF between lines and no break after
    // the last. Rows that expect it are mended; in the others only the line breaks change to CRLF.
    const QString read = " 1 0\r\n 0 0.1\r\n 1 0";
    QTest::newRow("a whole file into the empty box") << "empty" << file << read;
    QTest::newRow("a whole file over all of the text") << "all selected" << file << read;
    QTest::newRow("a spreadsheet copy") << "all selected"
                                        << "1\t0\n0\t0.1\n1\t0\n"
                                        << read;
    QTest::newRow("points with a final line break") << "empty"
                                                    << "1 0\n0 0.1\n1 0\n"
                                                    << read;
    QTest::newRow("dropped text into the empty box") << "empty, dropped" << file << read;
    // Points without a name line or a final break need no mending, so even the three spaces
    // between the numbers stay.
    QTest::newRow("plain points stay as pasted") << "all selected"
                                                 << "1 0\n0   0.1"
                                                 << "1 0\r\n0   0.1";
    QTest::newRow("what the reader refuses stays") << "empty"
                                                   << "hello\nworld\n"
                                                   << "hello\r\nworld\r\n";
    QTest::newRow("over a part, as pasted") << "first line selected"
                                            << "NACA 2412\n1 0\n"
                                            << "NACA 2412\r\n1 0\r\n{rest}";
    QTest::newRow("at the end, as pasted") << "cursor at the end"
                                           << "\nNACA 0012\n"
                                           << "{builtin}\r\nNACA 0012\r\n";
  }

  void pastesOverTheWholeBoxAreMended() {
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    std::string builtIn;
    syoki(builtIn);
    expected.replace("{builtin}", QString::fromStdString(builtIn));
    // The built-in text's first line takes 22 bytes with its line break. If that line changes,
    // this number must change with it.
    expected.replace("{rest}", QString::fromStdString(builtIn.substr(22)));

    Window w;
    auto* edit = w.form.As<PlainEdit>(Ctl::EDIT1);
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    // Matches "empty, dropped" as well; the two part ways only when the text comes in.
    if (box.startsWith("empty")) {
      QTest::mouseClick(w.form.Widget(Ctl::BUTTON1), Qt::LeftButton);
      w.RunQueued();
    } else if (box == "all selected") {
      QTest::keySequence(edit, QKeySequence::SelectAll);
    } else if (box == "first line selected") {
      cursor.movePosition(QTextCursor::Start);
      cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
      edit->setTextCursor(cursor);
    } else {
      cursor.movePosition(QTextCursor::End);
      edit->setTextCursor(cursor);
    }
    // Starts after the box has been cleared or the selection made, so the first entry belongs to
    // the paste or drop.
    test::NotificationLog log(w.form);
    if (box == "empty, dropped") {
      QMimeData data;
      // The data holds text and no URL, so this is a drop of text and not of a file.
      data.setText(pasted);
      QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit->viewport(), &enter);
      QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(edit->viewport(), &drop);
    } else {
      QGuiApplication::clipboard()->setText(pasted);
      QTest::keySequence(edit, QKeySequence::Paste);
    }
    QCoreApplication::processEvents();
    QCOMPARE(QString::fromStdString(w.Box()), expected);
    // front() on an empty list is undefined, so this check must come first. Later notifications
    // are left open, since mending may change the text again.
    QVERIFY(!log.seen.empty());
    QCOMPARE(log.seen.front(), Notification::EDIT1_CHANGE);
  }

  // The help comes without a display, so that it can be read anywhere; it names the file.
  void helpDescribesTheWaysIn() {
    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // Removed along with the display variables, because a platform set for the test run would let
    // the program start without a display and hide a help that needs one.
    env.remove("QT_QPA_PLATFORM");
    window.setProcessEnvironment(env);
    window.start(RIBNEST_WINDOW, {"--help"});
    QVERIFY(window.waitForFinished(30000));
    QCOMPARE(window.exitCode(), 0);
    const QString help = QString::fromUtf8(window.readAllStandardOutput());
    for (const char* part : {"[FILE]", "翼型ファイルを開く", "NACA翼型", "内蔵翼型に戻す", "dropped",
                             "-platform", "翼全体の設計", ".toml"})
      QVERIFY2(help.contains(QString::fromUtf8(part)), part);

    // The same process object keeps the environment without a display, so the platform has to be
    // named here for the program to get as far as counting its files.
    window.start(RIBNEST_WINDOW, {"-platform", "offscreen", "a.dat", "b.dat"});
    QVERIFY(window.waitForFinished(30000));
    QCOMPARE(window.exitCode(), 1);
    QVERIFY(window.readAllStandardError().contains("at most one airfoil file"));
  }
};

QTEST_MAIN(AirfoilOpenTest)
#include "airfoil_open_test.moc"
