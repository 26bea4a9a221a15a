#include "board/CardFlowLayout.h"

#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <limits>

namespace CardFlowLayout {

QSize sizeThatFits(const QList<QSize> &children, std::optional<int> width, int spacing) {
  const qint64 available = width ? *width : std::numeric_limits<int>::max();
  qint64 x = 0, lineHeight = 0, finished = 0, widest = 0;
  for (const QSize &child : children) {
    if (x > 0 && x + child.width() > available) {
      finished += lineHeight + spacing;
      x = 0;
      lineHeight = 0;
    }
    widest = qMax(widest, x + child.width());
    lineHeight = qMax<qint64>(lineHeight, child.height());
    x += child.width() + spacing;
  }
  return {int(width ? *width : widest), int(finished + lineHeight)};
}

QList<QRect> place(const QList<QSize> &children, const QRect &bounds, int spacing) {
  QList<QRect> out;
  int x = bounds.left(), y = bounds.top(), lineHeight = 0;
  const int right = bounds.left() + bounds.width();
  for (const QSize &child : children) {
    if (x > bounds.left() && x + child.width() > right) {
      x = bounds.left();
      y += lineHeight + spacing;
      lineHeight = 0;
    }
    out.append(QRect(QPoint(x, y), child));
    x += child.width() + spacing;
    lineHeight = qMax(lineHeight, child.height());
  }
  return out;
}

}  // namespace CardFlowLayout

namespace {
constexpr int chipSpacing = 6;
}

FlowChips::FlowChips(QWidget *parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void FlowChips::setItems(const QStringList &items) {
  m_items = items;
  setAccessibleName(items.join(QStringLiteral(", ")));
  updateGeometry();
  update();
}

QSize FlowChips::chipSize(const QString &text) {
  const QFontMetrics fm(qvFont(12, QFont::Medium));
  return {fm.horizontalAdvance(text) + 16, fm.height() + 6};
}

QList<QSize> FlowChips::sizes() const {
  QList<QSize> out;
  for (const QString &item : m_items) out.append(chipSize(item));
  return out;
}

int FlowChips::heightForWidth(int width) const { return CardFlowLayout::sizeThatFits(sizes(), width, chipSpacing).height(); }

QSize FlowChips::sizeHint() const { return CardFlowLayout::sizeThatFits(sizes(), std::nullopt, chipSpacing); }

void FlowChips::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(qvFont(12, QFont::Medium));
  const QList<QRect> rects = CardFlowLayout::place(sizes(), rect(), chipSpacing);
  for (int i = 0; i < rects.size(); ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::fillSubtle());
    p.drawRoundedRect(QRectF(rects[i]), 6, 6);
    p.setPen(ThemeColors::textSecondary());
    p.drawText(rects[i], Qt::AlignCenter, m_items[i]);
  }
}
