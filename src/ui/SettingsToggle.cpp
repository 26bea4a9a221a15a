/*
 * Paints a switch whose knob and track colour follow one animated position from 0 (off) to 1 (on).
 * QAbstractButton keeps the checked state; its toggled() signal starts the slide, and each step
 * stores m_position and repaints.
 */
#include "ui/SettingsToggle.h"

#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QPainter>

namespace {
struct ToggleStyle {
  QSize size{32, 18};
  int knobInset = 2;
  qreal disabledOpacity = 0.45;
};
const ToggleStyle kToggle;
}  // namespace

SettingsToggle::SettingsToggle(bool on, QWidget *parent)
    : QAbstractButton(parent), m_position(on ? 1 : 0), m_curve(MotionCurve::easeOut(Tokens::Duration::pickerToggle)) {
  setCheckable(true);
  // Set before toggled() is connected, so the initial state appears without a slide.
  setChecked(on);
  setFocusPolicy(Qt::TabFocus);
  MotionValue *slide = Motion::value(this, "slide", m_position, [this](qreal v) {
    m_position = v;
    update();
  });
  // The curve is read at each toggle, so setCurve takes effect from the next one.
  connect(this, &QAbstractButton::toggled, slide, [this, slide](bool checked) { slide->animateTo(checked ? 1 : 0, m_curve); });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

QSize SettingsToggle::sizeHint() const { return kToggle.size; }

void SettingsToggle::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setOpacity(isEnabled() ? 1.0 : kToggle.disabledOpacity);
  const QRectF track(QPointF(0, (height() - kToggle.size.height()) / 2.0), QSizeF(kToggle.size));
  QColor off = ThemeColors::fillSelected();
  QColor on = ThemeColors::accent();
  const QColor fill = KitPaint::blend(off, on, m_position);
  KitPaint::fillRounded(p, track, track.height() / 2, fill);
  const qreal knob = track.height() - 2 * kToggle.knobInset;
  // With the 32 by 18 track the knob is 14 wide and travels 14, from x = 2 to x = 16.
  const qreal x = track.left() + kToggle.knobInset + (track.width() - knob - 2 * kToggle.knobInset) * m_position;
  const QRectF knobRect(x, track.top() + kToggle.knobInset, knob, knob);
  // The knob's colour changes at once with the checked state, while the track blends along the
  // slide.
  KitPaint::fillRounded(p, knobRect, knob / 2, isChecked() ? ThemeColors::onAccent() : ThemeColors::surface());
}
