/*
 * Draws a row of boxes for a one-time code while a nearly invisible line edit holds the real text,
 * the focus and the keyboard input. Each text change goes through handleChange, which cleans it,
 * updates the animations and reports to the owner through onFilled and codeChanged. The boxes keep
 * no characters of their own: painting, the active box and the accessible name are all derived
 * from the line edit. Text set before the first show skips that path and triggers no report.
 */
#include "auth/OtpBoxField.h"

#include "ui/Motion.h"

#include "auth/AuthStyle.h"
#include "auth/PhoneNumberForms.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitPaint.h"
#include "ui/ThemeColors.h"
#include "ui/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <cmath>

namespace {

struct OtpStyle {
  qreal radius = 10;
  qreal activeBorder = 1.8;
  qreal idleBorder = 1.5;
  qreal activeScale = 1.05;
  qreal charSize = 20;
  QSizeF caret{2, 22};
  int focusDelayMs = 50;
  qreal caretMin = 0.15;
  MotionCurve caretPulse = MotionCurve::easeInOut(550);  // each way, forever
  MotionCurve box = MotionCurve::spring(0.3, 0.75);     // scale and border of the active box
  MotionCurve character = MotionCurve::spring(0.26, 0.62);  // a typed character pops in
};
const OtpStyle kOtp;

// Splits by user-perceived characters, not by QChar, so a digit with a combining mark fills one
// box. For "12" the boundaries are 1 and 2, giving "1" and "2"; an empty text gives an empty list.
QStringList graphemes(const QString &text) {
  QStringList out;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  while (finder.toNextBoundary() != -1) {
    const qsizetype end = finder.position();
    if (end > start) out.append(text.mid(start, end - start));
    start = end;
  }
  return out;
}

}  // namespace

// A negative count becomes zero, which keeps the loops and sizes valid.
OtpBoxField::OtpBoxField(int boxCount, QWidget *parent) : QWidget(parent), m_boxCount(qMax(0, boxCount)) {
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_input = new QLineEdit(this);
  m_input->setFrame(false);
  // The line edit is shrunk and faded but not hidden, because a hidden widget can't take focus or
  // receive input.
  m_input->setGeometry(0, 0, 1, 1);
  auto *faint = new QGraphicsOpacityEffect(m_input);
  faint->setOpacity(0.02);
  m_input->setGraphicsEffect(faint);
  m_input->setAttribute(Qt::WA_InputMethodEnabled, true);
  m_input->installEventFilter(this);
  m_input->lower();
  connect(m_input, &QLineEdit::textChanged, this, &OtpBoxField::handleChange);
  updateAccessibleName();
  const auto repaint = [this](qreal) { update(); };
  // Both lists get one entry per box; retarget and paintEvent index them by box number without a
  // further check.
  for (int i = 0; i < m_boxCount; ++i) {
    m_scale.push_back(new MotionValue(this, 1, repaint));
    m_appear.push_back(new MotionValue(this, 0, repaint));
  }
  m_caret = Motion::value(this, "caret", 1, repaint);
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

QString OtpBoxField::code() const { return m_input->text(); }

void OtpBoxField::setCode(const QString &code) {
  if (!m_appeared) {
    // An initial text is shown as it is until its first change.
    const QSignalBlocker block(m_input);
    // With signals blocked handleChange does not run, so a complete initial code does not call
    // onFilled. The name and the repaint are therefore done by hand.
    m_input->setText(code);
    updateAccessibleName();
    update();
    return;
  }
  // From here on the text takes the normal route, so setting a full code also calls onFilled.
  if (m_input->text() != code) m_input->setText(code);
}

// Length is limited here and not in the line edit. Pasting 12345678 into six boxes keeps 123456
// and writes it back; the nested call reports onFilled and codeChanged, then the outer call
// reports onFilled again but not codeChanged. Receivers of onFilled must therefore accept the same
// code twice.
void OtpBoxField::handleChange(const QString &text) {
  QString cleaned;
  int kept = 0;
  for (const QString &g : graphemes(PhoneNumberForms::numericCharacters(text))) {
    if (kept == m_boxCount) break;
    cleaned += g;
    ++kept;
  }
  // The callbacks run owner code that may delete this widget, so the pointer is checked before
  // members are used again.
  QPointer<OtpBoxField> self(this);
  const bool wroteBack = cleaned != text;
  // The write-back is itself a change and is handled again (it then needs no cleaning).
  if (wroteBack) m_input->setText(cleaned);
  if (!self) return;
  updateAccessibleName();
  retarget();
  if (kept == m_boxCount && onFilled) onFilled();
  if (self && !wroteBack) emit codeChanged(cleaned);
}

// With six boxes and two filled the position is 3; with all filled, 7 is cut to 6. The inner qMax
// keeps the bounds valid for zero boxes.
void OtpBoxField::updateAccessibleName() {
  // The box the next digit goes to; the last one once all are filled.
  const int position = qBound(1, int(characters().size()) + 1, qMax(1, m_boxCount));
  m_input->setAccessibleName(qvtr("第 %lld 位，共 %lld 位", qint64(position), qint64(m_boxCount)));
}

void OtpBoxField::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) updateAccessibleName();
  QWidget::changeEvent(event);
}

QStringList OtpBoxField::characters() const { return graphemes(m_input->text()); }

bool OtpBoxField::isFieldFocused() const { return m_input->hasFocus(); }

// Returns -1 without focus or when the code is complete. With two characters entered it returns 2,
// the third box.
int OtpBoxField::activeBox() const {
  if (!isFieldFocused()) return -1;
  const int length = int(characters().size());
  if (length >= m_boxCount) return -1;
  return qMin(m_boxCount - 1, length);
}

// Six boxes need six widths but five gaps. The size policy is fixed, so this is also the size the
// layout gives.
QSize OtpBoxField::sizeHint() const {
  return {m_boxCount * AuthStyle::otpBoxWidth + qMax(0, m_boxCount - 1) * AuthStyle::otpBoxGap, AuthStyle::otpBoxHeight};
}

void OtpBoxField::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_appeared = true;
  m_caret->repeat(kOtp.caretMin, 1, kOtp.caretPulse, true);
  QPointer<QLineEdit> input(m_input);
  // The field may be hidden again before the delay ends, so visibility is checked before taking
  // the focus.
  QTimer::singleShot(kOtp.focusDelayMs, this, [input] {
    if (input && input->isVisible()) input->setFocus(Qt::OtherFocusReason);
  });
}

void OtpBoxField::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  m_caret->setValue(1);
}

// A click on any box focuses the input but does not select that box; the next one to fill depends
// on the text length alone.
void OtpBoxField::mousePressEvent(QMouseEvent *event) {
  m_input->setFocus(Qt::MouseFocusReason);
  event->accept();
}

bool OtpBoxField::eventFilter(QObject *watched, QEvent *event) {
  // A focus change alters the active box without changing the text, so handleChange would not
  // notice it. The event still goes on to the line edit.
  if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) retarget();
  return QWidget::eventFilter(watched, event);
}

// Without an active box the index is -1, which matches no box, so all of them return to normal
// size.
void OtpBoxField::retarget() {
  const qsizetype filled = characters().size();
  const int active = activeBox();
  for (int i = 0; i < m_boxCount; ++i) {
    m_scale[size_t(i)]->animateTo(i == active ? kOtp.activeScale : 1.0, kOtp.box);
    // An emptied box loses its character at once; a filled one pops it in.
    if (i < filled) m_appear[size_t(i)]->animateTo(1, kOtp.character);
    else m_appear[size_t(i)]->setValue(0);
  }
  update();
}

void OtpBoxField::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QStringList chars = characters();
  const int active = activeBox();
  const qreal caretOpacity = m_caret->value();
  const QFont font = qvFont(kOtp.charSize, QFont::DemiBold);
  for (int i = 0; i < m_boxCount; ++i) {
    const QRectF box(i * (AuthStyle::otpBoxWidth + AuthStyle::otpBoxGap), 0, AuthStyle::otpBoxWidth,
                     AuthStyle::otpBoxHeight);
    const bool isActive = i == active;
    const QString ch = i < chars.size() ? chars.at(i) : QString();
    p.save();
    const qreal scale = m_scale[size_t(i)]->value();
    if (scale != 1.0) {
      // Moving the origin to the centre and back makes the box grow evenly on all sides instead of
      // away from the top left corner.
      p.translate(box.center());
      p.scale(scale, scale);
      p.translate(-box.center());
    }
    KitPaint::fillRounded(p, box, kOtp.radius, ThemeColors::fieldBackground());
    if (isActive)
      KitPaint::strokeInside(p, box, kOtp.radius, kOtp.activeBorder, ThemeExtras::loginFocusBorder.current());
    else
      KitPaint::strokeInside(p, box, kOtp.radius, kOtp.idleBorder, ch.isEmpty() ? ThemeColors::fieldBorder() : ThemeColors::border());
    if (!ch.isEmpty()) {
      // A typed character pops in from 0.4 of its size, faint.
      const qreal appear = m_appear[size_t(i)]->value();
      const qreal charScale = 0.4 + 0.6 * appear;  // springs a little past full size
      p.save();
      p.translate(box.center());
      p.scale(charScale, charScale);
      p.translate(-box.center());
      // The spring can overshoot: at 1.1 the scale is 0.4 + 0.66 = 1.06, but opacity must stay
      // within 0 to 1.
      p.setOpacity(std::clamp<qreal>(appear, 0, 1));
      p.setFont(font);
      p.setPen(ThemeColors::textPrimary());
      p.drawText(box, Qt::AlignCenter, ch);
      p.restore();
    } else if (isActive) {
      const QRectF caret(box.center().x() - kOtp.caret.width() / 2, box.center().y() - kOtp.caret.height() / 2,
                         kOtp.caret.width(), kOtp.caret.height());
      p.setOpacity(caretOpacity);
      KitPaint::fillRounded(p, caret, 1, ThemeColors::textSecondary());
    }
    p.restore();
  }
}
