// PICTURE1 on the screen: shows the program's picture image inside a 1-pixel border.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace ribnest {

class PictureImage;

// Only shows what the program has drawn; it never draws on its own. While the rib fits the box,
// image pixel (x, y) appears at (x, y) of the client area inside the border, so pixels 0..945 x
// 0..137 are visible; a larger rib is shown whole, scaled down, with its scale in a corner.
class PictureView : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent);

  // Takes a copy of the image's pixels and repaints.
  void Show(const PictureImage& image);
  const QImage& Shown() const { return shown_; }
  const QString& Scale() const { return scale_; }  // "1:2.4", or empty at full size

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage shown_;
  QString scale_;
};

}  // namespace ribnest
