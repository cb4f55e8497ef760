// The desktop services that have a sensible default without a window.
#include "app/platform.h"

namespace ribnest {

void Platform::ShowWarning(const Warning& warning) {
  ShowMessage(kWarningCaption, warning.text, MessageIcon::Stop);
}

bool Platform::RunLongJob(const std::string&, const std::function<void(JobProgress&)>& job) {
  JobProgress progress;
  job(progress);
  return !progress.Cancelled();
}

}  // namespace ribnest
