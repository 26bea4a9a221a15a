#pragma once

#include "ui/ThemeColors.h"

#include <QWidget>

// A small spinning activity indicator of a fixed size in one theme colour.
class KitSpinner final : public QWidget {
public:
  explicit KitSpinner(int size = 16, ThemeColors::Role role = ThemeColors::Role::textTertiary, QWidget *parent = nullptr);

protected:
  void timerEvent(QTimerEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  ThemeColors::Role m_role;
  int m_phase = 0;
};
