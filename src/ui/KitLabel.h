#pragma once

#include "ui/MacTheme.h"

#include <QLabel>

// A text in one of the kit's fonts and colour roles; recolours itself when the theme changes.
class KitLabel : public QLabel {
  Q_OBJECT
public:
  KitLabel(const QString &text, const QFont &font, MacTheme::Role role, QWidget *parent = nullptr);
  void setRole(MacTheme::Role role);
  MacTheme::Role role() const { return m_role; }

private:
  void applyColor();
  MacTheme::Role m_role;
};
