// Helpers shared by the window's tests: waiting on conditions, answering modal boxes, recording
// the notifications the form raises, choosing from the lists and exporting as a user does.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/program.h"
#include "gui/main_form.h"

namespace ribnest::test {

// The window's settings go to a folder of the test's own for as long as it lives, never to the
// user's.
class OwnSettingsFolder {
 public:
  OwnSettingsFolder() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
  }
  bool IsValid() const { return folder_.isValid(); }

 private:
  QTemporaryDir folder_;
};

// Services the window until `done` holds or the time is up; true when it holds.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Once `find` gives a visible widget of type W (shown by code that blocks in it), runs `answer` on
// it. The check repeats from the running modal loop, so it never depends on timing.
template <class W>
void WhenShown(std::function<QWidget*()> find, std::function<void(W*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, find, answer] {
    W* shown = qobject_cast<W*>(find());
    if (shown == nullptr || !shown->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    answer(shown);
  });
  poll->start();
}

// The same for a modal dialog or message box, and for a popup menu.
template <class W>
void WhenModal(std::function<void(W*)> answer) {
  WhenShown<W>([] { return QApplication::activeModalWidget(); }, std::move(answer));
}
template <class W>
void WhenPopup(std::function<void(W*)> answer) {
  WhenShown<W>([] { return QApplication::activePopupWidget(); }, std::move(answer));
}

// The notifications a form raises, in order.
struct NotificationLog {
  explicit NotificationLog(MainForm& form) {
    QObject::connect(&form, &MainForm::Notified, &receiver, [this](Notification n) { seen.push_back(n); });
  }
  QObject receiver;  // ends the connection with the log
  std::vector<Notification> seen;
};

// Chooses an item as the user does, raising what a choice raises.
inline void Choose(MainForm& form, Ctl control, const QString& item) {
  auto* combo = form.As<QComboBox>(control);
  const int index = combo->findText(item);
  QVERIFY2(index >= 0, qPrintable(item));
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Handles every queued notification, one pass of the main loop each.
inline void RunQueued(Program& program) {
  while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
}

// Exports through the window: a click on BUTTON2, the save dialog answered with base + ".svg",
// every note box closed as it comes. Gives the notes' texts in order.
inline QStringList ExportFromWindow(MainForm& form, Program& program, const QString& base) {
  WhenModal<QFileDialog>([base](QFileDialog* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(base + ".svg");
    static_cast<QDialog*>(dialog)->accept();
  });
  QStringList notes;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&notes] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      notes += box->text();
      box->accept();
    }
  });
  closer.start(5);
  QTest::mouseClick(form.Widget(Ctl::BUTTON2), Qt::LeftButton);
  RunQueued(program);
  closer.stop();
  return notes;
}

}  // namespace ribnest::test
