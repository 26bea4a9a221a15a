#pragma once

#include "ui/KitLabel.h"

// The caption above a form field (13 px, secondary text).
class FieldLabel final : public KitLabel {
  Q_OBJECT
public:
  explicit FieldLabel(const QString &text, QWidget *parent = nullptr);
};
