#include "ui/KitLabel.h"

#include "ui/KitAccessibility.h"
#include "ui/Theme.h"

KitLabel::KitLabel(const QString &text, const QFont &font, ThemeColors::Role role, QWidget *parent)
    : QLabel(text, parent), m_role(role) {
  setTextFormat(Qt::PlainText);
  setFont(font);
  applyColor();
  connect(&Theme::instance(), &Theme::changed, this, [this] { applyColor(); });
}

void KitLabel::setText(const QString &text) {
  QLabel::setText(text);
  if (buddy()) KitAccessibility::setLabel(this, buddy());
}

void KitLabel::setRole(ThemeColors::Role role) {
  m_role = role;
  applyColor();
}

void KitLabel::applyColor() {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, ThemeColors::color(m_role));
  p.setColor(QPalette::Text, ThemeColors::color(m_role));
  setPalette(p);
}
