// What the program needs of the desktop beyond its controls: message boxes, the save dialog, files,
// the settings of the export's additions, the form's text layer, showing the picture and keeping
// the window serviced.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_replace.h"
#include "base/long_job.h"
#include "base/texts.h"
#include "export/export_settings.h"

namespace ribnest {

class PictureImage;

enum class MessageIcon { Stop, Information };

// The caption of every warning box.
inline constexpr const char* kWarningCaption = RIBNEST_TEXT("警告");
// After the path of a file written whose folder could not be flushed to the disk, before the
// system's reason: a pattern of the catalogue.
inline constexpr const char* kNotFlushedWarning =
    "を出力しましたが，フォルダーの内容をディスクに確定できませんでした。\n";

// A warning of the program's own: the text the window shows, and the same in English for the
// command line, which speaks English.
struct Warning {
  std::string text;
  std::string english;
};

struct SaveDialogRequest {
  std::string title;
  std::string proposedName;
  std::string filter;  // the pattern shown and matched, e.g. "(*.svg)"
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A modal box with one OK button, owned by the main form; returns when the user has closed it.
  virtual void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) = 0;

  // A warning box: caption kWarningCaption, the warning's text, the stop icon. The default shows it
  // through ShowMessage.
  virtual void ShowWarning(const Warning& warning);

  // The modal save dialog; the chosen full path, or nothing when cancelled.
  virtual std::optional<std::string> AskSaveFileName(const SaveDialogRequest& request) = 0;

  // Puts bytes into the file at path, replacing a file of that name whole or not at all, and says
  // which it was: replaced, replaced but not yet safe on the disk, or kept as it was, each but the
  // first with the system's reason. The default writes a temporary file beside the target and
  // renames it over the target (ReplaceFileWith).
  virtual ReplaceResult ReplaceFile(const std::string& path, const std::string& bytes);

  // The export's files, put in place together. StageFile writes a file beside its target, ready to
  // take its place; false when it could not, and then the next commit reports it kept and puts
  // nothing staged after it in place. CommitFiles puts the staged files in place durably, in the
  // order staged, and says what became of each, as far as the first that failed. A file is
  // replaced only by a commit; DiscardFiles drops what is staged. The defaults go through
  // StagedReplacement and Files().
  virtual bool StageFile(const std::string& path, const std::string& bytes);
  virtual std::vector<CommittedFile> CommitFiles();
  virtual void DiscardFiles();

  // Whether the user sees each note the moment it is shown and the program waits until it is
  // closed, as with a window's box: an export then puts each rib's files in place before its note.
  // Otherwise the export puts all its files in place together and gives the notes then.
  virtual bool NotesWaitForTheUser() const { return false; }

  // The system calls the default file operations make: the real ones.
  virtual FileCalls& Files() { return files_; }

  // The additions the next export writes (DXF, true-scale SVG, sheets, the printed template), as the
  // user has set them. An export asks once, when it starts, and keeps that copy to its end. The
  // default: none of them.
  virtual ExportSettings CurrentExportSettings() { return {}; }

  // Removes the file at path, an output of an earlier export that this one replaces. Returns "" on
  // success, otherwise the system's reason.
  virtual std::string RemoveFile(const std::string& path);

  // Runs a computation that may take seconds (laying ribs out on sheets) to its end, while the user
  // can follow it and ask it to stop through the progress it is given. The job touches nothing of
  // the program's own state. Returns false when the user asked it to stop (the job has returned in
  // either case). The default runs it at once on the calling thread.
  virtual bool RunLongJob(const std::string& title, const std::function<void(JobProgress&)>& job);

  // Prints text on the form's own surface at its print position (CR: back to the left, LF: one line down).
  virtual void PrintOnForm(const std::string& text) = 0;

  // The picture image has changed and should be shown.
  virtual void ShowPicture(const PictureImage& image) = 0;

  // Services the window until at least one event has been handled (blocking). False once the main
  // window has been closed.
  virtual bool WaitForEvents() = 0;

  // Services pending window events without blocking. False once the main window has been closed.
  virtual bool ServiceWindow() = 0;

 private:
  FileCalls files_;
  std::unique_ptr<StagedReplacement> staged_;  // over Files(), while files are staged
};

}  // namespace ribnest
