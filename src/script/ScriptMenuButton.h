#pragma once

#include "ui/MenuEntry.h"

#include <QAbstractButton>
#include <functional>

class ContextMenuController;

// A button that opens the kit's custom menu just below itself (4 px gap) and closes it on a
// second click; the entries are built anew at each opening. Trailing alignment lines the menu's
// right edge up with the button's; otherwise the left edges line up.
class ScriptMenuButton : public QAbstractButton {
  Q_OBJECT
public:
  ScriptMenuButton(const QString &help, std::function<QList<MenuEntry>()> entries, bool trailing = false,
                   QWidget *parent = nullptr);
  ~ScriptMenuButton() override;

  bool isMenuOpen() const { return m_open; }
  void toggleMenu();
  ContextMenuController *controller() const { return m_controller; }
  void setCornerRadius(qreal radius) { m_radius = radius; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  // The label inside the highlight; the default draws text() centred.
  virtual void paintLabel(QPainter &painter, const QRect &area);
  // The menu opened or closed (the label may move with it).
  virtual void menuOpenChanged(bool open) { Q_UNUSED(open); }

private:
  std::function<QList<MenuEntry>()> m_entries;
  bool m_trailing;
  ContextMenuController *m_controller;
  bool m_hover = false;
  bool m_open = false;
  qreal m_radius = 6;
};

// The icon-only form: a symbol of the kit at a size, in the secondary text colour.
class ScriptIconMenu final : public ScriptMenuButton {
  Q_OBJECT
public:
  ScriptIconMenu(const QString &symbol, const QString &help, QSize size, qreal symbolSize,
                 std::function<QList<MenuEntry>()> entries, bool trailing = false, QWidget *parent = nullptr);

protected:
  void paintLabel(QPainter &painter, const QRect &area) override;

private:
  QString m_symbol;
  qreal m_symbolSize;
};
