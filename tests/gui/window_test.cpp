// The real window on an X display: placed in the middle of the screen, painted as laid out, and
// saved as a screenshot (ribnest-window.png beside the test) for a person to look at.
#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include "airfoil/naca.h"
#include "gui/airfoil_open.h"
#include "gui/edits.h"
#include "gui_test_support.h"

using namespace ribnest;

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Opening a file keeps its folder in the settings of a test user, not of the one running it.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theWindowShowsOnTheScreenAsLaidOut() {
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run this test on an X display (xvfb-run)");
    MainForm form;
    form.PlaceOnDesktop();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    QObject::connect(&form, &MainForm::Notified, &form, [&program](Notification n) { program.Post(n); });
    program.Start();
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
    form.PlaceOnDesktop();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    QObject::connect(&form, &MainForm::Notified, &form, [&program](Notification n) { program.Post(n); });
    program.Start();
    const auto runQueued = [&] {
      while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
    };
    auto* chord = form.As<QComboBox>(Ctl::COMBO1);
    chord->setCurrentIndex(chord->findText("150"));
    emit chord->activated(chord->currentIndex());
    runQueued();

    const auto shoot = [&](const char* name) {
      QCoreApplication::processEvents();
      const QString path = QCoreApplication::applicationDirPath() + "/" + name;
      QVERIFY(
          form.screen()->grabWindow(0).copy(QRect(form.mapToGlobal(QPoint(0, 0)), form.size())).save(path));
      qInfo("screenshot: %s", qPrintable(path));
    };
    PutAirfoilText(form, NacaCoordinateText(*ParseNacaCode("NACA 23012").section, kNacaDefaultPoints, true));
    runQueued();
    QCOMPARE(program.PointCount, 121);
    shoot("ribnest-naca23012.png");

    QVERIFY(OpenAirfoilFile(form, RIBNEST_TEST_DATA "/rt10.dat"));
    runQueued();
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
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
