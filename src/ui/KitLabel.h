#pragma once

#include "ui/ThemeColors.h"

#include <QLabel>

// A text in one of the kit's fonts and colour roles; recolours itself when the theme changes. As
// the buddy label of a control it names the control for assistive technology.
class KitLabel : public QLabel {
  Q_OBJECT
public:
  KitLabel(const QString &text, const QFont &font, ThemeColors::Role role, QWidget *parent = nullptr);
  // Also renames the buddy control (hides QLabel's own).
  void setText(const QString &text);
  void setRole(ThemeColors::Role role);
  ThemeColors::Role role() const { return m_role; }

private:
  void applyColor();
  ThemeColors::Role m_role;
};
