// Helpers shared by the window's tests: waiting on conditions, answering modal boxes, recording
// the notifications the form raises.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/program.h"
#include "gui/main_form.h"

namespace ribnest::test {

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

}  // namespace ribnest::test
