// The real window on an X display: placed in the middle of the screen, painted as laid out, and
// saved as a screenshot (ribnest-window.png beside the test) for a person to look at; and how long
// choosing a root chord takes until the rib is on the screen.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "airfoil/naca.h"
#include "gui/airfoil_open.h"
#include "gui/edits.h"
#include "gui/picture_view.h"
#include "gui/wing_window.h"
#include "gui_test_support.h"

using namespace ribnest;

namespace {

// Places the form in the middle of the desktop, shows it and starts its program as main() does;
// false when the window is never exposed.
bool ShowAndStart(MainForm& form, Program& program) {
  form.PlaceOnDesktop();
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return false;
  QObject::connect(&form, &MainForm::Notified, &form, [&program](Notification n) { program.Post(n); });
  program.Start();
  return true;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Opening a file keeps its folder in the settings of a test user, not of the one running it.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theWindowShowsOnTheScreenAsLaidOut() {
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run this test on an X display (xvfb-run)");
    MainForm form;
    Program program(form, form);
    QVERIFY(ShowAndStart(form, program));
    // The user picks a root chord; the program draws (as far as its drawing steps go).
    auto* chord = form.As<QComboBox>(Ctl::COMBO1);
    chord->setCurrentIndex(chord->findText("150"));
    emit chord->activated(chord->currentIndex());
    QVERIFY(program.WaitEvent());
    program.RunPass();
    form.PrintOnForm(" 3 \r\n");

    // Without a window manager there is no frame: the client is the outer size, centred.
    const QRect desktop = form.screen()->availableGeometry();
    QCOMPARE(form.frameGeometry().size(), QSize(1000, 600));
    QCOMPARE(form.frameGeometry().center(), desktop.center());

    QImage shot;
    const QPoint origin = form.mapToGlobal(QPoint(0, 0));
    auto at = [&](int x, int y) { return QColor(shot.pixel(origin + QPoint(x, y))); };
    const auto painted = [&] {
      QCoreApplication::processEvents();
      shot = form.screen()->grabWindow(0).toImage();
      return at(5, 300) == QColor(192, 192, 192) && at(150, 370) == QColor(255, 255, 0) &&
             at(12 + 940, 412 + 5) == QColor(Qt::white) && at(12, 412 + 70) == QColor(Qt::black);
    };
    const bool ok = test::WaitUntil(painted, 10000);
    const QString path = QCoreApplication::applicationDirPath() + "/ribnest-window.png";
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
    QVERIFY2(ok, "background grey, EDIT1 yellow, PICTURE1 white inside a black border");
  }

  // Airfoils brought in by the new ways, drawn at 150 mm, saved for a person to look at
  // (ribnest-naca23012.png and ribnest-dat-file.png beside the test).
  void openedAirfoilsAreDrawn() {
    MainForm form;
    Program program(form, form);
    QVERIFY(ShowAndStart(form, program));
    auto* chord = form.As<QComboBox>(Ctl::COMBO1);
    chord->setCurrentIndex(chord->findText("150"));
    emit chord->activated(chord->currentIndex());
    test::RunQueued(program);

    const auto shoot = [&](const char* name) {
      QCoreApplication::processEvents();
      const QString path = QCoreApplication::applicationDirPath() + "/" + name;
      QVERIFY(
          form.screen()->grabWindow(0).copy(QRect(form.mapToGlobal(QPoint(0, 0)), form.size())).save(path));
      qInfo("screenshot: %s", qPrintable(path));
    };
    form.PutAirfoil(NacaCoordinateText(*ParseNacaCode("NACA 23012").section, kNacaDefaultPoints, true),
                    {AirfoilOrigin::Kind::Naca, QStringLiteral("NACA 23012")});
    test::RunQueued(program);
    QCOMPARE(program.PointCount, 121);
    shoot("ribnest-naca23012.png");

    QVERIFY(OpenAirfoilFile(form, RIBNEST_TEST_DATA "/rt10.dat"));
    test::RunQueued(program);
    QCOMPARE(program.PointCount, 65);
    shoot("ribnest-dat-file.png");
  }

  // A middle-button paste of the X selection over the empty box is mended like any other paste.
  void middleButtonPasteIsMended() {
    if (!QGuiApplication::clipboard()->supportsSelection()) QSKIP("no selection clipboard here");
    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* edit = form.As<PlainEdit>(Ctl::EDIT1);
    form.SetText(Ctl::EDIT1, "");
    QGuiApplication::clipboard()->setText("NACA 0010\n1 0\n0 0.05\n1 0\n", QClipboard::Selection);
    QVERIFY(test::WaitUntil(
        [] { return QGuiApplication::clipboard()->text(QClipboard::Selection).startsWith("NACA"); }));
    QTest::mouseClick(edit->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(30, 30));
    QVERIFY(test::WaitUntil([&] { return !form.Text(Ctl::EDIT1).empty(); }));
    QCOMPARE(form.Text(Ctl::EDIT1), std::string(" 1 0\r\n 0 0.05\r\n 1 0"));
  }

  // Each choice of a root chord runs the program's whole sequence (parse, scale with both lists,
  // draw) and the picture's repaint, and the screen then shows the rib drawn. The time from the
  // choice until the X server has the repainted picture is printed, for scripts/bench.sh to report;
  // it is a figure, not a test condition, since it depends on the machine.
  void choosingARootChordShowsTheRibOnTheScreen() {
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run this test on an X display (xvfb-run)");
    MainForm form;
    Program program(form, form);
    QVERIFY(ShowAndStart(form, program));
    for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) {
      auto* list = form.As<QComboBox>(spar);
      list->setCurrentIndex(list->findText("5×5"));
    }
    auto* aileronPlanking = form.As<QComboBox>(Ctl::COMBO6);
    aileronPlanking->setCurrentIndex(aileronPlanking->findText("2"));
    for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.As<QCheckBox>(check)->setChecked(true);

    PictureView* picture = form.Picture();
    int paints = 0;
    PaintCounter counter(paints);
    picture->installEventFilter(&counter);
    const QPoint pictureOnScreen = picture->mapToGlobal(QPoint(0, 0));
    auto* chord = form.As<QComboBox>(Ctl::COMBO1);
    std::vector<double> milliseconds;
    for (const char* chordText : {"150", "101", "200", "133", "177", "150", "101", "200", "120", "199",
                                  "111", "188", "150", "101", "200", "166", "142", "105", "195", "150"}) {
      QCoreApplication::processEvents();
      const int paintsBefore = paints;
      QElapsedTimer clock;
      clock.start();
      chord->setCurrentIndex(chord->findText(chordText));
      emit chord->activated(chord->currentIndex());
      QVERIFY(program.WaitEvent());
      program.RunPass();
      // The repaint, then one pixel read back from the server, which answers only after it has
      // handled every request sent before.
      QVERIFY(test::WaitUntil([&] { return paints > paintsBefore; }));
      form.screen()->grabWindow(0, pictureOnScreen.x() + 1, pictureOnScreen.y() + 1, 1, 1);
      milliseconds.push_back(clock.nsecsElapsed() / 1e6);

      // What the screen shows inside the border is the rib the program drew.
      const QImage shown = form.screen()
                               ->grabWindow(0, pictureOnScreen.x() + 1, pictureOnScreen.y() + 1,
                                            picture->width() - 2, picture->height() - 2)
                               .toImage();
      int differing = 0, drawn = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
          const bool set = program.Picture.IsPixelSet(x, y);
          drawn += set ? 1 : 0;
          differing += (QColor(shown.pixel(x, y)) == (set ? QColor(Qt::black) : QColor(Qt::white))) ? 0 : 1;
        }
      QVERIFY2(drawn > 1000, chordText);
      QCOMPARE(differing, 0);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    qInfo("root chord chosen until the rib is on the screen: median %.2f ms, slowest %.2f ms (%zu choices)",
          milliseconds[milliseconds.size() / 2], milliseconds.back(), milliseconds.size());
  }

  // The wing designer over a two-panel mirrored wing of 60 ribs: each change of a panel's chord runs
  // the engine's checks, the stations, the planform and the selected rib, and both views repaint.
  // The time until the X server has both is printed for scripts/bench.sh, like the root chord's.
  // A screenshot of the designer (ribnest-wing-designer.png beside the test) is for a person to look at.
  void changingAPanelsChordRepaintsTheWingDesigner() {
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run this test on an X display (xvfb-run)");
    QTemporaryDir folder;
    const QString path = folder.filePath("wing60.toml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "name = \"Sixty\"\nairfoil = \"naca 2412\"\nroot_chord = 220\nmirror = true\n"
        "[rib]\nle_cut = 5\naileron_cut = 40\nspars = [\"30%:5x5\", \"30%:2x5:lower\", \"65%:3x3\"]\n"
        "front_upper = true\nfront_lower = true\n"
        "[[panel]]\nspan = 420\nribs = 14\ntip_chord = 220\n"
        "[[panel]]\nspan = 450\nribs = 15\ntip_chord = 140\nsweep = 40\nwashout = 2\n"
        "airfoil = \"naca 2409\"\n");
    file.close();
    WingWindow window;
    window.resize(1180, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.OpenProject(path));
    QCOMPARE(window.Ribs().size() * 2, std::size_t{60});
    window.SelectRib(22);  // a blended rib of the outer panel

    int planformPaints = 0, ribPaints = 0;
    PaintCounter planformCounter(planformPaints), ribCounter(ribPaints);
    window.PlanformWidget()->installEventFilter(&planformCounter);
    window.RibWidget()->installEventFilter(&ribCounter);
    QLineEdit* tipChord = window.PanelEdit(1, 2);
    const QPoint ribOnScreen = window.RibWidget()->mapToGlobal(QPoint(0, 0));
    std::vector<double> milliseconds;
    for (const char* chord : {"150", "101", "200", "133", "177", "150", "101", "200", "120", "199",
                              "111", "188", "150", "101", "200", "166", "142", "105", "195", "140"}) {
      QCoreApplication::processEvents();
      const int planformBefore = planformPaints, ribBefore = ribPaints;
      QElapsedTimer clock;
      clock.start();
      // The value is taken when the field is left, as after a user's typing.
      tipChord->setText(chord);
      tipChord->setModified(true);
      emit tipChord->editingFinished();
      QVERIFY(test::WaitUntil([&] { return planformPaints > planformBefore && ribPaints > ribBefore; }));
      window.screen()->grabWindow(0, ribOnScreen.x() + 1, ribOnScreen.y() + 1, 1, 1);
      milliseconds.push_back(clock.nsecsElapsed() / 1e6);
      QCOMPARE(window.Ribs().back().chordCmm, QString(chord).toLongLong() * 100);
    }
    // The rib is on the screen: the view shows its lines.
    const QImage shown = window.screen()
                             ->grabWindow(0, ribOnScreen.x(), ribOnScreen.y(), window.RibWidget()->width(),
                                          window.RibWidget()->height())
                             .toImage();
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) inked += QColor(shown.pixel(x, y)).lightness() < 160 ? 1 : 0;
    QVERIFY2(inked > 500, "the rib's lines on the screen");
    std::sort(milliseconds.begin(), milliseconds.end());
    qInfo(
        "wing designer: panel chord changed until the planform and the rib are on the screen: median %.2f "
        "ms, slowest %.2f ms (%zu changes, %zu ribs)",
        milliseconds[milliseconds.size() / 2], milliseconds.back(), milliseconds.size(),
        window.Ribs().size() * 2);

    // The screenshot with jig tabs, the rib shown as its parts with tabs down to the board.
    const int ribBeforeTabs = ribPaints;
    window.findChild<QCheckBox*>("tabs")->click();
    QVERIFY(test::WaitUntil([&] { return ribPaints > ribBeforeTabs; }));
    QCoreApplication::processEvents();
    const QString shot = QCoreApplication::applicationDirPath() + "/ribnest-wing-designer.png";
    QVERIFY(window.screen()
                ->grabWindow(0)
                .copy(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()))
                .save(shot));
    qInfo("screenshot: %s", qPrintable(shot));
  }

 private:
  // Counts the paint events a widget receives.
  struct PaintCounter : QObject {
    explicit PaintCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count_;
      return false;
    }
    int& count_;
  };
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
