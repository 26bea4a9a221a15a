#pragma once

#include <QWidget>

class ShotTableView;
class QPushButton;

// The rounded frame around the table: it fills its space, or shrinks to the columns' width when
// they need less (fitWidth), and then shows "添加列" beside them when custom columns may be added.
class ShotTableCard final : public QWidget {
  Q_OBJECT
public:
  ShotTableCard(ShotTableView *table, QWidget *parent = nullptr);
  ShotTableView *table() const { return m_table; }
  void setCanAddColumn(bool can);
  QPushButton *addButton() const { return m_add; }

protected:
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void layoutCard();

  ShotTableView *m_table;
  QPushButton *m_add;
  bool m_canAdd = false;
};
