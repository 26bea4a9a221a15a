#pragma once

#include <QList>
#include <QWidget>

class AccountMenuRow;
class AppearanceSwitch;
class KitLabel;
class RootView;
class SurfaceShadow;

// A full-window layer that closes its overlay on a click outside it (what the catcher covers
// includes the control that opened it).
class ClickCatcher : public QWidget {
  Q_OBJECT
public:
  explicit ClickCatcher(QWidget *parent, qreal dimOpacity = 0);
  void setDimOpacity(qreal opacity);

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

private:
  qreal m_dim;
};

// The account menu over the window: the catcher, and the card rising from the bottom-left corner
// above the account button: e-mail, appearance switch, feedback, update check, settings and
// sign-out. Rows whose destination is not built yet are disabled.
class AccountMenu final : public ClickCatcher {
  Q_OBJECT
public:
  explicit AccountMenu(RootView &root, QWidget *parent);

  QWidget *card() const { return m_card; }
  KitLabel *emailLabel() const { return m_email; }
  AppearanceSwitch *appearanceSwitch() const { return m_switch; }
  AccountMenuRow *feedbackRow() const { return m_feedback; }
  AccountMenuRow *updatesRow() const { return m_updates; }
  AccountMenuRow *settingsRow() const { return m_settings; }
  AccountMenuRow *signOutRow() const { return m_signOut; }
  // The card's width for a sidebar width.
  static int cardWidth(int sidebarWidth);

  void sync();

protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void place();

  RootView &m_root;
  QWidget *m_card;
  SurfaceShadow *m_shadow;
  KitLabel *m_email;
  QWidget *m_appearanceRow;
  KitLabel *m_appearanceLabel;
  AppearanceSwitch *m_switch;
  AccountMenuRow *m_feedback;
  AccountMenuRow *m_updates;
  AccountMenuRow *m_settings;
  AccountMenuRow *m_signOut;
};
