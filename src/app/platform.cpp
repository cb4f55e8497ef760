// The desktop services that have a sensible default without a window.
#include "app/platform.h"

namespace ribnest {

void Platform::ShowWarning(const Warning& warning) {
  ShowMessage(kWarningCaption, warning.text, MessageIcon::Stop);
}

ReplaceResult Platform::ReplaceFile(const std::string& path, const std::string& bytes) {
  return ReplaceFileWith(Files(), path, bytes);
}

bool Platform::StageFile(const std::string& path, const std::string& bytes) {
  // Created on the first file staged and kept until a commit or a discard, so files staged in
  // between join one set and keep their order.
  if (!staged_) staged_ = std::make_unique<StagedReplacement>(Files());
  return staged_->Add(path, bytes);
}

std::vector<CommittedFile> Platform::CommitFiles() {
  if (!staged_) return {};
  std::vector<CommittedFile> results = staged_->Commit();
  // Dropped once its results have been taken, so the next StageFile starts a new set and a second
  // commit in a row returns an empty list.
  staged_.reset();
  return results;
}

void Platform::DiscardFiles() { staged_.reset(); }

std::string Platform::RemoveFile(const std::string& path) { return RemoveFileWith(Files(), path); }

bool Platform::RunLongJob(const std::string&, const std::function<void(JobProgress&)>& job) {
  JobProgress progress;
  job(progress);
  return !progress.Cancelled();
}

}  // namespace ribnest
