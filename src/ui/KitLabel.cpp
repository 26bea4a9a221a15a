/*
 * Keeps the whole text in m_full and hands QLabel either that or a shortened form. New text, a new
 * elide mode and a resize each lead to applyElision while eliding is on. The size hints are
 * computed from m_full, not from the shown text, so a label that was cut can still ask for its
 * full width.
 */
#include "ui/KitLabel.h"

#include "ui/KitAccessibility.h"
#include "ui/KitElision.h"
#include "ui/Theme.h"

#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>

KitLabel::KitLabel(const QString &text, const QFont &font, ThemeColors::Role role, QWidget *parent)
    : QLabel(text, parent), m_role(role), m_full(text) {
  // Markup characters in the text are shown as they are.
  setTextFormat(Qt::PlainText);
  setFont(font);
  applyColor();
  connect(&Theme::instance(), &Theme::changed, this, [this] { applyColor(); });
}

void KitLabel::setText(const QString &text) {
  // Stored first, since applyElision reads it.
  m_full = text;
  if (m_elide == Qt::ElideNone) QLabel::setText(text);
  else applyElision();
  if (buddy()) KitAccessibility::setLabel(this, buddy());
}

void KitLabel::setElideMode(Qt::TextElideMode mode) {
  m_elide = mode;
  // Maximum lets a layout shrink the label below its hint but not stretch it beyond.
  setSizePolicy(mode == Qt::ElideNone ? QSizePolicy::Preferred : QSizePolicy::Maximum, sizePolicy().verticalPolicy());
  if (mode == Qt::ElideNone) {
    QLabel::setText(m_full);
    setToolTip(QString());
  } else {
    applyElision();
  }
  updateGeometry();
}

QSize KitLabel::sizeHint() const {
  if (m_elide == Qt::ElideNone) return QLabel::sizeHint();
  const QMargins m = contentsMargins();
  return {qCeil(QFontMetricsF(font()).horizontalAdvance(m_full)) + 1 + m.left() + m.right(), QLabel::sizeHint().height()};
}

QSize KitLabel::minimumSizeHint() const {
  if (m_elide == Qt::ElideNone) return QLabel::minimumSizeHint();
  const QMargins m = contentsMargins();
  // Room for four ellipses, or less when the text itself is shorter: an ellipsis 9.2 wide rounds
  // up to 10, giving 40.
  const int shortest = qCeil(QFontMetricsF(font()).horizontalAdvance(QStringLiteral("…"))) * 4;
  return {std::min(shortest, sizeHint().width()) + m.left() + m.right(), QLabel::minimumSizeHint().height()};
}

void KitLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  if (m_elide != Qt::ElideNone) applyElision();
}

void KitLabel::applyElision() {
  const QString shown = KitElision::elide(this, QFontMetricsF(font()), m_full, m_elide, contentsRect().width());
  QLabel::setText(shown);
  setToolTip(shown == m_full ? QString() : m_full);
}

void KitLabel::setRole(ThemeColors::Role role) {
  m_role = role;
  applyColor();
}

void KitLabel::applyColor() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, ThemeColors::color(m_role));
  p.setColor(QPalette::Text, ThemeColors::color(m_role));
  setPalette(p);
}
