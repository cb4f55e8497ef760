// The window held while its long job runs on a thread of its own.
#include "gui/long_job_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <thread>

namespace ribnest {
namespace {

// While a long job runs, the window takes no input: no click, key, wheel, context menu or drop
// reaches it or a control on it, from the job's first moment, before its progress dialog shows. It
// still paints, and closing it stops the job. Other windows (the progress dialog) are not held.
class InputHold : public QObject {
 public:
  explicit InputHold(QWidget& form) : form_(form) {
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  ~InputHold() override {
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress: {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget != nullptr && widget->window() == &form_;
      }
      default:
        return false;
    }
  }

 private:
  QWidget& form_;
};

}  // namespace

bool RunWithProgress(QWidget& window, const QString& title, const QString& caption, int dialogDelayMs,
                     const std::function<bool()>& windowClosed,
                     const std::function<void(JobProgress&)>& job) {
  JobProgress progress;
  QProgressDialog dialog(title, QCoreApplication::translate("ribnest::MainForm", "キャンセル"), 0, 0,
                         &window);
  dialog.setObjectName(QStringLiteral("longJobProgress"));
  dialog.setWindowTitle(caption);
  // Window-modal: the window takes no input meanwhile, but it paints and can be closed.
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  dialog.setMinimumDuration(std::numeric_limits<int>::max());  // shown below, not by its own clock
  QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
    progress.cancelRequested = true;
    dialog.setLabelText(QCoreApplication::translate("ribnest::MainForm", "中止しています…"));
  });
  if (dialogDelayMs <= 0) dialog.show();
  const InputHold hold(window);

  // The job gets its own thread; this one services the window until the job has returned.
  QEventLoop loop;
  std::thread worker([&] {
    job(progress);
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  QElapsedTimer running;
  running.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    if (windowClosed()) progress.cancelRequested = true;  // closing the window ends the job too
    const int total = progress.total.load(), done = progress.done.load();
    if (total > 0 && dialog.maximum() != total) dialog.setMaximum(total);
    if (total > 0) dialog.setValue(std::min(done, total));
    if (!dialog.isVisible() && !progress.Cancelled() && running.elapsed() >= dialogDelayMs) dialog.show();
  });
  poll.start(40);
  loop.exec();
  worker.join();
  return !progress.Cancelled();
}

}  // namespace ribnest
