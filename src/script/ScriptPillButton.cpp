#include "script/ScriptPillButton.h"

#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

ScriptPillButton::ScriptPillButton(const QString &text, bool prominent, QWidget *parent)
    : QAbstractButton(parent), m_prominent(prominent) {
  setText(text);
  setAccessibleName(text);
  QFont f = font();
  f.setPixelSize(12);
  f.setWeight(QFont::Medium);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
}

QSize ScriptPillButton::sizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(text()) + 24, fm.height() + 12};
}

void ScriptPillButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.45);
  const bool pressed = isDown();
  QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (pressed) {
    const QPointF c = r.center();
    p.translate(c);
    p.scale(0.98, 0.98);
    p.translate(-c);
  }
  QPainterPath path;
  path.addRoundedRect(r, 7, 7);
  QColor fill;
  if (m_prominent) fill = ThemeColors::color(ThemeColors::Role::accent, pressed ? 0.72 : (m_hover ? 0.86 : 1.0));
  else fill = pressed ? ThemeColors::fillSelected() : (m_hover ? ThemeColors::fillHover() : ThemeColors::fillSubtle());
  p.fillPath(path, fill);
  if (!m_prominent) {
    p.setPen(QPen(ThemeColors::border(), 1));
    p.drawPath(path);
  }
  p.setPen(m_prominent ? ThemeColors::onAccent() : ThemeColors::textPrimary());
  p.drawText(rect(), Qt::AlignCenter, text());
}

void ScriptPillButton::enterEvent(QEnterEvent *) {
  m_hover = true;
  update();
}

void ScriptPillButton::leaveEvent(QEvent *) {
  m_hover = false;
  update();
}
