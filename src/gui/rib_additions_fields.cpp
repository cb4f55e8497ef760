// The builder's additions as four fields, read and written by the project file's own readers and
// writers (rib_additions_text), so that a field refuses a value in the words the file's reader uses.
#include "gui/rib_additions_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include "gui/translation.h"
#include "wing/rib_additions_text.h"

namespace ribnest {
namespace {

// Converts a RibAdditions value to the text of four line edits and back. Show fills the edits
// through AdditionText; Read passes each edit's text through ReadAddition into a working copy,
// which replaces the caller's value only once all four have been read. An AdditionField selects
// the key, the part of the value and, by its number, the edit in fields_. Refusals travel as
// strings, and an empty string means success.
QString Q(const std::string& text) { return QString::fromStdString(text); }

template <typename Item>
QString ListText(const std::vector<Item>& items, std::string (*text)(const Item&)) {
  QStringList list;
  for (const Item& item : items) list << Q(text(item));
  return list.join(QStringLiteral(", "));
}

// The items of a list field, each read by read; the first refusal names the key.
template <typename Item>
std::string ReadList(const QString& text, Reading<Item> (*read)(std::string_view), std::vector<Item>& into,
                     const std::string& key) {
  // Collected apart from into, so that a refusal at a later item leaves the old list whole.
  std::vector<Item> items;
  // Blank pieces are passed over here or after trimming: "30%:8, , 60%:4" gives two items, and a
  // text of commas alone gives an empty list.
  for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const std::string one = piece.trimmed().toStdString();
    if (one.empty()) continue;
    const Reading<Item> item = read(one);
    if (!item) return key + ": " + item.Refused().Text(WindowLanguage());
    items.push_back(*item);
  }
  // Replaces the old list rather than adding to it, which is how an emptied field removes its
  // holes or cut-outs.
  into = std::move(items);
  return std::string();
}

// Blank text is a valid answer meaning no stock, so it resets the optional before the reader could
// refuse it. On a refusal into keeps its former value.
std::string ReadStock(const QString& text, std::optional<EdgeStock>& into, const std::string& key) {
  const std::string typed = text.trimmed().toStdString();
  if (typed.empty()) {
    into.reset();
    return std::string();
  }
  const Reading<EdgeStock> stock = ReadEdgeStock(typed);
  if (!stock) return key + ": " + stock.Refused().Text(WindowLanguage());
  into = *stock;
  return std::string();
}

}  // namespace

// The strings serve as project keys in refusals and as object names by which findChild reaches the
// edits, so a change here affects both. The empty result is reached only by a value outside the
// enum.
const char* AdditionKey(AdditionField field) {
  switch (field) {
    case AdditionField::RoundHoles:
      return "round_holes";
    case AdditionField::Cutouts:
      return "cutouts";
    case AdditionField::LeStock:
      return "le_stock";
    case AdditionField::TeStock:
      return "te_stock";
  }
  return "";
}

QString AdditionText(AdditionField field, const RibAdditions& additions) {
  switch (field) {
    case AdditionField::RoundHoles:
      return ListText<RoundHole>(additions.roundHoles, RoundHoleText);
    case AdditionField::Cutouts:
      return ListText<CutOut>(additions.cutouts, CutOutText);
    case AdditionField::LeStock:
      return additions.leStock ? Q(EdgeStockText(*additions.leStock)) : QString();
    case AdditionField::TeStock:
      return additions.teStock ? Q(EdgeStockText(*additions.teStock)) : QString();
  }
  return QString();
}

// Changes at most the one part that field selects, and not even that on a refusal, since both
// helpers assign only after reading succeeds.
std::string ReadAddition(AdditionField field, const QString& text, RibAdditions& additions,
                         std::string_view where) {
  const std::string key = std::string(where) + AdditionKey(field);
  switch (field) {
    case AdditionField::RoundHoles:
      return ReadList<RoundHole>(text, &ReadRoundHole, additions.roundHoles, key);
    case AdditionField::Cutouts:
      return ReadList<CutOut>(text, &ReadCutOut, additions.cutouts, key);
    case AdditionField::LeStock:
      return ReadStock(text, additions.leStock, key);
    case AdditionField::TeStock:
      return ReadStock(text, additions.teStock, key);
  }
  return std::string();
}

RibAdditionsFields::RibAdditionsFields(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ribAdditions"));
  // Holes and cut-outs take lists and so the wider fields; the two strips share a row.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // Puts the label at column and its edit at column + 1, so calls with columns 0 and 2 fill a row
  // of four cells. The edits and labels are children of this widget, which deletes them.
  const auto field = [&](AdditionField which, const QString& label, const QString& help,
                         const QString& example, int row, int column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(AdditionKey(which)));
    edit->setToolTip(help);
    edit->setPlaceholderText(example);
    auto* name = new QLabel(label, this);
    name->setBuddy(edit);
    grid->addWidget(name, row, column);
    grid->addWidget(edit, row, column + 1);
    // Field() finds the edit by this same index and does not check it, so the constructor must
    // make one edit for each AdditionField.
    fields_[static_cast<std::size_t>(which)] = edit;
  };
  field(AdditionField::RoundHoles, tr("丸穴"),
        tr("位置:直径[@高さ] をコンマで区切って。高さは下面からの局所の厚さの割合（既定 50%）"),
        tr("なし（例 30%:8, 60%:4@30%）"), 0, 0);
  field(AdditionField::Cutouts, tr("切り欠き"),
        tr("位置:幅x高さ[@高さ][:r半径] をコンマで区切って。角の半径は既定 1 mm"),
        tr("なし（例 45%:20x12@40%:r2）"), 0, 2);
  field(AdditionField::LeStock, tr("前縁材 (mm)"),
        tr("前縁カットで前縁材を受ける溝: 幅x高さ、または正方形の辺"), tr("なし（例 5x5）"), 1, 0);
  field(AdditionField::TeStock, tr("後縁材 (mm)"),
        tr("後縁から幅の所でリブを終え、高さの溝で後縁材を受ける: 幅x高さ（エルロン部分はなし）"),
        tr("なし（例 15x4）"), 1, 2);
  // Only the edit columns, 1 and 3, take up extra width; the labels keep their own.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

void RibAdditionsFields::Show(const RibAdditions& additions) {
  for (const AdditionField which : kAdditionFields) {
    QLineEdit* edit = Field(which);
    edit->setText(AdditionText(which, additions));
    // From here on the modified flag tells whether the user has typed since the value was shown.
    edit->setModified(false);
  }
}

std::string RibAdditionsFields::Read(RibAdditions& into, std::string_view where) const {
  // Starting from the caller's value keeps whatever the four fields do not cover, and working on a
  // copy means a refusal in the last field undoes the earlier ones too.
  RibAdditions read = into;
  for (const AdditionField which : kAdditionFields)
    if (std::string refusal = ReadAddition(which, Field(which)->text(), read, where); !refusal.empty())
      return refusal;
  into = std::move(read);
  return std::string();
}

}  // namespace ribnest
