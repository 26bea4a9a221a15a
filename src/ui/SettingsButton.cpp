/*
 * Paints the compact button by combining its prominent, destructive, hovered, disabled and busy
 * states. The flags are kept here, foreground() and background() turn them into theme colours, and
 * paintEvent() reads those on each paint, so a changed flag needs a repaint to show.
 */
#include "ui/SettingsButton.h"

#include "ui/Fonts.h"
#include "ui/KitPaint.h"

#include <QPainter>

namespace {
struct SettingsButtonStyle {
  int paddingH = 11;
  int height = 28;
  int spacing = 5;
  qreal radius = Tokens::Radius::control;
  qreal disabledOpacity = 0.45;
};
const SettingsButtonStyle kSettingsButton;
}  // namespace

SettingsButton::SettingsButton(const QString &label, const QString &icon, bool prominent, bool destructive,
                                     QWidget *parent)
    : KitButton(ButtonLabel{label, icon, Tokens::Type::mark, qvFont(Tokens::Type::secondary, QFont::Medium),
                            ThemeColors::Role::textPrimary, kSettingsButton.paddingH, kSettingsButton.height, 0, 0,
                            kSettingsButton.spacing},
                parent),
      m_prominent(prominent), m_destructive(destructive) {}

void SettingsButton::setBusy(bool busy) {
  m_busy = busy;
  setSpinning(busy);
}

void SettingsButton::setProminent(bool prominent) {
  if (m_prominent == prominent) return;
  m_prominent = prominent;
  update();
}

QColor SettingsButton::foreground() const {
  // Testing prominent first makes a button that is both prominent and destructive use the accent
  // pair of colours, matching the order in background().
  if (m_prominent) return ThemeColors::onAccent();
  if (m_destructive) return ThemeColors::danger();
  return ThemeColors::textPrimary();
}

QColor SettingsButton::background() const {
  if (m_prominent) return ThemeColors::accent();
  // A prominent button never gets here, so hover does not change its fill; a disabled one keeps
  // the plain surface.
  if (isHovered() && isEnabled()) return ThemeColors::fillSubtle();
  return ThemeColors::surface();
}

void SettingsButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // Set before any drawing, this dims fill, border and label alike.
  p.setOpacity(isEnabled() ? 1.0 : kSettingsButton.disabledOpacity);
  const QRectF r = rect();
  KitPaint::fillRounded(p, r, kSettingsButton.radius, background());
  if (!m_prominent) KitPaint::strokeInside(p, r, kSettingsButton.radius, Tokens::Line::regular, ThemeColors::border());
  if (m_busy) {
    paintLabel(p, r.adjusted(kSettingsButton.paddingH, 0, -kSettingsButton.paddingH, 0), foreground(), true);
  } else {
    paintLabel(p, r.adjusted(kSettingsButton.paddingH, 0, -kSettingsButton.paddingH, 0), foreground());
  }
}
