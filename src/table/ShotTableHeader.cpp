#include "table/ShotTableHeader.h"

#include "platform/Tr.h"
#include "table/RowDragRules.h"
#include "table/ShotTableStyle.h"
#include "table/ShotTableView.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/Theme.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

using namespace ShotTableStyle;

namespace {
bool isInternal(const QString &id) {
  return id == QLatin1String("lead") || id == QLatin1String("trail") || id == QLatin1String("spacer");
}
}  // namespace

ShotTableHeader::ShotTableHeader(ShotTableView *table) : QWidget(table), m_table(table) {
  setMouseTracking(true);
  setAccessibleName(qvtr("列标题"));
}

double ShotTableHeader::visibleX(int index) const {
  const auto &c = m_table->columnStrip().columns()[index];
  return m_table->columnStrip().visibleX(c.id) - m_table->horizontalScrollBar()->value();
}

std::optional<int> ShotTableHeader::dividerAt(double x) const {
  const auto &cols = m_table->columnStrip().columns();
  for (int i = 0; i < cols.size(); ++i) {
    if (isInternal(cols[i].id) || cols[i].width <= 0) continue;
    if (m_table->hOffset() > 0 && m_table->columnStrip().isFrozen(cols[i].id)) continue;  // frozen columns are fixed while scrolled
    const double right = visibleX(i) + cols[i].width;
    if (x >= right - 3.5 && x <= right + 1.5) return i;
  }
  return std::nullopt;
}

int ShotTableHeader::columnIndexAt(double x) const {
  const auto column = m_table->columnStrip().columnAt(x + m_table->horizontalScrollBar()->value());
  return column ? m_table->columnStrip().indexOf(*column) : -1;
}

void ShotTableHeader::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const bool dark = Theme::instance().isDark();
  const QColor background = blend(color(Color::fillSubtle, dark), color(Color::surface, dark), 0.22);
  p.fillRect(rect(), background);
  const ColumnStrip &strip = m_table->columnStrip();
  const auto &cols = strip.columns();
  const QFont headingFont = ShotTableStyle::font(TableFont::heading);
  const QColor titleColor = color(Color::textSecondary, dark, 0.82);
  auto drawTitle = [&](int i, double x) {
    const QString &id = cols[i].id;
    if (id == m_table->renamingColumn()) return;
    const double inset = RowDragRules::isMovableColumn(id) ? 6 : 0;
    const QRectF r(x + inset, 0, std::max(0.0, cols[i].width - inset), height());
    if (r.width() <= 4) return;
    p.setFont(headingFont);
    p.setPen(titleColor);
    const QString text = QFontMetricsF(headingFont).elidedText(m_table->heading(id), Qt::ElideRight, r.width());
    p.drawText(r, (id == QLatin1String("num") ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, text);
  };
  const int hx = m_table->horizontalScrollBar()->value();
  for (int i = 0; i < cols.size(); ++i) drawTitle(i, cols[i].x - hx);
  for (int i = 0; i + 1 < cols.size(); ++i) {
    if (isInternal(cols[i].id) || cols[i].width <= 0) continue;
    const bool hovered = m_hoverDivider == i;
    const double inset = hovered ? 8 : 12;
    p.fillRect(QRectF(cols[i].x + cols[i].width - 1 - hx, inset, 1, height() - 2 * inset),
               hovered ? color(Color::textTertiary, dark, 0.7) : color(Color::border, dark, 0.9));
  }
  if (m_table->hOffset() > 0) {
    const double F = strip.frozenWidth();
    p.fillRect(QRectF(0, 0, F, height()), background);
    for (int i = 0; i < cols.size(); ++i)
      if (strip.isFrozen(cols[i].id)) drawTitle(i, cols[i].x);
    p.fillRect(QRectF(F - 1, 0, 1, height()), color(Color::border, dark, 0.78));
  }
  if (m_moving) {
    p.fillRect(QRectF(m_moveX - 1, 6, 2, height() - 12), color(Color::accent, dark, 0.6));
  }
  p.fillRect(QRectF(0, height() - 1, width(), 1), color(Color::border, dark, 0.78));
}

void ShotTableHeader::mouseMoveEvent(QMouseEvent *event) {
  const double x = event->position().x();
  if (m_resizing) {
    const QString id = m_table->columnStrip().columns()[*m_resizing].id;
    m_table->resizeColumn(id, m_resizeStartWidth + (x - m_resizeStartX), false);
    return;
  }
  if (m_moving) {
    m_moveX = x;
    update();
    return;
  }
  const auto hit = dividerAt(x);
  if (hit != m_hoverDivider) {
    m_hoverDivider = hit;
    update();
  }
  setCursor(hit ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void ShotTableHeader::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const double x = event->position().x();
  if (const auto hit = dividerAt(x)) {
    m_resizing = hit;
    m_resizeStartX = x;
    m_resizeStartWidth = m_table->columnStrip().columns()[*hit].width;
    return;
  }
  const int index = columnIndexAt(x);
  if (index >= 0 && RowDragRules::isMovableColumn(m_table->columnStrip().columns()[index].id)) {
    m_moving = index;
    m_moveX = x;
  }
}

void ShotTableHeader::mouseReleaseEvent(QMouseEvent *event) {
  if (m_resizing) {
    const QString id = m_table->columnStrip().columns()[*m_resizing].id;
    m_resizing.reset();
    m_table->resizeColumn(id, 0, true);
    return;
  }
  if (m_moving) {
    const int from = *m_moving;
    m_moving.reset();
    const int to = columnIndexAt(event->position().x());
    if (to >= 0 && to != from) m_table->moveColumn(from, to);
    update();
  }
}

void ShotTableHeader::mouseDoubleClickEvent(QMouseEvent *event) {
  if (const auto hit = dividerAt(event->position().x())) m_table->sizeToFit(m_table->columnStrip().columns()[*hit].id);
}

void ShotTableHeader::leaveEvent(QEvent *) {
  if (m_hoverDivider) {
    m_hoverDivider.reset();
    update();
  }
  unsetCursor();
}

void ShotTableHeader::contextMenuEvent(QContextMenuEvent *event) {
  const int index = columnIndexAt(event->pos().x());
  if (index < 0) return;
  const QList<MenuEntry> entries = m_table->columnMenuEntries(m_table->columnStrip().columns()[index].id);
  if (!entries.isEmpty()) m_table->menus()->presentAtPoint(entries, event->globalPos(), m_table);
}
