/*
 * Tracks hover and spinner state, measures a label and draws it. Enter and leave events go through
 * setHovered, which starts an eased animation whose callback stores the progress and repaints. The
 * text lives both in m_label, which is measured and painted, and in QAbstractButton, so setLabel
 * and setText write both before asking for a new layout and paint.
 */
#include "ui/KitButton.h"

#include <QKeyEvent>
#include "ui/KitElision.h"

#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr int kSpinnerSize = 12;
constexpr int kSpinnerInterval = 80;
constexpr int kSpinnerSteps = 12;
}  // namespace

void KitButton::keyPressEvent(QKeyEvent *event) {
  // Only Control, Alt and Meta rule the press out; Shift and the keypad flag do not, so Enter on
  // the keypad works too.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    if (isEnabled()) click();
    // Accepted even when nothing was clicked, so the key does not travel on to a parent such as a
    // dialog, which would press its default button.
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

KitButton::KitButton(ButtonLabel label, QWidget *parent) : QAbstractButton(parent), m_label(std::move(label)) {
  // A font equal to a default-constructed QFont counts as not chosen and gets the kit's own.
  if (m_label.font == QFont()) m_label.font = qvFont(Tokens::Type::secondary, QFont::Medium);
  setCursor(Qt::ArrowCursor);
  // Tab reaches the button, but a click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  QAbstractButton::setText(m_label.text);
  m_hoverMs = Tokens::Duration::quietHover;
  m_hoverMotion = Motion::value(this, "hover", 0, [this](qreal v) {
    m_hoverProgress = v;
    update();
  });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void KitButton::setLabel(ButtonLabel label) {
  m_label = std::move(label);
  QAbstractButton::setText(m_label.text);
  updateGeometry();
  update();
}

void KitButton::setText(const QString &text) {
  m_label.text = text;
  QAbstractButton::setText(text);
  updateGeometry();
  update();
}

// A fixed width wins over everything; otherwise the parts are summed, rounded up and held to
// minWidth. Text 40.3 wide with a symbol of 12, spacing 5 and padding 11 gives 40.3 + 17 + 22 =
// 79.3, so 80.
QSize KitButton::sizeHint() const {
  if (m_label.fixedWidth > 0) return {m_label.fixedWidth, m_label.height};
  const QFontMetricsF fm(m_label.font);
  qreal w = fm.horizontalAdvance(m_label.text);
  if (!m_label.symbol.isEmpty() || m_spinning) w += (m_label.text.isEmpty() ? 0 : m_label.spacing) + m_label.symbolPt;
  w += 2 * m_label.paddingH;
  return {qMax(m_label.minWidth, qCeil(w)), m_label.height};
}

void KitButton::setHovered(bool hovered) {
  if (hovered == m_hovered) return;
  m_hovered = hovered;
  // m_hoverMs is read here, so a new duration counts from the next hover change.
  m_hoverMotion->animateTo(hovered ? 1.0 : 0.0, MotionCurve::easeOut(m_hoverMs));
  update();
}

void KitButton::enterEvent(QEnterEvent *event) {
  setHovered(true);
  QAbstractButton::enterEvent(event);
}

void KitButton::leaveEvent(QEvent *event) {
  setHovered(false);
  QAbstractButton::leaveEvent(event);
}

void KitButton::changeEvent(QEvent *event) {
  if (event->type() == QEvent::EnabledChange) update();
  QAbstractButton::changeEvent(event);
}

// Only advances the phase and the reserved size; the spinner is drawn when the subclass passes
// `spinner` to paintLabel.
void KitButton::setSpinning(bool on) {
  if (on == m_spinning) return;
  m_spinning = on;
  // Twelve steps a turn, one each kSpinnerInterval, on the animation clock.
  MotionValue *turn = Motion::value(this, "spinner", 0, [this](qreal v) {
    // The modulo folds the end value 12 back to step 0, and 7.9 is still step 7. Values within the
    // same step cause no repaint.
    const int phase = int(v) % kSpinnerSteps;
    if (phase == m_spinnerPhase) return;
    m_spinnerPhase = phase;
    update();
  });
  if (on) turn->repeat(0, kSpinnerSteps, MotionCurve::linear(kSpinnerSteps * kSpinnerInterval));
  else turn->setValue(0);
  updateGeometry();
  update();
}

void KitButton::paintLabel(QPainter &p, const QRectF &rect, const QColor &color, bool spinner) const {
  const QFontMetricsF fm(m_label.font);
  const qreal textWidth = fm.horizontalAdvance(m_label.text);
  const bool leading = spinner || !m_label.symbol.isEmpty();
  const qreal leadWidth = spinner ? kSpinnerSize : m_label.symbolPt;
  const qreal total = textWidth + (leading ? leadWidth + (m_label.text.isEmpty() ? 0 : m_label.spacing) : 0);
  // The start of the whole group: 60 wide in a rect from 0 to 100 starts at 50 - 30 = 20.
  qreal x = m_label.leading ? rect.left() : rect.center().x() - total / 2;
  // A spinner takes the symbol's place but goes before the text even when the symbol trails.
  if (leading && m_label.symbolTrailing && !spinner) {
    const qreal textRight = x + textWidth;
    if (!m_label.text.isEmpty()) {
      p.setFont(m_label.font);
      p.setPen(color);
      p.drawText(QRectF(x, rect.top(), textWidth + 1, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, m_label.text);
    }
    const qreal gap = m_label.text.isEmpty() ? 0 : m_label.spacing;
    Symbols::draw(p, QRectF(textRight + gap, rect.top(), leadWidth, rect.height()), m_label.symbol, m_label.symbolPt, color);
    return;
  }
  if (leading) {
    const QRectF lead(x, rect.top(), leadWidth, rect.height());
    if (spinner)
      KitPaint::spinner(p, QRectF(lead.left(), lead.center().y() - kSpinnerSize / 2.0, kSpinnerSize, kSpinnerSize), color,
                        m_spinnerPhase);
    else
      Symbols::draw(p, lead, m_label.symbol, m_label.symbolPt, color);
    x += leadWidth + m_label.spacing;
  }
  if (!m_label.text.isEmpty()) {
    p.setFont(m_label.font);
    p.setPen(color);
    // The text gets what is left after the lead, plus one unit of slack against rounding. The cast
    // is needed because elide records the result as a property on the widget.
    const QString elided = KitElision::elide(const_cast<KitButton *>(this), fm, m_label.text, Qt::ElideRight, rect.right() - x + 1);
    p.drawText(QRectF(x, rect.top(), rect.right() - x + 1, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, elided);
  }
}
