#pragma once

#include <QLineEdit>
#include <functional>

// The field over a column heading while it is renamed: at most 20 characters; Return, Tab, loss of
// focus or a click outside commit, Escape cancels; it ends once and deletes itself.
class HeaderRenameField final : public QLineEdit {
  Q_OBJECT
public:
  HeaderRenameField(const QString &text, const QString &placeholder, bool dark, QWidget *parent);
  ~HeaderRenameField() override;

  std::function<void(const QString &)> onCommit;
  std::function<void()> onFinish;

  void cancel();
  void finish();
  bool isFinished() const { return m_finished; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool m_cancelled = false;
  bool m_finished = false;
};
