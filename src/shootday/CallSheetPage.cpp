/*
 * Shows one shoot day of a project as a scrolling page and makes the whole page again from the
 * model when its layout has to change. Field callbacks write to the day and call edited; those
 * that affect other parts also call rebuildSoon, which folds repeated requests into one rebuild on
 * the event loop. A rebuild carries the scroll position, the keyboard focus and open pickers from
 * the old content to the new. Model changes that arrive while a field here has the focus wait
 * until typing ends. Alerts, sheets and popovers hold the day by guarded pointer or id, since it
 * can go while they are open.
 */
#include "shootday/CallSheetPage.h"

#include "backend/ProductEventTracker.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"
#include "shootday/CallSheetSections.h"
#include "shootday/CallSheetWidgets.h"
#include "shootday/LocationPicker.h"
#include "shootday/LocationProvider.h"
#include "shootday/MapView.h"
#include "shootday/SunTimes.h"
#include "ui/AlertRequest.h"
#include "ui/DateField.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/HoverTip.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/ModalFocusScope.h"
#include "ui/Motion.h"
#include "ui/MotionCurve.h"
#include "ui/Symbols.h"
#include "ui/PermissionDeniedMessage.h"
#include "ui/PopoverAttachment.h"
#include "ui/PopoverController.h"
#include "ui/PrimaryButton.h"
#include "ui/SheetRequest.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/TimeField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QBoxLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

using namespace CallSheetUi;

namespace {

// The page's background, following the theme.
class PageBackground final : public QWidget {
public:
  // Colours are read in paintEvent, so a repaint is all a theme change needs. qOverload<>() picks
  // the update() that takes no arguments.
  PageBackground() { QObject::connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update)); }

protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ThemeColors::windowBackground()); }
};

// The rounded track behind the day chips.
class ChipGroup final : public QWidget {
public:
  ChipGroup() { QObject::connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update)); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, QRectF(rect()), 9, ThemeColors::fillSubtle());
    KitPaint::strokeInside(p, QRectF(rect()), 9, 1, ThemeColors::color(ThemeColors::Role::border, 0.6));
  }
};

// Formats a day in local time and in the app's language. Patterns may write the weekday as EEE or
// EEEE, which Qt spells ddd and dddd; a pattern such as "M/d" passes through unchanged.
QString dayDateText(const QDateTime &date, const QString &pattern) {
  QString qtPattern = pattern;
  // The longer form must be replaced first: with EEE first, "EEEE" would turn into "dddE".
  qtPattern.replace(QLatin1String("EEEE"), QLatin1String("dddd")).replace(QLatin1String("EEE"), QLatin1String("ddd"));
  return appLocale().toString(date.toLocalTime(), qtPattern);
}

// Stacks the lines in a padded column. The left alignment keeps each line at its own width instead
// of stretching it across the cell.
QWidget *cell(const QList<QWidget *> &lines, int spacing) {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(20, 18, 20, 18);
  v->setSpacing(spacing);
  for (QWidget *line : lines) v->addWidget(line, 0, Qt::AlignLeft);
  return w;
}

// Places the items side by side without margins. Callers cast the layout back to QHBoxLayout to
// add stretches and further widgets, so it must stay of that type.
QWidget *row(const QList<QWidget *> &items, int spacing) {
  auto *w = new QWidget;
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(spacing);
  for (QWidget *item : items) h->addWidget(item);
  return w;
}

// The chip of one day in the strip.
// A day chip: plain; the active one on the surface with a faint shadow.
class DayChip final : public QAbstractButton {
public:
  // The active state is fixed for the life of the chip; choosing another day makes the strip again
  // with new chips.
  explicit DayChip(bool active) : m_active(active) {
    setCursor(Qt::PointingHandCursor);
    QObject::connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }

protected:
  void paintEvent(QPaintEvent *) override {
    if (!m_active) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape keeps more room below than above, because the shadow falls downwards and painting
    // is clipped to the widget. In a chip 26 high the shape runs from 0.5 to 24.5.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    KitPaint::paintShadow(p, shape, 7, {QColor(0, 0, 0, 20), 1.5, QPointF(0, 0.5)});
    KitPaint::fillRounded(p, shape, 7, ThemeColors::surface());
  }

private:
  bool m_active;
};

const MotionCurve kEdgeFadeCurve = MotionCurve::easeOut(180);

// The gradient over an end of the chip strip while chips lie beyond it.
class EdgeFade final : public QWidget {
public:
  EdgeFade(bool leading, QWidget *parent) : QWidget(parent), m_leading(leading) {
    // The fade lies over the ends of the strip, so clicks have to pass through it to the chips
    // underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    QColor solid = ThemeColors::windowBackground();
    // The clear end is the same colour at zero alpha, so the gradient changes in opacity only and
    // brings in no other tint.
    QColor clear = solid;
    clear.setAlpha(0);
    g.setColorAt(0, m_leading ? solid : clear);
    g.setColorAt(1, m_leading ? clear : solid);
    p.fillRect(rect(), g);
  }

private:
  bool m_leading;
};

QAbstractButton *dayChip(qint64 number, const QDateTime &date, bool active) {
  auto *chip = new DayChip(active);
  auto *h = new QHBoxLayout(chip);
  h->setContentsMargins(12, 0, 12, 0);
  h->setSpacing(6);
  const QString title = qvtr("第 %lld 天", number);
  auto *t = label(title, 13, QFont::Medium, active ? ThemeColors::Role::textPrimary : ThemeColors::Role::textSecondary);
  auto *d = label(dayDateText(date, QStringLiteral("M/d")), 12, QFont::Medium, ThemeColors::Role::textTertiary);
  t->setAttribute(Qt::WA_TransparentForMouseEvents);
  d->setAttribute(Qt::WA_TransparentForMouseEvents);
  h->addWidget(t);
  h->addWidget(d);
  chip->setAccessibleName(title);
  // Measured after both labels are in the layout, since the width comes from their texts.
  chip->setFixedSize(h->sizeHint().width(), 26);  // 12 either side of the texts
  return chip;
}

}  // namespace

CallSheetPage::CallSheetPage(Project *project, ModelContext *context, bool demoMode, CallSheetServices services,
                             Hooks hooks, QWidget *parent)
    : QScrollArea(parent), m_controller(new CallSheetController(project, context, demoMode, std::move(services), this)),
      m_hooks(std::move(hooks)) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAccessibleName(qvtr("通告单"));
  setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the sections
  m_alert = new AlertRequest(this);
  // The popovers must exist before the rebuild at the end of this constructor, because rebuild
  // finishes with redrawPicker, which asks them whether they are open.
  for (PickerPopover &state : m_pickers) state.popover = new PopoverController(this);
  connect(m_controller, &CallSheetController::noPermission, this, &CallSheetPage::showNoPermission);
  connect(m_controller, &CallSheetController::timeZoneResolved, this, &CallSheetPage::rebuildSoon);
  if (context != nullptr) connect(context, &ModelContext::objectsChanged, this, &CallSheetPage::storeChanged);
  // Runs the rebuild that storeChanged put off. Going from one text field to another on the page
  // keeps it waiting, as typingHere() is still true; it runs once the focus reaches something
  // else.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *) {
    if (m_rebuildAfterTyping && !typingHere()) {
      m_rebuildAfterTyping = false;
      rebuildSoon();
    }
  });
  connect(m_controller, &CallSheetController::weatherFailed, this, [this](const QString &message) {
    m_alert->presentMessage(qvtr("天气获取失败"), message, qvtr("好"));
  });
  rebuild();
}

CallSheetPage::~CallSheetPage() = default;

CallSheetPage *CallSheetPage::create(Project *project, ModelContext *context, bool demoMode, Hooks hooks,
                                     QWidget *parent) {
  return new CallSheetPage(project, context, demoMode, CallSheetServices::standard(), std::move(hooks), parent);
}

// Only passes the id to the controller; no rebuild is queued from here.
void CallSheetPage::openDay(const QUuid &dayID) { m_controller->setOpenDayID(dayID); }

void CallSheetPage::showEvent(QShowEvent *event) {
  QScrollArea::showEvent(event);
  // A widget can get show events without a hide between them, for instance when its window is
  // restored, so the start-up work is tied to this flag, which hideEvent resets.
  if (m_shown) return;
  m_shown = true;
  // An empty key differs from that of any shown day, so the next rebuild looks the time zone up
  // again.
  m_zoneLookupKey.clear();
  QPointer<CallSheetPage> self(this);
  // The page is passed as a parameter and not captured: parameters are kept in the coroutine's
  // frame, while captures live in the temporary lambda, which is gone by the time the coroutine
  // resumes.
  [](QPointer<CallSheetPage> self) -> QCoro::Task<> {
    // appear() starts running at the call, so the first rebuild already shows what it sets before
    // it has to wait. The second rebuild shows what came in during the wait.
    QCoro::Task<> appearing = self->m_controller->appear();
    self->rebuild();
    co_await appearing;
    // The page may have been destroyed during the wait, so the guarded pointer is tested before it
    // is used again.
    if (!self) co_return;
    self->rebuild();
  }(self);
}

void CallSheetPage::hideEvent(QHideEvent *event) {
  QScrollArea::hideEvent(event);
  if (!m_shown) return;
  m_shown = false;
  closePicker(Picker::scenes);
  closePicker(Picker::crew);
  m_controller->disappear();
}

// Clearing the focus ends typing in whichever field had it, and the focus change also sets off a
// rebuild that was waiting for that.
void CallSheetPage::mousePressEvent(QMouseEvent *event) {
  // A click on the page background that no control takes.
  if (QWidget *focused = window()->focusWidget()) focused->clearFocus();
  closePicker(Picker::crew);
  QScrollArea::mousePressEvent(event);
}

void CallSheetPage::showNoPermission() {
  m_alert->present(qvtr("没有编辑权限"), permissionDeniedMessage(qvtr("通告单"), m_controller->level()),
                   {{qvtr("知道了"), AlertAction::Role::normal, {}}});
}

void CallSheetPage::confirmRegenerate(ShootDay *day) {
  // The alert stays open while the event loop runs, so both the day and the page can go before the
  // user answers. The action checks them again and otherwise does nothing.
  QPointer<ShootDay> target(day);
  QPointer<CallSheetPage> self(this);
  m_alert->present(qvtr("重新生成当天流程？"), qvtr("会按今日场次和拍摄计划里的预计用时重新排一遍，替换现在的流程表。"),
                   {{qvtr("取消"), AlertAction::Role::cancel, {}},
                    {qvtr("重新生成"), AlertAction::Role::destructive, [self, target] {
                       if (!self || !target) return;
                       self->m_controller->regenerateDayFlow(target);
                       self->rebuildSoon();
                     }}});
}

void CallSheetPage::confirmDelete(ShootDay *day) {
  // The permission is checked here because the day strip with the trash button is not wrapped by
  // guarded(), unlike the cards below it.
  if (!m_controller->canEdit()) {
    showNoPermission();
    return;
  }
  QPointer<ShootDay> target(day);
  QPointer<CallSheetPage> self(this);
  m_alert->present(qvtr("删除这个拍摄日？"), qvtr("当天的场次、人员到场和备注会一起删除，镜头本身不受影响。"),
                   {{qvtr("取消"), AlertAction::Role::cancel, {}},
                    {qvtr("删除"), AlertAction::Role::destructive, [self, target] {
                       if (!self || !target) return;
                       self->m_controller->deleteDay(target);
                       self->rebuildSoon();
                     }}});
}

// Opens content under the anchor and returns its attachment, or null if this press closed the one
// already open. With pressedWhileOpen set, an anchor that is a GhostButton is drawn active as long
// as the popover shows.
PopoverAttachment *CallSheetPage::popover(QWidget *anchor, std::function<QWidget *()> content, bool pressedWhileOpen) {
  // A second press of the anchor closes its open popover.
  for (PopoverAttachment *open : anchor->findChildren<PopoverAttachment *>(QString(), Qt::FindDirectChildrenOnly)) {
    // Read before closing, as closing clears it. A closed leftover is only removed, and the method
    // goes on to open a new popover; an open one ends the call.
    const bool wasOpen = open->isPresented();
    closePopover(open);
    open->deleteLater();
    if (wasOpen) return nullptr;
  }
  auto *attachment = new PopoverAttachment(anchor, PopoverAttachment::Edge::bottom,
                                           PopoverAttachment::Alignment::trailing, std::move(content));
  // For another kind of anchor the cast gives null, and the popover works without the active look.
  QPointer<GhostButton> button(pressedWhileOpen ? qobject_cast<GhostButton *>(anchor) : nullptr);
  if (button) {
    attachment->onPresentedChanged = [button](bool shown) {
      if (button) button->setActive(shown);
    };
  }
  attachment->setPresented(true);
  // The state is read back instead of taken as true, so the button does not stay active if the
  // popover did not open.
  if (button) button->setActive(attachment->isPresented());
  return attachment;
}

void CallSheetPage::closePopover(PopoverAttachment *attachment) {
  const bool wasOpen = attachment->isPresented();
  attachment->setPresented(false);
  // Closing it here does not report back as a close from outside does.
  if (wasOpen && attachment->onPresentedChanged) attachment->onPresentedChanged(false);
}

// The search goes through the page at any depth, since popover() attaches each one to its own
// anchor and the page keeps no list of them.
void CallSheetPage::closePopovers() {
  for (PopoverAttachment *open : findChildren<PopoverAttachment *>()) closePopover(open);
}

void CallSheetPage::togglePicker(Picker which, QWidget *anchor, std::function<QWidget *()> content) {
  PickerPopover &state = picker(which);
  if (isPickerOpen(which)) {
    // The crew card's add button only opens its picker.
    if (which == Picker::scenes) state.popover->close(true, false);
    return;
  }
  ShootDay *day = m_controller->activeDay();
  // The anchor gives the position and the active day is what the picker is tied to, so nothing
  // opens without both.
  if (anchor == nullptr || day == nullptr || !anchor->isVisible()) return;
  if (which == Picker::crew) {
    // Loading may bring paths the crew card has not shown yet. Comparing before and after queues a
    // rebuild only if something changed; it runs later, when the picker is already open, and
    // carries the picker along.
    const QHash<QString, QString> before = m_controller->crewAvatarPaths();
    m_controller->loadCrewAvatarPaths();
    if (m_controller->crewAvatarPaths() != before) rebuildSoon();
  }
  // The function that makes the content is kept along with the day's id, so that redrawPicker can
  // make the content again and can tell when another day has become active.
  state.content = std::move(content);
  state.dayID = day->id();
  if (which == Picker::crew) {
    // Opened from the keys (the add button has them), the card is a menu: the keys go to its
    // first entry, Up and Down move, Return picks, Escape closes; they come back when it goes.
    const QWidget *focus = QApplication::focusWidget();
    const bool keys = focus && anchor->isAncestorOf(focus);
    state.card = new CornerCard(state.content(), QPoint(14, 46));
    state.card->follow(anchor, widget());
    if (keys) (new ModalFocusScope(state.card))->setMenuKeys(true);
    return;
  }
  // The anchor's rectangle is passed in screen coordinates, built from its top left corner and its
  // size.
  state.popover->present(anchor->window(), PopoverController::Edge::bottom, PopoverController::Alignment::trailing,
                         state.content(), {}, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
}

// Animates only while the page is visible.
void CallSheetPage::closePicker(Picker which) { closePicker(which, isVisible()); }

void CallSheetPage::closePicker(Picker which, bool animated) {
  PickerPopover &state = picker(which);
  if (which == Picker::scenes) {
    state.popover->close(animated, false);
  } else if (state.card) {
    state.card->dismiss(animated);
    // The pointer is dropped at once, so isPickerOpen() reports the card closed even while its
    // dismissal is still animating.
    state.card = nullptr;
  }
}

bool CallSheetPage::isPickerOpen(Picker which) const {
  return which == Picker::crew ? !picker(which).card.isNull() : picker(which).popover->isOpen();
}

QWidget *CallSheetPage::pickerContent(Picker which) const {
  const PickerPopover &state = picker(which);
  if (which == Picker::scenes) return state.popover->content();
  return state.card ? state.card->content() : nullptr;
}

// Makes the content of an open picker again for the current model, keeping its scroll position.
// rebuild calls it after the new page content is set, because the crew card is looked up by name
// in widget().
void CallSheetPage::redrawPicker(Picker which) {
  PickerPopover &state = picker(which);
  if (!isPickerOpen(which) || !state.content) return;
  const ShootDay *day = m_controller->activeDay();
  // A picker belongs to the day it was opened for. If another day is active, or none, it closes
  // without animation instead of showing the wrong day's choices.
  if (day == nullptr || day->id() != state.dayID) {
    closePicker(which, false);
    return;
  }
  const auto scrollerOf = [](QWidget *content) -> QScrollArea * {
    if (content == nullptr) return nullptr;
    if (auto *area = qobject_cast<QScrollArea *>(content)) return area;
    return content->findChild<QScrollArea *>();
  };
  const QScrollArea *before = scrollerOf(pickerContent(which));
  // Taken before the new content is made and put in, as the old scroll area does not stay in use.
  // Content without a scroll area counts as offset 0.
  const int offset = before ? before->verticalScrollBar()->value() : 0;
  QWidget *made = state.content();
  if (which == Picker::scenes) {
    state.popover->updateContent(made);
  } else {
    state.card->setContent(made);
    state.card->follow(widget()->findChild<QWidget *>(QLatin1String(CallSheetSections::crewCardName)), widget());
  }
  if (QScrollArea *after = scrollerOf(made)) after->verticalScrollBar()->setValue(offset);
}

// Opens the sheet for choosing a place. It keeps the day's id and not a pointer, and looks the day
// up again in the context when the content is made and at each change.
void CallSheetPage::openLocationPicker(ShootDay *day) {
  if (day == nullptr) return;
  // At most one sheet is kept, so the previous one goes first; deleting a null pointer does
  // nothing.
  delete m_pickerSheet;
  QPointer<CallSheetPage> self(this);
  const QUuid dayID = day->id();
  // The name is a reference, but the lambda below captures by value and so keeps its own copy of
  // the services.
  const CallSheetServices &services = m_controller->services();
  m_pickerSheet = new SheetRequest(
      this,
      [self, dayID, services] () -> QWidget * {
        if (!self) return new QWidget;
        ShootDay *target = PlaceApply::liveDay(*self->m_controller->context(), dayID);
        auto onChange = [self, dayID] {
          if (!self) return;
          // A day that was deleted while the sheet is open is not found, and the change is
          // dropped.
          ShootDay *d = PlaceApply::liveDay(*self->m_controller->context(), dayID);
          if (!d) return;
          // A new place affects more than its own row: the weather is asked for again, and the
          // rebuild brings the map, the sun times and the button text up to date.
          self->edited(d);
          self->m_controller->refreshWeather(d, true);
          self->rebuildSoon();
        };
        auto close = [self] {
          if (self && self->m_pickerSheet) self->m_pickerSheet->setPresented(false);
        };
        return new LocationPicker(target, self->m_controller->context(), services.search, services.reverse,
                                  services.tileTemplate, services.location ? services.location() : nullptr, onChange,
                                  close);
      },
      SheetRequest::Options{false, false});
  m_pickerSheet->setPresented(true);
}

// Returns the card it was given, so a call can be wrapped around it. Without the right to edit, it
// takes the card's children out of the Tab order and has a tried use show the alert. It must run
// on a finished card, as children added later would keep their focus policy.
QWidget *CallSheetPage::guarded(QWidget *card) {
  if (!m_controller->canEdit()) {
    // Neither clicks nor the keyboard reach the card's controls.
    for (QWidget *child : card->findChildren<QWidget *>()) child->setFocusPolicy(Qt::NoFocus);
    QPointer<CallSheetPage> self(this);
    new ReadOnlyGuard(card, [self] {
      if (self) self->showNoPermission();
    });
  }
  return card;
}

// True only while the focus is inside this page and on a text or time field. Focus in another part
// of the window does not hold a rebuild back.
bool CallSheetPage::typingHere() const {
  const QWidget *focused = QApplication::focusWidget();
  if (focused == nullptr || !isAncestorOf(focused)) return false;
  // A time stepped or typed under the keys too: it shows its own value, and making the page again
  // on every step would bury what the step says to a screen reader.
  return qobject_cast<const QLineEdit *>(focused) != nullptr || qobject_cast<const QTextEdit *>(focused) != nullptr ||
         qobject_cast<const TimeField *>(focused) != nullptr;
}

// Decides whether a change in the model concerns this page. One object of the listed kinds among
// the inserted, updated or deleted is enough; the rest is ignored.
void CallSheetPage::storeChanged(const ModelChanges &changes) {
  bool relevant = false;
  for (const QList<ModelObject *> *list : {&changes.inserted, &changes.updated, &changes.deleted}) {
    for (const ModelObject *o : *list) {
      const EntityKind kind = o->entityKind();
      relevant = relevant || kind == EntityKind::shootDay || kind == EntityKind::shootDayMember ||
                 kind == EntityKind::shot || kind == EntityKind::membership;
    }
  }
  // A hidden page can skip the change, because showEvent rebuilds it when it appears.
  if (!relevant || !isVisible()) return;
  if (typingHere())
    m_rebuildAfterTyping = true;
  else
    rebuildSoon();
}

void CallSheetPage::rebuildSoon() {
  // Requests made while one is waiting are dropped: five edits in one handler lead to a single
  // rebuild, which reads the final state.
  if (m_rebuildQueued) return;
  m_rebuildQueued = true;
  QPointer<CallSheetPage> self(this);
  // The zero timer runs after the current handler has returned. Rebuilding directly would delete
  // the button or field whose signal is still being delivered.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before the rebuild and not after it, so a request made during the rebuild queues
    // another one.
    self->m_rebuildQueued = false;
    self->rebuild();
  });
}


void CallSheetPage::focusFirstField() {
  if (!widget()) return;
  // The field is found by the accessible name that buildInfoStrip gives it, so the two texts have
  // to stay the same. Without an active day the first tab stop is taken.
  const QString date = qvtr("日期");
  for (QWidget *w : ModalFocusScope::tabStops(widget()))
    if (w->accessibleName() == date || m_controller->activeDay() == nullptr) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
}

void CallSheetPage::focusLastCrewName(QWidget *content) {
  QWidget *crew = content->findChild<QWidget *>(QLatin1String(CallSheetSections::crewCardName));
  if (!crew) return;
  const QString name = qvtr("姓名");
  // The loop does not stop at a match, so the last one wins: with three crew names, the third gets
  // the focus.
  QWidget *last = nullptr;
  for (QWidget *w : ModalFocusScope::tabStops(crew))
    if (w->accessibleName() == name || (qobject_cast<TextField *>(w) && static_cast<TextField *>(w)->placeholderText() == name)) last = w;
  if (!last) return;
  last->setFocus(Qt::TabFocusReason);
  m_reveal = last;  // scrolled into view once the rebuild has put the scroll position back
}

void CallSheetPage::rebuild() {
  // Read now, because replacing the content resets the position.
  const int scroll = verticalScrollBar()->value();
  // A rebuild under the keys (an arrow on a date or time, Tab out of an edited field) leaves them
  // on the same control; a new day takes them to its first field.
  const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(widget());
  const auto *time = qobject_cast<const TimeField *>(QApplication::focusWidget());
  // Which part of a time the arrow keys step is state of the old field, so it is noted here and
  // given to the new field once the focus is back.
  const bool minute = time && time->arrowsStepMinute();
  // The exchange comes first in the condition, so the flag is used up even if no focus was found,
  // and a later rebuild does not act on it.
  const bool focusNewDay = std::exchange(m_focusNewDay, false) && spot.index >= 0;
  auto *background = new PageBackground;
  auto *outer = new QHBoxLayout(background);
  outer->setContentsMargins(CallSheetStyle::pageSide, CallSheetStyle::pageTop, CallSheetStyle::pageSide,
                            CallSheetStyle::pageBottom);
  m_column = new QWidget;
  m_column->setMaximumWidth(CallSheetStyle::pageMaxWidth);
  // The column takes the page's width up to its maximum, whatever its cards ask for, so it does not
  // move sideways as they grow; the space beyond the maximum goes to both sides alike.
  outer->addStretch(0);
  outer->addWidget(m_column, 1, Qt::AlignTop);
  outer->addStretch(0);
  m_layout = new QVBoxLayout(m_column);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  ShootDay *day = m_controller->activeDay();
  if (day == nullptr) {
    m_layout->addSpacing(180);
    m_layout->addWidget(buildEmptyState());
  } else {
    m_layout->addWidget(buildDayStrip(day));
    m_layout->addSpacing(24);
    m_layout->addWidget(buildHeader(day));
    m_layout->addSpacing(18);
    // Wraps each card from the info strip down in guarded(). The day strip and the header are
    // added directly, so choosing a day and exporting stay possible without the right to edit.
    const auto add = [&](QWidget *w, int below) {
      m_layout->addWidget(guarded(w));
      if (below > 0) m_layout->addSpacing(below);
    };
    add(buildInfoStrip(day), CallSheetStyle::cardGap);
    add(CallSheetSections::dayFlow(*this, day), CallSheetStyle::cardGap);
    add(buildPlaceRow(day), CallSheetStyle::cardGap);
    add(CallSheetSections::todayScenes(*this, day), CallSheetStyle::cardGap);
    add(CallSheetSections::gear(*this, day), CallSheetStyle::cardGap);
    add(CallSheetSections::crewRow(*this, day), CallSheetStyle::cardGap);
    add(CallSheetSections::siteInformation(*this, day), 0);
  }
  m_layout->addStretch(1);
  // The open crew picker moves into the new content before the old one goes.
  PickerPopover &crew = picker(Picker::crew);
  // The card is carried over only if the day it was opened for is still the one shown.
  if (crew.card && day != nullptr && day->id() == crew.dayID) {
    QWidget *corner = background->findChild<QWidget *>(QLatin1String(CallSheetSections::crewCardName));
    crew.card->follow(corner, background);
    // Opened from the keys, they go back to the new add button when the card closes.
    auto *scope = crew.card->findChild<ModalFocusScope *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractButton *b : corner && scope ? corner->findChildren<QAbstractButton *>() : QList<QAbstractButton *>())
      if (b->accessibleName() == qvtr("添加人员")) scope->setReturnFocus(b);
  }
  // QScrollArea deletes its former widget here, so pointers into the old content are no longer
  // valid after this line. What is needed from it, such as the scroll value and the focus spot,
  // was taken above.
  setWidget(background);
  // The order sets the priority: a newly added crew member gets the focus before a new day does,
  // and the earlier spot is restored only if neither applies.
  if (std::exchange(m_focusNewCrew, false) && day != nullptr) {
    focusLastCrewName(background);
  } else if (focusNewDay)
    focusFirstField();
  else if (auto *field = qobject_cast<TimeField *>(ModalFocusScope::restoreSpot(background, spot)))
    field->setArrowsStepMinute(minute);
  // The place's time zone is looked up again whenever the shown day, its place or its zone changes.
  const QString zoneKey = day == nullptr ? QString()
                                         : QStringLiteral("%1|%2|%3|%4")
                                               .arg(day->id().toString(), QString::number(day->latitude().value_or(qQNaN())),
                                                    QString::number(day->longitude().value_or(qQNaN())),
                                                    day->locationTimeZoneID().value_or(QString()));
  // The key is stored before the lookup, so a rebuild with the same day, place and zone does not
  // ask again. A day without coordinates gives "nan" in the key; as text these compare equal,
  // whereas NaN numbers would differ on each rebuild.
  if (m_shown && zoneKey != m_zoneLookupKey) {
    m_zoneLookupKey = zoneKey;
    if (day != nullptr) m_controller->resolveTimeZone(day);
  }
  // Put off because the scroll range is not settled until the new content has been laid out, and a
  // value beyond the range would be cut down to it. The old position comes first, then the move to
  // the field to reveal.
  QTimer::singleShot(0, this, [this, scroll] {
    verticalScrollBar()->setValue(scroll);
    if (QWidget *reveal = std::exchange(m_reveal, nullptr); reveal && widget() && widget()->isAncestorOf(reveal))
      ensureWidgetVisible(reveal, 0, 40);
  });
  redrawPicker(Picker::scenes);
  redrawPicker(Picker::crew);
}

QWidget *CallSheetPage::buildEmptyState() {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(14);
  v->addWidget(new SymbolIcon(QStringLiteral("calendar.badge.plus"), 34, ThemeColors::Role::textTertiary), 0,
               Qt::AlignHCenter);
  v->addWidget(label(qvtr("还没有拍摄日"), 15, QFont::DemiBold, ThemeColors::Role::textPrimary), 0, Qt::AlignHCenter);
  v->addWidget(label(qvtr("新建一个拍摄日，安排当天的场次、人员到场与备注。"), 13, QFont::Normal,
                     ThemeColors::Role::textTertiary),
               0, Qt::AlignHCenter);
  ButtonLabel l{qvtr("新建拍摄日"), QStringLiteral("plus"), 12, qvFont(14, QFont::Medium), ThemeColors::Role::onAccent,
                18, 34};
  auto *add = new PrimaryButton(l);
  add->setAccessibleName(qvtr("新建拍摄日"));
  connect(add, &QAbstractButton::clicked, this, [this] {
    // The flag is set only if a day was really added. The queued rebuild then moves the focus to
    // the new day's first field.
    m_focusNewDay = m_controller->addShootDay() != nullptr;
    rebuildSoon();
  });
  v->addSpacing(4);
  v->addWidget(add, 0, Qt::AlignHCenter);
  return w;
}

QWidget *CallSheetPage::buildDayStrip(ShootDay *day) {
  auto *chips = new ChipGroup;
  auto *group = new QHBoxLayout(chips);
  group->setContentsMargins(3, 3, 3, 3);
  group->setSpacing(2);
  const QList<ShootDay *> days = m_controller->sortedDays();
  for (qsizetype i = 0; i < days.size(); ++i) {
    // The number is the position in the sorted list, counted from 1, so chips renumber themselves
    // when a changed date alters the order.
    auto *chip = dayChip(i + 1, days[i]->date(), days[i] == day);
    const QUuid id = days[i]->id();
    // Captures the id and not the day, so the click does not depend on the object still being
    // there.
    QObject::connect(chip, &QAbstractButton::clicked, this, [this, id] {
      m_controller->selectDay(id);
      rebuildSoon();
    });
    group->addWidget(chip);
  }
  auto *add = iconButton(QStringLiteral("plus"), 13, ThemeColors::Role::textSecondary, qvtr("新建拍摄日"), 28);
  add->setAccessibleName(qvtr("新建拍摄日"));
  connect(add, &QAbstractButton::clicked, this, [this] {
    m_focusNewDay = m_controller->addShootDay() != nullptr;
    rebuildSoon();
  });
  auto *scroller = new QScrollArea;
  scroller->setFocusPolicy(Qt::NoFocus);  // it only scrolls: Tab goes to the cards
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setWidgetResizable(false);
  auto *strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto *stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(0, 2, 0, 2);
  stripLayout->setSpacing(6);
  stripLayout->addWidget(chips);
  stripLayout->addWidget(add);
  // The scroll area is not set to resize its widget, so the strip has to be given its full size
  // before it goes in.
  strip->adjustSize();
  scroller->setWidget(strip);
  scroller->setFixedHeight(strip->sizeHint().height());
  scroller->viewport()->setAutoFillBackground(false);
  // Fades at the ends while more than a point of chips lies beyond them.
  auto *leading = new EdgeFade(true, scroller);
  auto *trailing = new EdgeFade(false, scroller);
  QScrollBar *bar = scroller->horizontalScrollBar();
  // The fades are children of the scroller and not of the strip, so they stay at the ends while
  // the chips move. With a maximum of 200 and a value of 0, only the trailing one shows; at 100
  // both do. raise() keeps them above the viewport.
  const auto placeFades = [scroller, leading, trailing, bar] {
    const int h = scroller->height();
    leading->setGeometry(0, 0, 32, h);
    trailing->setGeometry(scroller->width() - 32, 0, 32, h);
    // Each fade comes and goes eased out over 0.18 s.
    Motion::fade(leading, bar->value() > 1, kEdgeFadeCurve);
    Motion::fade(trailing, bar->maximum() - bar->value() > 1, kEdgeFadeCurve);
    leading->raise();
    trailing->raise();
  };
  connect(bar, &QScrollBar::valueChanged, scroller, placeFades);
  connect(bar, &QScrollBar::rangeChanged, scroller, placeFades);
  // The signals report later changes only, so the first placing is done by hand.
  placeFades();

  // "导出" between its symbol and a quieter chevron.
  auto *exportButton = new GhostButton(ButtonLabel{});
  exportButton->setAccessibleName(qvtr("导出"));
  {
    auto *h = new QHBoxLayout(exportButton);
    h->setContentsMargins(11, 0, 11, 0);
    h->setSpacing(5);
    auto *text = label(qvtr("导出"), 13, QFont::Medium, ThemeColors::Role::textSecondary);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *chevron = new SymbolIcon(QStringLiteral("chevron.down"), 9, ThemeColors::Role::textTertiary);
    chevron->setObjectName(QStringLiteral("chevron.down"));
    h->addWidget(new SymbolIcon(QStringLiteral("square.and.arrow.up"), 12, ThemeColors::Role::textSecondary));
    h->addWidget(text);
    h->addWidget(chevron);
    exportButton->setFixedSize(h->sizeHint().width(), 28);
  }
  // Shared by the export and delete handlers, which can run after the day is gone.
  QPointer<ShootDay> shown(day);
  connect(exportButton, &QAbstractButton::clicked, this, [this, exportButton, shown] {
    QPointer<CallSheetPage> self(this);
    popover(exportButton, [self, shown] () -> QWidget * {
      auto *content = new QWidget;
      auto *v = new QVBoxLayout(content);
      v->setContentsMargins(5, 5, 5, 5);
      v->setSpacing(2);
      int widest = 0;  // a row's width for its texts, so that no language's description is cut
      const auto entry = [&](const QString &symbol, const QString &title, const QString &subtitle,
                             std::function<void()> action) {
        auto *b = new GhostButton(ButtonLabel{});
        b->setAccessibleName(title);
        auto *h = new QHBoxLayout(b);
        h->setContentsMargins(9, 7, 9, 7);
        h->setSpacing(10);
        auto *icon = new SymbolIcon(symbol, 14, ThemeColors::Role::textSecondary);
        icon->setFixedWidth(20);  // drawn centred in it
        h->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        auto *t = label(title, 13.5, QFont::Medium, ThemeColors::Role::textPrimary);
        auto *s = label(subtitle, 11.5, QFont::Normal, ThemeColors::Role::textTertiary);
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(t);
        texts->addWidget(s);
        const QMargins m = h->contentsMargins();
        // Adds the margins, the icon and the gap to the wider text. A text 200 wide gives 200 + 18
        // + 20 + 10 = 248.
        widest = std::max(widest, std::max(t->sizeHint().width(), s->sizeHint().width()) + m.left() + m.right() +
                                      icon->width() + h->spacing());
        h->addLayout(texts, 1);
        b->setFixedHeight(48);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(b, &QAbstractButton::clicked, b, std::move(action));
        v->addWidget(b);
      };
      entry(QStringLiteral("photo"), qvtr("长图"), qvtr("一整张图，适合发微信 / 群聊"), [self, shown] {
        if (!self) return;
        self->closePopovers();
        // The hook is optional; if it is not set, the click just closes the popover.
        if (shown && self->m_hooks.exportLongImage) self->m_hooks.exportLongImage(self->m_controller->project(), shown);
      });
      entry(QStringLiteral("doc.richtext"), qvtr("PDF"), qvtr("A4 分页，适合打印 / 发客户"), [self, shown] {
        if (!self) return;
        self->closePopovers();
        ProductEventTracker::record(ProductEventTracker::Event::exportTriggered,
                                    {{QStringLiteral("format"), QStringLiteral("call_sheet")}});
        if (shown && self->m_hooks.exportPDF) self->m_hooks.exportPDF(self->m_controller->project(), shown);
      });
      const QMargins m = v->contentsMargins();
      // The width is set once both entries have been measured. A widest row of 248 makes 258 with
      // the margins of 5 on either side, while shorter texts stay at the minimum of 248.
      content->setFixedWidth(std::max(248, widest + m.left() + m.right()));
      return content;
    }, true);
  });
  auto *trash = iconButton(QStringLiteral("trash"), 13, ThemeColors::Role::textTertiary, qvtr("删除当天"), 28);
  trash->setAccessibleName(qvtr("删除当天"));
  connect(trash, &QAbstractButton::clicked, this, [this, shown] {
    if (shown) confirmDelete(shown);
  });
  auto *w = row({scroller}, 12);
  // row() makes a QHBoxLayout, which the cast relies on. The stretch pushes the export and delete
  // buttons to the right edge.
  auto *h = static_cast<QHBoxLayout *>(w->layout());
  h->addStretch(1);
  h->addWidget(exportButton);
  h->addWidget(trash);
  return w;
}

QWidget *CallSheetPage::buildHeader(ShootDay *day) {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(5);
  auto *title = new KitLabel(qvtr("通告单"), qvFont(20, QFont::DemiBold, -0.6), ThemeColors::Role::textPrimary);
  // The page can stand without a project; the name is then left blank.
  auto *project = label(m_controller->project() ? m_controller->project()->name() : QString(), 14, QFont::Medium,
                        ThemeColors::Role::textTertiary);
  auto *titleRow = row({title, project}, 10);
  static_cast<QHBoxLayout *>(titleRow->layout())->addStretch(1);
  static_cast<QHBoxLayout *>(titleRow->layout())->setAlignment(Qt::AlignBaseline);
  v->addWidget(titleRow);
  // Both parts go through dayDateText: the day and month by a pattern that is itself translated,
  // and the short weekday in brackets after them.
  const QString dateText =
      qvtr("%@（%@）", dayDateText(day->date(), qvtr("M月d日")), dayDateText(day->date(), QStringLiteral("EEE")));
  auto *date = label(dateText, 14, QFont::Medium, ThemeColors::Role::textSecondary);
  auto *dayRow = row({date, badge(qvtr("第 %lld 拍摄日", m_controller->dayNumber(day)), 12, 20)}, 8);
  static_cast<QHBoxLayout *>(dayRow->layout())->addStretch(1);
  v->addWidget(dayRow);
  return w;
}

QWidget *CallSheetPage::buildInfoStrip(ShootDay *day) {
  auto *card = new Card;
  auto *strip = new QWidget;
  auto *h = new QHBoxLayout(strip);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  QPointer<ShootDay> d(day);
  const QFont valueFont = qvFont(16, QFont::DemiBold);
  const auto caption = [](const QString &text) { return label(text, 12, QFont::Medium, ThemeColors::Role::textTertiary); };

  auto *dateField = new DateField({false, valueFont, false, true});
  // The value is set before the callback is assigned, so filling the field cannot write back to
  // the day. The two time fields below keep the same order.
  dateField->setDate(day->date());
  dateField->setAccessibleName(qvtr("日期"));
  dateField->setMinimumWidth(std::max(dateField->sizeHint().width(), 148));
  // The date also decides the weekday, the sun times, the chips and their order, so this change
  // needs a rebuild. The two times are shown only in their own fields and do without one.
  dateField->onDateChanged = [this, d](const QDateTime &date) {
    if (!d) return;
    d->setDate(date);
    edited(d);
    rebuildSoon();
  };
  auto *callField = new TimeField({valueFont, false, true});
  // A day without a call time shows the time of its date as a starting point. Nothing is stored
  // until the user changes the field.
  callField->setDate(day->callTime().value_or(day->date()));
  callField->setAccessibleName(qvtr("集合时间"));
  callField->onDateChanged = [this, d](const QDateTime &date) {
    if (!d) return;
    d->setCallTime(date);
    edited(d);
  };
  auto *onSetField = new TimeField({valueFont, false, true});
  onSetField->setDate(day->onSetTime().value_or(day->date()));
  onSetField->setAccessibleName(qvtr("现场开机"));
  onSetField->onDateChanged = [this, d](const QDateTime &date) {
    if (!d) return;
    d->setOnSetTime(date);
    edited(d);
  };

  // Weather: caption with refresh, the note, a spacer line.
  auto *weatherHead = row({caption(qvtr("天气"))}, 5);
  if (day->hasCoordinates()) {
    // The button gets no symbol of its own, since the spinning one is placed on it below. It
    // exists only for a day with coordinates.
    auto *refresh = iconButton(QString(), 9, ThemeColors::Role::textTertiary,
                               qvtr("按场地 + 日期刷新天气（和风天气，7 天内）"), 16);
    refresh->setAccessibleName(qvtr("刷新天气"));
    refresh->setEnabled(!m_controller->weatherLoading());
    // The icon turns while the weather loads.
    auto *icon = new SpinningSymbol(QStringLiteral("arrow.clockwise"), 9, ThemeColors::Role::textTertiary, refresh);
    icon->setSpinning(m_controller->weatherLoading());
    connect(refresh, &QAbstractButton::clicked, this, [this, d] {
      if (d) m_controller->refreshWeather(d, false);
    });
    QPointer<GhostButton> guard(refresh);
    // The button is updated in place, without a rebuild. As it is also the context of the
    // connection, the connection ends when a rebuild deletes the button.
    connect(m_controller, &CallSheetController::changed, refresh, [this, guard, icon] {
      if (!guard) return;
      guard->setEnabled(!m_controller->weatherLoading());
      icon->setSpinning(m_controller->weatherLoading());
    });
    weatherHead->layout()->addWidget(refresh);
  }
  auto *weather = new TextField({day->hasCoordinates() ? qvtr("点刷新 / 手填") : qvtr("手填（选场地后可自动）"), 16,
                                 QFont::DemiBold});
  weather->setAccessibleName(qvtr("天气"));
  weather->setText(day->weatherNote().value_or(QString()));
  // Puts the caret at the start, so that a text longer than the field shows its beginning.
  weather->setCursorPosition(0);
  weather->setFixedHeight(22);
  // The hint stays whole in every language.
  weather->setMinimumWidth(std::max(110, QFontMetrics(weather->font()).horizontalAdvance(weather->placeholderText()) + 8));
  weather->onTextChanged = [this, d](const QString &text) {
    if (!d) return;
    // An emptied field is stored as no note at all and not as an empty string. The place name and
    // address follow the same rule.
    d->setWeatherNote(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    edited(d);
  };
  QPointer<TextField> weatherGuard(weather);
  // Brings a note set by the controller into the field without making the page again.
  connect(m_controller, &CallSheetController::changed, weather, [weatherGuard, d] {
    if (weatherGuard && d) weatherGuard->setBoundText(d->weatherNote().value_or(QString()));
  });

  // Sun.
  QString sunTitle = qvtr("日出 · 日落");
  // The dashes stay for a day without coordinates, and sunrise and sunset are replaced separately,
  // so one can be shown while the other is missing.
  QString sunrise = QStringLiteral("—"), sunset = QStringLiteral("—");
  if (day->hasCoordinates()) {
    // The latitude and longitude are optionals, and reading them directly relies on the
    // hasCoordinates() test above. The place's own zone may be absent, so the system's zone is
    // passed along as well.
    const SunTimes::Result sun = SunTimes::sunriseSunset(day->date(), day->locationTimeZoneID(),
                                                         QTimeZone::systemTimeZone(), *day->latitude(),
                                                         *day->longitude());
    if (sun.zoneLabel) sunTitle += QStringLiteral(" · ") + *sun.zoneLabel;
    if (sun.sunrise) sunrise = *sun.sunrise;
    if (sun.sunset) sunset = *sun.sunset;
  }
  auto *rise = new KitLabel(sunrise, qvFont(16, QFont::DemiBold, -0.3), ThemeColors::Role::textPrimary);
  rise->setObjectName(QStringLiteral("sunrise"));

  const QList<QWidget *> cells = {
      cell({caption(qvtr("日期")), dateField, caption(dayDateText(day->date(), QStringLiteral("EEE")))}, 7),
      cell({caption(qvtr("集合时间")), callField, caption(qvtr("全员到场"))}, 7),
      cell({caption(qvtr("现场开机")), onSetField, caption(qvtr("正式拍摄"))}, 7),
      cell({weatherHead, weather, label(QStringLiteral(" "), 12, QFont::Normal, ThemeColors::Role::textTertiary)}, 6),
      cell({caption(sunTitle), rise, caption(sunset)}, 6),
  };
  // The rules go between the cells only, so five cells get four of them.
  for (qsizetype i = 0; i < cells.size(); ++i) {
    if (i > 0) h->addWidget(new Rule(ThemeColors::Role::border, 0.6, 16, Qt::Vertical));
    h->addWidget(cells[i], 1);
  }
  card->column()->addWidget(strip);
  return card;
}

QWidget *CallSheetPage::buildPlaceRow(ShootDay *day) {
  auto *card = new Card;
  card->setFixedHeight(CallSheetStyle::placeHeight);
  auto *content = new QWidget;
  auto *h = new QHBoxLayout(content);
  // The margins of 1 at the top and bottom are why the map inside is given placeHeight - 2 as its
  // height.
  h->setContentsMargins(1, 1, 14, 1);
  h->setSpacing(0);
  QPointer<ShootDay> d(day);

  // The map panel is one button.
  auto *mapButton = new GhostButton(ButtonLabel{});
  mapButton->setFixedWidth(CallSheetStyle::mapWidth);
  mapButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  mapButton->setAccessibleName(qvtr("点击选择 / 修改场地位置"));
  HoverTip::attach(mapButton, qvtr("点击选择 / 修改场地位置"));
  // Without coordinates the map gets an empty template and no region. It takes no input itself, so
  // the whole panel acts as one button.
  auto *map = new MapView(day->hasCoordinates() ? m_controller->services().tileTemplate : QString(), mapButton);
  map->setInteractive(false);
  map->setAttribute(Qt::WA_TransparentForMouseEvents);
  map->setGeometry(0, 0, CallSheetStyle::mapWidth, CallSheetStyle::placeHeight - 2);
  if (day->hasCoordinates()) map->setRegion(*day->latitude(), *day->longitude(), 0.01);
  auto *pinDisc = new QWidget(mapButton);
  pinDisc->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The box is 36 wide and 40 high but is moved up by 18, not 20, because the disc's centre lies
  // at (18, 18) in it. That point lands on the middle of the panel, and the extra 4 below give the
  // shadow room.
  pinDisc->setGeometry(CallSheetStyle::mapWidth / 2 - 18, (CallSheetStyle::placeHeight - 2) / 2 - 18, 36, 40);
  class Disc final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      const QRectF circle(4, 4, 28, 28);
      KitPaint::paintShadow(p, circle, 14, {QColor(0, 0, 0, 64), 5, QPointF(0, 3)});
      p.setPen(Qt::NoPen);
      p.setBrush(ThemeColors::accent());
      p.drawEllipse(circle);
      const QPixmap pin = Symbols::pixmap(QStringLiteral("mappin"), 14, ThemeColors::onAccent(), devicePixelRatioF());
      // The pixmap's size is in device pixels. Divided by its ratio it becomes the drawn size: 28
      // pixels at a ratio of 2 are 14 units, so the pin is moved by 7 to sit centred.
      const QSizeF s = QSizeF(pin.size()) / pin.devicePixelRatio();
      p.drawPixmap(circle.center() - QPointF(s.width() / 2, s.height() / 2), pin);
    }
  };
  auto *disc = new Disc(pinDisc);
  disc->setGeometry(0, 0, 36, 40);
  // The day needs no check here, as openLocationPicker returns at once for a null one.
  connect(mapButton, &QAbstractButton::clicked, this, [this, d] { openLocationPicker(d); });
  h->addWidget(mapButton);
  h->addWidget(new Rule(ThemeColors::Role::border, 0.6, 0, Qt::Vertical));

  auto *texts = new QWidget;
  auto *v = new QVBoxLayout(texts);
  v->setContentsMargins(20, 16, 20, 16);
  v->setSpacing(5);
  v->addWidget(label(qvtr("拍摄场地"), 12, QFont::Medium, ThemeColors::Role::textTertiary));
  auto *name = new TextField({qvtr("场地名（如 Velmora影棚 A）"), 16, QFont::DemiBold});
  name->setText(day->locationName().value_or(QString()));
  name->setCursorPosition(0);
  name->setFixedHeight(22);
  // Stored with each change and without a rebuild, which would replace the field in the middle of
  // typing.
  name->onTextChanged = [this, d](const QString &t) {
    if (!d) return;
    d->setLocationName(t.isEmpty() ? std::nullopt : std::optional<QString>(t));
    edited(d);
  };
  auto *address = new TextField({qvtr("详细地址（选位置后自动反查）"), 13, QFont::Medium, ThemeColors::Role::textTertiary});
  address->setText(day->locationAddress().value_or(QString()));
  address->setCursorPosition(0);
  address->setFixedHeight(18);
  address->onTextChanged = [this, d](const QString &t) {
    if (!d) return;
    d->setLocationAddress(t.isEmpty() ? std::nullopt : std::optional<QString>(t));
    edited(d);
  };
  v->addWidget(name);
  v->addWidget(address);
  h->addWidget(texts, 1);
  // The text depends on whether a place is set; the rebuild queued after a choice in the picker
  // brings it up to date.
  ButtonLabel l{day->hasCoordinates() ? qvtr("修改位置") : qvtr("选择位置"), QStringLiteral("mappin.and.ellipse"), 12,
                qvFont(13, QFont::Medium), ThemeColors::Role::textSecondary, 11, 28};
  auto *place = new GhostButton(l);
  connect(place, &QAbstractButton::clicked, this, [this, d] { openLocationPicker(d); });
  h->addWidget(place, 0, Qt::AlignVCenter);
  card->column()->addWidget(content);
  return card;
}
