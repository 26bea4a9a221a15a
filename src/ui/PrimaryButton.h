#pragma once

#include "ui/KitButton.h"

// A button whose label draws its own accent fill; hover and press dim it (0.84, 0.72); no dimming
// when disabled. labelHovered() is what the label sees as hovered (never while disabled).
class PrimaryButton final : public KitButton {
  Q_OBJECT
public:
  explicit PrimaryButton(ButtonLabel label, QWidget *parent = nullptr);
  bool labelHovered() const { return isHovered() && isEnabled(); }
  qreal currentOpacity() const;

protected:
  void paintEvent(QPaintEvent *event) override;
};

