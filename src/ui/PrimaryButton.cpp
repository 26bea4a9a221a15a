/*
 * Paints an accent-filled button whose dimming comes from its press and hover state. paintEvent()
 * draws the fill and then the label or spinner under the one opacity from currentOpacity(), so
 * they dim together.
 */
#include "ui/PrimaryButton.h"

#include "ui/KitPaint.h"

#include <QPainter>

namespace {
struct PrimaryStyle {
  qreal hoverOpacity = 0.84;
  qreal pressedOpacity = 0.72;
  qreal radius = Tokens::Radius::field;
  qreal spinnerSize = 12;
};
const PrimaryStyle kPrimary;
}  // namespace

PrimaryButton::PrimaryButton(ButtonLabel label, QWidget *parent) : KitButton(std::move(label), parent) {
  setHoverDuration(Tokens::Duration::primaryHover);
}

qreal PrimaryButton::currentOpacity() const {
  if (!isEnabled()) return 1.0;
  if (isDown()) return kPrimary.pressedOpacity;
  // Half way through the hover fade this gives 1 - 0.16 * 0.5 = 0.92, and at full hover 0.84.
  return 1.0 - (1.0 - kPrimary.hoverOpacity) * hoverProgress();
}

void PrimaryButton::setBusy(bool busy) {
  // A repeated call with the same state returns here, so it does not touch the spinner again.
  if (busy == m_busy) return;
  m_busy = busy;
  setSpinning(busy);
  update();
}

void PrimaryButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setOpacity(currentOpacity());
  KitPaint::fillRounded(p, rect(), kPrimary.radius, ThemeColors::accent());
  if (m_busy) {
    const qreal s = kPrimary.spinnerSize;
    KitPaint::spinner(p, QRectF(QRectF(rect()).center() - QPointF(s / 2, s / 2), QSizeF(s, s)), ThemeColors::onAccent(),
                      spinnerPhase());
    return;
  }
  paintLabel(p, QRectF(rect()).adjusted(label().paddingH, 0, -label().paddingH, 0), ThemeColors::onAccent());
}
