#pragma once

#include "ui/MenuEntry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class FloatingMenuHandle;
class ContextMenuPanel;
class QKeyEvent;
class QWidget;

// Owns one open custom context menu and its one open submenu. Closes on Escape (swallowed), on a
// mouse-down outside both menus and `keepOpenFrames`, before an action runs, when a new menu is
// presented and on close(); `onClosed` runs once per open menu. While open it takes the keys of
// the application: Up and Down move the highlight over the enabled entries, Return runs the
// highlighted action, Right (or Return) enters a submenu and Left leaves it, and typed letters
// highlight the next entry whose title starts with them.
class ContextMenuController final : public QObject {
  Q_OBJECT
public:
  explicit ContextMenuController(QObject *parent = nullptr);
  ~ContextMenuController() override;

  // Beside a global rectangle: below it (`above` false) or above it, `gap` px away. Nothing opens
  // for an empty list or the zero rectangle (after the previous menu closed).
  void present(const QList<MenuEntry> &entries, const QRect &anchor, bool above, int gap,
               QWidget *host = nullptr);
  // Top-left corner 2 px below a global point (right clicks).
  void presentAtPoint(const QList<MenuEntry> &entries, const QPoint &global, QWidget *host = nullptr);
  void close();

  // The pointer entered a row of the root menu.
  void hoverEntry(const MenuEntry &entry, const QRect &rowGlobal);

  bool isOpen() const { return m_root != nullptr; }
  FloatingMenuHandle *root() const { return m_root.get(); }
  FloatingMenuHandle *sub() const { return m_sub.get(); }
  std::optional<QUuid> subOwner() const { return m_subOwner; }
  ContextMenuPanel *rootPanel() const;
  ContextMenuPanel *subPanel() const;

  std::function<void()> onClosed;
  QList<QRect> keepOpenFrames;

  // The right-click menu of `view`: `entries` runs at each right click; an empty list shows
  // nothing, and the standard context menu never shows. The menu closes when the view hides.
  static ContextMenuController *attach(QWidget *view, std::function<QList<MenuEntry>()> entries);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void open(const QList<MenuEntry> &entries, const QRect &anchor, bool above, int gap, QWidget *host);
  void closeSubmenu();
  void installEscapeMonitor();
  void removeEscapeMonitor();
  bool handleMenuKey(QKeyEvent *key, bool overrideOnly);

  std::unique_ptr<FloatingMenuHandle> m_root;
  std::unique_ptr<FloatingMenuHandle> m_sub;
  std::optional<QUuid> m_subOwner;
  bool m_escMonitor = false;
  bool m_keysInSub = false;
  bool m_keysHighlighted = false;  // a row the keys highlighted had the accessible focus
  QString m_typed;
  qint64 m_typedAt = 0;
};
