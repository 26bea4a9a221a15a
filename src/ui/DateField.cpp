/*
 * Shows one date as text and edits it through a calendar popover or the arrow keys. Picks and
 * arrow steps go through write, which stores the date with setDate and then tells the owner;
 * setDate alone does not run the owner's callback. The month the calendar opens on is taken from
 * the date at each toggle, and the popover's builder reads it to make the panel. The open flag is
 * kept in step with the popover, since painting, Escape and toggling rest on it.
 */
#include "ui/DateField.h"
#include "ui/KitElision.h"

#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "ui/CalendarGrid.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/LeadingOutdent.h"
#include "ui/CalendarPanel.h"
#include "ui/PopoverAttachment.h"
#include "ui/ThemeColors.h"
#include "ui/SymbolNames.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/Tokens.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
// In each padding the width goes on the left and the right, the height on top and bottom.
struct DateFieldStyle {
  QSize plainPadding{6, 3};
  QSize densePadding{10, 5};
  QSize padding{11, 7};
  qreal radius = Tokens::Radius::field;
  qreal plainRadius = Tokens::Radius::row;
  int spacing = 8;
  qreal denseIcon = 12;
  qreal icon = 14;
};
const DateFieldStyle kDate;
}  // namespace

DateField::DateField(const Config &config, QWidget *parent)
    : QWidget(parent), m_config(config), m_date(CalendarGrid::now()), m_month(CalendarGrid::now().date()) {
  // A font equal to the default QFont counts as not set and becomes the medium body font.
  if (m_config.valueFont == QFont()) m_config.valueFont = qvFont(Tokens::Type::body, QFont::Medium);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::ArrowCursor);
  // Plain, the text starts where the field is placed and the hover fill reaches past that edge.
  if (m_config.plain) new LeadingOutdent(this, kDate.plainPadding.width());
  KitAccessibility::describe(this, KitAccessibility::picker<DateField, &DateField::displayText, &DateField::toggleCalendar, &DateField::isPickerOpen>());
  // The callbacks below hold this guarded pointer, which turns null once the field is gone, so a
  // late call does nothing.
  QPointer<DateField> self(this);
  m_popover = new PopoverAttachment(
      this, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::leading, [self]() -> QWidget * {
        if (!self) return nullptr;
        auto *panel = new CalendarPanel(self->m_month, [self] { return self ? self->m_date : QDateTime(); });
        panel->onPickDay = [self](const QDate &day) {
          if (!self) return;
          self->write(QDateTime(day, QTime(0, 0)));
          self->m_showPicker = false;
          self->m_popover->setPresented(false);
        };
        panel->onPickToday = [self] {
          if (!self) return;
          const QDateTime now = CalendarGrid::now();
          self->m_month = now.date();
          self->write(now);
          self->m_showPicker = false;
          self->m_popover->setPresented(false);
        };
        return panel;
      });
  m_popover->onPresentedChanged = [self](bool presented) {
    if (!self) return;
    // Follows a close that did not come through toggleCalendar; were the flag left true, the next
    // click would turn it to false and open nothing.
    self->m_showPicker = presented;
    self->update();
  };
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

// Null when the popover holds no CalendarPanel, so callers test the result before use.
CalendarPanel *DateField::calendar() const {
  return qobject_cast<CalendarPanel *>(m_popover->controller()->content());
}

void DateField::setDate(const QDateTime &date) {
  // Taken before the date changes, so a new time on the same day, say 00:00 to 15:00, is not
  // announced as a new value.
  const QString shown = displayText();
  m_date = date;
  if (displayText() != shown) KitAccessibility::valueChanged(this);
  updateGeometry();
  update();
  if (CalendarPanel *panel = calendar()) panel->update();  // selection marks follow live
}

void DateField::write(const QDateTime &date) {
  setDate(date);
  if (onDateChanged) onDateChanged(date);
}

QString DateField::displayText() const {
  return CalendarGrid::format(m_date.toLocalTime().date(), qvtr("yyyy 年 M 月 d 日"), appLocale());
}

void DateField::toggleCalendar() {
  // Set before presenting, since the builder passes this month to the new panel.
  m_month = m_date.toLocalTime().date();
  m_showPicker = !m_showPicker;
  m_popover->setPresented(m_showPicker);
  update();
}

QSize DateField::sizeHint() const {
  // Plain wins over dense for the padding, but the icon size still follows dense. With text 90.4
  // wide and the default icon, 90.4 + 8 + 14 = 112.4 rounds up to 113, and 2 * 11 of padding makes
  // 135.
  const QSize pad = m_config.plain ? kDate.plainPadding : m_config.dense ? kDate.densePadding : kDate.padding;
  const QFontMetricsF fm(m_config.valueFont);
  qreal w = fm.horizontalAdvance(displayText());
  if (m_config.showIcon) w += kDate.spacing + (m_config.dense ? kDate.denseIcon : kDate.icon);
  const int outdent = m_config.plain ? pad.width() : 0;  // added to the left when placed
  return {qCeil(w) + 2 * pad.width() - outdent, qCeil(fm.height()) + 2 * pad.height()};
}

void DateField::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRectF r = rect();
  const QSize pad = m_config.plain ? kDate.plainPadding : m_config.dense ? kDate.densePadding : kDate.padding;
  if (!m_config.plain) {
    KitPaint::fillRounded(p, r, kDate.radius, ThemeColors::surface());
    KitPaint::strokeInside(p, r, kDate.radius, Tokens::Line::regular, ThemeColors::border());
  } else if (m_hovering || m_showPicker) {
    KitPaint::fillRounded(p, r, kDate.plainRadius, ThemeColors::fillHover());
  }
  QRectF content = r.adjusted(pad.width(), pad.height(), -pad.width(), -pad.height());
  if (m_config.showIcon) {
    const qreal icon = m_config.dense ? kDate.denseIcon : kDate.icon;
    Symbols::draw(p, QRectF(content.right() - icon, content.top(), icon, content.height()),
                  QString::fromLatin1(SymbolNames::calendar), icon, ThemeColors::textTertiary());
    // At the hinted width of 135 the content runs from 11 to 124: the icon takes 110 to 124 and
    // the text ends at 102, which leaves it 91, enough for 90.4.
    content.setRight(content.right() - icon - kDate.spacing);
  }
  p.setFont(m_config.valueFont);
  p.setPen(ThemeColors::textPrimary());
  p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft,
             KitElision::elide(this, QFontMetricsF(m_config.valueFont), displayText(), Qt::ElideRight, content.width()));
}

void DateField::keyPressEvent(QKeyEvent *event) {
  // Keys with these modifiers are left to the base class, which ignores them so that they go on to
  // the parent.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      // As a pick of the next or the previous day.
      write(m_date.date().addDays(event->key() == Qt::Key_Up ? 1 : -1).startOfDay());
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      toggleCalendar();
      // Opened from the keys, the arrows go on in the calendar.
      if (CalendarPanel *panel = m_showPicker ? calendar() : nullptr) panel->setFocus(Qt::TabFocusReason);
      return;
    case Qt::Key_Escape:
      // A closed field lets Escape through, so an enclosing dialog can still use it.
      if (!m_showPicker) break;
      toggleCalendar();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

void DateField::mouseReleaseEvent(QMouseEvent *event) {
  // The release must land inside the field, so dragging off before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggleCalendar();
}

void DateField::enterEvent(QEnterEvent *event) {
  m_hovering = true;
  update();
  QWidget::enterEvent(event);
}

void DateField::leaveEvent(QEvent *event) {
  m_hovering = false;
  update();
  QWidget::leaveEvent(event);
}
