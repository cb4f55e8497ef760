// A long job of a window (the nesting of an export, a wing's files) on a thread of its own, with a
// progress dialog that can stop it, while the window paints but takes no input.
#pragma once

#include <QString>
#include <functional>

#include "base/long_job.h"

class QWidget;

namespace ribnest {

// Runs job on its own thread to its end. From its first moment no click, key, wheel, context menu
// or drop reaches the window or a control on it; the progress dialog (window-modal, caption on its
// title bar) shows after dialogDelayMs, at once for 0 or less. Once windowClosed holds, the job is
// asked to stop. Returns false when it was asked to stop.
bool RunWithProgress(QWidget& window, const QString& title, const QString& caption, int dialogDelayMs,
                     const std::function<bool()>& windowClosed, const std::function<void(JobProgress&)>& job);

}  // namespace ribnest
