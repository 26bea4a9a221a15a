/*
 * Paints shadows around another widget's rectangle, which follow() must be given again whenever
 * that rectangle moves or resizes.
 */
#include "ui/SurfaceShadow.h"

#include <QPainter>

SurfaceShadow::SurfaceShadow(QList<ShadowSpec> shadows, qreal radius, QWidget *parent)
    : QWidget(parent), m_shadows(std::move(shadows)), m_radius(radius) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

qreal SurfaceShadow::reach() const {
  qreal r = 0;
  for (const ShadowSpec &s : m_shadows) r = qMax(r, KitPaint::shadowReach(s));
  return r;
}

void SurfaceShadow::follow(const QRect &surfaceGeometry) {
  m_surface = surfaceGeometry;
  const int r = qCeil(reach()) + 2;
  setGeometry(surfaceGeometry.adjusted(-r, -r, r, r));
  update();
}

void SurfaceShadow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // The surface is kept in parent coordinates, so pos() is subtracted: with a reach of 10, a
  // surface at (100, 100) puts this widget at (88, 88) and the shape at (12, 12).
  const QRectF shape(QPointF(m_surface.topLeft() - pos()), QSizeF(m_surface.size()));
  for (const ShadowSpec &s : m_shadows) KitPaint::paintShadow(p, shape, m_radius, s);
}
