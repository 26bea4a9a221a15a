#pragma once

#include "ui/KitButton.h"

// A button whose label draws its own accent fill; hover and press dim it (0.84, 0.72); no dimming
// when disabled. labelHovered() is what the label sees as hovered (never while disabled). While
// busy a spinner stands in for its label, at the label's size.
class PrimaryButton final : public KitButton {
  Q_OBJECT
public:
  explicit PrimaryButton(ButtonLabel label, QWidget *parent = nullptr);
  bool labelHovered() const { return isHovered() && isEnabled(); }
  qreal currentOpacity() const;
  void setBusy(bool busy);
  bool isBusy() const { return m_busy; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  bool m_busy = false;
};

