// The form's text layer.
#include "gui/text_layer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace ribnest {
namespace {

// Stores printed text as runs, each with the top-left point where it began, and replays them on a
// painter, as SVG or as a bitmap. Print alone adds runs and moves the print position; the outputs
// only read them. ToImage draws through Paint, while ToSvg writes its own elements, so a change to
// how runs are placed must be made in both.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

QString SvgColour(QColor c) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

}  // namespace

TextLayer::TextLayer(QFont font) : font_(std::move(font)) {}

int TextLayer::LineHeight() const { return QFontMetrics(font_).height(); }

void TextLayer::Print(const QString& text) {
  const QFontMetrics metrics(font_);
  QString piece;
  // Stores the piece at the position where it starts and only then advances x, so the next piece
  // follows it.
  auto flush = [&] {
    if (piece.isEmpty()) return;
    runs_.push_back(Run{position_, piece});
    position_.rx() += metrics.horizontalAdvance(piece);
    piece.clear();
  };
  for (QChar c : text) {
    if (c == u'\r') {
      flush();
      position_.setX(0);
    } else if (c == u'\n') {
      flush();
      // x stays as it is: "AB\nC" puts C below and to the right of B, and only a CR as well
      // returns it to the left edge.
      position_.ry() += metrics.height();
    } else {
      piece += c;
    }
  }
  flush();
}

void TextLayer::Paint(QPainter& painter) const {
  if (runs_.empty()) return;
  painter.save();
  painter.setFont(font_);
  painter.setPen(Qt::black);
  // Runs keep their top edge but drawText takes the baseline, which lies one ascent lower.
  const int ascent = QFontMetrics(font_).ascent();
  for (const Run& run : runs_) painter.drawText(run.topLeft + QPoint(0, ascent), run.text);
  painter.restore();
}

QByteArray TextLayer::ToSvg(QSize size, QColor background) const {
  const int ascent = QFontMetrics(font_).ascent();
  // The family asked for comes first, then the one this system resolved it to, then any monospace.
  const QString families = QStringLiteral("%1, %2, monospace").arg(font_.family(), QFontInfo(font_).family());
  QString svg;
  svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  svg += QStringLiteral(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
             .arg(size.width())
             .arg(size.height());
  svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/>\n")
             .arg(size.width())
             .arg(size.height())
             .arg(SvgColour(background));
  for (const Run& run : runs_) {
    // The run's text goes in last, because a later arg would fill a "%1" printed by the program.
    // The font needs a size in pixels, as pixelSize gives -1 for one set in points.
    svg += QStringLiteral(
               "<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4px\" fill=\"rgb(0,0,0)\" "
               "xml:space=\"preserve\">%5</text>\n")
               .arg(run.topLeft.x())
               .arg(run.topLeft.y() + ascent)
               .arg(Escaped(families))
               .arg(font_.pixelSize())
               .arg(Escaped(run.text));
  }
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

QImage TextLayer::ToImage(QSize size, QColor background) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  Paint(painter);
  return image;
}

}  // namespace ribnest
