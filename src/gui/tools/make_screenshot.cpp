// Takes the README's pictures of the window: the built-in airfoil at 150 mm with spars and planking,
// or, given a coordinate text (as ribnest-cli --coordinates writes it), that section at 200 mm.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/program.h"
#include "gui/main_form.h"

using namespace ribnest;

namespace {

void Choose(MainForm& form, Ctl control, const QString& item) {
  auto* combo = form.As<QComboBox>(control);
  const int index = combo->findText(item);
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    qCritical("usage: make_screenshot OUTPUT.png [COORDINATES.txt]");
    return 2;
  }
  MainForm form;
  form.show();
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
  if (argc == 3) {
    QFile coordinates(QString::fromLocal8Bit(argv[2]));
    if (!coordinates.open(QIODevice::ReadOnly)) return 1;
    form.As<QPlainTextEdit>(Ctl::EDIT1)->setPlainText(QString::fromUtf8(coordinates.readAll()));
  }
  Choose(form, Ctl::COMBO1, argc == 3 ? "200" : "150");
  while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
  QApplication::processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
