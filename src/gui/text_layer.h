// The form's own drawing layer: the background and the text the program prints on it, kept so
// that it can be repainted and copied.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace ribnest {

class TextLayer {
 public:
  explicit TextLayer(QFont font);

  // Prints at the print position: text advances x by its width, CR sets x to 0, LF moves y down by
  // one line of the font. Nothing wraps or scrolls.
  void Print(const QString& text);
  QPoint Position() const { return position_; }
  const QFont& Font() const { return font_; }
  int LineHeight() const;

  // Draws the printed text (the background is the form's to fill).
  void Paint(QPainter& painter) const;

  // The whole layer at the given client size: as an SVG document and as a bitmap.
  QByteArray ToSvg(QSize size, QColor background) const;
  QImage ToImage(QSize size, QColor background) const;

 private:
  struct Run {
    QPoint topLeft;
    QString text;
  };
  QFont font_;
  QPoint position_{0, 0};
  std::vector<Run> runs_;
};

}  // namespace ribnest
