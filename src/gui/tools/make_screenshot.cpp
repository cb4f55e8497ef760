// Takes the README's pictures of the window: the built-in airfoil at 150 mm with spars and planking,
// or, given a coordinate text (as ribnest-cli --coordinates writes it), that section at 200 mm; in
// Japanese or English; the dialogs of its context menu; and the wing designer over a project, and
// the question it asks when that project is closed with unsaved changes, and a rib of it with a
// tube hole, a servo bay and a leading-edge strip typed into the designer's fields.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/program.h"
#include "gui/free_spars_dialog.h"
#include "gui/main_form.h"
#include "gui/naca_dialog.h"
#include "gui/output_formats_dialog.h"
#include "gui/translation.h"
#include "gui/wing_window.h"

using namespace ribnest;

namespace {

void Choose(MainForm& form, Ctl control, const QString& item) {
  auto* combo = form.As<QComboBox>(control);
  const int index = combo->findText(item);
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Runs `ask`, which shows a modal dialog, grabs the dialog once it is up and closes it.
bool GrabDialog(const std::function<void()>& ask, const QString& output) {
  bool saved = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll.stop();
    QApplication::processEvents();
    saved = dialog->grab().save(output);
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  });
  poll.start(20);
  ask();
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments().mid(1);
  const QStringList kinds = {"window",        "output-formats", "naca",
                             "spars",         "wing-designer",  "unsaved-question",
                             "foam-designer", "wing-additions", "wing-nose-ribs"};
  const bool designer = args.value(0) == "wing-designer" || args.value(0) == "unsaved-question" ||
                        args.value(0) == "foam-designer" || args.value(0) == "wing-additions" ||
                        args.value(0) == "wing-nose-ribs";
  if (args.size() < 2 || args.size() > 4 || !kinds.contains(args[0]) ||
      (args.size() >= 3 && !LanguageFromCode(args[2])) ||
      (args.size() == 4 && args[0] != "window" && !designer) || (designer && args.size() != 4)) {
    qCritical(
        "usage: make_screenshot window|output-formats|naca|spars OUTPUT.png [ja|en [COORDINATES.txt]]\n"
        "       make_screenshot wing-designer|unsaved-question|foam-designer|wing-additions|wing-nose-ribs "
        "OUTPUT.png ja|en "
        "PROJECT.toml");
    return 2;
  }
  UseLanguage(args.size() >= 3 ? *LanguageFromCode(args[2]) : Language::Japanese);
  if (designer) {
    WingWindow window;
    window.resize(1180, 760);
    window.show();
    QElapsedTimer exposing;
    exposing.start();
    while (!window.windowHandle()->isExposed() && exposing.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!window.OpenProject(args[3])) return 1;
    if (args[0] == "unsaved-question") {
      // The tip chord of the outer panel typed, not saved; then the window is closed. Under a
      // window manager the picture is the screen round the designer, its title bar and the
      // question over it; without one, the question alone.
      QLineEdit* tip = window.PanelEdit(static_cast<int>(window.Project().panels.size()) - 1, 2);
      tip->setText(QStringLiteral("150"));
      emit tip->textEdited(tip->text());
      QElapsedTimer framing;
      framing.start();
      while (window.windowHandle()->frameMargins().isNull() && framing.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
      if (window.windowHandle()->frameMargins().isNull())
        return GrabDialog([&] { window.close(); }, args[1]) ? 0 : 1;
      bool saved = false;
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible() || box->windowHandle()->frameMargins().isNull()) return;
        poll.stop();
        for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QRect frame = window.frameGeometry();
        const QImage shot =
            window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
        // Qt's guess of the frame may reach below it, onto the screen's black background.
        const auto blackRow = [&shot](int y) {
          for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) != Qt::black) return false;
          return true;
        };
        int height = shot.height();
        while (height > 1 && blackRow(height - 1)) --height;
        saved = shot.copy(0, 0, shot.width(), height).save(args[1]);
        QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
      });
      poll.start(20);
      window.close();
      return saved ? 0 : 1;
    }
    // The foam core of the last panel, its tip rib selected.
    if (args[0] == "foam-designer") {
      window.SelectRib(window.Ribs().size() - 1);
    } else if (args[0] == "wing-additions") {
      // R11 of the outer panel, 180 mm: an 8 mm tube hole, a 3 mm pushrod hole, a 20 x 10 mm servo
      // bay and a 5 x 5 mm leading-edge strip, each typed and taken as the user's Enter takes it.
      window.SelectRib(10);
      for (const auto& [name, text] :
           {std::pair{"round_holes", "25%:8, 70%:3"}, {"cutouts", "52%:20x10"}, {"le_stock", "5x5"}}) {
        auto* field = window.findChild<QLineEdit*>(QLatin1String(name));
        field->setText(QLatin1String(text));
        field->setModified(true);
        emit field->editingFinished();
      }
    } else if (args[0] == "wing-nose-ribs") {
      // Two nose ribs a bay chosen, and the outer panel's R11a picked from the rib list.
      auto* count = window.findChild<QComboBox*>(QStringLiteral("nose_ribs"));
      count->setCurrentIndex(2);
      emit count->activated(2);
      auto* list = window.findChild<QComboBox*>(QStringLiteral("ribList"));
      const int picked = list->findText(QStringLiteral("R11a"));
      list->setCurrentIndex(picked);
      emit list->activated(picked);
    } else if (WindowLanguage() == Language::Japanese) {
      // In Japanese a blended rib of the outer panel with its jig tabs; in English the root rib.
      window.SelectRib(10);
      window.findChild<QCheckBox*>(QStringLiteral("tabs"))->click();
    }
    QApplication::processEvents();
    return window.grab().save(args[1]) ? 0 : 1;
  }
  MainForm form;
  form.show();
  if (args[0] == "output-formats") return GrabDialog([&] { (void)AskOutputFormats(&form); }, args[1]) ? 0 : 1;
  if (args[0] == "naca")
    return GrabDialog([&] { (void)AskNacaSection(&form, WindowLanguage()); }, args[1]) ? 0 : 1;
  if (args[0] == "spars") return GrabDialog([&] { (void)AskFreeSpars(&form); }, args[1]) ? 0 : 1;

  Program program(form, form);
  QObject::connect(&form, &MainForm::Notified, [&](Notification n) { program.Post(n); });
  program.Start();

  Choose(form, Ctl::COMBO2, "3×3");
  Choose(form, Ctl::COMBO3, "5×5");
  Choose(form, Ctl::COMBO4, "3×3");
  Choose(form, Ctl::COMBO5, "2×5");
  Choose(form, Ctl::COMBO6, "1");
  Choose(form, Ctl::COMBO7, "120");
  form.As<QLineEdit>(Ctl::EDIT6)->setText("5");
  form.As<QCheckBox>(Ctl::CHECK1)->setChecked(true);
  form.As<QCheckBox>(Ctl::CHECK2)->setChecked(true);
  if (args.size() == 4) {
    QFile coordinates(args[3]);
    if (!coordinates.open(QIODevice::ReadOnly)) return 1;
    form.As<QPlainTextEdit>(Ctl::EDIT1)->setPlainText(QString::fromUtf8(coordinates.readAll()));
  }
  Choose(form, Ctl::COMBO1, args.size() == 4 ? "200" : "150");
  while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
  QApplication::processEvents();
  return form.grab().save(args[1]) ? 0 : 1;
}
