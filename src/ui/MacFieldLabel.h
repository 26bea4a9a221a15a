#pragma once

#include "ui/KitLabel.h"

// The caption above a form field (13 px, secondary text).
class MacFieldLabel final : public KitLabel {
  Q_OBJECT
public:
  explicit MacFieldLabel(const QString &text, QWidget *parent = nullptr);
};
