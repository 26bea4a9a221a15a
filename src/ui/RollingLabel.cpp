/*
 * Shows a plain label at rest and lets a RollingNumber paint while its motion runs. rollTo() gives
 * the new text to both, so the base label already holds the final text during the roll.
 */
#include "ui/RollingLabel.h"

#include "ui/MotionValue.h"
#include "ui/RollingNumber.h"

#include <QPainter>

RollingLabel::RollingLabel(const QString &text, const QFont &font, ThemeColors::Role role, const MotionCurve &curve,
                           QWidget *parent)
    : KitLabel(text, font, role, parent), m_curve(curve),
      m_roll(new RollingNumber(this, text, [this] { update(); })) {}

bool RollingLabel::isRolling() const { return m_roll->motion()->isRunning(); }

void RollingLabel::rollTo(const QString &text) {
  if (text == this->text()) return;
  // A hidden label, or a change from or to an empty text, takes the instant curve instead of
  // rolling.
  const bool roll = isVisible() && !this->text().isEmpty() && !text.isEmpty();
  m_roll->setText(text, roll ? m_curve : MotionCurve::instant(), true);
  setText(text);
}

void RollingLabel::paintEvent(QPaintEvent *event) {
  if (!isRolling()) {
    KitLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(foregroundRole()));
  m_roll->paint(p, QRectF(contentsRect()), alignment());
}
