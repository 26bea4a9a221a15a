/*
 * Keeps the state behind the call sheet and carries its edits to the local store and then to the
 * backend. An edit passes through markShootDayChanged, which flags the day, saves it and restarts
 * a single-shot timer; the timer leads to pushDirtyDays, which collects the live flagged days for
 * pushDays to send one after another. appear sends waiting days before it pulls. The coroutines
 * copy m_alive and test it after their awaits, before they touch the controller's members. Demo
 * mode still edits and saves locally but skips pushes, pulls and remote deletes.
 */
#include "shootday/CallSheetController.h"

#include "shootday/LocationProvider.h"

#include "backend/BackendClient.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/StoreError.h"
#include "model/Team.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "shootday/PlanningConfig.h"
#include "sync/PendingDeletes.h"
#include "sync/ShootDaySync.h"

#include <QVariantMap>
#include <algorithm>

// The configuration is loaded at each call, but the static objects are built from the first one
// and then shared, so of the configured values a later call refreshes just the tile template. The
// zone resolver takes places.reverse, so places has to be initialised before it.
CallSheetServices CallSheetServices::standard() {
  const PlanningConfig config = PlanningConfig::load();
  static std::shared_ptr<WeatherClient> weather = std::make_shared<HttpWeatherClient>(config);
  static PlaceServices places = PlaceServices::fromConfig(config);
  static std::shared_ptr<PlaceApply::ZoneResolver> zones = std::make_shared<PlaceApply::ZoneResolver>(places.reverse);
  CallSheetServices s;
  s.weather = weather;
  s.search = places.search;
  s.reverse = places.reverse;
  s.location = [] { return LocationProvider::standard(); };
  s.zones = zones;
  s.tileTemplate = config.tileTemplate;
  s.client = &backendClient();
  s.preferences = &Preferences::standard();
  s.languageCode = [] { return LanguagePreferences::shared().resolvedLanguageCode(); };
  return s;
}

CallSheetController::CallSheetController(Project *project, ModelContext *context, bool demoMode,
                                         CallSheetServices services, QObject *parent)
    : QObject(parent), m_project(project), m_context(context), m_demo(demoMode), m_services(std::move(services)) {
  // start() on a running timer begins the interval again, so a burst of edits ends in one push:
  // edits at 0 s and 1.5 s are sent at 3.5 s.
  m_autoPush.setSingleShot(true);
  m_autoPush.setInterval(kAutoPushDelayMs);
  connect(&m_autoPush, &QTimer::timeout, this, &CallSheetController::pushDirtyDays);
}

// Suspended coroutines share ownership of this flag, so they can still read it after the
// controller is gone and learn that its members must not be used.
CallSheetController::~CallSheetController() { *m_alive = false; }

QList<ShootDay *> CallSheetController::sortedDays() const {
  if (!m_project) return {};
  QList<ShootDay *> days = m_project->shootDays();
  days.removeIf([](const ShootDay *d) { return !d->isLive(); });
  // The stable sort keeps days with equal dayOrder in the project's own order, so their numbers do
  // not swap between calls.
  std::stable_sort(days.begin(), days.end(),
                   [](const ShootDay *a, const ShootDay *b) { return a->dayOrder() < b->dayOrder(); });
  return days;
}

ShootDay *CallSheetController::activeDay() const {
  const QList<ShootDay *> days = sortedDays();
  if (days.isEmpty()) return nullptr;
  // An id that matches no live day falls through to the first day; m_activeDayID itself is left as
  // it was.
  if (m_activeDayID) {
    for (ShootDay *d : days) {
      if (d->id() == *m_activeDayID) return d;
    }
  }
  return days.first();
}

qint64 CallSheetController::dayNumber(const ShootDay *day) const {
  // The cast is there because the list holds non-const pointers; indexOf just compares addresses
  // and the day is not modified.
  const qsizetype i = sortedDays().indexOf(const_cast<ShootDay *>(day));
  return i < 0 ? 1 : i + 1;
}

void CallSheetController::selectDay(const QUuid &id) {
  if (m_activeDayID == id) return;
  m_activeDayID = id;
  // Leaving a day sends its edits without waiting for the timer. A running timer is not stopped;
  // its later tick looks for days still flagged.
  pushDirtyDays();
  emit changed();
}

PermissionLevel CallSheetController::level() const {
  if (!m_project) return PermissionLevel::viewOnly;
  // The user stays empty without a client or a current user id, and the project then decides the
  // level for an unknown user.
  std::optional<QString> user;
  if (m_services.client) {
    if (const auto id = currentUserID(*m_services.client)) user = id->toString(QUuid::WithoutBraces);
  }
  // The effective level, with the project team's default for team members without a membership.
  const QList<Team *> teams = m_context ? m_context->fetch<Team>() : QList<Team *>();
  return m_project->effectiveAccessLevel(user, teams);
}

bool CallSheetController::canEdit() const {
  if (m_demo) return true;
  const PermissionLevel l = level();
  return l == PermissionLevel::canEdit || l == PermissionLevel::projectAdmin;
}

// Accepts null because deleteCrewMember passes on whatever day the member had. The stamp and the
// flag are set before the save, so the stored day is marked as unsent and appear can still find it
// if the timer never fires.
void CallSheetController::markShootDayChanged(ShootDay *day) {
  if (day == nullptr) return;
  day->setUpdatedAt(QDateTime::currentDateTimeUtc());
  day->setNeedsSync(true);
  // The edit is stored now; the timer holds back only the push.
  save();
  m_autoPush.start();
  emit changed();
}

void CallSheetController::pushDirtyDays() {
  if (m_demo || !m_project) return;
  // Guarded pointers, because a day may be deleted while an earlier one is being sent.
  QList<QPointer<ShootDay>> dirty;
  for (ShootDay *d : m_project->shootDays()) {
    if (d->isLive() && d->needsSync()) dirty.append(d);
  }
  if (dirty.isEmpty()) return;
  // The returned task is dropped on purpose: the coroutine starts at once and runs on without it.
  pushDays(dirty, m_project->remoteID());
}

// The arguments are taken by value so that they live in the coroutine frame across the awaits. The
// loop uses nothing of the controller, which may be destroyed meanwhile.
QCoro::Task<> CallSheetController::pushDays(QList<QPointer<ShootDay>> days, QUuid projectID) {
  std::shared_ptr<bool> alive = m_alive;
  BackendClient *client = m_services.client ? m_services.client : &backendClient();
  QPointer<ModelContext> context = m_context;
  for (const QPointer<ShootDay> &day : days) {
    QPointer<ShootDay> one = day;
    QCoro::Task<> task = ShootDaySync::push(one, projectID, *client);
    co_await task;
  }
  // Guarded by the context and not by alive, since the store can outlive the controller; that is
  // also why the save() member is not used here. A failed save does not hold back pushesFinished.
  if (context) {
    try {
      context->save();
    } catch (...) {
    }
  }
  if (*alive) emit pushesFinished();
}

QCoro::Task<> CallSheetController::appear() {
  std::shared_ptr<bool> alive = m_alive;
  loadCrewAvatarPaths();
  // A requested day wins over the one shown before and is consumed here, so the next appearance
  // does not jump back to it.
  if (m_openDayID) {
    m_activeDayID = m_openDayID;
    m_openDayID.reset();
  }
  if (!m_activeDayID) {
    const QList<ShootDay *> days = sortedDays();
    if (!days.isEmpty()) m_activeDayID = days.first()->id();
  }
  // Shows the local state before any network work begins.
  emit changed();
  if (m_demo || !m_project || !m_context) co_return;
  QList<QPointer<ShootDay>> dirty;
  for (ShootDay *d : m_project->shootDays()) {
    if (d->isLive() && d->needsSync()) dirty.append(d);
  }
  BackendClient *client = m_services.client ? m_services.client : &backendClient();
  const QUuid projectID = m_project->remoteID();
  // Local edits go out before the pull below reads the server's state.
  for (const QPointer<ShootDay> &day : dirty) {
    QPointer<ShootDay> one = day;
    QCoro::Task<> task = ShootDaySync::push(one, projectID, *client);
    co_await task;
  }
  // alive is tested first because the two members may be read only while the controller exists.
  if (!*alive || !m_project || !m_context) co_return;
  QPointer<Project> project = m_project;
  QCoro::Task<> pull = ShootDaySync::pull(project, *m_context, *client);
  co_await pull;
  if (!*alive) co_return;
  // A project that had no local days may have received some from the pull, so the default is
  // chosen again.
  if (!m_activeDayID) {
    const QList<ShootDay *> days = sortedDays();
    if (!days.isEmpty()) m_activeDayID = days.first()->id();
  }
  emit changed();
}

void CallSheetController::disappear() { pushDirtyDays(); }

void CallSheetController::save() {
  if (!m_context) return;
  // An exception from the store ends here instead of unwinding into the Qt handlers and the timer
  // path that call this.
  try {
    m_context->save();
  } catch (...) {
  }
}

ShootDay *CallSheetController::addShootDay() {
  if (!canEdit()) {
    emit noPermission();
    return nullptr;
  }
  if (!m_project || !m_context) return nullptr;
  std::unique_ptr<ShootDay> made = ShootDay::makeNextDay(sortedDays());
  made->setNeedsSync(true);
  made->setProject(m_project);
  // The context takes over ownership; the raw pointer returned to the caller is borrowed from it.
  ShootDay *day = m_context->insert(std::move(made));
  m_activeDayID = day->id();
  save();
  if (!m_demo) {
    // A new day is sent at once instead of through the timer.
    QList<QPointer<ShootDay>> one{day};
    pushDays(one, m_project->remoteID());
  }
  emit changed();
  return day;
}

void CallSheetController::deleteDay(ShootDay *day) {
  if (!canEdit()) {
    emit noPermission();
    return;
  }
  if (day == nullptr || !m_context) return;
  // The ids and the shown state are read before deleteObject, while the day is still valid and
  // still counted by activeDay.
  const QUuid id = day->id();
  const QUuid project = day->project() ? day->project()->remoteID() : QUuid();
  const ShootDay *shown = activeDay();
  const bool wasShown = shown != nullptr && shown->id() == id;
  m_context->deleteObject(day);
  // Recorded before the save, so the deletion and the note of it reach the store together.
  if (!m_demo) PendingDeletes::record(*m_context, PendingDeletes::kShootDay, id, project);
  save();
  const QList<ShootDay *> days = sortedDays();
  // Closes the gap in the numbering and flags just the days that move. With orders 1, 2, 3 and day
  // 2 deleted, the first stays at 1 and the last goes from 3 to 2.
  for (qsizetype i = 0; i < days.size(); ++i) {
    if (days[i]->dayOrder() == i + 1) continue;
    days[i]->setDayOrder(i + 1);
    markShootDayChanged(days[i]);
  }
  save();
  if (wasShown) {
    // With no day left the id stays empty, and activeDay returns null.
    m_activeDayID.reset();
    for (ShootDay *d : days) {
      if (d->id() != id) {
        m_activeDayID = d->id();
        break;
      }
    }
  }
  if (!m_demo) deleteRemote(id);
  emit changed();
}

QCoro::Task<> CallSheetController::deleteRemote(QUuid id) {
  std::shared_ptr<bool> alive = m_alive;
  BackendClient *client = m_services.client ? m_services.client : &backendClient();
  QCoro::Task<> task = ShootDaySync::deleteShootDay(id, m_context, *client);
  co_await task;
  // Sends the renumbered days once the delete call has finished, without waiting for the timer.
  if (*alive) pushDirtyDays();
}

DaySchedule::SceneMinutes CallSheetController::sceneMinutes() const {
  DaySchedule::SceneMinutes out;
  if (!m_project || !m_services.preferences) return out;
  // The id is upper-cased without braces; the key has to match the stored one exactly to be found.
  const QString key = QStringLiteral("shootingSchedule.sceneMinutes.") +
                      m_project->remoteID().toString(QUuid::WithoutBraces).toUpper();
  const QVariant value = m_services.preferences->value(key);
  if (value.typeId() != QMetaType::QVariantMap) return out;
  const QVariantMap map = value.toMap();
  for (auto it = map.begin(); it != map.end(); ++it) {
    bool ok = false;
    const qint64 minutes = it.value().toLongLong(&ok);
    // One bad entry discards the whole map, not just itself. Text is refused although QVariant
    // could convert it, and fractions are refused by the comparison: 12.5 differs from any whole
    // number, while 30.0 passes as 30.
    if (!ok || it.value().typeId() == QMetaType::QString || it.value().toDouble() != double(minutes)) return {};
    out.insert(it.key(), minutes);
  }
  return out;
}

void CallSheetController::regenerateDayFlow(ShootDay *day) {
  if (day == nullptr || !m_project) return;
  const QList<TimelineItem> rows = day->autoTimeline(m_project->orderedShots(), sceneMinutes());
  // The generated rows are normalised before they replace the day's timeline, and the change then
  // takes the usual save and push path.
  day->setTimeline(DaySchedule::normalizeTimes(rows));
  markShootDayChanged(day);
}

bool CallSheetController::addCrewMember(ShootDay *day) {
  if (m_project && !m_project->members().isEmpty()) return true;
  addBlankCrewMember(day);
  return false;
}

namespace {

qint64 nextSortOrder(const ShootDay *day) {
  // Uses the highest order and not the count: after removing 2 from 1, 2, 3 the next is 4, where
  // count plus one would repeat 3. A day without members starts at 1.
  qint64 highest = 0;
  for (const ShootDayMember *m : day->members()) highest = std::max(highest, m->sortOrder());
  return highest + 1;
}

}  // namespace

ShootDayMember *CallSheetController::addBlankCrewMember(ShootDay *day) {
  if (day == nullptr || !m_context) return nullptr;
  // The sort order is worked out before setDay attaches the new entry. Its call time starts as the
  // day's on-set time.
  auto made = std::make_unique<ShootDayMember>(QString(), QString(), day->onSetTime(), nextSortOrder(day));
  made->setDay(day);
  ShootDayMember *member = m_context->insert(std::move(made));
  markShootDayChanged(day);
  save();
  return member;
}

ShootDayMember *CallSheetController::addPickedCrewMember(const CallSheetPickPerson &person, ShootDay *day) {
  // Someone already on the day is refused, so a second click on the same person adds nothing.
  if (day == nullptr || !m_context || person.isOnDay(day)) return nullptr;
  auto made = std::make_unique<ShootDayMember>(person.name, person.roleLabel, day->onSetTime(), nextSortOrder(day));
  if (!person.userID.isEmpty()) made->setUserID(person.userID);
  made->setDay(day);
  ShootDayMember *member = m_context->insert(std::move(made));
  markShootDayChanged(day);
  save();
  return member;
}

void CallSheetController::deleteCrewMember(ShootDayMember *member) {
  if (member == nullptr || !m_context) return;
  // Read before the deletion, since the member may not be used afterwards.
  ShootDay *day = member->day();
  m_context->deleteObject(member);
  markShootDayChanged(day);
}

QList<CallSheetPickPerson> CallSheetController::candidates() const {
  if (!m_project || !m_context) return {};
  return CallSheetPickPerson::candidates(m_project, *m_context);
}

void CallSheetController::loadCrewAvatarPaths() {
  QHash<QString, QString> paths;
  for (const CallSheetPickPerson &p : candidates()) {
    if (p.userID.isEmpty() || !p.avatarPath) continue;
    // crewRow lower-cases its lookup key the same way; the two have to agree or the pictures are
    // not found.
    paths.insert(p.userID.toLower(), *p.avatarPath);
  }
  m_crewAvatarPaths = paths;
}

void CallSheetController::refreshWeather(ShootDay *day, bool automatic) {
  if (day == nullptr || !day->latitude() || !day->longitude()) return;
  // A request during a running fetch is dropped, even when it is for another day.
  if (m_weatherLoading) return;
  m_weatherLoading = true;
  emit changed();
  const QString language = m_services.languageCode ? m_services.languageCode() : QStringLiteral("zh-Hans");
  // Date, language and coordinates are passed as values, so edits made during the fetch do not
  // alter the request.
  fetchWeather(day, automatic, day->date(), language, *day->latitude(), *day->longitude());
}

QCoro::Task<> CallSheetController::fetchWeather(QPointer<ShootDay> day, bool automatic, QDateTime date,
                                                QString language, double latitude, double longitude) {
  std::shared_ptr<bool> alive = m_alive;
  std::shared_ptr<WeatherClient> weather = m_services.weather;
  QString note;
  QString failure;
  if (!weather) {
    failure = WeatherError(WeatherError::Kind::missingConfiguration).localizedDescription();
  } else {
    try {
      QCoro::Task<QString> asking = weather->forecast(date, language, latitude, longitude);
      note = co_await asking;
    } catch (const WeatherError &e) {
      failure = e.localizedDescription();
    } catch (const std::exception &e) {
      failure = QString::fromUtf8(e.what());
    }
  }
  if (!*alive) co_return;
  // A day deleted during the fetch gets no note, yet the code below still runs: the loading flag
  // must be cleared on success and failure alike, or refreshWeather would refuse later calls.
  if (failure.isEmpty() && day && day->isLive()) {
    day->setWeatherNote(note);
    markShootDayChanged(day);
  }
  m_weatherLoading = false;
  if (!failure.isEmpty() && !automatic) emit weatherFailed(failure);
  emit changed();
}

void CallSheetController::resolveTimeZone(ShootDay *day) {
  if (day == nullptr || !m_services.zones || !m_context) return;
  QPointer<CallSheetController> self(this);
  // The callback may come after the controller is gone, hence the guarded pointer; the day is
  // passed by id, not by address.
  m_services.zones->resolveTimeZone(m_context, day->id(), [self] {
    if (!self) return;
    self->save();
    emit self->changed();
    emit self->timeZoneResolved();
  });
}
