// The shot area's modes and where the keys go: switching pages, revealing a shot, the review sheet,
// the script dock toggle and the app-wide notifications the area answers.
#include "shots/ShotArea.h"

#include "editing/ShotEdits.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "ui/SheetRequest.h"
#include "ui/ModalFocusScope.h"
#include "ui/PopoverController.h"

#include <QApplication>
#include <QTimer>

// --- Modes -------------------------------------------------------------------------------------

void ShotArea::switchMode(ShotAreaMode next) {
  // A shot opened from the schedule is remembered only between the board and the schedule.
  // Schedule, board with shot A, then schedule scrolls back to A and clears the selection; a
  // detour through the table drops both ids, so the schedule opens without a scroll target.
  if (next == ShotAreaMode::schedule && m_scheduleBoardShotID) {
    m_scheduleScrollRestoreShotID = m_scheduleBoardShotID;
    m_scheduleBoardShotID.reset();
    if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(nullptr);
  } else if (next != ShotAreaMode::board && next != ShotAreaMode::schedule) {
    m_scheduleBoardShotID.reset();
    m_scheduleScrollRestoreShotID.reset();
  }
  if (m_inputs.setMode)
    m_inputs.setMode(next);
  else
    m_localMode = next;
  modeChanged();
}

// The keys are in a sheet, popover or other layer over the window, which give them back themselves.
bool ShotArea::keysInLayer() {
  // Walks up from the focused widget. A window with a parent counts as a layer; the main window,
  // having none, does not. With no focus at all the answer is false.
  for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (w->objectName() == QLatin1String("SheetHost") || (w->isWindow() && w->parentWidget())) return true;
  return false;
}

// In table mode a visible `row` gets the keys through a reveal request with its focus flag set,
// not by moving focus here. Otherwise the page's own `focusFirstField` is tried, then the general
// search for a first field.
void ShotArea::focusPage(const std::optional<QUuid> &row) {
  QWidget *page = currentPage();
  if (!page || !isVisible()) return;
  if (mode() == ShotAreaMode::table) {
    Shot *shot = nullptr;
    if (row && m_inputs.project)
      for (Shot *s : m_inputs.project->liveShots())
        if (s->remoteID() == *row) shot = s;
    if (shot && visibleShots().contains(shot)) {
      m_activeTableShotID = shot->remoteID();
      m_tableReveal.request(shot->remoteID(), true);
      stateTouched();
      return;
    }
  }
  // The page's class is unknown here, so the method is found by name. The lookup comes first
  // because invoking a missing method makes Qt print a warning.
  if (page->metaObject()->indexOfMethod("focusFirstField()") >= 0 && QMetaObject::invokeMethod(page, "focusFirstField"))
    return;
  ModalFocusScope::focusFirstField(page);
}

void ShotArea::modeChanged() {
  const ShotAreaMode now = mode();
  // The keys follow the page they were in to the page of the new mode.
  QWidget *focus = QApplication::focusWidget();
  // Must be read before `syncPage()` below, while the current page is still the one being left.
  const bool keysInPage = currentPage() && focus && currentPage()->isAncestorOf(focus);
  // Runs on the next turn of the event loop, when the new page is in place. It leaves the keys
  // alone if they are already in that page or in a layer.
  if (keysInPage)
    QTimer::singleShot(0, this, [self = QPointer<ShotArea>(this)] {
      if (self && self->isVisible() && !self->currentPage()->isAncestorOf(QApplication::focusWidget()) && !keysInLayer())
        self->focusPage();
    });
  // Manage mode, checked shots and open popovers do not carry over to another mode. Pending
  // reveals for a page not shown are dropped too, or they would fire on a later return.
  m_manage = false;
  m_checked.clear();
  m_filterPopover->close(false, false);
  m_columnsPopover->close(false, false);
  if (now != ShotAreaMode::table) m_tableReveal.clear();
  if (now != ShotAreaMode::board) m_boardReveal.clear();
  syncPage();
  stateTouched();
}

void ShotArea::selectedShotChanged() {
  Shot *selected = m_inputs.selectedShot ? m_inputs.selectedShot() : nullptr;
  // Clearing the selection keeps the last active shot.
  if (mode() == ShotAreaMode::table && selected) m_activeTableShotID = selected->remoteID();
  stateTouched();
}

void ShotArea::paletteRevealChanged() {
  if (!m_inputs.paletteReveal) return;
  const auto request = m_inputs.paletteReveal();
  if (!request) return;
  if (m_inputs.project)
    for (Shot *shot : m_inputs.project->orderedShots())
      if (shot->remoteID() == request->shotID) {
        revealShot(shot, true);
        break;
      }
  // Acknowledged even when no shot matched, so that a request for a vanished shot does not stay
  // pending.
  if (m_inputs.paletteRevealHandled) m_inputs.paletteRevealHandled(request->token);
}

// A shot that already shows leaves the filter untouched. Otherwise status, tags, custom selects
// and search are cleared, and whatever else the filter state holds is kept.
void ShotArea::clearFilterForShot(Shot *shot) {
  if (visibleShots().contains(shot)) return;
  ShotFilterState f = m_filter;
  f.status.reset();
  f.tags.clear();
  f.customSelects.clear();
  f.search.clear();
  setFilter(f);
}

void ShotArea::revealShot(Shot *shot, bool focusTable) {
  if (!shot) return;
  // Comes before the request, since a shot the filter hides has no row or card to reveal.
  clearFilterForShot(shot);
  if (mode() == ShotAreaMode::board) {
    if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(shot);
    m_boardReveal.request(shot->remoteID(), false);
  } else {
    m_activeTableShotID = shot->remoteID();
    m_tableReveal.request(shot->remoteID(), focusTable);
  }
  stateTouched();
}

void ShotArea::addShotFromCommand() {
  if (!canEdit()) {
    denied();
    return;
  }
  Shot *shot = ShotEdits::addShot(m_inputs.project, *m_inputs.context);
  if (shot) AppBus::instance().post(QStringLiteral("qv.table.focusContent"), shot->remoteID());
}

void ShotArea::openReview(const QUuid &shotID, int imageIndex) {
  const QList<Shot *> shots = visibleShots();
  // One review at a time: while an id is set, further requests are ignored.
  if (m_reviewShotID) return;
  Shot *first = nullptr;
  for (Shot *s : shots)
    if (s->remoteID() == shotID) {
      first = s;
      break;
    }
  // A shot hidden by the filter is not in the list, so no review opens for it.
  if (!first) return;
  // These members are set before the sheet is presented because its builder reads them when it
  // runs. A negative image index becomes 0.
  m_reviewShots = shots;
  m_reviewImageIndex = std::max(imageIndex, 0);
  m_reviewShotID = shotID;
  if (m_pages.quickReview) {
    QPointer<ShotArea> self(this);
    QPointer<Shot> start(first);
    m_reviewSheet->setContent([self, start]() -> QWidget * {
      if (!self || !start) return nullptr;
      // The level is asked again at each change: it may have dropped while the review is open.
      const auto onStatus = [self](Shot *shot, ShotStatus status) {
        if (self && shot && self->canStatus()) ShotEdits::changeShotStatus(shot, status, *self->m_inputs.context);
      };
      return self->m_pages.quickReview(self->m_reviewShots, start, self->m_reviewImageIndex, self->canStatus(),
                                       onStatus, [self](std::optional<QUuid> returnTo) {
                                         if (self) self->closeReview(returnTo);
                                       });
    });
    // `closeReview` clears the id before it hides the sheet, so the check lets only a dismissal
    // that began in the sheet itself close the review from here.
    m_reviewSheet->onDismissed = [self] {
      if (self && self->m_reviewShotID) self->closeReview(std::nullopt);
    };
    m_reviewSheet->setPresented(true);
  }
  stateTouched();
}

void ShotArea::closeReview(const std::optional<QUuid> &returnTo) {
  // Without a shot to return to, the one the review started on is revealed.
  const auto target = returnTo ? returnTo : m_reviewShotID;
  if (target && m_inputs.project)
    for (Shot *s : m_inputs.project->orderedShots())
      if (s->remoteID() == *target) {
        revealShot(s, false);
        break;
      }
  // Keep this ahead of `setPresented(false)`: with the id still set, the dismissal handler would
  // call this method again.
  m_reviewShotID.reset();
  m_reviewShots.clear();
  m_reviewSheet->setPresented(false);
  stateTouched();
}

void ShotArea::toggleScriptDock() {
  // Stores the opposite of what shows now, then syncs the page so the dock follows at once.
  m_inputs.preferences->setValue(QStringLiteral("mac.scriptCompanion"), !scriptCompanionShown());
  syncPage();
  stateTouched();
}

void ShotArea::observeNotifications() {
  AppBus &bus = AppBus::instance();
  bus.observe(QStringLiteral("qvAddShot"), this, [this](const QVariant &, const QVariantMap &) {
    if (mode() == ShotAreaMode::table || mode() == ShotAreaMode::board) addShotFromCommand();
  });
  bus.observe(QStringLiteral("qv.shot.openReview"), this, [this](const QVariant &object, const QVariantMap &info) {
    if (mode() != ShotAreaMode::table && mode() != ShotAreaMode::board) return;
    // The id may arrive as a QUuid or as text; text that does not parse gives a null id and is
    // dropped.
    const QUuid id = object.typeId() == QMetaType::QUuid ? object.toUuid() : QUuid::fromString(object.toString());
    if (id.isNull()) return;
    const QVariant index = info.value(QStringLiteral("imageIndex"));
    // A missing or unconvertible index opens the first image; an `imageIndex` of 2 opens on index
    // 2.
    openReview(id, index.canConvert<int>() ? index.toInt() : 0);
  });
  bus.observe(QStringLiteral("qv.shot.toggleScriptDock"), this, [this](const QVariant &, const QVariantMap &) {
    if (mode() == ShotAreaMode::table) toggleScriptDock();
  });
}
