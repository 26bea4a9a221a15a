/*
 * Paints a time as fixed-width digits and edits it from the keyboard or through a popover with two
 * lists. m_date is the one source of the shown time: typed digits, arrow steps and picks in the
 * lists all pass through setHour or setMinute, which let TimeOfDay work out the new instant and
 * hand it to write. From there setDate stores it, brings an open panel up to date and repaints,
 * and onDateChanged tells the owner last. m_keyMinute and m_firstDigit hold the state of keyboard
 * entry between key presses.
 */
#include "ui/TimeField.h"

#include "ui/Fonts.h"
#include "platform/Tr.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/LeadingOutdent.h"
#include "ui/PopoverAttachment.h"
#include "ui/ThemeColors.h"
#include "ui/TimePickerPanel.h"
#include "ui/Theme.h"
#include "ui/TimeOfDay.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
struct TimeFieldStyle {
  QSize plainPadding{6, 3};
  QSize densePadding{10, 5};
  QSize padding{11, 6};
  qreal plainRadius = Tokens::Radius::row;
  qreal denseRadius = 9;
  qreal radius = 10;
  qreal border = 1.5;
};
const TimeFieldStyle kTime;

// Digits in fixed slots as wide as the widest digit (tabular figures).
void drawTabular(QPainter &p, const QRectF &rect, const QString &text, const QFont &font) {
  const QFontMetricsF fm(font);
  qreal digit = 0;
  for (QChar c = QLatin1Char('0'); c <= QLatin1Char('9'); c = QChar(c.unicode() + 1))
    digit = std::max(digit, fm.horizontalAdvance(c));
  qreal x = rect.left();
  p.setFont(font);
  for (const QChar c : text) {
    const qreal w = c.isDigit() ? digit : fm.horizontalAdvance(c);
    p.drawText(QRectF(x, rect.top(), w, rect.height()), Qt::AlignCenter, QString(c));
    x += w;
  }
}

// Must measure by the same rule as drawTabular, since sizeHint and partRect rely on it: with
// digits 8 wide and a colon 3 wide, "00:" is 19 and "00:00" is 35.
qreal tabularWidth(const QString &text, const QFont &font) {
  const QFontMetricsF fm(font);
  qreal digit = 0;
  for (QChar c = QLatin1Char('0'); c <= QLatin1Char('9'); c = QChar(c.unicode() + 1))
    digit = std::max(digit, fm.horizontalAdvance(c));
  qreal w = 0;
  for (const QChar c : text) w += c.isDigit() ? digit : fm.horizontalAdvance(c);
  return w;
}
}  // namespace

TimeField::TimeField(const Config &config, QWidget *parent) : QWidget(parent), m_config(config) {
  // A default-constructed font counts as "none given", so a caller's font equal to the
  // application's default is replaced too.
  if (m_config.valueFont == QFont()) m_config.valueFont = qvFont(Tokens::Type::body, QFont::Medium);
  // Starts from a valid date because withTime refuses an invalid one, which would leave setHour
  // and setMinute without effect.
  m_date = QDateTime::currentDateTime();
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Plain, the digits start where the field is placed and the hover fill reaches past that edge.
  if (m_config.plain) new LeadingOutdent(this, kTime.plainPadding.width());
  // One table serves all fields, so its lambdas capture nothing and work on the widget they are
  // given.
  static const KitAccessibility::Control accessible{
      .role = QAccessible::ComboBox,
      .value = [](const QWidget *w) { return static_cast<const TimeField *>(w)->displayText(); },
      .press = [](QWidget *w) { static_cast<TimeField *>(w)->togglePicker(); },
      .expanded = [](const QWidget *w) { return static_cast<const TimeField *>(w)->isPickerOpen(); },
      .parts =
          [](const QWidget *w) {
            const auto *field = static_cast<const TimeField *>(w);
            const auto [h, m] = TimeOfDay::parts(field->m_date, field->m_zone);
            // The order sets the part numbers used in the key and focus handlers: 0 is the hour, 1
            // the minute.
            return QList<KitAccessibility::Part>{
                {.role = QAccessible::SpinBox, .name = qvtr("时"), .rect = field->partRect(false).toAlignedRect(),
                 .value = double(h), .minimum = 0, .maximum = 23},
                {.role = QAccessible::SpinBox, .name = qvtr("分"), .rect = field->partRect(true).toAlignedRect(),
                 .value = double(m), .minimum = 0, .maximum = 59}};
          }};
  KitAccessibility::describe(this, accessible);
  QPointer<TimeField> self(this);
  m_popover = new PopoverAttachment(
      this, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::leading, [self]() -> QWidget * {
        if (!self) return nullptr;
        const auto [h, m] = TimeOfDay::parts(self->m_date, self->m_zone);
        return new TimePickerPanel(
            h, m, [self](int hour) { if (self) self->setHour(hour); },
            [self](int minute) { if (self) self->setMinute(minute); });
      });
  // Keeps m_show in step when the popover reports a change that did not start in togglePicker.
  m_popover->onPresentedChanged = [self](bool presented) {
    if (!self) return;
    self->m_show = presented;
    self->update();
  };
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// Null unless the popover's content is a time panel, so callers test the result.
TimePickerPanel *TimeField::picker() const {
  return qobject_cast<TimePickerPanel *>(m_popover->controller()->content());
}

QString TimeField::displayText() const {
  const auto [h, m] = TimeOfDay::parts(m_date, m_zone);
  return QString::asprintf("%02d:%02d", h, m);
}

// Does not call onDateChanged, so an owner may answer that callback with setDate without starting
// a loop. The old text is taken before m_date changes; a new day with the same hour and minute is
// therefore stored without announcing a value change.
void TimeField::setDate(const QDateTime &date) {
  const QString shown = displayText();
  m_date = date;
  if (displayText() != shown) KitAccessibility::valueChanged(this);
  if (TimePickerPanel *panel = picker()) {
    const auto [h, m] = TimeOfDay::parts(m_date, m_zone);
    panel->setSelection(h, m);
  }
  update();
}

void TimeField::write(const QDateTime &date) {
  setDate(date);
  if (onDateChanged) onDateChanged(date);
}

// Keeps the minute and clears the seconds: 09:41:27 with hour 14 becomes 14:41:00. Where clocks
// jump from 02:00 to 03:00, hour 2 on 01:30 gives 03:00, so the minute can change as well. If
// withTime returns nothing, the date stays and no callback runs.
void TimeField::setHour(int hour) {
  const auto minute = TimeOfDay::parts(m_date, m_zone).second;
  if (const auto next = TimeOfDay::withTime(m_date, hour, minute, m_zone)) write(*next);
}

void TimeField::setMinute(int minute) {
  const auto hour = TimeOfDay::parts(m_date, m_zone).first;
  if (const auto next = TimeOfDay::withTime(m_date, hour, minute, m_zone)) write(*next);
}

void TimeField::togglePicker() {
  m_show = !m_show;
  m_popover->setPresented(m_show);
  update();
}

// Any time is as wide as "00:00" in fixed slots, so the hint does not change with the value. For a
// text width of 35 the normal field asks for 35 + 22 = 57, the plain one for 35 + 12 - 6 = 41.
QSize TimeField::sizeHint() const {
  const QSize pad = m_config.plain ? kTime.plainPadding : m_config.dense ? kTime.densePadding : kTime.padding;
  const QFontMetricsF fm(m_config.valueFont);
  const int outdent = m_config.plain ? pad.width() : 0;  // added to the left when placed
  return {qCeil(tabularWidth(QStringLiteral("00:00"), m_config.valueFont)) + 2 * pad.width() - outdent,
          qCeil(fm.height()) + 2 * pad.height()};
}

QRectF TimeField::partRect(bool minute) const {
  const QSize pad = m_config.plain ? kTime.plainPadding : m_config.dense ? kTime.densePadding : kTime.padding;
  const QRectF text = QRectF(rect()).adjusted(pad.width(), pad.height(), -pad.width(), -pad.height());
  const qreal width = tabularWidth(QStringLiteral("00"), m_config.valueFont);
  const qreal left = minute ? tabularWidth(QStringLiteral("00:"), m_config.valueFont) : 0;
  return QRectF(text.left() + left, text.top(), width, text.height());
}

void TimeField::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF r = rect();
  const QSize pad = m_config.plain ? kTime.plainPadding : m_config.dense ? kTime.densePadding : kTime.padding;
  if (m_config.plain) {
    if (m_hovering || m_show) KitPaint::fillRounded(p, r, kTime.plainRadius, ThemeColors::fillHover());
  } else {
    const qreal radius = m_config.dense ? kTime.denseRadius : kTime.radius;
    KitPaint::fillRounded(p, r, radius, ThemeColors::fieldBackground());
    KitPaint::strokeInside(p, r, radius, kTime.border, ThemeColors::fieldBorder());
  }
  const QRectF text = r.adjusted(pad.width(), pad.height(), -pad.width(), -pad.height());
  // Drawn after the background and before the digits, so the text stays on top.
  if (hasFocus())  // the part the arrows change
    KitPaint::fillRounded(p, partRect(m_keyMinute).adjusted(-1, 0, 1, 0), Tokens::Radius::row / 2, ThemeColors::fillSelected());
  p.setPen(ThemeColors::textPrimary());
  drawTabular(p, text, displayText(), m_config.valueFont);
}

void TimeField::keyPressEvent(QKeyEvent *event) {
  // Shift and the keypad flag are not in this mask, so digits from the number pad are typed as
  // well.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(event);
  const auto [hour, minute] = TimeOfDay::parts(m_date, m_zone);
  if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9) {
    typeDigit(event->key() - Qt::Key_0);
    return;
  }
  // Other keys end a half-typed number: 1, Up, 5 enters 5, not 15.
  m_firstDigit = -1;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      keyPart(event->key() == Qt::Key_Right);
      return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = event->key() == Qt::Key_Up ? 1 : -1;
      // The added 60 or 24 keeps the remainder from going negative: minute 0 stepped down gives
      // 59. The hour is not carried when the minute wraps.
      if (m_keyMinute) setMinute((minute + step + 60) % 60);
      else setHour((hour + step + 24) % 24);
      KitAccessibility::partValueChanged(this, m_keyMinute ? 1 : 0);
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      togglePicker();
      // Opened from the keys, the lists have them, on the part the arrows stepped.
      if (TimePickerPanel *panel = m_show ? picker() : nullptr) panel->focusColumn(m_keyMinute ? 1 : 0);
      return;
    case Qt::Key_Escape:
      // With the lists closed, Escape goes on to the base class, so a surrounding widget can still
      // use it.
      if (!m_show) break;
      togglePicker();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void TimeField::keyPart(bool minute) {
  m_keyMinute = minute;
  m_firstDigit = -1;
  KitAccessibility::focusPart(this, minute ? 1 : 0);
  update();
}

// A digit that cannot begin a two-digit value of the part (an hour from 3, a minute from 6) is
// the whole value; otherwise it waits for a second one.
void TimeField::typeDigit(int digit) {
  // For the hour, 1 then 4 gives 1 and then 14. After 2, a 7 would make 27, so it starts afresh
  // and, as 70 is over 23, is at once the whole hour 07.
  const int limit = m_keyMinute ? 59 : 23;
  int value = digit;
  bool whole = digit * 10 > limit;
  if (m_firstDigit >= 0 && m_firstDigit * 10 + digit <= limit) {
    value = m_firstDigit * 10 + digit;
    whole = true;
  }
  m_firstDigit = whole ? -1 : digit;
  // A first digit is written straight away, so the owner sees 01 before 14.
  if (m_keyMinute) setMinute(value);
  else setHour(value);
  KitAccessibility::partValueChanged(this, m_keyMinute ? 1 : 0);
  // Comes last because the lines above still need m_keyMinute to name the hour.
  if (whole && !m_keyMinute) keyPart(true);
  update();
}

void TimeField::focusInEvent(QFocusEvent *event) {
  QWidget::focusInEvent(event);
  m_firstDigit = -1;
  // After the field's own focus is heard, the part the keys change.
  QPointer<TimeField> self(this);
  // The focus may have moved on by the time the event loop runs this, hence the second check.
  QTimer::singleShot(0, this, [self] {
    if (self && self->hasFocus()) KitAccessibility::focusPart(self, self->m_keyMinute ? 1 : 0);
  });
  update();
}

void TimeField::focusOutEvent(QFocusEvent *event) {
  QWidget::focusOutEvent(event);
  m_firstDigit = -1;
  KitAccessibility::focusPart(this, -1);
  update();
}

// Acts on release inside the field, so dragging off before letting go cancels the click.
void TimeField::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) togglePicker();
}

void TimeField::enterEvent(QEnterEvent *event) {
  m_hovering = true;
  update();
  QWidget::enterEvent(event);
}

void TimeField::leaveEvent(QEvent *event) {
  m_hovering = false;
  update();
  QWidget::leaveEvent(event);
}
