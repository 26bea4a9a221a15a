#pragma once

#include "ui/KitPaint.h"

#include <QList>
#include <QWidget>

// The soft shadow under an in-window surface. A sibling drawn just below the surface; it takes no
// mouse events, so clicks around a surface reach what lies beneath.
class SurfaceShadow final : public QWidget {
  Q_OBJECT
public:
  SurfaceShadow(QList<ShadowSpec> shadows, qreal radius, QWidget *parent = nullptr);

  // Covers `surfaceGeometry` (parent coordinates) plus the shadows' reach.
  void follow(const QRect &surfaceGeometry);
  qreal reach() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QList<ShadowSpec> m_shadows;
  qreal m_radius;
  QRect m_surface;
};
