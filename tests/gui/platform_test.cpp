// The desktop services the window gives the program: message boxes, the save dialog, the text
// layer and its clipboard copy, the picture box, and how closing the window ends the program.
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/picture_view.h"
#include "gui_test_support.h"
#include "rib/picture.h"

using namespace ribnest;

namespace {

QLineEdit* FileNameEdit(QFileDialog* dialog) {
  return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// The user types `name` into the save dialog and presses its save button.
void TypeAndSave(QFileDialog* dialog, const QString& name) {
  FileNameEdit(dialog)->setText(name);
  static_cast<QDialog*>(dialog)->accept();  // as the save button does
}

bool HasDarkPixel(const QImage& image, QRect area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 80) return true;
  return false;
}

const SaveDialogRequest kSaveAs{"名前を付けて保存", "save.svg", "(*.svg)"};

}  // namespace

class PlatformTest : public QObject {
  Q_OBJECT

  MainForm* form_ = nullptr;
  QTemporaryDir folder_;
  QString startDir_;

 private slots:
  void init() {
    form_ = new MainForm;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    startDir_ = QDir::currentPath();
    QVERIFY(folder_.isValid());
    QDir::setCurrent(folder_.path());
  }
  void cleanup() {
    QDir::setCurrent(startDir_);
    delete form_;
  }

  void messageBoxesAreModalWithOneOkButton_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shownIcon");
    QTest::newRow("warning") << int(MessageIcon::Stop) << "警告"
                             << "リブの数を15以下にしてください。" << int(QMessageBox::Critical);
    QTest::newRow("note") << int(MessageIcon::Information) << ""
                          << "/tmp/<wing>-1.svgを出力しました。" << int(QMessageBox::Information);
  }
  void messageBoxesAreModalWithOneOkButton() {
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, shownIcon);
    bool answered = false;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      QCOMPARE(box->parentWidget(), form_);
      QVERIFY(box->isModal());
      QCOMPARE(box->windowTitle(), caption);
      QCOMPARE(box->text(), text);
      QCOMPARE(box->textFormat(), Qt::PlainText);
      QCOMPARE(int(box->icon()), shownIcon);
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
      answered = true;
      box->buttons().first()->click();
    });
    form_->ShowMessage(caption.toStdString(), text.toStdString(), static_cast<MessageIcon>(icon));
    QVERIFY(answered);
  }

  void saveDialogAsksAsTheExportNeedsIt() {
    QFile existing(folder_.filePath("old.svg"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    bool looked = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      looked = true;
      QCOMPARE(dialog->windowTitle(), QStringLiteral("名前を付けて保存"));
      QCOMPARE(dialog->parentWidget(), form_);
      QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
      QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
      QCOMPARE(dialog->nameFilters(), QStringList{"(*.svg)"});
      QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("(*.svg)"));
      QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder_.path()).canonicalPath());
      QCOMPARE(FileNameEdit(dialog)->text(), QStringLiteral("save.svg"));
      QVERIFY(dialog->defaultSuffix().isEmpty());
      QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
      TypeAndSave(dialog, "wing");
    });
    const std::optional<std::string> chosen = form_->AskSaveFileName(kSaveAs);
    QVERIFY(looked);
    QVERIFY(chosen.has_value());
    // The full path, no extension added; the current folder unchanged.
    QCOMPARE(QDir(QFileInfo(QString::fromStdString(*chosen)).absolutePath()).canonicalPath(),
             QDir(folder_.path()).canonicalPath());
    QCOMPARE(QFileInfo(QString::fromStdString(*chosen)).fileName(), QStringLiteral("wing"));
    QVERIFY(QFileInfo(QString::fromStdString(*chosen)).isAbsolute());
    QCOMPARE(QDir::currentPath(), folder_.path());
  }

  void saveDialogCancelledGivesNothing() {
    test::WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QCOMPARE(form_->AskSaveFileName(kSaveAs), std::optional<std::string>());
  }

  void saveDialogAsksBeforeReplacingAFile() {
    QFile existing(folder_.filePath("wing.svg"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    bool asked = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      test::WhenModal<QMessageBox>([&](QMessageBox* question) {
        asked = true;
        question->button(QMessageBox::Yes)->click();
      });
      TypeAndSave(dialog, "wing.svg");
    });
    const std::optional<std::string> chosen = form_->AskSaveFileName(kSaveAs);
    QVERIFY(asked);
    QVERIFY(chosen.has_value());
    QCOMPARE(QFileInfo(QString::fromStdString(*chosen)).fileName(), QStringLiteral("wing.svg"));
  }

  void saveDialogRefusesAFolderThatDoesNotExist() {
    bool warned = false, stillOpen = false;
    test::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      test::WhenModal<QMessageBox>([&, dialog](QMessageBox* warning) {
        warned = warning->text().contains("nowhere");
        warning->button(QMessageBox::Ok)->click();
        // Back in the dialog, which did not return; the user gives up.
        QTimer::singleShot(0, dialog, [&, dialog] {
          stillOpen = dialog->isVisible();
          dialog->reject();
        });
      });
      TypeAndSave(dialog, folder_.filePath("nowhere/wing.svg"));
    });
    QCOMPARE(form_->AskSaveFileName(kSaveAs), std::optional<std::string>());
    QVERIFY(warned);
    QVERIFY(stillOpen);
  }

  // Text goes to the print position, which moves on by the text's width; CR returns to the left,
  // LF goes one line down.
  void printingMovesThePrintPosition() {
    const QFontMetrics metrics(form_->Layer().Font());
    const int line = metrics.height();
    QCOMPARE(form_->Layer().LineHeight(), line);
    QCOMPARE(form_->Layer().Position(), QPoint(0, 0));
    form_->PrintOnForm(" 3 ");
    QCOMPARE(form_->Layer().Position(), QPoint(metrics.horizontalAdvance(" 3 "), 0));
    form_->PrintOnForm("\r\n");
    QCOMPARE(form_->Layer().Position(), QPoint(0, line));
    form_->PrintOnForm(" 15 \r\n");
    QCOMPARE(form_->Layer().Position(), QPoint(0, 2 * line));
    form_->PrintOnForm("ab\n");
    QCOMPARE(form_->Layer().Position(), QPoint(metrics.horizontalAdvance("ab"), 3 * line));
    form_->PrintOnForm("\rc");
    QCOMPARE(form_->Layer().Position(), QPoint(metrics.horizontalAdvance("c"), 3 * line));

    // The digits show on the form's surface, in black, where no control covers it.
    QVERIFY(test::WaitUntil([&] {
      return HasDarkPixel(form_->grab().toImage(), QRect(metrics.horizontalAdvance(" "), 0, 8, line - 2));
    }));
    // Beneath a control the control is seen, not the text: a line running under EDIT1 (left 16,
    // top 48) shows left of it only.
    form_->PrintOnForm("\r\n" + std::string(20, 'W'));
    const int row = 4 * line;
    QVERIFY(row > 48 + 2);
    const QImage shot = form_->grab().toImage();
    QVERIFY(HasDarkPixel(shot, QRect(0, row + 2, 14, line - 4)));
    QVERIFY(!HasDarkPixel(shot, QRect(24, row + 2, 120, line - 4)));
  }

  // The copy command heads the context menu of the form's background.
  void copyPutsTheDrawingLayerOnTheClipboard() {
    form_->PrintOnForm(" 4 \r\n");
    QGuiApplication::clipboard()->clear();
    QStringList offered;
    test::WhenPopup<QMenu>([&](QMenu* menu) {
      QAction* copy = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        offered += action->text();
        if (action->text() == QStringLiteral("コピー(&Y)")) copy = action;
      }
      if (copy != nullptr) copy->trigger();
      menu->close();
    });
    // A right click on the background between the controls.
    QTest::mouseClick(form_->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(300, 395));
    QVERIFY(
        test::WaitUntil([] { return QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"); }));
    // The copy command comes first; the commands added beside it follow.
    QVERIFY(!offered.isEmpty());
    QCOMPARE(offered.first(), QStringLiteral("コピー(&Y)"));
    QVERIFY(offered.contains(QStringLiteral("出力形式(&F)...")));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(data->hasFormat("image/svg+xml"));
    QVERIFY(data->hasFormat("image/png"));
    const QString svg = QString::fromUtf8(data->data("image/svg+xml"));
    const QSize client = form_->size();
    QVERIFY(
        svg.contains(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\"")
                         .arg(client.width())
                         .arg(client.height())));
    QVERIFY(svg.contains("fill=\"rgb(192,192,192)\""));
    QVERIFY(svg.contains(QRegularExpression(">\\s*4\\s*</text>")));
    QVERIFY(svg.contains("font-size=\"18px\""));
    QImage png;
    QVERIFY(png.loadFromData(data->data("image/png"), "PNG"));
    QCOMPARE(png.size(), client);
    QCOMPARE(QColor(png.pixel(client.width() - 1, client.height() - 1)), QColor(192, 192, 192));
    // The copy is the layer alone: where EDIT1 lies on the screen, the copy shows the background.
    QCOMPARE(QColor(png.pixel(100, 200)), QColor(192, 192, 192));
    QVERIFY(HasDarkPixel(png, QRect(0, 0, 40, 18)));
  }

  // Image pixel (x, y) shows at (x, y) inside the 1-pixel border; the last two columns and rows of
  // the image are never seen. The box only shows what it was given.
  void pictureShowsImagePixelsInsideItsBorder() {
    PictureImage image;
    image.DrawLine(0, 0, 0, 0, 0);
    image.DrawLine(10, 20, 10, 20, 0);
    image.DrawLine(945, 137, 945, 137, 0);
    image.DrawLine(946, 60, 947, 60, 0);
    image.DrawLine(500, 138, 500, 139, 0);
    auto* view = form_->Picture();
    QWidget* box = form_->Widget(Ctl::PICTURE1);
    QImage shot = box->grab().toImage();
    QCOMPARE(QColor(shot.pixel(11, 21)), QColor(Qt::white));  // not shown yet
    form_->ShowPicture(image);
    image.Clear();  // a later change reaches the screen only when shown again
    shot = box->grab().toImage();
    QCOMPARE(shot.size(), QSize(948, 140));
    const struct {
      QPoint at;
      QColor colour;
    } expected[] = {
        {{1, 1}, Qt::black},     {{11, 21}, Qt::black},   {{10, 20}, Qt::white},  {{12, 22}, Qt::white},
        {{946, 138}, Qt::black}, {{945, 137}, Qt::white}, {{946, 61}, Qt::white}, {{501, 138}, Qt::white},
        {{0, 70}, Qt::black},    {{947, 70}, Qt::black},  {{400, 0}, Qt::black},  {{400, 139}, Qt::black},
        {{400, 70}, Qt::white},
    };
    for (const auto& e : expected)
      QVERIFY2(QColor(shot.pixel(e.at)) == e.colour,
               qPrintable(QStringLiteral("(%1, %2)").arg(e.at.x()).arg(e.at.y())));
    QVERIFY(view != nullptr);
  }

  void closingTheWindowEndsTheProgram() {
    Program program(*form_, *form_);
    QTimer::singleShot(0, form_, &QWidget::close);
    // Run has no other way out: should it miss the close, stop the test instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout,
                     [] { qFatal("the program kept running after its window closed"); });
    watchdog.start(10000);
    program.Run();  // returns only once the window is closed
    watchdog.stop();
    QVERIFY(form_->IsClosed());
    QVERIFY(!form_->WaitForEvents());  // and never blocks again
    QVERIFY(!form_->ServiceWindow());
  }

  void closingDuringASequenceIsSeenAtTheNextServicing() {
    QVERIFY(form_->ServiceWindow());
    QTimer::singleShot(0, form_, &QWidget::close);
    QVERIFY(test::WaitUntil([&] { return !form_->ServiceWindow(); }));
  }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
