// Draws the window icon and the rib illustration of BMPBUTTON1 and writes them as PNG files.
//
// The pictures are kept in resources/ as files; this program is how they were made, so they can be
// redrawn after a change here:  make_artwork <resources folder>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The sixteen colours of the program's palette; the icon uses nothing else.
const QVector<QRgb> kSixteenColours = {
    qRgb(0, 0, 0),     qRgb(128, 128, 128), qRgb(0, 0, 128),     qRgb(0, 0, 255),
    qRgb(128, 0, 0),   qRgb(255, 0, 0),     qRgb(128, 0, 128),   qRgb(255, 0, 255),
    qRgb(0, 128, 0),   qRgb(0, 255, 0),     qRgb(0, 128, 128),   qRgb(0, 255, 255),
    qRgb(128, 128, 0), qRgb(255, 255, 0),   qRgb(192, 192, 192), qRgb(255, 255, 255),
};

// A white paper plane flying up to the right on a dark-blue tile, drawn without smoothing so that
// every pixel is one of the sixteen colours.
QImage Icon() {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 128));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);

  const QPointF nose(29, 3), tail(2, 15), keelTail(13, 19), belly(15, 29), fold(12, 18);
  // Far wing (in the plane's shadow), then the near wing and the keel.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(192, 192, 192));
  p.drawPolygon(QPolygonF({nose, fold, belly}));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({nose, tail, fold}));
  p.setBrush(QColor(128, 128, 128));
  p.drawPolygon(QPolygonF({nose, fold, keelTail}));
  p.setPen(QPen(Qt::white, 1));
  p.drawLine(nose, fold);
  p.end();

  return image.convertToFormat(QImage::Format_Indexed8, kSixteenColours,
                               Qt::ThresholdDither | Qt::AvoidDither);
}

// A cambered airfoil of the given chord in pixels: the upper and the lower surface, each from
// the nose to the trailing edge, with y growing downward from the chord line at `base`.
struct Surfaces {
  QPolygonF upper, lower;
};
Surfaces Airfoil(double noseX, double chord, double base) {
  const double camber = 0.04, camberAt = 0.35, thickness = 0.085;
  Surfaces s;
  const int steps = 160;
  for (int i = 0; i <= steps; ++i) {
    // Points crowd towards the nose, where the outline bends most.
    const double x = 0.5 * (1 - std::cos(std::numbers::pi * i / steps));
    const double half =
        thickness / 0.2 *
        (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    const double yc = x < camberAt ? camber / (camberAt * camberAt) * (2 * camberAt * x - x * x)
                                   : camber / ((1 - camberAt) * (1 - camberAt)) *
                                         (1 - 2 * camberAt + 2 * camberAt * x - x * x);
    s.upper << QPointF(noseX + x * chord, base - (yc + half) * chord);
    s.lower << QPointF(noseX + x * chord, base - (yc - half) * chord);
  }
  return s;
}

// The side view of a wing rib on grey: black outline, light tan planking and end blocks, white
// interior, three spar notches along the top, a web under the bottom, a cut line near each end.
QImage RibIllustration() {
  const QColor grey(192, 192, 192), tan(232, 206, 160), black(0, 0, 0);
  QImage image(503, 53, QImage::Format_RGB888);
  image.fill(grey);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);

  const double noseX = 7, chord = 488, base = 44;
  const Surfaces s = Airfoil(noseX, chord, base);
  QPainterPath outline;
  outline.addPolygon(s.upper);
  {
    QPolygonF back = s.lower;
    std::reverse(back.begin(), back.end());
    outline.addPolygon(back);
  }
  outline.closeSubpath();
  outline = outline.simplified();

  // The spar notches: square cuts reaching down from the upper skin.
  auto upperY = [&](double x) {
    for (int i = 1; i < s.upper.size(); ++i)
      if (s.upper[i].x() >= x) return s.upper[i].y();
    return s.upper.last().y();
  };
  QPainterPath notches;
  for (double at : {0.18, 0.36, 0.58}) {
    const double x = noseX + at * chord;
    notches.addRect(QRectF(x - 5, upperY(x) - 4, 10, 11));
  }
  const QPainterPath rib = outline.subtracted(notches);

  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(rib);

  // Planking and blocks, kept inside the rib.
  p.save();
  p.setClipPath(rib);
  p.setBrush(tan);
  const double leCut = noseX + 22, teCut = noseX + chord - 70;
  p.drawRect(QRectF(0, 0, leCut, 53));            // leading-edge block
  p.drawRect(QRectF(teCut, 0, 503 - teCut, 53));  // trailing-edge block
  QPainterPath frontUpper;                        // sheeting on the front upper skin
  frontUpper.addPolygon(s.upper.mid(0, 70));
  p.strokePath(frontUpper, QPen(tan, 10));
  QPainterPath frontLower;  // and on the front lower skin
  frontLower.addPolygon(s.lower.mid(0, 45));
  p.strokePath(frontLower, QPen(tan, 10));
  p.restore();

  // The web: a strip glued under the bottom skin between the first and the last notch.
  {
    QPolygonF web;
    for (const QPointF& point : s.lower)
      if (point.x() >= noseX + 0.18 * chord - 5 && point.x() <= noseX + 0.58 * chord + 5) web << point;
    for (qsizetype i = web.size() - 1, n = web.size(); i >= 0 && web.size() < 2 * n; --i)
      web << web[i] + QPointF(0, 4);
    p.setBrush(tan);
    p.setPen(QPen(black, 1));
    p.drawPolygon(web);
  }

  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(black, 1.3));
  p.drawPath(rib);

  // The two cut lines, from the upper skin to the lower one.
  p.save();
  p.setClipPath(rib);
  p.setPen(QPen(black, 1));
  p.drawLine(QPointF(leCut + 0.5, 0), QPointF(leCut + 0.5, 53));
  p.drawLine(QPointF(teCut + 0.5, 0), QPointF(teCut + 0.5, 53));
  p.restore();
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_artwork <resources folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const bool ok = Icon().save(folder + "/ribnest-icon.png", "PNG") &&
                  RibIllustration().save(folder + "/rib-illustration.png", "PNG");
  if (!ok) std::fprintf(stderr, "make_artwork: cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
