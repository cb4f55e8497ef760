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
  const WindowPicture picture = PictureForWindow(image);
  for (int y = 0; y < PictureImage::kHeight; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
    const std::uint8_t* codes = picture.codes.data() + static_cast<std::size_t>(y) * PictureImage::kWidth;
    for (int x = 0; x < PictureImage::kWidth; ++x) row[x] = colours[codes[x] & 15];
  }
  scale_ = picture.scaleTenths == 10 ? QString() : QString::fromStdString(ScaleText(picture.scaleTenths));
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The border takes the outermost ring of pixels; the client area inside it starts at (1, 1).
  painter.drawImage(QPoint(1, 1), shown_, QRect(0, 0, width() - 2, height() - 2));
  if (!scale_.isEmpty()) {
    // A rib larger than the box is shown whole, scaled down; its scale goes in the lower right corner.
    const QRect box = painter.fontMetrics().boundingRect(scale_).adjusted(-3, -1, 3, 1);
    const QRect corner(width() - 2 - box.width(), height() - 2 - box.height(), box.width(), box.height());
    painter.fillRect(corner, Qt::white);
    painter.setPen(Qt::darkGray);
    painter.drawText(corner, Qt::AlignCenter, scale_);
  }
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

}  // namespace ribnest
