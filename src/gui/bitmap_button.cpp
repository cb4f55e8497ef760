// The bitmap button.
#include "gui/bitmap_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ribnest {

BitmapButton::BitmapButton(QWidget* parent, const QPixmap& picture)
    : QAbstractButton(parent), picture_(picture) {
  setFocusPolicy(Qt::StrongFocus);
}

void BitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Unscaled from the top-left corner; what does not fit the button is cut off.
  painter.drawPixmap(QPoint(0, 0), picture_);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace ribnest
