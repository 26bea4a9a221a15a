/*
 * Paints a filled, rounded dialog button on top of KitButton, which gets a label with fixed
 * metrics at construction. The busy and destructive flags are read at each paint.
 */
#include "ui/DialogPrimaryButton.h"

#include "ui/Fonts.h"
#include "ui/KitPaint.h"

#include <QPainter>

namespace {
struct DialogPrimaryStyle {
  int paddingH = 16;
  int height = 30;
  int spacing = 6;
  qreal radius = Tokens::Radius::field;
  qreal disabledOpacity = 0.4;
};
const DialogPrimaryStyle kDialogPrimary;

ButtonLabel dialogLabel(const QString &title) {
  ButtonLabel label;
  label.text = title;
  label.font = qvFont(Tokens::Type::body, QFont::Medium);
  label.color = ThemeColors::Role::onAccent;
  label.paddingH = kDialogPrimary.paddingH;
  label.height = kDialogPrimary.height;
  label.spacing = kDialogPrimary.spacing;
  return label;
}
}  // namespace

DialogPrimaryButton::DialogPrimaryButton(const QString &title, bool destructive, QWidget *parent)
    : KitButton(dialogLabel(title), parent), m_destructive(destructive) {
  setHoverDuration(Tokens::Duration::primaryHover);
}

void DialogPrimaryButton::setBusy(bool busy) {
  // Kept here for paintLabel, while the base class is told to spin.
  m_busy = busy;
  setSpinning(busy);
}

void DialogPrimaryButton::setDestructive(bool destructive) {
  m_destructive = destructive;
  update();
}

void DialogPrimaryButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setOpacity(isEnabled() ? 1.0 : kDialogPrimary.disabledOpacity);
  KitPaint::fillRounded(p, rect(), kDialogPrimary.radius, m_destructive ? ThemeColors::danger() : ThemeColors::accent());
  // The destructive fill takes plain white, so the label's own colour role is not read here.
  const QColor fg = m_destructive ? QColor(Qt::white) : ThemeColors::onAccent();
  // The padding keeps the label clear of both ends: a button 100 wide leaves it 16 to 84.
  paintLabel(p, QRectF(rect()).adjusted(label().paddingH, 0, -label().paddingH, 0), fg, m_busy);
}
