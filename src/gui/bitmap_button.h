// BMPBUTTON1: a borderless button that shows the top-left part of the rib illustration.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace ribnest {

class BitmapButton : public QAbstractButton {
  Q_OBJECT
 public:
  BitmapButton(QWidget* parent, const QPixmap& picture);
  QSize sizeHint() const override { return picture_.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace ribnest
