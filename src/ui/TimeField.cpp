#include "ui/TimeField.h"

#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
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
  if (m_config.valueFont == QFont()) m_config.valueFont = qvFont(Tokens::Type::body, QFont::Medium);
  m_date = QDateTime::currentDateTime();
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  KitAccessibility::describe(this, KitAccessibility::picker<TimeField, &TimeField::displayText, &TimeField::togglePicker, &TimeField::isPickerOpen>());
  QPointer<TimeField> self(this);
  m_popover = new PopoverAttachment(
      this, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::leading, [self]() -> QWidget * {
        if (!self) return nullptr;
        const auto [h, m] = TimeOfDay::parts(self->m_date, self->m_zone);
        return new TimePickerPanel(
            h, m, [self](int hour) { if (self) self->setHour(hour); },
            [self](int minute) { if (self) self->setMinute(minute); });
      });
  m_popover->onPresentedChanged = [self](bool presented) {
    if (!self) return;
    self->m_show = presented;
    self->update();
  };
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

TimePickerPanel *TimeField::picker() const {
  return qobject_cast<TimePickerPanel *>(m_popover->controller()->content());
}

QString TimeField::displayText() const {
  const auto [h, m] = TimeOfDay::parts(m_date, m_zone);
  return QString::asprintf("%02d:%02d", h, m);
}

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

QSize TimeField::sizeHint() const {
  const QSize pad = m_config.plain ? kTime.plainPadding : m_config.dense ? kTime.densePadding : kTime.padding;
  const QFontMetricsF fm(m_config.valueFont);
  return {qCeil(tabularWidth(QStringLiteral("00:00"), m_config.valueFont)) + 2 * pad.width(),
          qCeil(fm.height()) + 2 * pad.height()};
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
  if (hasFocus()) {
    // The part the arrows change.
    const qreal hourWidth = tabularWidth(QStringLiteral("00"), m_config.valueFont);
    const qreal minuteLeft = tabularWidth(QStringLiteral("00:"), m_config.valueFont);
    const QRectF part = m_keyMinute ? QRectF(text.left() + minuteLeft, text.top(), hourWidth, text.height())
                                    : QRectF(text.left(), text.top(), hourWidth, text.height());
    KitPaint::fillRounded(p, part.adjusted(-1, 0, 1, 0), Tokens::Radius::row / 2, ThemeColors::fillSelected());
  }
  p.setPen(ThemeColors::textPrimary());
  drawTabular(p, text, displayText(), m_config.valueFont);
}

void TimeField::keyPressEvent(QKeyEvent *event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(event);
  const auto [hour, minute] = TimeOfDay::parts(m_date, m_zone);
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      m_keyMinute = event->key() == Qt::Key_Right;
      update();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = event->key() == Qt::Key_Up ? 1 : -1;
      if (m_keyMinute) setMinute((minute + step + 60) % 60);
      else setHour((hour + step + 24) % 24);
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
      if (!m_show) break;
      togglePicker();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void TimeField::focusInEvent(QFocusEvent *event) {
  QWidget::focusInEvent(event);
  update();
}

void TimeField::focusOutEvent(QFocusEvent *event) {
  QWidget::focusOutEvent(event);
  update();
}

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
