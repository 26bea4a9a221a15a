/*
 * Animates the change from one text to another, character by character. m_from and m_to hold the
 * two texts and m_progress runs from 0 to 1 between them; setText() restarts it, each value change
 * calls the repaint callback, and paint() draws the state for the current value.
 */
#include "ui/RollingNumber.h"

#include "ui/MotionValue.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

namespace {

qreal digitSlot(const QFontMetricsF &fm) {
  qreal widest = 0;
  for (char c = '0'; c <= '9'; ++c) widest = std::max(widest, fm.horizontalAdvance(QChar(c)));
  return widest;
}

qreal advance(QChar c, const QFontMetricsF &fm, qreal slot) { return c.isDigit() ? slot : fm.horizontalAdvance(c); }

std::optional<double> numberIn(const QString &text) {
  // The match is not anchored, so the first number counts: "12 of 30" gives 12.
  static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?"),
                                         QRegularExpression::UseUnicodePropertiesOption);
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured().toDouble();
}

}  // namespace

// Progress starts at 1 with both texts equal, which is the state of rest.
RollingNumber::RollingNumber(QObject *owner, const QString &text, std::function<void()> repaint)
    : QObject(owner), m_from(text), m_to(text), m_progress(new MotionValue(this, 1)) {
  connect(m_progress, &MotionValue::valueChanged, this, [repaint = std::move(repaint)] {
    if (repaint) repaint();
  });
}

QString RollingNumber::showingText() const { return m_progress->value() >= 0.5 ? m_to : m_from; }

void RollingNumber::setText(const QString &text, const MotionCurve &curve, std::optional<bool> up) {
  if (text == m_to) return;
  // This must be read before m_to and the progress change, because showingText() depends on both.
  const QString showing = showingText();
  if (up) {
    m_up = *up;
  } else {
    const auto a = numberIn(showing), b = numberIn(text);
    // The roll goes upward when either text has no number or the numbers are equal.
    m_up = !a || !b || *b >= *a;
  }
  m_from = showing;
  m_to = text;
  m_progress->setValue(0);
  m_progress->animateTo(1, curve);
}

qreal RollingNumber::width(const QString &text, const QFontMetricsF &fm) {
  const qreal slot = digitSlot(fm);
  qreal w = 0;
  for (const QChar c : text) w += advance(c, fm, slot);
  return w;
}

void RollingNumber::paint(QPainter &p, const QRectF &rect, Qt::Alignment align) const {
  const QFontMetricsF fm(p.font());
  const qreal slot = digitSlot(fm);
  const qreal progress = std::clamp<qreal>(m_progress->value(), 0, 1);
  const bool rolling = progress < 1 && m_from != m_to;
  // The width follows the text rolling in.
  const qreal toWidth = width(m_to, fm);
  // Half way from a 30 px text to a 50 px one this is 40, so left-aligned and centred text moves
  // its right end gradually.
  const qreal shownWidth = rolling ? width(m_from, fm) + (toWidth - width(m_from, fm)) * progress : toWidth;
  qreal right = rect.right();
  if (align & Qt::AlignLeft) right = rect.left() + shownWidth;
  else if (align & Qt::AlignHCenter) right = rect.center().x() + shownWidth / 2;
  // With an ascent of 12 and a descent of 4 the baseline lies 4 px below the centre.
  const qreal baseline = rect.center().y() + (fm.ascent() - fm.descent()) / 2;
  const qreal travel = fm.height() * 0.6 * (m_up ? -1 : 1);  // where the old character goes
  const qreal opacity = p.opacity();
  p.save();
  p.setClipRect(rect.adjusted(0, -1, 0, 1));
  const int count = std::max(m_to.size(), rolling ? m_from.size() : 0);
  qreal xTo = right, xFrom = right;
  // Counting from the right, "99" to "100" pairs 9 with 0 twice, and the leading 1 has no old
  // partner.
  for (int i = 1; i <= count; ++i) {
    const QChar to = i <= m_to.size() ? m_to.at(m_to.size() - i) : QChar();
    const QChar from = rolling && i <= m_from.size() ? m_from.at(m_from.size() - i) : QChar();
    if (!to.isNull()) xTo -= advance(to, fm, slot);
    if (!from.isNull()) xFrom -= advance(from, fm, slot);
    const auto draw = [&](QChar c, qreal x, qreal dy, qreal alpha) {
      if (c.isNull() || alpha <= 0) return;
      p.setOpacity(opacity * alpha);
      const qreal inset = c.isDigit() ? (slot - fm.horizontalAdvance(c)) / 2 : 0;
      p.drawText(QPointF(x + inset, baseline + dy), QString(c));
    };
    // An unchanged character is drawn once at full opacity if its place is the same too; one that
    // shifted sideways still rolls.
    if (!rolling || (to == from && qAbs(xTo - xFrom) < 0.01)) {
      draw(to, xTo, 0, 1);
      continue;
    }
    // With a travel of -12 and a progress of 0.25, the old character sits 3 px up at 0.75 opacity
    // and the new one 9 px down at 0.25.
    draw(from, xFrom, travel * progress, 1 - progress);
    draw(to, xTo, -travel * (1 - progress), progress);
  }
  p.restore();
}
