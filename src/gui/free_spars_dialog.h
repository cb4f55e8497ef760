// The "スパーの追加" dialog: further spars at any place of the rib, of any size, in a small table,
// kept between runs.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "rib/free_spar.h"

class QTableWidget;

namespace ribnest {

class FreeSparsDialog : public QDialog {
  Q_OBJECT
 public:
  FreeSparsDialog(const std::vector<FreeSpar>& spars, QWidget* parent);

  // The spars as the table holds them now, in its order; nothing when a row cannot be read, with
  // the row's number (from 1) and the reason.
  struct Read {
    std::optional<std::vector<FreeSpar>> spars;
    int badRow = 0;
    std::string refusal;  // in the window's language
  };
  Read Spars() const;

  void AddRow(const FreeSpar& spar);  // at the end, while there are fewer than eight
  void accept() override;             // refuses a row it cannot read, saying so

 private:
  void EnableButtons();
  QTableWidget* table_;
  QWidget* add_;
  QWidget* remove_;
};

// The spars as last kept (none at first).
std::vector<FreeSpar> LoadFreeSpars();
void SaveFreeSpars(const std::vector<FreeSpar>& spars);

// Shows the dialog with the kept spars; after OK keeps the new ones and returns them.
std::optional<std::vector<FreeSpar>> AskFreeSpars(QWidget* parent);

}  // namespace ribnest
