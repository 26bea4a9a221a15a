/*
 * Lays out a menu's entries as rows, paints them in a single child widget and turns pointer moves
 * and clicks into calls on the panel. hoverRow() and clickRow() are the common way in for the
 * pointer, the controller's keys and accessibility presses, so a rule changed there holds for all
 * three. Painting, hit testing and accessible rectangles take their positions from rowTop() and
 * rowHeight(), which have to agree with MenuEntry::contentHeight(), the source of the widget's
 * height. A list taller than the limit goes into a scroll area.
 */
#include "ui/ContextMenuPanel.h"
#include "ui/KitElision.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/OverlayScrollers.h"
#include "ui/ThemeColors.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct MenuStyle {
  int rowPadding = 10;
  int spacing = 8;
  int checkWidth = 10;
  int dotSize = 7;
  qreal rowRadius = Tokens::Radius::row;
  int dividerInsetX = 6;
  int dividerInsetY = 4;
  qreal disabledOpacity = 0.4;
};
const MenuStyle kMenu;

// Sums the heights above the row: index 2 after an action and a divider gives kInset + kRowHeight
// + kDividerHeight.
int rowTop(const QList<MenuEntry> &entries, int index) {
  int y = MenuEntry::kInset;
  for (int i = 0; i < index; ++i)
    y += entries[i].kind == MenuEntry::Kind::divider ? MenuEntry::kDividerHeight : MenuEntry::kRowHeight;
  return y;
}

int rowHeight(const MenuEntry &e) {
  return e.kind == MenuEntry::Kind::divider ? MenuEntry::kDividerHeight : MenuEntry::kRowHeight;
}

}  // namespace

// The rows of a menu, drawn in one widget.
class MenuRowsView final : public QWidget {
public:
  explicit MenuRowsView(ContextMenuPanel *panel) : m_panel(panel) {
    // Without tracking, moves would arrive only while a button is held, and nothing would
    // highlight on hover.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(MenuEntry::contentHeight(panel->m_entries));
  }

  int indexAt(const QPoint &pos) const {
    const auto &entries = m_panel->m_entries;
    for (int i = 0; i < entries.size(); ++i) {
      const int top = rowTop(entries, i);
      // The lower edge is exclusive, so a point on the border of two rows belongs to the lower
      // one. Dividers and the side insets give -1.
      if (pos.y() >= top && pos.y() < top + rowHeight(entries[i]) && pos.x() >= MenuEntry::kInset &&
          pos.x() < width() - MenuEntry::kInset)
        return entries[i].kind == MenuEntry::Kind::divider ? -1 : i;
    }
    return -1;
  }

protected:
  void mouseMoveEvent(QMouseEvent *e) override { m_panel->hoverRow(indexAt(e->position().toPoint())); }
  void leaveEvent(QEvent *) override { m_panel->hoverRow(-1); }
  void mousePressEvent(QMouseEvent *e) override {
    m_pressed = e->button() == Qt::LeftButton ? indexAt(e->position().toPoint()) : -1;
  }
  void mouseReleaseEvent(QMouseEvent *e) override {
    const int index = indexAt(e->position().toPoint());
    // A click needs press and release on the same row; dragging off it before letting go cancels.
    if (e->button() == Qt::LeftButton && index >= 0 && index == m_pressed) m_panel->clickRow(index);
    m_pressed = -1;
  }

  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &entries = m_panel->m_entries;
    bool anyChecked = false;
    bool anyDot = false;
    for (const auto &e : entries) {
      anyChecked |= e.checked.has_value();
      anyDot |= e.dot.has_value();
    }
    (void)anyDot;
    const QFont titleFont = qvFont(Tokens::Type::body);
    const QFont shortcutFont = qvFont(Tokens::Type::secondary);
    for (int i = 0; i < entries.size(); ++i) {
      const MenuEntry &e = entries[i];
      const QRectF row(MenuEntry::kInset, rowTop(entries, i), width() - 2 * MenuEntry::kInset, rowHeight(e));
      if (e.kind == MenuEntry::Kind::divider) {
        p.fillRect(row.adjusted(kMenu.dividerInsetX, kMenu.dividerInsetY, -kMenu.dividerInsetX, -kMenu.dividerInsetY),
                   ThemeColors::borderSoft());
        continue;
      }
      p.save();
      p.setOpacity(e.disabled ? kMenu.disabledOpacity : 1.0);
      // Compared by id, not by m_hoveredIndex, so a submenu's row stays lit after the pointer has
      // moved into the submenu.
      if (m_panel->m_hovered == e.id && !e.disabled)
        KitPaint::fillRounded(p, row, kMenu.rowRadius, ThemeColors::fillHover());
      qreal x = row.left() + kMenu.rowPadding;
      const qreal right = row.right() - kMenu.rowPadding;
      // An unchecked but checkable entry still reserves the 10 + 8 px, so its title does not shift
      // when the mark appears.
      if (e.checked.has_value()) {
        if (*e.checked)
          Symbols::draw(p, QRectF(x, row.top(), kMenu.checkWidth, row.height()), QString::fromLatin1(SymbolNames::checkmark),
                        Tokens::Type::mark, ThemeColors::textPrimary());
        x += kMenu.checkWidth + kMenu.spacing;
      }
      if (e.dot) {
        KitPaint::fillRounded(p, QRectF(x, row.center().y() - kMenu.dotSize / 2.0, kMenu.dotSize, kMenu.dotSize),
                              kMenu.dotSize / 2.0, *e.dot);
        x += kMenu.dotSize + kMenu.spacing;
      }
      // This is the right limit still free for the title; the chevron and then the shortcut each
      // move it left by their width and 8 px.
      qreal trailing = right;
      if (e.kind == MenuEntry::Kind::submenu) {
        const qreal w = Tokens::Type::mark;
        Symbols::draw(p, QRectF(trailing - w, row.top(), w, row.height()), QString::fromLatin1(SymbolNames::chevronRight),
                      Tokens::Type::mark, ThemeColors::textTertiary());
        trailing -= w + kMenu.spacing;
      }
      if (e.shortcut) {
        p.setFont(shortcutFont);
        p.setPen(ThemeColors::textTertiary());
        const qreal w = QFontMetricsF(shortcutFont).horizontalAdvance(*e.shortcut);
        p.drawText(QRectF(trailing - w, row.top(), w, row.height()), Qt::AlignVCenter | Qt::AlignRight, *e.shortcut);
        trailing -= w + kMenu.spacing;
      }
      p.setFont(titleFont);
      p.setPen(e.destructive ? ThemeColors::danger() : ThemeColors::textPrimary());
      // The spacing comes off once more here, which leaves 16 px between title and shortcut. qMax
      // keeps the width from going negative when the shortcut uses up the row.
      const QRectF titleRect(x, row.top(), qMax(0.0, trailing - kMenu.spacing - x), row.height());
      const QString elided = KitElision::elide(this, QFontMetricsF(titleFont), e.title, Qt::ElideRight, titleRect.width());
      p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft, elided);
      p.restore();
    }
  }

private:
  ContextMenuPanel *m_panel;
  int m_pressed = -1;
};

ContextMenuPanel::ContextMenuPanel(QList<MenuEntry> entries, QWidget *parent)
    : QWidget(parent), m_entries(std::move(entries)) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The rows read m_entries in their constructor, so the list has to be filled by then; the
  // initialiser list sees to it.
  m_rows = new MenuRowsView(this);
  if (MenuEntry::contentHeight(m_entries) > MenuEntry::kMaxHeight) {
    m_scroll = new QScrollArea(this);
    m_scroll->setFocusPolicy(Qt::NoFocus);  // it only scrolls: the menu takes the keys
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QString());
    m_scroll->setWidget(m_rows);
    // setWidget() turns this on for the widget it takes, so it has to be switched off afterwards
    // or the rows would cover the panel's rounded surface.
    m_scroll->widget()->setAutoFillBackground(false);
    OverlayScrollers::apply(m_scroll);
    layout->addWidget(m_scroll);
  } else {
    layout->addWidget(m_rows, 0, Qt::AlignTop);
    layout->addStretch(1);
  }
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  // One description serves every panel, so the lambdas capture nothing and work on the widget they
  // are given.
  static const KitAccessibility::Control accessible{
      .role = QAccessible::PopupMenu,
      .parts =
          [](const QWidget *w) {
            const auto *panel = static_cast<const ContextMenuPanel *>(w);
            QList<KitAccessibility::Part> parts;
            for (int i = 0; i < panel->m_entries.size(); ++i) {
              const MenuEntry &e = panel->m_entries[i];
              const QRect global = panel->rowRect(i);
              // rowRect() goes through the global position of the rows widget, so the rectangle
              // follows the scrolling.
              const QRect local(panel->mapFromGlobal(global.topLeft()), global.size());
              if (e.kind == MenuEntry::Kind::divider) {
                // A divider gets a part too: part numbers have to equal entry indices, because
                // pressPart and the controller's focusPart() calls use them as such.
                parts.append({.role = QAccessible::Separator, .rect = local});
                continue;
              }
              parts.append({.role = QAccessible::MenuItem,
                            .name = e.title,
                            .rect = local,
                            .checkable = e.checked.has_value(),
                            .checked = e.checked.value_or(false),
                            .disabled = e.disabled});
            }
            return parts;
          },
      // An action runs; a submenu opens as when the pointer rests on it.
      .pressPart =
          [](QWidget *w, int index) {
            auto *panel = static_cast<ContextMenuPanel *>(w);
            // clickRow() ignores submenu entries, so these take the hover path, where onHover lets
            // the controller open the children.
            if (panel->m_entries.value(index).kind == MenuEntry::Kind::submenu)
              panel->hoverRow(index);
            else
              panel->clickRow(index);
          }};
  KitAccessibility::describe(this, accessible);
}

QRect ContextMenuPanel::rowRect(int index) const {
  if (index < 0 || index >= m_entries.size()) return {};
  const QRect local(MenuEntry::kInset, rowTop(m_entries, index), m_rows->width() - 2 * MenuEntry::kInset,
                    rowHeight(m_entries[index]));
  return QRect(m_rows->mapToGlobal(local.topLeft()), local.size());
}

void ContextMenuPanel::hoverRow(int index) {
  // Repeated moves within one row end here, so onHover runs once per entered row and not per mouse
  // move.
  if (index == m_hoveredIndex) return;
  // Leaving a row clears the highlight, except for a submenu entry whose children stay open.
  if (m_hoveredIndex >= 0 && m_hoveredIndex < m_entries.size()) {
    const MenuEntry &old = m_entries[m_hoveredIndex];
    if (m_hovered == old.id && old.kind != MenuEntry::Kind::submenu) m_hovered.reset();
  }
  // Updated before onHover runs, so a callback that asks for the hovered index sees the new row.
  m_hoveredIndex = index;
  if (index >= 0 && index < m_entries.size()) {
    const MenuEntry &entry = m_entries[index];
    m_hovered = entry.id;
    if (onHover) onHover(entry, rowRect(index));
  }
  m_rows->update();
}

void ContextMenuPanel::clickRow(int index) {
  if (index < 0 || index >= m_entries.size()) return;
  const MenuEntry entry = m_entries[index];  // the menu may be gone after onAction
  if (entry.disabled || entry.kind != MenuEntry::Kind::action) return;
  // The menu closes first and the action then runs from the local copy, so an action may open
  // another menu without this call closing it. No member may be touched from here on.
  if (onAction) onAction();
  if (entry.action) entry.action();
}

void ContextMenuPanel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, Tokens::Radius::card, ThemeColors::surface());
  // Drawn after the fill, which would otherwise cover the hairline.
  KitPaint::strokeInside(p, r, Tokens::Radius::card, Tokens::Line::hairline, ThemeColors::border());
}
