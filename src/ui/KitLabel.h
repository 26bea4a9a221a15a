#pragma once

#include "ui/ThemeColors.h"

#include <QLabel>

// A text in one of the kit's fonts and colour roles; recolours itself when the theme changes.
class KitLabel : public QLabel {
  Q_OBJECT
public:
  KitLabel(const QString &text, const QFont &font, ThemeColors::Role role, QWidget *parent = nullptr);
  void setRole(ThemeColors::Role role);
  ThemeColors::Role role() const { return m_role; }

private:
  void applyColor();
  ThemeColors::Role m_role;
};
