#include "ui/KitLabel.h"

#include "ui/Theme.h"

KitLabel::KitLabel(const QString &text, const QFont &font, MacTheme::Role role, QWidget *parent)
    : QLabel(text, parent), m_role(role) {
  setTextFormat(Qt::PlainText);
  setFont(font);
  applyColor();
  connect(&Theme::instance(), &Theme::changed, this, [this] { applyColor(); });
}

void KitLabel::setRole(MacTheme::Role role) {
  m_role = role;
  applyColor();
}

void KitLabel::applyColor() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, MacTheme::color(m_role));
  p.setColor(QPalette::Text, MacTheme::color(m_role));
  setPalette(p);
}
