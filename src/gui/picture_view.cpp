// The picture box.
#include "gui/picture_view.h"

#include <QPainter>
#include <array>

#include "rib/picture.h"

namespace ribnest {

PictureView::PictureView(QWidget* parent)
    : QWidget(parent), shown_(PictureImage::kWidth, PictureImage::kHeight, QImage::Format_RGB32) {
  shown_.fill(Qt::white);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void PictureView::Show(const PictureImage& image) {
  std::array<QRgb, 16> colours;
  for (int code = 0; code < 16; ++code) {
    const Rgb c = Palette()[code];
    colours[code] = qRgb(c.r, c.g, c.b);
  }
  for (int y = 0; y < PictureImage::kHeight; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
    for (int x = 0; x < PictureImage::kWidth; ++x) row[x] = colours[image.ColourCode(x, y) & 15];
  }
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The border takes the outermost ring of pixels; the client area inside it starts at (1, 1).
  painter.drawImage(QPoint(1, 1), shown_, QRect(0, 0, width() - 2, height() - 2));
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

}  // namespace ribnest
