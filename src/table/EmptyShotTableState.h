#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

// The card a project's shot table shows while it has no shots. Editors get the three ways to the
// first shots: split a script (the accent card button), add a first shot, import a CSV table;
// viewers get the card with a line that explains where shots come from. The host decides
// `canEdit` and re-checks the right in each action.
class EmptyShotTableState final : public QWidget {
  Q_OBJECT
public:
  EmptyShotTableState(bool canEdit, std::function<void()> onBatchSplit, std::function<void()> onAddFirst,
                      std::function<void()> onImportCSV, QWidget *parent = nullptr);
  bool canEdit() const { return m_canEdit; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_canEdit;
};

// The accent card button "从脚本快速拆镜": symbol tile, title and line, and an arrow that moves
// 2 px right while hovered.
class EmptyStatePrimaryButton final : public QAbstractButton {
  Q_OBJECT
public:
  explicit EmptyStatePrimaryButton(std::function<void()> action, QWidget *parent = nullptr);
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  qreal arrowShift() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  QRect lineRect(int width) const;
  bool m_hover = false;
  class MotionValue *m_arrow;
};
