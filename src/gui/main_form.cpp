// The main form: its controls, their notifications and the desktop services.
#include "gui/main_form.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <limits>
#include <thread>

#include "gui/airfoil_open.h"
#include "gui/bitmap_button.h"
#include "gui/drop_down_list.h"
#include "gui/edits.h"
#include "gui/fonts.h"
#include "gui/free_spars_dialog.h"
#include "gui/long_job_dialog.h"
#include "gui/output_formats_dialog.h"
#include "gui/picture_view.h"
#include "gui/translation.h"
#include "gui/wing_window.h"

namespace ribnest {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
QString ToQString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A label breaks its lines at CR LF, at LF and at a lone CR.
QString LabelLines(const std::string& text) {
  QString s = Translated(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(u'\r', u'\n');
  return s;
}

void SetColours(QWidget* widget, Rgb text, Rgb background, QPalette::ColorRole backgroundRole) {
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, ToQColor(text));
  palette.setColor(backgroundRole, ToQColor(background));
  widget->setPalette(palette);
}

// The save dialog also refuses a name in a folder that does not exist.
class SaveDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      const QFileInfo chosen(files.first());
      const QFileInfo folder(chosen.absolutePath());
      if (!chosen.isDir() && !(folder.exists() && folder.isDir())) {
        // Qt's own wording, so that the desktop's translation of the dialog covers it too.
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                             "correct directory name was given.")
                                 .arg(QDir::toNativeSeparators(folder.filePath())));
        return;
      }
    }
    QFileDialog::accept();
  }
};

// The face substitutes go in before any of the form's fonts is resolved.
QFont TextLayerFont() {
  InstallFaceSubstitutes();
  return PixelSizedFont(QFont(), kTextLayerFace, kTextLayerEmPx);
}

}  // namespace

MainForm::MainForm() : layer_(TextLayerFont()) {
  setWindowTitle(ToQString(kFormCaption));
  setWindowIcon(QIcon(QStringLiteral(":/ribnest/ribnest-icon.png")));
  setObjectName(QStringLiteral("MAINFORM"));
  SetColours(this, kBlack, kFormBackground, QPalette::Window);
  setAutoFillBackground(true);
  // Far beyond any screen; it also keeps CHECK4 (at top 65456) below any size the window can take.
  setMaximumSize(32767, 32767);

  for (const ControlDef& def : FormControls()) CreateControl(def);
  resize(kFormOuterWidth, kFormOuterHeight);
  AcceptAirfoilFileDrops(*this);
}

PictureView* MainForm::Picture() const { return static_cast<PictureView*>(Widget(Ctl::PICTURE1)); }

void MainForm::CreateControl(const ControlDef& def) {
  const QString caption = Translated(def.caption);  // of a label, a button or a check box
  const FontChoice initial = InitialFont(def.kind);
  QWidget* widget = nullptr;
  switch (def.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(true);
      label->setContentsMargins(0, 0, 0, 0);
      label->setIndent(0);
      label->setText(LabelLines(std::string(def.caption)));
      label->setAutoFillBackground(true);  // covers the text layer beneath it
      widget = label;
      break;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(caption, this);
      button->setAutoDefault(false);
      widget = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto* check = new QCheckBox(caption, this);
      check->setChecked(false);
      check->setBackgroundRole(QPalette::Window);  // the light grey of the form, not a button's face
      check->setAutoFillBackground(true);
      widget = check;
      break;
    }
    case ControlKind::SingleLineEdit: {
      auto* edit = new LineEdit(this);
      edit->setMaxLength(kEditMaxChars);
      edit->setText(ToQString(def.caption));
      KeepSelectionColours(edit);
      widget = edit;
      break;
    }
    case ControlKind::MultiLineEdit:
    case ControlKind::ReadOnlyMultiLineEdit: {
      auto* edit = new PlainEdit(this, def.kind == ControlKind::ReadOnlyMultiLineEdit, kEditMaxChars);
      edit->SetEngineText(std::string(def.caption));
      KeepSelectionColours(edit);
      widget = edit;
      break;
    }
    case ControlKind::DropDownList:
      widget = new DropDownList(this, def.height);
      break;
    case ControlKind::GroupFrame: {
      auto* frame = new QFrame(this);
      frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // an etched line, no caption
      // It lies above the controls it frames; clicks go through it to them.
      frame->setAttribute(Qt::WA_TransparentForMouseEvents);
      widget = frame;
      break;
    }
    case ControlKind::Picture:
      widget = new PictureView(this);
      break;
    case ControlKind::BitmapButton:
      widget = new BitmapButton(this, QPixmap(QStringLiteral(":/ribnest/rib-illustration.png")));
      break;
  }
  captions_[Index(def.id)] = std::string(def.caption);
  widget->setObjectName(ToQString(def.name));
  widget->setFont(PointSizedFont(initial.face, initial.pointSize));

  const bool onLightGrey = def.kind == ControlKind::Label || def.kind == ControlKind::CheckBox ||
                           def.kind == ControlKind::GroupFrame || def.kind == ControlKind::PushButton;
  SetColours(widget, def.text, def.background, onLightGrey ? QPalette::Window : QPalette::Base);

  if (def.kind == ControlKind::DropDownList) {
    // The table gives the dropped-down height; the closed box keeps the height its font needs.
    widget->move(def.left, def.top);
    widget->resize(def.width, widget->height());
  } else {
    widget->setGeometry(def.left, def.top, def.width, def.height);
  }
  // CHECK4 lies far below the client area; the keyboard should not reach a box no one can see.
  if (def.id == Ctl::CHECK4) widget->setFocusPolicy(Qt::NoFocus);
  widgets_[Index(def.id)] = widget;

  switch (def.id) {
    case Ctl::EDIT1:
      connect(static_cast<PlainEdit*>(widget), &QPlainTextEdit::textChanged, this, [this] {
        if (programWriting_) return;
        // Typed, pasted or dropped as text: no file or section names it any more.
        if (!placingAirfoil_) SetOrigin({AirfoilOrigin::Kind::Pasted, QString()});
        emit Notified(Notification::EDIT1_CHANGE);
      });
      break;
    case Ctl::COMBO1:
      connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this,
              [this] { emit Notified(Notification::COMBO1_CHANGE); });
      break;
    case Ctl::BUTTON1:
    case Ctl::BUTTON2:
    case Ctl::BUTTON4: {
      const Notification n = def.id == Ctl::BUTTON1   ? Notification::BUTTON1_ON
                             : def.id == Ctl::BUTTON2 ? Notification::BUTTON2_ON
                                                      : Notification::BUTTON4_ON;
      connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
              [this, n] { emit Notified(n); });
      break;
    }
    default:
      break;
  }
}

void MainForm::PlaceOnDesktop() {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize client(kFormOuterWidth - frame.left() - frame.right(),
                     kFormOuterHeight - frame.top() - frame.bottom());
  const QRect desktop = screen()->availableGeometry();
  // Centred; on a desktop smaller than the window the title bar stays on the screen.
  const QPoint outerTopLeft(desktop.left() + std::max(0, (desktop.width() - kFormOuterWidth) / 2),
                            desktop.top() + std::max(0, (desktop.height() - kFormOuterHeight) / 2));
  resize(client);
  move(outerTopLeft);
}

bool MainForm::event(QEvent* e) {
  const bool handled = QWidget::event(e);
  // The frame's size is known only once a window manager has framed the shown window: place the
  // window once more then, so that its outer size is as laid out.
  if (!placedWithFrame_ && isVisible() && windowHandle() &&
      (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) &&
      !windowHandle()->frameMargins().isNull()) {
    placedWithFrame_ = true;
    PlaceOnDesktop();
  }
  return handled;
}

void MainForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  layer_.Paint(painter);
}

void MainForm::closeEvent(QCloseEvent* e) {
  // The wing designer closes with the form; its unsaved changes are asked about first.
  if (wingWindow_ != nullptr && !wingWindow_->MayLetGo()) {
    e->ignore();
    return;
  }
  closed_ = true;
  e->accept();
}

void MainForm::contextMenuEvent(QContextMenuEvent* e) {
  // The window's copy command; the desktop gives a window no system menu to carry it.
  QMenu menu(this);
  AddMenuCommands(menu);
  menu.exec(e->globalPos());
}

void MainForm::AddMenuCommands(QMenu& menu) {
  menu.addAction(tr("コピー(&Y)"), this, &MainForm::CopyDrawingToClipboard);
  AddAirfoilCommands(*this, menu);
  menu.addAction(tr("出力形式(&F)..."), this, [this] {
    // What the next export takes; one that runs has its own copy. The sheeting the next drawing
    // takes, as it takes the spar lists.
    if (const auto formats = AskOutputFormats(this)) {
      exportSettings_.formats = *formats;
      exportSettings_.panel = LoadPanelChoices().Outputs();
      sheeting_ = LoadSheeting();
    }
  });
  menu.addAction(tr("スパーの追加(&S)..."), this, [this] {
    // The next drawing takes them, as it takes the spar lists.
    if (const auto spars = AskFreeSpars(this)) freeSpars_ = *spars;
  });
  menu.addAction(tr("翼全体の設計(&W)..."), this, [this] { OpenWingDesigner(); });
  // Each language in its own words, so that whoever cannot read the other finds it.
  QMenu* languages = menu.addMenu(QStringLiteral("表示言語 / Language"));
  languages->setObjectName(QStringLiteral("languageMenu"));
  for (const auto& [language, name] :
       {std::pair{Language::Japanese, "日本語"}, std::pair{Language::English, "English"}}) {
    QAction* action = languages->addAction(QString::fromUtf8(name), this, [this, language] {
      SaveLanguage(language);
      SetLanguage(language);
    });
    action->setCheckable(true);
    action->setChecked(language == WindowLanguage());
  }
}

void MainForm::SetLanguage(Language language) {
  if (language == WindowLanguage()) return;
  UseLanguage(language);
  for (const ControlDef& def : FormControls())
    if (def.kind == ControlKind::Label || def.kind == ControlKind::PushButton ||
        def.kind == ControlKind::CheckBox)
      ShowCaption(def.id);
  ShowTitle();
}

void MainForm::PutAirfoil(const std::string& text, const AirfoilOrigin& origin) {
  placingAirfoil_ = true;
  As<PlainEdit>(Ctl::EDIT1)->PasteOverAll(text);
  placingAirfoil_ = false;
  SetOrigin(origin);
}

void MainForm::SetOrigin(const AirfoilOrigin& origin) {
  // Each key typed into the box says "pasted" again; the title bar is told once.
  if (origin.kind == origin_.kind && origin.name == origin_.name) return;
  origin_ = origin;
  ShowTitle();
}

// "Ribnest Ver6 — clarky.dat": the form's caption, then what it shows. The title bar is the window
// manager's; the client area stays as laid out.
void MainForm::ShowTitle() {
  QString shown;
  switch (origin_.kind) {
    case AirfoilOrigin::Kind::None:
      break;
    case AirfoilOrigin::Kind::BuiltIn:
      shown = tr("内蔵翼型");
      break;
    case AirfoilOrigin::Kind::Pasted:
      shown = tr("貼り付け");
      break;
    case AirfoilOrigin::Kind::File:
    case AirfoilOrigin::Kind::Naca:
      shown = origin_.name;
      break;
  }
  const QString caption = ToQString(kFormCaption);
  setWindowTitle(shown.isEmpty() ? caption : caption + QStringLiteral(" — ") + shown);
}

void MainForm::ShowCaption(Ctl control) {
  const std::string& text = captions_[Index(control)];
  if (auto* label = qobject_cast<QLabel*>(Widget(control)))
    label->setText(LabelLines(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(Widget(control)))
    button->setText(Translated(text));
}

WingWindow* MainForm::OpenWingDesigner() {
  if (wingWindow_ == nullptr) {
    wingWindow_ = new WingWindow(this);
    wingWindow_->setWindowIcon(windowIcon());
  }
  wingWindow_->show();
  wingWindow_->raise();
  wingWindow_->activateWindow();
  return wingWindow_;
}

ExportSettings MainForm::CurrentExportSettings() {
  ExportSettings settings = exportSettings_;
  settings.language = WindowLanguage();
  return settings;
}

void MainForm::CopyDrawingToClipboard() {
  const QColor background = ToQColor(kFormBackground);
  const QImage image = layer_.ToImage(size(), background);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");

  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/svg+xml"), layer_.ToSvg(size(), background));
  data->setData(QStringLiteral("image/png"), png);
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
}

// ---- Controls ----

std::string MainForm::Text(Ctl control) const {
  QWidget* w = Widget(control);
  switch (Definition(control).kind) {
    case ControlKind::Label:
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
      return captions_[Index(control)];
    case ControlKind::SingleLineEdit:
      return static_cast<QLineEdit*>(w)->text().toStdString();
    case ControlKind::MultiLineEdit:
    case ControlKind::ReadOnlyMultiLineEdit:
      return static_cast<PlainEdit*>(w)->EngineText();
    case ControlKind::DropDownList: {
      const auto* combo = static_cast<QComboBox*>(w);
      return combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
    }
    default:
      return std::string();
  }
}

void MainForm::SetText(Ctl control, const std::string& text) {
  QWidget* w = Widget(control);
  programWriting_ = true;
  switch (Definition(control).kind) {
    case ControlKind::Label:
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
      captions_[Index(control)] = text;
      ShowCaption(control);
      break;
    case ControlKind::SingleLineEdit:
      static_cast<QLineEdit*>(w)->setText(QString::fromStdString(text));
      break;
    case ControlKind::MultiLineEdit:
    case ControlKind::ReadOnlyMultiLineEdit:
      static_cast<PlainEdit*>(w)->SetEngineText(text);
      break;
    default:
      break;
  }
  programWriting_ = false;
  // The program writes the coordinate box itself only to put the built-in airfoil in at start and
  // to clear it.
  if (control == Ctl::EDIT1)
    SetOrigin({text.empty() ? AirfoilOrigin::Kind::None : AirfoilOrigin::Kind::BuiltIn, QString()});
}

bool MainForm::IsChecked(Ctl control) const {
  const auto* check = qobject_cast<const QCheckBox*>(Widget(control));
  return check != nullptr && check->checkState() == Qt::Checked;
}

void MainForm::AddItem(Ctl control, const std::string& item) {
  if (auto* list = qobject_cast<DropDownList*>(Widget(control))) list->Append(QString::fromStdString(item));
}

void MainForm::SetFont(Ctl control, const std::string& face, int pixelHeight) {
  QWidget* w = Widget(control);
  w->setFont(PixelSizedFont(w->font(), face, pixelHeight));
}

// ---- Platform ----

void MainForm::ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Information,
                  Translated(caption), Translated(text), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

std::optional<std::string> MainForm::AskSaveFileName(const SaveDialogRequest& request) {
  SaveDialog dialog(this, Translated(request.title), QDir::currentPath(),
                    QString::fromStdString(request.filter));
  // Qt's own dialog: it speaks the desktop's language through Qt's translations and behaves the
  // same on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());
  dialog.selectFile(QString::fromStdString(request.proposedName));
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(files.first()).toStdString();
}

void MainForm::PrintOnForm(const std::string& text) {
  layer_.Print(QString::fromStdString(text));
  update();
}

void MainForm::ShowPicture(const PictureImage& image) { Picture()->Show(image); }

bool MainForm::WaitForEvents() {
  if (closed_) return false;
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Objects let go with deleteLater are freed here, since no event loop of Qt's own runs.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return !closed_;
}

bool MainForm::RunLongJob(const std::string& title, const std::function<void(JobProgress&)>& job) {
  return RunWithProgress(
      *this, Translated(title), ToQString(kFormCaption), longJobDialogDelayMs, [this] { return closed_; },
      job);
}

bool MainForm::ServiceWindow() {
  if (closed_) return false;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return !closed_;
}

}  // namespace ribnest
