#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

// The in-window home of the kit's transient surfaces (floating panels, popovers, hover tips). One
// layer per top-level window: surfaces become raised children of that window, stacked by level
// (popovers under floating panels and tips), and kept above content added later.
class PopupLayer final : public QObject {
  Q_OBJECT
public:
  static constexpr int kPopoverLevel = 3;    // popovers
  static constexpr int kFloatingLevel = 101; // floating panels, hover tips

  // The layer of `window`'s top-level window, created on first use.
  static PopupLayer *forWindow(QWidget *window);
  // The normal top-level window under a global rectangle: visible, not minimised, whose frame grown
  // by 1 px intersects `anchor`; else the active window; else nothing.
  static QWidget *hostWindowFor(const QRect &anchorGlobal);
  // Whether any window shows a surface of `level`.
  static bool isLevelVisible(int level);

  QWidget *window() const { return m_window; }
  // The window's area in window coordinates (where surfaces may go).
  QRectF area() const;

  // Reparents `surface` into the window, shows it and stacks it by `level`.
  void add(QWidget *surface, int level);
  void remove(QWidget *surface);
  void restack();

signals:
  // A surface of `level` was added (a popover opened, a panel, a tip).
  void surfaceAdded(int level);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit PopupLayer(QWidget *window);
  struct Item {
    QPointer<QWidget> widget;
    int level;
  };
  QWidget *m_window;
  QList<Item> m_items;
  bool m_restackQueued = false;
};
