/*
 * Paints a button that has no background at rest and gains a fill when it is active, pressed or
 * hovered. At most one fill is drawn, and the label comes on top in its own colour.
 */
#include "ui/GhostButton.h"

#include "ui/Fonts.h"
#include "ui/KitPaint.h"

#include <QPainter>

namespace {
struct GhostStyle {
  qreal radius = Tokens::Radius::control;
  qreal capsuleRadius = Tokens::Radius::field;
  qreal disabledOpacity = 0.45;
};
const GhostStyle kGhost;
}  // namespace

GhostButton::GhostButton(ButtonLabel label, bool active, bool capsule, QWidget *parent)
    : KitButton(std::move(label), parent), m_active(active), m_capsule(capsule) {
  setHoverDuration(Tokens::Duration::quietHover);
}

void GhostButton::setActive(bool active) {
  m_active = active;
  update();
}

void GhostButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setOpacity(isEnabled() ? 1.0 : kGhost.disabledOpacity);
  const QRectF r = rect();
  const qreal radius = m_capsule ? kGhost.capsuleRadius : kGhost.radius;
  // Active or pressed wins over hover, and an active button keeps this fill while disabled.
  if (m_active || isDown()) {
    KitPaint::fillRounded(p, r, radius, ThemeColors::fillSelected());
  } else if (isEnabled() && hoverProgress() > 0) {
    // The eased progress goes into the colour, so the fill fades in and out.
    KitPaint::fillRounded(p, r, radius, ThemeColors::color(ThemeColors::Role::fillHover, hoverProgress()));
  }
  paintLabel(p, r.adjusted(label().paddingH, 0, -label().paddingH, 0), ThemeColors::color(label().color));
}

GhostButton *makeDialogSecondaryButton(const QString &title, QWidget *parent) {
  ButtonLabel label;
  label.text = title;
  label.font = qvFont(Tokens::Type::body);
  label.color = ThemeColors::Role::textSecondary;
  label.paddingH = 14;
  label.height = 30;
  // Neither active nor a capsule, so it has the control radius.
  return new GhostButton(label, false, false, parent);
}
