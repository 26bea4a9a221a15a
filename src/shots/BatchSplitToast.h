#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

// The accent capsule confirming a batch of new shots: the success tick, the message, a faint bar and
// "撤销" only when an undo is given, and "关闭". Its host places it, moves it and casts its shadow.
class BatchSplitToast final : public QWidget {
  Q_OBJECT
public:
  BatchSplitToast(const QString &message, std::function<void()> onUndo, std::function<void()> onClose,
                  QWidget *parent = nullptr);
  QAbstractButton *undoButton() const { return m_undo; }  // null without an undo
  QAbstractButton *closeButton() const { return m_close; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QAbstractButton *m_undo = nullptr;
  QAbstractButton *m_close = nullptr;
};
