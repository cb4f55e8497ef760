// The window's export and ribnest-cli's export of the same panel write the same files, byte for byte.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "gui_test_support.h"

using namespace ribnest;

namespace {

// Chooses an item as the user does, raising what a choice raises.
void Choose(MainForm& form, Ctl control, const QString& item) {
  auto* combo = form.As<QComboBox>(control);
  const int index = combo->findText(item);
  QVERIFY2(index >= 0, qPrintable(item));
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ExportPathsTest : public QObject {
  Q_OBJECT

 private slots:
  void windowAndCommandLineWriteIdenticalFiles() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QDir(folder.path()).mkdir("window");
    QDir(folder.path()).mkdir("cli");

    MainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Program program(form, form);
    QObject::connect(&form, &MainForm::Notified, [&](Notification n) { program.Post(n); });
    program.Start();
    const auto runQueued = [&] {
      while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
    };

    form.As<QLineEdit>(Ctl::EDIT4)->setText("7");
    form.As<QLineEdit>(Ctl::EDIT5)->setText("25");
    form.As<QLineEdit>(Ctl::EDIT6)->setText("3");
    Choose(form, Ctl::COMBO2, "3×3");
    Choose(form, Ctl::COMBO3, "4×4");
    Choose(form, Ctl::COMBO5, "2×5");
    Choose(form, Ctl::COMBO6, "2");
    Choose(form, Ctl::COMBO7, "120");
    for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.As<QCheckBox>(check)->setChecked(true);
    Choose(form, Ctl::COMBO1, "150");
    runQueued();

    // Answer the save dialog, then close every note as it comes.
    const QString windowBase = folder.filePath("window/wing");
    test::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(windowBase + ".svg");
      static_cast<QDialog*>(dialog)->accept();
    });
    QTimer notes;
    QObject::connect(&notes, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    notes.start(5);
    QTest::mouseClick(form.Widget(Ctl::BUTTON2), Qt::LeftButton);
    runQueued();
    notes.stop();

    const QString cliBase = folder.filePath("cli/wing");
    QProcess cli;
    cli.start(RIBNEST_CLI, {"--root",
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
                            cliBase});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);

    for (const char* suffix : {".svg", "-1.svg", "-2.svg", "-3.svg"}) {
      const QByteArray fromWindow = Contents(windowBase + suffix), fromCli = Contents(cliBase + suffix);
      QVERIFY2(fromWindow.startsWith("<svg\r\n"), suffix);
      QVERIFY2(fromWindow.count("<line ") > 130, suffix);
      QVERIFY2(fromWindow == fromCli, suffix);
    }
  }
};

QTEST_MAIN(ExportPathsTest)
#include "export_paths_test.moc"
