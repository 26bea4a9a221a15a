#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// One button of an alert card.
struct AlertAction {
  enum class Role { cancel, normal, destructive };
  QString title;
  Role role = Role::normal;
  std::function<void()> action;
};

// The in-window confirmation card (400 px wide): title, optional message and buttons. One
// non-cancel action: buttons in a row at the trailing edge, cancel first, the last non-cancel one
// drawn as default. Several: a full-width column, none default. Return runs the default (swallowed
// and ignored with several), Escape the first cancel action; every way out runs `dismiss` first.
class AlertCard final : public QWidget {
  Q_OBJECT
public:
  AlertCard(const QString &title, const QString &message, QList<AlertAction> actions,
               std::function<void()> dismiss, QWidget *parent = nullptr);
  ~AlertCard() override;

  static QList<AlertAction> orderedActions(const QList<AlertAction> &actions);
  static bool hasSeveralPrimaryActions(const QList<AlertAction> &actions);
  // Index in orderedActions() of the last non-cancel action.
  static std::optional<int> defaultActionIndex(const QList<AlertAction> &actions);

  // The key rule: Return/Enter/Escape are consumed (true), other keys pass.
  bool handleKey(int key);
  // Runs dismiss, then the action (a button press).
  void press(const AlertAction &action);

  const QList<AlertAction> &actions() const { return m_actions; }
  QList<QWidget *> buttons() const { return m_buttons; }

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void setMonitor(bool on);
  QList<AlertAction> m_actions;
  std::function<void()> m_dismiss;
  QList<QWidget *> m_buttons;
  bool m_monitor = false;
};
