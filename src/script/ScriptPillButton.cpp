#include "script/ScriptPillButton.h"

#include "ui/KitPaint.h"
#include "ui/Motion.h"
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
  // Hover eases over 0.12 s, pressing over 0.08 s; the click itself acts at once.
  Motion::followHover(this, MotionCurve::easeOut(120));
  Motion::followPress(this, MotionCurve::easeOut(80));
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
  const qreal hover = Motion::find(this, "hover")->value();
  const qreal press = Motion::find(this, "press")->value();
  QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (press > 0) {
    const QPointF c = r.center();
    const qreal scale = 1 - 0.02 * press;
    p.translate(c);
    p.scale(scale, scale);
    p.translate(-c);
  }
  QPainterPath path;
  path.addRoundedRect(r, 7, 7);
  QColor fill;
  if (m_prominent) {
    const qreal lifted = 1.0 - 0.14 * hover;
    fill = ThemeColors::color(ThemeColors::Role::accent, lifted + (0.72 - lifted) * press);
  } else {
    fill = KitPaint::blend(KitPaint::blend(ThemeColors::fillSubtle(), ThemeColors::fillHover(), hover),
                           ThemeColors::fillSelected(), press);
  }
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

void ScriptPillButton::enterEvent(QEnterEvent *) { m_hover = true; }

void ScriptPillButton::leaveEvent(QEvent *) { m_hover = false; }
