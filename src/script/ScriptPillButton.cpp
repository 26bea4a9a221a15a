#include "script/ScriptPillButton.h"

#include "ui/Symbols.h"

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
  const int lead = (m_symbol.isEmpty() ? 0 : 12 + 5) + (m_busy ? 12 + 6 : 0);
  return {fm.horizontalAdvance(text()) + lead + 24, fm.height() + 12};
}

void ScriptPillButton::setSymbol(const QString &symbol) {
  m_symbol = symbol;
  updateGeometry();
  update();
}

void ScriptPillButton::setBusy(bool busy) {
  if (m_busy == busy) return;
  m_busy = busy;
  updateGeometry();
  update();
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
  const QColor ink = m_prominent ? ThemeColors::onAccent() : ThemeColors::textPrimary();
  const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
  const int lead = (m_symbol.isEmpty() ? 0 : 12 + 5) + (m_busy ? 12 + 6 : 0);
  qreal x = (width() - textWidth - lead) / 2.0;
  const qreal y = (height() - 12) / 2.0;
  if (m_busy) {
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(x + 1, y + 1, 10, 10), 90 * 16, -270 * 16);
    x += 12 + 6;
  }
  if (!m_symbol.isEmpty()) {
    Symbols::draw(p, QRectF(x, y, 12, 12), m_symbol, 11, ink);
    x += 12 + 5;
  }
  p.setPen(ink);
  p.drawText(QRectF(x, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void ScriptPillButton::enterEvent(QEnterEvent *) {
  m_hover = true;
  update();
}

void ScriptPillButton::leaveEvent(QEvent *) {
  m_hover = false;
  update();
}
