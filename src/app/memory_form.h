// The form held in memory: controls and platform without a window, for ribnest-cli and the tests.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/platform.h"

namespace ribnest {

class Program;

class MemoryForm : public Controls, public Platform {
 public:
  MemoryForm();

  // Connects the form to the program that receives its notifications.
  void Attach(Program& program) { program_ = &program; }

  // ---- What a user does; each raises the notification the window would raise ----
  void Type(Ctl edit, const std::string& text);     // replaces the text (at most 32767 characters)
  bool Select(Ctl combo, const std::string& item);  // picks the item with that text; false if none
  void SetChecked(Ctl check, bool checked);
  void Click(Ctl button);
  void Close() { closed_ = true; }

  // ---- Controls ----
  std::string Text(Ctl control) const override;
  void SetText(Ctl control, const std::string& text) override;
  int LineCount(Ctl control) const override;
  bool IsChecked(Ctl control) const override;
  void AddItem(Ctl control, const std::string& item) override;
  void SetFont(Ctl control, const std::string& face, int pixelHeight) override;
  std::vector<FreeSpar> FreeSpars() const override { return freeSpars; }
  ribnest::Sheeting Sheeting() const override { return sheeting; }

  // ---- Platform ----
  void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) override;
  std::optional<std::string> AskSaveFileName(const SaveDialogRequest& request) override;
  void PrintOnForm(const std::string& text) override { printed += text; }
  void ShowPicture(const PictureImage&) override { ++picturesShown; }
  bool WaitForEvents() override;
  bool ServiceWindow() override;
  bool RunLongJob(const std::string& title, const std::function<void(JobProgress&)>& job) override;
  ExportSettings CurrentExportSettings() override { return exportSettings; }
  bool NotesWaitForTheUser() const override { return notesWait; }

  // ---- What the form shows ----
  struct Font {
    std::string face;
    int pixelHeight = 0;  // 0 while the control keeps the form's initial font
  };
  struct Message {
    std::string caption, text;
    MessageIcon icon;
  };
  const std::vector<std::string>& Items(Ctl combo) const { return state(combo).items; }
  std::optional<int> SelectedIndex(Ctl combo) const { return state(combo).selected; }
  const Font& FontOf(Ctl control) const { return state(control).font; }

  // ---- Scripting ----
  // The additions the next export writes, as a user has set them (none at first).
  ExportSettings exportSettings;
  std::vector<FreeSpar> freeSpars;  // the spar table's rows
  ribnest::Sheeting sheeting;       // the sheet planking (1 mm, ending at a third, at first)
  // Whether the notes wait for a user, as the window's boxes do (they do not at first).
  bool notesWait = false;
  // Answers of the save dialog, one per showing; an empty queue answers "cancelled".
  std::deque<std::optional<std::string>> saveAnswers;
  std::vector<SaveDialogRequest> saveRequests;
  std::vector<Message> messages;
  std::string printed;
  int picturesShown = 0;
  // What the user does while the program waits: one action per wait. When none is left the user
  // closes the window.
  std::deque<std::function<void()>> userActions;
  // Runs at each servicing of the window during a sequence (for example to close the window there).
  std::function<void()> whileServicing;
  // The titles of the long jobs run, in order; with cancelLongJobs the user has pressed Cancel
  // before each job gets going.
  std::vector<std::string> longJobs;
  bool cancelLongJobs = false;
  // Runs while a long job runs, before the job gets going (for example to change the settings).
  std::function<void()> duringLongJob;
  // Runs when a message box is shown, after it has been recorded.
  std::function<void(const Message&)> onMessage;

 private:
  struct ControlState {
    std::string text;
    mutable std::optional<int> lineCount;  // of text, counted when first asked after a change
    std::vector<std::string> items;
    std::optional<int> selected;
    bool checked = false;
    Font font;
  };
  ControlState& state(Ctl control) { return controls_[static_cast<int>(control) - 1]; }
  const ControlState& state(Ctl control) const { return controls_[static_cast<int>(control) - 1]; }
  void Notify(Ctl control);

  std::array<ControlState, kControlCount> controls_;
  Program* program_ = nullptr;
  bool closed_ = false;
};

}  // namespace ribnest
