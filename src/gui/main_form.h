// MAINFORM: the program's window with its 38 controls, and the desktop services the program asks
// of it (message boxes, the save dialog, the text layer, the picture, the event wait).
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "app/controls.h"
#include "app/form.h"
#include "app/platform.h"
#include "app/program.h"
#include "base/language.h"
#include "gui/text_layer.h"

class QMenu;

namespace ribnest {

class PictureView;
class WingWindow;

// What the coordinate box holds, as the window's title names it.
struct AirfoilOrigin {
  enum class Kind { None, BuiltIn, File, Naca, Pasted } kind = Kind::None;
  QString name;  // of a file, its name ("clarky.dat"); of a NACA section, "NACA 2412"
};

class MainForm : public QWidget, public Controls, public Platform {
  Q_OBJECT
 public:
  MainForm();

  // The control's widget; its geometry is relative to the client area.
  QWidget* Widget(Ctl control) const { return widgets_[Index(control)]; }
  template <class W>
  W* As(Ctl control) const {
    return qobject_cast<W*>(Widget(control));
  }
  PictureView* Picture() const;

  // Sizes the window to its outer size and centres it on the desktop. Called before showing; the
  // form calls it once more when the window manager's frame becomes known.
  void PlaceOnDesktop();
  bool IsClosed() const { return closed_; }
  const TextLayer& Layer() const { return layer_; }

  // Replaces EDIT1 as the user's paste over all of it would (EDIT1_CHANGE follows once) and names
  // where the text came from in the title. Any other change of EDIT1 by the user makes it pasted.
  void PutAirfoil(const std::string& text, const AirfoilOrigin& origin);
  const AirfoilOrigin& Origin() const { return origin_; }

  // The wing designer, shown and raised; made the first time it is asked for, closed with the form.
  WingWindow* OpenWingDesigner();

  // The form's own drawing layer (background and printed text) to the clipboard, as SVG and PNG.
  void CopyDrawingToClipboard();

  // The commands of the context menu of the form's background.
  void AddMenuCommands(QMenu& menu);

  // Shows the window's texts in the language from now on: the captions at once, every message and
  // dialog as it comes. The form's places and sizes stay.
  void SetLanguage(Language language);

  // ---- Controls ----
  std::string Text(Ctl control) const override;
  void SetText(Ctl control, const std::string& text) override;
  bool IsChecked(Ctl control) const override;
  void AddItem(Ctl control, const std::string& item) override;
  void SetFont(Ctl control, const std::string& face, int pixelHeight) override;
  // As last chosen in the "スパーの追加" dialog; like the spar lists, a change reaches the next drawing.
  std::vector<FreeSpar> FreeSpars() const override { return freeSpars_; }
  void SetFreeSpars(const std::vector<FreeSpar>& spars) { freeSpars_ = spars; }
  ribnest::Sheeting Sheeting() const override { return sheeting_; }
  void SetSheeting(const ribnest::Sheeting& sheeting) { sheeting_ = sheeting; }

  // ---- Platform ----
  void ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) override;
  // Each box waits for the user: an export puts a rib's files in place before its box says so.
  bool NotesWaitForTheUser() const override { return true; }
  std::optional<std::string> AskSaveFileName(const SaveDialogRequest& request) override;
  void PrintOnForm(const std::string& text) override;
  void ShowPicture(const PictureImage& image) override;
  bool WaitForEvents() override;
  bool ServiceWindow() override;
  // On a thread of its own, with a progress dialog that can cancel it; the window keeps painting
  // but takes no input until the job has returned.
  bool RunLongJob(const std::string& title, const std::function<void(JobProgress&)>& job) override;
  // As last chosen in the "出力形式" dialog, in the window's language; the export that starts next
  // takes a copy.
  ExportSettings CurrentExportSettings() override;
  void SetExportSettings(const ExportSettings& settings) { exportSettings_ = settings; }

  // How long a long job runs before its progress dialog shows; a short one finishes unseen.
  int longJobDialogDelayMs = 300;

 signals:
  // One of the five notifications the user raises.
  void Notified(ribnest::Notification notification);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  static int Index(Ctl control) { return static_cast<int>(control) - 1; }
  void CreateControl(const ControlDef& def);
  void ShowCaption(Ctl control);
  void SetOrigin(const AirfoilOrigin& origin);
  void ShowTitle();

  std::array<QWidget*, kControlCount> widgets_{};
  // Of the labels, push buttons and check boxes, as the program set them: before CR became a line
  // break and before translation.
  std::array<std::string, kControlCount> captions_;
  TextLayer layer_;
  WingWindow* wingWindow_ = nullptr;  // a child window of the form
  ExportSettings exportSettings_;     // none at first: the front end gives the kept ones
  std::vector<FreeSpar> freeSpars_;   // likewise
  ribnest::Sheeting sheeting_;        // likewise
  bool programWriting_ = false;       // the program's own SetText raises no notification
  bool placingAirfoil_ = false;       // PutAirfoil's paste keeps the origin it names
  AirfoilOrigin origin_;              // nothing until the program puts the built-in airfoil in
  bool closed_ = false;
  bool placedWithFrame_ = false;
};

}  // namespace ribnest
