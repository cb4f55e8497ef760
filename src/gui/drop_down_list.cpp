// The drop-down list.
#include "gui/drop_down_list.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFrame>
#include <QWheelEvent>
#include <algorithm>

namespace ribnest {

DropDownList::DropDownList(QWidget* parent, int droppedHeight)
    : QComboBox(parent), droppedHeight_(droppedHeight) {
  setEditable(false);
  setInsertPolicy(QComboBox::NoInsert);
  setFocusPolicy(Qt::StrongFocus);
  setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  // The list opens below the box and shows as many rows as the laid-out height allows, whatever the
  // style would do on its own (some open a menu over the box as high as the screen).
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  FitHeightToFont();
}

void DropDownList::Append(const QString& item) {
  const bool noneSelected = currentIndex() < 0;
  const QSignalBlocker quiet(this);
  addItem(item);
  // A combo box selects its first item on its own; this form leaves the choice to the user.
  if (noneSelected) setCurrentIndex(-1);
}

int DropDownList::RowsThatFit() const {
  const int row = count() > 0 ? std::max(1, view()->sizeHintForRow(0)) : std::max(1, fontMetrics().height());
  // The open list sits below the closed box inside a frame of its own.
  const int frame = 2 * (view()->frameWidth() + 1);
  return std::max(1, (droppedHeight_ - height() - frame) / row);
}

void DropDownList::showPopup() {
  setMaxVisibleItems(RowsThatFit());
  QComboBox::showPopup();
}

void DropDownList::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitHeightToFont();
}

void DropDownList::wheelEvent(QWheelEvent* event) {
  // The wheel turns only the list that has the focus; scrolling over the form changes nothing.
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

void DropDownList::FitHeightToFont() { resize(width(), sizeHint().height()); }

}  // namespace ribnest
