#pragma once

#include <QList>
#include <QWidget>

// The footer bar of a sheet: its buttons at the trailing edge, a soft divider along the top.
class SheetFooter final : public QWidget {
  Q_OBJECT
public:
  explicit SheetFooter(const QList<QWidget *> &buttons, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
};
