// The fields of what a builder adds to a rib (round holes, cut-outs, leading- and trailing-edge
// stock), each typed as the project file writes it: the designer's rib settings, a panel's own and
// any dialog of a rib's own settings show the same four fields over one RibAdditions value.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <string_view>

#include "drawing/rib_additions.h"

class QLineEdit;

namespace ribnest {

// The four fields in the order they are shown.
enum class AdditionField { RoundHoles, Cutouts, LeStock, TeStock };
inline constexpr std::array<AdditionField, 4> kAdditionFields{
    AdditionField::RoundHoles, AdditionField::Cutouts, AdditionField::LeStock, AdditionField::TeStock};

// The field's key in the project's [rib] table ("round_holes", "cutouts", "le_stock", "te_stock"),
// which is also the field's object name.
const char* AdditionKey(AdditionField field);

// What the field shows of additions: the holes or cut-outs as a list, "30%:8, 60%:4@30%", the stock
// as "5x5"; "" for none.
QString AdditionText(AdditionField field, const RibAdditions& additions);

// Reads the field's text into its part of additions, the rest left as it is: a list's items apart
// by commas, an empty field none. A refusal is the quantities' own, in the window's language, after
// where the project names the key (where "rib." gives "rib.round_holes: '30%': ..."); "" when read.
std::string ReadAddition(AdditionField field, const QString& text, RibAdditions& additions,
                         std::string_view where);

class RibAdditionsFields : public QWidget {
  Q_OBJECT
 public:
  explicit RibAdditionsFields(QWidget* parent = nullptr);

  QLineEdit* Field(AdditionField field) const { return fields_[static_cast<std::size_t>(field)]; }

  // Every field shows its part of additions, untouched since.
  void Show(const RibAdditions& additions);
  // The additions the fields hold, over into's: the first refusal (ReadAddition), or "" with into
  // holding all four.
  std::string Read(RibAdditions& into, std::string_view where) const;

 private:
  std::array<QLineEdit*, 4> fields_{};
};

}  // namespace ribnest
