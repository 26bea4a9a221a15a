#include "shots/FilterChip.h"

#include "shots/ShotAreaStyle.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"

#include <QPainter>

namespace {
constexpr int kDot = 6;
constexpr int kDotGap = 5;
QFont chipFont() { return qvFont(12, QFont::Medium); }
}  // namespace

FilterChip::FilterChip(const QString &text, std::optional<QColor> dot, bool chosen, QWidget *parent)
    : QAbstractButton(parent), m_dot(dot), m_chosen(chosen) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(text);
  setCheckable(true);
  setChecked(chosen);
}

QSize FilterChip::sizeHint() const {
  const QFontMetrics fm(chipFont());
  const int dot = m_dot ? kDot + kDotGap : 0;
  return {fm.horizontalAdvance(text()) + dot + 16, fm.height() + 8};
}

void FilterChip::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(m_chosen ? QPen(Qt::NoPen) : QPen(ThemeColors::border(), 1));
  p.setBrush(m_chosen ? ThemeColors::accent() : ThemeColors::fillSubtle());
  p.drawRoundedRect(r, ShotAreaStyle::chipRadius, ShotAreaStyle::chipRadius);
  int x = 8;
  if (m_dot) {
    p.setPen(Qt::NoPen);
    p.setBrush(*m_dot);
    p.drawEllipse(QRectF(x, (height() - kDot) / 2.0, kDot, kDot));
    x += kDot + kDotGap;
  }
  p.setFont(chipFont());
  p.setPen(m_chosen ? ThemeColors::onAccent() : ThemeColors::textSecondary());
  p.drawText(QRect(x, 0, width() - x - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

PanelRow::PanelRow(const QString &title, QWidget *parent) : QAbstractButton(parent) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(title);
  setAttribute(Qt::WA_Hover);
}

QSize PanelRow::sizeHint() const {
  const QFontMetrics fm(qvFont(13, QFont::Medium));
  return {fm.horizontalAdvance(text()) + 48, fm.height() + 12};
}

void PanelRow::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (m_current || underMouse()) {
    p.setPen(Qt::NoPen);
    p.setBrush(m_current ? ThemeColors::fillHover() : ThemeColors::fillSelected());
    p.drawRoundedRect(QRectF(rect()), 6, 6);
  }
  p.setFont(qvFont(13, QFont::Medium));
  p.setPen(m_current ? ThemeColors::textPrimary() : ThemeColors::textSecondary());
  p.drawText(rect().adjusted(8, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  if (!m_symbol.isEmpty())
    Symbols::draw(p, QRectF(width() - 8 - 12, (height() - 12) / 2.0, 12, 12), m_symbol, 11, ThemeColors::accent());
}

void PanelRow::enterEvent(QEnterEvent *event) {
  update();
  QAbstractButton::enterEvent(event);
}

void PanelRow::leaveEvent(QEvent *event) {
  update();
  QAbstractButton::leaveEvent(event);
}
