// The in-memory form.
#include "app/memory_form.h"

#include "app/program.h"
#include "base/check.h"

namespace ribnest {
namespace {

// Cuts text after its first `limit` characters (UTF-8 code points), as an edit box refuses more.
std::string LimitChars(const std::string& text, int limit) {
  int chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character and is not counted. The cut falls just
    // before the first byte of the character past the limit, so none is split: with limit 2, "aéb"
    // counts a, é (two bytes), then b as the third at i = 3, and returns "aé".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars > limit) return text.substr(0, i);
  }
  return text;
}

// A drop-down list shows its selected item, so Text never reads a stored text for it.
bool HasText(ControlKind kind) { return kind != ControlKind::DropDownList; }

}  // namespace

MemoryForm::MemoryForm() {
  for (const ControlDef& def : FormControls())
    if (HasText(def.kind)) state(def.id).text = std::string(def.caption);
}

// Only these five controls raise a notification; changing any other has no effect until the
// program reads it. Before Attach there is no program and nothing is posted.
void MemoryForm::Notify(Ctl control) {
  if (program_ == nullptr) return;
  switch (control) {
    case Ctl::EDIT1:
      program_->Post(Notification::EDIT1_CHANGE);
      break;
    case Ctl::COMBO1:
      program_->Post(Notification::COMBO1_CHANGE);
      break;
    case Ctl::BUTTON1:
      program_->Post(Notification::BUTTON1_ON);
      break;
    case Ctl::BUTTON2:
      program_->Post(Notification::BUTTON2_ON);
      break;
    case Ctl::BUTTON4:
      program_->Post(Notification::BUTTON4_ON);
      break;
    default:
      break;
  }
}

void MemoryForm::Type(Ctl edit, const std::string& text) {
  const ControlKind kind = Definition(edit).kind;
  RIBNEST_CHECK(kind == ControlKind::SingleLineEdit || kind == ControlKind::MultiLineEdit);
  // The text is stored before Notify, so whatever handles the notification reads the new one.
  state(edit).text = LimitChars(text, kEditMaxChars);
  state(edit).lineCount.reset();
  Notify(edit);
}

bool MemoryForm::Select(Ctl combo, const std::string& item) {
  ControlState& s = state(combo);
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    // The first item with equal text wins. Picking the item already selected notifies again, while
    // an unknown text leaves the selection alone.
    if (s.items[i] != item) continue;
    s.selected = static_cast<int>(i);
    Notify(combo);
    return true;
  }
  return false;
}

void MemoryForm::SetChecked(Ctl check, bool checked) { state(check).checked = checked; }

void MemoryForm::Click(Ctl button) { Notify(button); }

// For a drop-down list, nothing selected and a selected blank item both read as "".
std::string MemoryForm::Text(Ctl control) const {
  const ControlState& s = state(control);
  if (Definition(control).kind == ControlKind::DropDownList)
    return s.selected ? s.items[*s.selected] : std::string();
  return s.text;
}

// The program's own change: unlike Type, it neither limits the length nor notifies.
void MemoryForm::SetText(Ctl control, const std::string& text) {
  state(control).text = text;
  state(control).lineCount.reset();
}

int MemoryForm::LineCount(Ctl control) const {
  if (Definition(control).kind == ControlKind::DropDownList) return Controls::LineCount(control);
  const ControlState& s = state(control);
  // The cached count stays right because Type and SetText both reset it; new code that writes the
  // text must do the same.
  if (!s.lineCount) s.lineCount = ribnest::LineCount(s.text);
  return *s.lineCount;
}

bool MemoryForm::IsChecked(Ctl control) const { return state(control).checked; }

void MemoryForm::AddItem(Ctl control, const std::string& item) { state(control).items.push_back(item); }

void MemoryForm::SetFont(Ctl control, const std::string& face, int pixelHeight) {
  state(control).font = Font{face, pixelHeight};
}

bool MemoryForm::RunLongJob(const std::string& title, const std::function<void(JobProgress&)>& job) {
  longJobs.push_back(title);
  JobProgress progress;
  // Set before duringLongJob runs, so a change that callback makes to cancelLongJobs counts from
  // the next job. The job is called even when cancelled and has to consult progress itself.
  progress.cancelRequested = cancelLongJobs;
  if (duringLongJob) duringLongJob();
  job(progress);
  return !progress.Cancelled();
}

void MemoryForm::ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) {
  messages.push_back(Message{caption, text, icon});
  if (onMessage) onMessage(messages.back());
}

std::optional<std::string> MemoryForm::AskSaveFileName(const SaveDialogRequest& request) {
  saveRequests.push_back(request);
  // An empty queue and a queued nullopt both mean the dialog was cancelled.
  if (saveAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

bool MemoryForm::WaitForEvents() {
  if (closed_) return false;
  if (userActions.empty()) {
    closed_ = true;
    return false;
  }
  // The action leaves the queue before it runs, so it may itself add further actions; if it closes
  // the form, this wait already returns false.
  std::function<void()> action = std::move(userActions.front());
  userActions.pop_front();
  action();
  return !closed_;
}

bool MemoryForm::ServiceWindow() {
  if (!closed_ && whileServicing) whileServicing();
  // Read again here because whileServicing may have closed the form.
  return !closed_;
}

}  // namespace ribnest
