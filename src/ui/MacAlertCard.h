#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// One button of an alert card.
struct MacAlertAction {
  enum class Role { cancel, normal, destructive };
  QString title;
  Role role = Role::normal;
  std::function<void()> action;
};

// The in-window confirmation card (400 px wide): title, optional message and buttons. One
// non-cancel action: buttons in a row at the trailing edge, cancel first, the last non-cancel one
// drawn as default. Several: a full-width column, none default. Return runs the default (swallowed
// and ignored with several), Escape the first cancel action; every way out runs `dismiss` first.
class MacAlertCard final : public QWidget {
  Q_OBJECT
public:
  MacAlertCard(const QString &title, const QString &message, QList<MacAlertAction> actions,
               std::function<void()> dismiss, QWidget *parent = nullptr);
  ~MacAlertCard() override;

  static QList<MacAlertAction> orderedActions(const QList<MacAlertAction> &actions);
  static bool hasSeveralPrimaryActions(const QList<MacAlertAction> &actions);
  // Index in orderedActions() of the last non-cancel action.
  static std::optional<int> defaultActionIndex(const QList<MacAlertAction> &actions);

  // The key rule: Return/Enter/Escape are consumed (true), other keys pass.
  bool handleKey(int key);
  // Runs dismiss, then the action (a button press).
  void press(const MacAlertAction &action);

  const QList<MacAlertAction> &actions() const { return m_actions; }
  QList<QWidget *> buttons() const { return m_buttons; }

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void setMonitor(bool on);
  QList<MacAlertAction> m_actions;
  std::function<void()> m_dismiss;
  QList<QWidget *> m_buttons;
  bool m_monitor = false;
};
