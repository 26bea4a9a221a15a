/*
 * Opens a menu panel in one floating handle and, when a submenu row is hovered, a second panel in
 * another. present() and presentAtPoint() close the previous menu and lead to open(), which wires
 * the panel's callbacks back to this object and filters the whole application's events, because
 * keyboard focus stays where it was. Pointer and keys share the panel's hovered row, so either can
 * carry on from the other. Dismissal, Escape and a chosen action end in close(), which moves each
 * handle out of its member before closing it, so that a nested call finds nothing left to do.
 */
#include "ui/ContextMenuController.h"

#include "ui/ContextMenuPanel.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/KitAccessibility.h"
#include "ui/PopupLayer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

constexpr int kMenuMargin = 32;
constexpr int kPointGap = 2;
constexpr int kSubmenuOffsetX = 10;
constexpr int kSubmenuOffsetY = 5;

QList<ShadowSpec> menuShadows() {
  return {{QColor(0, 0, 0, 26), 12, {0, 8}}, {QColor(0, 0, 0, 13), 1.5, {0, 1}}};
}

// Forwards right clicks of a view to its controller.
class RightClickCatcher final : public QObject {
public:
  RightClickCatcher(QWidget *view, ContextMenuController *controller,
                    std::function<QList<MenuEntry>()> entries)
      : QObject(view), m_controller(controller), m_entries(std::move(entries)) {
    view->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto *mouse = static_cast<QMouseEvent *>(event);
      if (mouse->button() != Qt::RightButton) return false;
      const auto entries = m_entries ? m_entries() : QList<MenuEntry>();
      if (!entries.isEmpty() && m_controller)
        m_controller->presentAtPoint(entries, mouse->globalPosition().toPoint(),
                                     static_cast<QWidget *>(parent())->window());
      return true;
    }
    case QEvent::ContextMenu: return true;  // never the standard menu
    case QEvent::Hide:
      if (m_controller) m_controller->close();
      return false;
    default: return false;
    }
  }

private:
  QPointer<ContextMenuController> m_controller;
  std::function<QList<MenuEntry>()> m_entries;
};

}  // namespace

ContextMenuController::ContextMenuController(QObject *parent) : QObject(parent) {}

ContextMenuController::~ContextMenuController() {
  removeEscapeMonitor();
  if (m_sub) m_sub->close(false);
  if (m_root) m_root->close(false);
}

ContextMenuPanel *ContextMenuController::rootPanel() const {
  return m_root ? qobject_cast<ContextMenuPanel *>(m_root->content()) : nullptr;
}

ContextMenuPanel *ContextMenuController::subPanel() const {
  return m_sub ? qobject_cast<ContextMenuPanel *>(m_sub->content()) : nullptr;
}

void ContextMenuController::present(const QList<MenuEntry> &entries, const QRect &anchor, bool above, int gap,
                                       QWidget *host) {
  close();
  // Only a rectangle without size at the origin counts as missing; one without size elsewhere is a
  // valid point.
  const bool zeroAnchor = anchor.x() == 0 && anchor.y() == 0 && anchor.width() <= 0 && anchor.height() <= 0;
  if (entries.isEmpty() || zeroAnchor) return;
  open(entries, anchor, above, gap, host);
}

void ContextMenuController::presentAtPoint(const QList<MenuEntry> &entries, const QPoint &global,
                                              QWidget *host) {
  close();
  if (entries.isEmpty()) return;
  // This goes to open() directly because a click at (0, 0) would look like a missing anchor to
  // present().
  open(entries, QRect(global, QSize(0, 0)), false, kPointGap, host);
}

void ContextMenuController::open(const QList<MenuEntry> &entries, const QRect &anchor, bool above, int gap,
                                    QWidget *host) {
  QWidget *window = host ? host->window() : PopupLayer::hostWindowFor(anchor);
  if (window && QGuiApplication::applicationState() != Qt::ApplicationActive) {
    window->raise();
    window->activateWindow();
  }
  QPointer<ContextMenuController> self(this);
  auto *panel = new ContextMenuPanel(entries);
  panel->onAction = [self] {
    if (self) self->close();
  };
  panel->onHover = [self](const MenuEntry &entry, const QRect &row) {
    if (self) self->hoverEntry(entry, row);
  };
  FloatingMenuHandle::Options options;
  options.anchor = anchor;
  options.size = MenuEntry::panelSize(entries);
  options.above = above;
  options.gap = gap;
  options.margin = kMenuMargin;
  options.makeKey = false;
  options.host = window;
  options.shadows = menuShadows();
  m_root = std::make_unique<FloatingMenuHandle>(panel, options, [self] {
    if (self) self->close();
  });
  // When the handle did not open, the event filter is not installed yet, so the handle is dropped
  // without running onClosed.
  if (!m_root->isOpen()) {
    m_root.reset();
    return;
  }
  // The list is built at each call, so a submenu opened later counts as well: a press inside it
  // must not dismiss the root menu.
  m_root->passthroughFrames = [self] {
    QList<QRect> frames;
    if (!self) return frames;
    if (self->m_sub) frames.append(self->m_sub->currentFrame());
    frames.append(self->keepOpenFrames);
    return frames;
  };
  installEscapeMonitor();
  // The keys stay where they were, but the screen reader hears the menu that has them now.
  KitAccessibility::refocus(panel);
  // Set before any arrow key is pressed, because the refocus above already moved the screen reader
  // and close() has to bring it back.
  m_keysHighlighted = true;
}

void ContextMenuController::hoverEntry(const MenuEntry &entry, const QRect &rowGlobal) {
  if (entry.kind != MenuEntry::Kind::submenu) {
    closeSubmenu();
    return;
  }
  // Coming back to the row whose submenu is open keeps that submenu instead of rebuilding it.
  if (m_subOwner == entry.id) return;
  closeSubmenu();
  m_subOwner = entry.id;
  QPointer<ContextMenuController> self(this);
  auto *panel = new ContextMenuPanel(entry.children);
  panel->onAction = [self] {
    if (self) self->close();
  };
  panel->onHover = [](const MenuEntry &, const QRect &) {};  // one level of submenu only
  FloatingMenuHandle::Options options;
  // QRect::right() is the last pixel inside the row, hence the + 1. A row at x 100 and y 50 that
  // is 200 wide has right() 299, so the submenu is anchored at (310, 45).
  options.anchor = QRect(QPoint(rowGlobal.right() + 1 + kSubmenuOffsetX, rowGlobal.top() - kSubmenuOffsetY), QSize(0, 0));
  options.size = MenuEntry::panelSize(entry.children);
  options.above = false;
  options.gap = 0;
  options.margin = kMenuMargin;
  options.host = m_root && m_root->panel() ? m_root->panel()->window() : nullptr;
  options.shadows = menuShadows();
  m_sub = std::make_unique<FloatingMenuHandle>(panel, options, [self] {
    if (self) self->closeSubmenu();
  });
  m_sub->passthroughFrames = [self] {
    QList<QRect> frames;
    if (self && self->m_root) frames.append(self->m_root->currentFrame());
    return frames;
  };
}

void ContextMenuController::closeSubmenu() {
  if (m_sub) {
    auto sub = std::move(m_sub);
    sub->close(false);
  }
  // Without this, hoverEntry() would take the row's submenu for open and not show it again.
  m_subOwner.reset();
}

void ContextMenuController::close() {
  removeEscapeMonitor();
  closeSubmenu();
  if (!m_root) return;
  auto root = std::move(m_root);
  root->close(false);
  root.reset();
  // A row had the screen reader's focus: it goes back to where the keys are.
  if (std::exchange(m_keysHighlighted, false)) KitAccessibility::refocus(QApplication::focusWidget());
  // The callback is taken out before it runs, so it may present another menu and set a new
  // onClosed. It serves one closing only; an owner has to set it again for each menu.
  auto callback = std::move(onClosed);
  onClosed = nullptr;
  if (callback) callback();
}

void ContextMenuController::installEscapeMonitor() {
  if (m_escMonitor) return;
  qApp->installEventFilter(this);
  m_escMonitor = true;
}

void ContextMenuController::removeEscapeMonitor() {
  if (!m_escMonitor) return;
  qApp->removeEventFilter(this);
  m_escMonitor = false;
}

bool ContextMenuController::eventFilter(QObject *, QEvent *event) {
  if (!m_root) return false;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  if (event->type() == QEvent::ShortcutOverride) {
    // The key press follows and goes to the menu, not to a shortcut.
    if (key->key() != Qt::Key_Escape && !handleMenuKey(key, true)) return false;
    event->accept();
    return true;
  }
  if (key->key() != Qt::Key_Escape) return handleMenuKey(key, false);
  close();
  return true;
}

namespace {

bool selectable(const MenuEntry &entry) { return entry.kind != MenuEntry::Kind::divider && !entry.disabled; }

// The next selectable row from `from` in direction `step`, wrapping; -1 when none.
int nextSelectable(const QList<MenuEntry> &entries, int from, int step) {
  const int n = static_cast<int>(entries.size());
  for (int i = 1; i <= n; ++i) {
    // With no row highlighted the walk starts just outside the list, and 2 * n keeps the sum
    // positive before the last remainder. For n = 4, going down from row 3 gives (3 + 1 + 8) % 4 =
    // 0, and going up from -1 gives (4 - 1 + 8) % 4 = 3, the last row. The final round comes back
    // to the starting row, so a lone selectable row finds itself.
    const int at = ((from < 0 ? (step > 0 ? -1 : n) : from) + step * i % n + 2 * n) % n;
    if (selectable(entries[at])) return at;
  }
  return -1;
}

}  // namespace

bool ContextMenuController::handleMenuKey(QKeyEvent *key, bool overrideOnly) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // The pointer may have closed the submenu while the keys were in it; they then fall back to the
  // root menu.
  if (!m_sub) m_keysInSub = false;
  ContextMenuPanel *panel = m_keysInSub ? subPanel() : rootPanel();
  if (!panel) return false;
  const QList<MenuEntry> &entries = panel->entries();
  const int hovered = panel->hoveredIndex();
  const MenuEntry *current = hovered >= 0 && hovered < entries.size() ? &entries[hovered] : nullptr;
  // The row the keys highlight is the focus a screen reader follows.
  const auto highlight = [this](ContextMenuPanel *in, int index) {
    // hoverRow() also reports the row through onHover, so arrowing onto a submenu row of the root
    // menu opens its submenu while the keys stay in the root.
    in->hoverRow(index);
    KitAccessibility::focusPart(in, index);
    m_keysHighlighted = true;
  };
  auto enterSubmenu = [this, highlight] {
    ContextMenuPanel *sub = subPanel();
    if (!sub) return;
    m_keysInSub = true;
    highlight(sub, nextSelectable(sub->entries(), -1, 1));
  };
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (!overrideOnly) highlight(panel, nextSelectable(entries, hovered, key->key() == Qt::Key_Down ? 1 : -1));
      return true;
    case Qt::Key_Right:
      if (!overrideOnly && !m_keysInSub && current && current->kind == MenuEntry::Kind::submenu) enterSubmenu();
      // Right is consumed even when it does nothing, so it does not move a cursor in the focused
      // widget.
      return true;
    case Qt::Key_Left:
      if (!overrideOnly && m_keysInSub) {
        panel->hoverRow(-1);
        KitAccessibility::focusPart(panel, -1);
        m_keysInSub = false;
        // The root panel still has this row as hovered, so hoverRow() returns at once and the call
        // only moves the accessible focus back. The submenu stays open.
        if (ContextMenuPanel *root = rootPanel()) highlight(root, root->hoveredIndex());
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (overrideOnly) return true;
      // clickRow() closes the menu before the action runs, so panel and entries must not be used
      // after it.
      if (current && current->kind == MenuEntry::Kind::submenu && !m_keysInSub) enterSubmenu();
      else if (current) panel->clickRow(hovered);
      return true;
    default:
      break;
  }
  const QString text = key->text();
  // Keys without a printable character, such as Tab, go on to the focused widget.
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  if (overrideOnly) return true;
  // Letters typed within a second of each other make one prefix.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  m_typed = now - m_typedAt > 1000 ? text : m_typed + text;
  m_typedAt = now;
  const int n = static_cast<int>(entries.size());
  // A longer prefix starts at the highlighted row so that the highlight may stay there; a single
  // letter starts one row below. With row 2 highlighted, "s" searches from row 3, and a quick "a"
  // then tests "sa" from the row that "s" found.
  const int start = m_typed.size() > 1 && hovered >= 0 ? hovered : hovered + 1;
  for (int i = 0; i < n; ++i) {
    const int at = (start + i + n) % n;
    if (selectable(entries[at]) && entries[at].title.startsWith(m_typed, Qt::CaseInsensitive)) {
      highlight(panel, at);
      break;
    }
  }
  return true;
}

ContextMenuController *ContextMenuController::attach(QWidget *view,
                                                           std::function<QList<MenuEntry>()> entries) {
  auto *controller = new ContextMenuController(view);
  new RightClickCatcher(view, controller, std::move(entries));
  view->setContextMenuPolicy(Qt::PreventContextMenu);
  return controller;
}
