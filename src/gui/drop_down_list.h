// The form's drop-down lists: a combo box that can only be chosen from, as high as its font needs
// when closed, whose dropped-down list reaches at most its laid-out height.
#pragma once

#include <QComboBox>
#include <string>

namespace ribnest {

class DropDownList : public QComboBox {
  Q_OBJECT
 public:
  // `droppedHeight`: the height of the box together with its open list.
  DropDownList(QWidget* parent, int droppedHeight);

  // Appends an item; a list with nothing selected stays so.
  void Append(const QString& item);
  int DroppedHeight() const { return droppedHeight_; }
  // How many rows the open list shows before it scrolls.
  int RowsThatFit() const;

  void showPopup() override;

 protected:
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void FitHeightToFont();
  int droppedHeight_;
};

}  // namespace ribnest
