// Opening airfoil files in the window, and the context-menu commands that bring in an airfoil.
#include "gui/airfoil_open.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "airfoil/airfoil_file.h"
#include "airfoil/coordinates.h"
#include "base/texts.h"
#include "gui/edits.h"
#include "gui/main_form.h"
#include "gui/naca_dialog.h"
#include "gui/settings.h"
#include "gui/translation.h"

namespace ribnest {
namespace {

// Where the open dialog starts: the folder of the airfoil file opened last.
constexpr const char* kFolderKey = "airfoil/lastFolder";

// The reason follows "The file" or "このファイルは", as the reader's refusals do.
void Warn(MainForm& form, const QString& path, const std::string& reason) {
  const bool japanese = WindowLanguage() == Language::Japanese;
  form.ShowMessage(kWarningCaption,
                   RIBNEST_TEXT("翼型ファイルを開けません。") "\n\n" +
                       QDir::toNativeSeparators(path).toStdString() +
                       (japanese ? "\n\nこのファイルは" + reason + "。" : "\n\nThe file " + reason + "."),
                   MessageIcon::Stop);
}

// The bytes of the file, or why they cannot be had.
std::optional<QByteArray> ReadBytes(const QString& path, Language language, std::string& reason) {
  const bool japanese = language == Language::Japanese;
  if (QFileInfo(path).isDir()) {
    reason = japanese ? "フォルダーです" : "is a folder";
    return std::nullopt;
  }
  QFile file(path);
  const auto unreadable = [&] {
    reason = (japanese ? "読めません：" : "cannot be read: ") + file.errorString().toStdString();
  };
  if (!file.open(QIODevice::ReadOnly)) {
    unreadable();
    return std::nullopt;
  }
  // One byte beyond the limit tells a file that is too long from one that just fits.
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxAirfoilFileBytes) + 1);
  if (file.error() != QFileDevice::NoError) {
    unreadable();
    return std::nullopt;
  }
  if (static_cast<std::size_t>(bytes.size()) > kMaxAirfoilFileBytes) {
    const std::string limit = std::to_string(kMaxAirfoilFileBytes);
    reason = japanese ? "長すぎます（" + limit + " バイトを超えています）。翼型ファイルはずっと短いものです"
                      : "is longer than " + limit + " bytes; an airfoil file is far shorter";
    return std::nullopt;
  }
  return bytes;
}

void ChooseAirfoilFile(MainForm& form) {
  const QString folder = WindowSettings().value(kFolderKey, QDir::currentPath()).toString();
  QFileDialog dialog(&form, Tr("翼型ファイルを開く"), folder,
                     Tr("翼型ファイル (*.dat *.txt);;すべてのファイル (*)"));
  // Qt's own dialog, as for the export's save dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenAirfoilFile(form, dialog.selectedFiles().first());
}

void BuiltInAirfoil(MainForm& form) {
  std::string text;
  syoki(text);
  form.PutAirfoil(text, {AirfoilOrigin::Kind::BuiltIn, QString()});
}

// The local file a drag brings, if it brings one.
std::optional<QString> DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return std::nullopt;
}

// Takes file drags from the form and every control on it before a control takes them as text
// (an edit box would insert the file's name).
class FileDrops : public QObject {
 public:
  explicit FileDrops(MainForm& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
        event->type() != QEvent::Drop)
      return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> path = DraggedFile(drop->mimeData());
    if (!path) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The file is opened once the drop has been answered: a warning box must not hold up the
    // program the file came from.
    if (event->type() == QEvent::Drop)
      QTimer::singleShot(0, &form_, [form = &form_, file = *path] { OpenAirfoilFile(*form, file); });
    return true;
  }

 private:
  MainForm& form_;
};

}  // namespace

bool OpenAirfoilFile(MainForm& form, const QString& path) {
  if (QFileInfo(path).exists()) WindowSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
  std::string reason;
  const std::optional<QByteArray> bytes = ReadBytes(path, WindowLanguage(), reason);
  if (!bytes) {
    Warn(form, path, reason);
    return false;
  }
  // Notes about lines after the points are the command line's; the window shows the points, and
  // warns when they may be only part of a section.
  const AirfoilFile file = ReadAirfoilFile(
      std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), WindowLanguage());
  if (!file.accepted) {
    Warn(form, path, file.refusal);
    return false;
  }
  form.PutAirfoil(file.text, {AirfoilOrigin::Kind::File, QFileInfo(path).fileName()});
  // The points are in the box and drawn; a section that does not come back to where it began may
  // be half an airfoil, which the user should see before cutting it.
  if (file.openEndLine > 0)
    form.ShowMessage(kWarningCaption,
                     QDir::toNativeSeparators(path).toStdString() + "\n\n点は " +
                         std::to_string(file.openEndLine) + " 行目で終わり，始点から翼弦長の " +
                         ChordShareText(file.openEndHundredths) +
                         " 倍離れています。翼型の一部しか読み込めていない可能性があります。",
                     MessageIcon::Stop);
  return true;
}

void AddAirfoilCommands(MainForm& form, QMenu& menu) {
  menu.addSeparator();
  menu.addAction(Tr("翼型ファイルを開く(&O)..."), &form, [&form] { ChooseAirfoilFile(form); });
  menu.addAction(Tr("NACA翼型(&N)..."), &form, [&form] {
    if (const std::optional<NacaChoice> naca = AskNacaSection(&form, WindowLanguage()))
      form.PutAirfoil(naca->text, {AirfoilOrigin::Kind::Naca, QString::fromStdString(naca->name)});
  });
  menu.addAction(Tr("内蔵翼型に戻す(&B)"), &form, [&form] { BuiltInAirfoil(form); });
}

void AcceptAirfoilFileDrops(MainForm& form) {
  auto* drops = new FileDrops(form);
  form.setAcceptDrops(true);
  form.installEventFilter(drops);
  for (QWidget* child : form.findChildren<QWidget*>()) child->installEventFilter(drops);
}

}  // namespace ribnest
