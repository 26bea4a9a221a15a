/*
 * Draws a frame of a given aspect ratio and moves it on a spring when the ratio changes. A change
 * stores the size now on screen as the start, then runs a progress value from 0 to 1 that blends
 * it with the fitted target. Painting takes the blended size afresh each time, so fill, grid,
 * outline and label stay together.
 */
#include "library/RatioViewfinder.h"

#include "ui/Fonts.h"
#include "ui/Motion.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <cmath>

using ThemeColors::Role;

RatioViewfinder::RatioViewfinder(ProjectOrientation orientation, QSizeF board, QSizeF maxFrame, QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_maxFrame(maxFrame) {
  setFixedSize(board.toSize());
  setAccessibleName(ratioLabel(orientation));
  // Start and target are equal here, so the first paint already shows the fitted frame.
  m_from = QSizeF(viewfinderSize());
  m_shape = Motion::value(this, "shape", 1, [this](qreal) { update(); });
}

QSizeF RatioViewfinder::shownSize() const {
  const QSizeF to(viewfinderSize());
  return m_from + (to - m_from) * m_shape->value();
}

void RatioViewfinder::setOrientation(ProjectOrientation orientation) {
  if (orientation == m_orientation) return;
  // Read this before m_orientation changes, because shownSize() blends towards the current
  // orientation's target. A change in mid-flight then goes on from the visible size without a
  // jump.
  m_from = shownSize();
  m_orientation = orientation;
  setAccessibleName(ratioLabel(orientation));
  m_shape->setValue(0);
  m_shape->animateTo(1, MotionCurve::spring(0.32, 0.86));
  update();
}

// The ratio is width over height. With 16:9 in 160 x 160 the fitted height is 90, so the result is
// 160 x 90; with 9:16 it is about 284, too high, so the height wins and gives 90 x 160.
QSize RatioViewfinder::viewfinderSize(ProjectOrientation orientation, QSizeF maxFrame) {
  const double r = aspectRatio(orientation);
  const double w = maxFrame.width();
  const double h = maxFrame.height();
  const double fitted = w / r;
  const double width = h < fitted ? r * h : w;
  const double height = h < fitted ? h : fitted;
  return QSize(int(std::round(width)), int(std::round(height)));
}

QPainterPath RatioViewfinder::thirdsGrid(const QRectF &r) {
  QPainterPath path;
  path.moveTo(r.left() + r.width() / 3, r.top());
  path.lineTo(r.left() + r.width() / 3, r.bottom());
  path.moveTo(r.left(), r.top() + r.height() / 3);
  path.lineTo(r.right(), r.top() + r.height() / 3);
  path.moveTo(r.left() + 2 * r.width() / 3, r.top());
  path.lineTo(r.left() + 2 * r.width() / 3, r.bottom());
  path.moveTo(r.left(), r.top() + 2 * r.height() / 3);
  path.lineTo(r.right(), r.top() + 2 * r.height() / 3);
  return path;
}

void RatioViewfinder::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ThemeColors::color(Role::fillSubtle));
  p.drawRoundedRect(rect(), 10, 10);
  const QSizeF size = shownSize().expandedTo(QSizeF(0, 0));  // a spring may overshoot below nothing
  const QRectF frame(QPointF(width() - size.width(), height() - size.height()) / 2, size);
  p.setBrush(ThemeColors::color(Role::surface));
  p.drawRoundedRect(frame, 3, 3);
  QPen dashed(ThemeColors::color(Role::border), 0.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  dashed.setDashPattern({6, 6});  // 3 pt drawn, 3 left out, in pen widths
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  p.drawPath(thirdsGrid(frame));
  p.setPen(QPen(ThemeColors::color(Role::textSecondary), 1));
  // Half the pen width inwards, so the outline stays inside the frame.
  p.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  p.setFont(qvFont(10, QFont::Medium));
  p.setPen(ThemeColors::color(Role::textTertiary));
  p.drawText(frame.adjusted(0, 0, -5, -3), Qt::AlignRight | Qt::AlignBottom, ratioLabel(m_orientation));
}
