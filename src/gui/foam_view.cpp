// Painting a core's paths: the faces solid, the towers dashed, the root's in blue and the tip's in red.
#include "gui/foam_view.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ribnest {

FoamView::FoamView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("foamCore"));
  setMinimumSize(320, 90);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void FoamView::SetPicture(CorePicture picture) {
  picture_ = std::move(picture);
  update();
}

void FoamView::paintEvent(QPaintEvent*) {
  const Drawing& d = picture_.drawing;
  if (d.paths.empty() || d.widthCmm <= 0 || d.heightCmm <= 0) return;
  constexpr double kMargin = 8;
  const double scale =
      std::min((width() - 2 * kMargin) / double(d.widthCmm), (height() - 2 * kMargin) / double(d.heightCmm));
  const double dx = (width() - d.widthCmm * scale) / 2 - d.originXCmm * scale;
  const double dy = (height() - d.heightCmm * scale) / 2 - d.originYCmm * scale;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Root face, tip face, left tower, right tower.
  const QColor colours[4] = {QColor(0, 90, 200), QColor(200, 0, 0), QColor(0, 90, 200), QColor(200, 0, 0)};
  for (std::size_t i = 0; i < d.paths.size() && i < 4; ++i) {
    QPen pen(colours[i], 0);
    if (i >= 2) pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    QPolygonF line;
    for (const PointCmm& p : d.paths[i].points) line << QPointF(p.x * scale + dx, p.y * scale + dy);
    painter.drawPolyline(line);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QPointF(dx, dy), 2.5, 2.5);  // the start, every axis at 0
}

}  // namespace ribnest
