#pragma once

#include "model/ShotStatus.h"
#include "ui/ShotStatusColor.h"

#include <QWidget>
#include <functional>
#include <optional>

// The short list of the four statuses (pending, shot, reshoot, cancelled, always in this order),
// the current one checked. 124 × 136 px. It does not close itself: the opener decides. For
// assistive technology a menu with one item per status.
class StatusPicker final : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSize{124, 136};

  StatusPicker(std::optional<ShotStatus> current, std::function<void(ShotStatus)> onPick, QWidget *parent = nullptr);

  QSize sizeHint() const override { return kSize; }
  QRect rowRect(int index) const;
  int hoveredRow() const { return m_hovered; }
  // Simulated pointer (the widget drives them from mouse events).
  void hoverRow(int index);
  // Highlights a row for the keys of the picker's owner; assistive technology hears it as focused.
  void highlightRow(int index);
  void clickRow(int index);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  int rowAt(const QPoint &pos) const;
  std::optional<ShotStatus> m_current;
  std::function<void(ShotStatus)> m_onPick;
  int m_hovered = -1;
};
