/*
 * Lays a sheet's buttons out against the trailing edge and wraps them into rows above when the
 * width runs out. The widget only adds the buttons and paints the divider; the layout class does
 * the rest. Its arrange method both measures and places, so heightForWidth and setGeometry follow
 * the same row breaks.
 */
#include "ui/SheetFooter.h"

#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QLayout>
#include <QPainter>
#include <QWidgetItem>
#include <algorithm>

namespace {

// Lays its items out at the trailing edge of one row; what does not fit goes, earliest first, to
// rows above. Hidden items take no room.
class TrailingRowsLayout final : public QLayout {
public:
  explicit TrailingRowsLayout(QWidget *parent) : QLayout(parent) {}
  // A QLayout subclass has to delete its own items; the widgets inside them belong to their parent
  // widget.
  ~TrailingRowsLayout() override {
    while (QLayoutItem *item = takeAt(0)) delete item;
  }

  void addItem(QLayoutItem *item) override { m_items.append(item); }
  int count() const override { return int(m_items.size()); }
  // An index out of range gives null, which is how Qt's walks over a layout find the end.
  QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
  QLayoutItem *takeAt(int index) override {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }

  // The preferred size is a single row holding every visible item; wrapping shows only in
  // heightForWidth.
  QSize sizeHint() const override {
    int width = 0, height = 0, shown = 0;
    for (QLayoutItem *item : visible()) {
      const QSize hint = item->sizeHint();
      width += hint.width() + (shown++ ? spacing() : 0);
      height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
  }
  QSize minimumSize() const override {
    int width = 0;
    // As each item can have a row to itself, the widest one sets the least width.
    for (QLayoutItem *item : visible()) width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), sizeHint().height()};
  }
  void setFirstLeading(bool leading) {
    m_firstLeading = leading;
    invalidate();
  }
  void setGeometry(const QRect &rect) override {
    QLayout::setGeometry(rect);
    arrange(rect, true);
  }

private:
  QList<QLayoutItem *> visible() const {
    QList<QLayoutItem *> out;
    for (QLayoutItem *item : m_items)
      if (!item->isEmpty()) out.append(item);
    return out;
  }

  // Places the items in `rect` (when `apply`) and returns the height they take.
  int arrange(const QRect &rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem *> items = visible();
    // Rows from the bottom up, filled from the trailing end.
    QList<QList<QLayoutItem *>> rows;
    int used = 0;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
      const int w = (*it)->sizeHint().width();
      // For three items of 100 with spacing 10 in a width of 250, the last two use 210; the first
      // would make it 320 and opens a new row. An item wider than the area still gets a row.
      if (rows.isEmpty() || used + spacing() + w > area.width()) {
        rows.append(QList<QLayoutItem *>());
        used = w;
      } else {
        used += spacing() + w;
      }
      // Items arrive last first, so prepending restores their order within the row.
      rows.last().prepend(*it);
    }
    std::reverse(rows.begin(), rows.end());
    const QMargins m = contentsMargins();
    int y = area.top();
    for (int r = 0; r < rows.size(); ++r) {
      int height = 0;
      for (QLayoutItem *item : rows[r]) height = std::max(height, item->sizeHint().height());
      if (apply) {
        // QRect::right() is the last pixel inside, so one more gives the edge itself.
        int x = area.right() + 1;
        for (auto it = rows[r].crbegin(); it != rows[r].crend(); ++it) {
          const QSize hint = (*it)->sizeHint();
          // An item wider than the area is narrowed to it rather than pushed out over the leading
          // edge.
          const int w = std::min(hint.width(), area.width());
          x -= w;
          (*it)->setGeometry(QRect(std::max(x, area.left()), y + (height - hint.height()) / 2, w, hint.height()));
          x -= spacing();
        }
        QLayoutItem *first = rows[r].first();
        // The comparison is with the first item added, not the first visible one: while that item
        // is hidden, no other takes the leading place.
        if (m_firstLeading && !m_items.isEmpty() && first == m_items.first()) {
          const QRect g = first->geometry();
          first->setGeometry(QRect(area.left(), g.top(), g.width(), g.height()));
        }
      }
      // The gap goes between rows only, none after the last.
      y += height + (r + 1 < rows.size() ? Tokens::Space::sm : 0);
    }
    return y - area.top() + m.top() + m.bottom();
  }

  QList<QLayoutItem *> m_items;
  bool m_firstLeading = false;
};

}  // namespace

SheetFooter::SheetFooter(const QList<QWidget *> &buttons, QWidget *parent) : QWidget(parent) {
  auto *rows = new TrailingRowsLayout(this);
  rows->setContentsMargins(Tokens::Space::xl, Tokens::Space::lg, Tokens::Space::xl, Tokens::Space::lg);
  rows->setSpacing(Tokens::Space::md);
  for (QWidget *b : buttons) rows->addWidget(b);
}

// The cast relies on the layout set in the constructor; giving the footer another layout would
// break it.
void SheetFooter::setFirstLeading(bool leading) { static_cast<TrailingRowsLayout *>(layout())->setFirstLeading(leading); }

void SheetFooter::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(QRectF(0, 0, width(), Tokens::Line::regular), ThemeColors::borderSoft());
}
