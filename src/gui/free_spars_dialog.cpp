// The "スパーの追加" dialog and the spars it keeps with QSettings, each as the text ReadFreeSpar reads.
#include "gui/free_spars_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_format.h"
#include "gui/settings.h"
#include "gui/translation.h"

namespace ribnest {
namespace {

// Lets the user edit a short list of extra spars in a table of input fields and keeps that list in
// the settings. AskFreeSpars ties it together: it loads the kept list, runs the dialog on it and,
// after OK, stores and returns the result. While the dialog is open the spars live in the table's
// cell widgets; AddRow fills a row from a spar and Spars turns the rows back into spars. Rows and
// stored entries both pass through ReadFreeSpar as text, so one set of rules covers them.
const QString kFreeSparsKey = QStringLiteral("freeSpars/spars");

// The order must match the header labels set in the constructor; kColumns, being last, is the
// column count.
enum Column { kAt, kUnit, kWidth, kDepth, kSkin, kColumns };

QDoubleSpinBox* NumberField(QWidget* parent, double low, double high, double value) {
  auto* field = new QDoubleSpinBox(parent);
  field->setDecimals(2);
  field->setRange(low, high);
  // Set after the range, because a spin box clamps its value to the current range and its default
  // maximum is 99.99.
  field->setValue(value);
  field->setSuffix(QStringLiteral(" mm"));
  return field;
}

QComboBox* ChoiceField(QWidget* parent, const QStringList& items, int index) {
  auto* field = new QComboBox(parent);
  field->addItems(items);
  field->setCurrentIndex(index);
  return field;
}

std::string Hundredths(const QDoubleSpinBox* field) {
  // Rounded, not truncated: 0.29 * 100 is slightly below 29 in binary, and a plain cast would give
  // 28.
  return MillimetreText(std::llround(field->value() * 100));
}

}  // namespace

FreeSparsDialog::FreeSparsDialog(const std::vector<FreeSpar>& spars, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("スパーの追加"));
  setObjectName(QStringLiteral("freeSparsDialog"));
  auto* note =
      new QLabel(tr("スパー1～4のほかに、好きな位置と大きさのスパーを8本まで追加します。\n"
                    "位置は前縁からの翼弦の割合(%)か距離(mm)で、切り欠きの前側の位置です。\n"
                    "追加したスパーはエルロンカットラインがなくても描きます（プランクで深くはなりません）。"),
                 this);
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("freeSparsTable"));
  table_->setHorizontalHeaderLabels({tr("位置"), tr("単位"), tr("幅"), tr("深さ"), tr("面")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setMinimumWidth(420);

  auto* add = new QPushButton(tr("行を追加(&A)"), this);
  add->setObjectName(QStringLiteral("addSparButton"));
  auto* remove = new QPushButton(tr("行を削除(&D)"), this);
  remove->setObjectName(QStringLiteral("removeSparButton"));
  add_ = add;
  remove_ = remove;
  // The result is dereferenced unchecked, so this literal must stay a text that ReadFreeSpar
  // accepts.
  connect(add, &QPushButton::clicked, this, [this] { AddRow(*ReadFreeSpar("50%:3x3")); });
  connect(remove, &QPushButton::clicked, this, [this] {
    // With no current row the last one goes: of three rows, row 2. An empty table gives -1, which
    // the next line ignores.
    const int row = table_->currentRow() >= 0 ? table_->currentRow() : table_->rowCount() - 1;
    if (row >= 0) table_->removeRow(row);
    EnableButtons();
  });
  auto* rowButtons = new QHBoxLayout;
  rowButtons->addWidget(add);
  rowButtons->addWidget(remove);
  rowButtons->addStretch();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so OK reaches the override below, which can refuse to close.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(table_);
  layout->addLayout(rowButtons);
  layout->addWidget(buttons);
  // Comes after the table and both buttons exist, since AddRow uses all three. Spars beyond
  // kMaxFreeSpars are dropped there.
  for (const FreeSpar& spar : spars) AddRow(spar);
  // Needed for an empty list, where AddRow has not run and the remove button would stay enabled.
  EnableButtons();
}

void FreeSparsDialog::AddRow(const FreeSpar& spar) {
  if (table_->rowCount() >= kMaxFreeSpars) return;
  const int row = table_->rowCount();
  table_->insertRow(row);
  // The position is in hundredths whichever the unit: 5000 shows as 50.00, meaning 50 % or 50 mm
  // by the next column. Both units share one range.
  auto* at = NumberField(table_, 0.01, kMaxFreeSparDistanceCmm / 100.0, spar.at / 100.0);
  // Drops the " mm" that NumberField sets, as the unit has its own column.
  at->setSuffix(QString());
  table_->setCellWidget(row, kAt, at);
  table_->setCellWidget(row, kUnit,
                        ChoiceField(table_, {QStringLiteral("%"), QStringLiteral("mm")}, spar.share ? 0 : 1));
  table_->setCellWidget(
      row, kWidth,
      NumberField(table_, kMinFreeSparSideCmm / 100.0, kMaxFreeSparSideCmm / 100.0, spar.widthCmm / 100.0));
  table_->setCellWidget(
      row, kDepth,
      NumberField(table_, kMinFreeSparSideCmm / 100.0, kMaxFreeSparSideCmm / 100.0, spar.depthCmm / 100.0));
  // Index 1 means the lower skin; Spars tests for the same index, so the item order matters here
  // and in the unit box.
  table_->setCellWidget(row, kSkin, ChoiceField(table_, {tr("上面"), tr("下面")}, spar.lower ? 1 : 0));
  EnableButtons();
}

void FreeSparsDialog::EnableButtons() {
  add_->setEnabled(table_->rowCount() < kMaxFreeSpars);
  remove_->setEnabled(table_->rowCount() > 0);
}

FreeSparsDialog::Read FreeSparsDialog::Spars() const {
  Read read;
  std::vector<FreeSpar> spars;
  for (int row = 0; row < table_->rowCount(); ++row) {
    // The casts are unchecked and rely on AddRow having put exactly these widget types in these
    // columns.
    const auto* at = static_cast<QDoubleSpinBox*>(table_->cellWidget(row, kAt));
    const auto* unit = static_cast<QComboBox*>(table_->cellWidget(row, kUnit));
    const auto* width = static_cast<QDoubleSpinBox*>(table_->cellWidget(row, kWidth));
    const auto* depth = static_cast<QDoubleSpinBox*>(table_->cellWidget(row, kDepth));
    const auto* skin = static_cast<QComboBox*>(table_->cellWidget(row, kSkin));
    // The row as the command line would write it, read by the one reader of free spars.
    const std::string text = Hundredths(at) + (unit->currentIndex() == 0 ? "%" : "mm") + ":" +
                             Hundredths(width) + "x" + Hundredths(depth) +
                             (skin->currentIndex() == 1 ? ":lower" : "");
    const Reading<FreeSpar> parsed = ReadFreeSpar(text);
    if (!parsed) {
      read.badRow = row + 1;
      read.refusal = parsed.Refused().Text(WindowLanguage());
      // Stops at the first bad row with read.spars still unset, which is how callers recognise a
      // refusal.
      return read;
    }
    spars.push_back(*parsed);
  }
  // An empty table also arrives here and gives an empty list, which counts as a valid answer.
  read.spars = spars;
  return read;
}

void FreeSparsDialog::accept() {
  const Read read = Spars();
  if (!read.spars) {
    // The only row that can be wrong is a share of 100 % or more: the fields keep everything else in
    // range. It is refused as every front end refuses that spar.
    QMessageBox::warning(this, windowTitle(),
                         tr("%1行目のスパー：%2").arg(read.badRow).arg(QString::fromStdString(read.refusal)));
    // Returning without the base accept keeps the dialog open, with the entries as typed.
    return;
  }
  QDialog::accept();
}

std::vector<FreeSpar> LoadFreeSpars() {
  const QSettings settings = WindowSettings();
  // Unreadable entries don't count towards the limit, because the size is compared only for those
  // that parsed. A missing key gives an empty list.
  std::vector<FreeSpar> spars;
  // A hand-edited file may hold anything; what cannot be read is left out.
  for (const QString& text : settings.value(kFreeSparsKey).toStringList())
    if (const Reading<FreeSpar> parsed = ReadFreeSpar(text.toStdString());
        parsed && spars.size() < static_cast<std::size_t>(kMaxFreeSpars))
      spars.push_back(*parsed);
  return spars;
}

void SaveFreeSpars(const std::vector<FreeSpar>& spars) {
  QStringList texts;
  for (const FreeSpar& spar : spars) texts += QString::fromStdString(FreeSparText(spar));
  QSettings settings = WindowSettings();
  // Replaces the whole stored list, so saving no spars clears the earlier ones.
  settings.setValue(kFreeSparsKey, texts);
}

std::optional<std::vector<FreeSpar>> AskFreeSpars(QWidget* parent) {
  FreeSparsDialog dialog(LoadFreeSpars(), parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Dereferenced without a check because accept closes the dialog only once Spars has succeeded,
  // and the table still holds the same rows after exec returns.
  const std::vector<FreeSpar> spars = *dialog.Spars().spars;
  SaveFreeSpars(spars);
  return spars;
}

}  // namespace ribnest
