#include "workspace/WorkspaceRefresh.h"

#include "auth/AuthService.h"
#include "backend/AvatarSync.h"
#include "backend/RealtimeChange.h"
#include "backend/RealtimeSync.h"
#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/AppBus.h"
#include "sync/MembershipSync.h"
#include "sync/ProjectPull.h"
#include "sync/ReadLedger.h"
#include "sync/ShootDaySync.h"
#include "sync/ShotSync.h"
#include "sync/SyncErrorText.h"
#include "sync/TeamSync.h"
#include "collab/NotificationSync.h"
#include "team/AvatarCache.h"
#include "ui/ViewTrace.h"
#include "workspace/PendingPushSweep.h"
#include "workspace/RootState.h"

#include <QImage>
#include <QPointer>
#include <qcoro/qcorosignal.h>

using Field = RootState::Field;

WorkspaceRefresh::WorkspaceRefresh(RootState &state, WorkspaceServices services, QObject *parent)
    : QObject(parent), m_state(state), m_services(services) {
  m_probeTimer.setSingleShot(false);
  m_probeTimer.setInterval(kProbeIntervalMs);
  connect(&m_probeTimer, &DelayTimer::timeout, this, &WorkspaceRefresh::probeServer);
  m_retryTimer.setSingleShot(true);
  connect(&m_retryTimer, &DelayTimer::timeout, this, [this] { runRetry(); });
  // Connected before any view is made from the state: a project opened sends its read before the
  // views of it are built and first drawn, so the answers come back meanwhile.
  connect(&m_state, &RootState::changed, this, [this](Field field) {
    if (!m_started) return;
    if (field == Field::selectedProject || field == Field::catchUpRevision || field == Field::projects)
      projectKeyMaybeChanged();
  });
}

WorkspaceRefresh::~WorkspaceRefresh() = default;

void WorkspaceRefresh::start() {
  if (m_started) return;
  m_started = true;
  m_projectKey = projectRefreshKey();
  connect(&m_services.connectivity, &SyncConnectivity::isConnectedChanged, this, [this](bool connected) {
    if (!connected) m_offlineSince = QDateTime::currentDateTimeUtc();
  });
  connect(&m_services.connectivity, &SyncConnectivity::recoveryChanged, this, [this] {
    // Failures of the outage were the outage: the sweep sends everything again and records what
    // still fails, so the indicator does not turn to failed on the way back.
    SyncStatus &status = m_services.syncStatus;
    if (m_offlineSince && status.hasUnresolvedError() && status.lastErrorAt() &&
        *status.lastErrorAt() >= *m_offlineSince) {
      status.setLastError(std::nullopt);
      status.setLastErrorAt(std::nullopt);
    }
    m_offlineSince.reset();
    // The network is back: send what waited, of every kind, without any pull.
    if (!m_state.context()) return;
    pushEverythingPending();
  });
  // The backend's own answers tell whether it can be reached; while it cannot, ask it now and then.
  BackendClient &client = m_services.client();
  connect(&client, &BackendClient::serverUnreachable, this, [this] {
    m_services.connectivity.setServerReachable(false);
    if (!m_probeTimer.isActive()) m_probeTimer.start();
  });
  connect(&client, &BackendClient::serverAnswered, this, [this] {
    m_probeTimer.stop();
    m_services.connectivity.setServerReachable(true);
  });
  connect(&client, &BackendClient::serverFailed, this, [this] { noteBackendFailure(true); });
  // Other members' changes are heard only through the feed: while it is lost, this is not in step.
  connect(&m_services.realtime, &RealtimeSync::connectionLostChanged, this,
          [this](bool lost) { m_services.connectivity.setRealtimeConnected(!lost); });
  connect(&m_services.syncStatus, &SyncStatus::lastErrorAtChanged, this, [this] {
    if (m_services.syncStatus.lastErrorAt()) noteBackendFailure(false);
  });
  // Saves the store cannot take (a full disk): retried, with what waits to be sent, until one does.
  if (ModelContext *context = m_state.context())
    connect(context, &ModelContext::saveProblemChanged, this, [this] {
      if (m_state.context() && m_state.context()->saveProblem()) noteBackendFailure(false);
    });
  refreshAll(true);
  loadAccountProfile();
  loadNotifications();
  restartRealtime();
}

QCoro::Task<> WorkspaceRefresh::pushEverythingPending() {
  if (!m_state.context()) co_return;
  ++m_sweepsStarted;
  QPointer<WorkspaceRefresh> self(this);
  QCoro::Task<> sweep = PendingPushSweep::run(*m_state.context(), m_services.client());
  co_await std::move(sweep);
  if (self) {
    ++self->m_sweepsFinished;
    emit self->sweepFinished();
  }
}

void WorkspaceRefresh::noteBackendFailure(bool serverFailed) {
  if (serverFailed) ++m_failuresSeen;
  if (!m_retrying && !m_retryTimer.isActive()) m_retryTimer.start(m_retryDelayMs);
}

bool WorkspaceRefresh::saveWaitingChanges() {
  ModelContext *context = m_state.context();
  if (!context || !context->saveProblem()) return true;
  try {
    context->save();
  } catch (const std::exception &error) {
    SyncErrorText::logError("WorkspaceRefresh.retry", error);
  }
  return !context->saveProblem();
}

QCoro::Task<> WorkspaceRefresh::runRetry() {
  if (m_retrying) co_return;
  QPointer<WorkspaceRefresh> self(this);
  if (!m_state.context() || !m_services.auth.isSignedIn()) co_return;
  if (!m_services.connectivity.isServerReachable()) {
    // Unreachable: its return sends everything; the pauses start over after it. A store that
    // cannot be written is tried again meanwhile.
    if (!saveWaitingChanges()) {
      m_retryDelayMs = std::min(m_retryDelayMs * 2, int(kRetryMaxMs));
      m_retryTimer.start(m_retryDelayMs);
    } else {
      m_retryDelayMs = kRetryFirstMs;
    }
    co_return;
  }
  m_retrying = true;
  m_failuresSeen = 0;
  ++m_retriesStarted;
  saveWaitingChanges();
  co_await pushEverythingPending();
  if (!self) co_return;
  self->m_retrying = false;
  // The sweep's own saves may have failed too: what it left waits in memory only until a save takes.
  if (self->m_failuresSeen > 0 || !self->saveWaitingChanges()) {
    self->m_retryDelayMs = std::min(self->m_retryDelayMs * 2, int(kRetryMaxMs));
    self->m_retryTimer.start(self->m_retryDelayMs);
  } else {
    self->m_retryDelayMs = kRetryFirstMs;
  }
  self->m_failuresSeen = 0;
}

void WorkspaceRefresh::probeServer() {
  if (m_probing) return;
  if (m_services.connectivity.isServerReachable()) {
    m_probeTimer.stop();
    return;
  }
  runProbe();
}

QCoro::Task<> WorkspaceRefresh::runProbe() {
  QPointer<WorkspaceRefresh> self(this);
  m_probing = true;
  QCoro::Task<bool> probe = m_services.client().probe();
  co_await std::move(probe);
  if (self) self->m_probing = false;
}

// --- Keys and guards -----------------------------------------------------------------------------

QString WorkspaceRefresh::projectRefreshKey() const {
  const Project *open = m_state.liveSelectedProject();
  const QString id = open ? open->remoteID().toString(QUuid::WithoutBraces).toLower() : QStringLiteral("none");
  return id + QLatin1Char(':') + QString::number(m_state.selectedProjectCatchUpRevision());
}

void WorkspaceRefresh::projectKeyMaybeChanged() {
  const QString key = projectRefreshKey();
  if (key == m_projectKey) return;
  const bool opened = key.section(QLatin1Char(':'), 0, 0) != m_projectKey.section(QLatin1Char(':'), 0, 0);
  const bool resubscribed = m_bumpedBySubscription;
  m_projectKey = key;
  Project *open = m_state.liveSelectedProject();
  if (!open) return;
  // Opening a project, or a new catch-up revision of the one open (something may have been
  // missed), reads what changed since the last read: a project never read here is pulled whole,
  // and a read of it under way is joined rather than repeated. On opening, a read begun since the
  // feed subscribed stands for it: changes after that read were announced and are caught up by
  // their batch. A (re)subscription starts a new period: only reads begun after it stand for its
  // catch-up.
  std::optional<quint64> coveredSince;
  if ((opened || resubscribed) && m_feedSubscribedAt && m_services.realtime.isRunning())
    coveredSince = m_feedSubscribedAt;
  catchUpProject(open->remoteID(), coveredSince);
}

Project *WorkspaceRefresh::liveProject(const QUuid &id) const {
  Project *project = m_services.context.fetchFirst<Project>([&id](const Project *p) { return p->remoteID() == id; });
  return RootState::isLive(project) ? project : nullptr;
}

bool WorkspaceRefresh::isStillCurrentUser(const std::optional<QUuid> &user) const {
  return m_services.auth.userID() == user;
}

namespace {

bool knowsServerTime(const BackendClient &client) {
  const std::optional<qint64> width = client.serverClock().uncertainty();
  return width && *width <= BackendClient::kClockPrecisionMs;
}

}  // namespace

// --- Full refresh --------------------------------------------------------------------------------

QCoro::Task<> WorkspaceRefresh::refreshAll(bool deep) {
  if (!m_services.auth.isSignedIn()) co_return;
  QPointer<WorkspaceRefresh> self(this);
  if (m_fullRunning) {
    // Runs once more after the current refresh; wait for that run.
    m_fullQueued = true;
    m_queuedDeep = m_queuedDeep || deep;
    const int target = m_fullStarted + 1;
    while (self && self->m_fullFinished < target) {
      co_await qCoro(self.data(), &WorkspaceRefresh::fullRefreshFinished);
    }
    co_return;
  }
  m_fullRunning = true;
  bool runDeep = deep;
  bool again = true;
  while (again && self) {
    ++self->m_fullStarted;
    self->m_lastDeep = runDeep;
    emit self->fullRefreshStarted();
    co_await self->runFullRefresh(runDeep);
    if (self) {
      ++self->m_fullFinished;
      again = self->m_fullQueued;
      runDeep = self->m_queuedDeep;
      self->m_fullQueued = false;
      self->m_queuedDeep = false;
      if (!again) self->m_fullRunning = false;
      emit self->fullRefreshFinished();
    }
  }
}

QCoro::Task<> WorkspaceRefresh::runFullRefresh(bool deep) {
  if (!m_services.auth.isSignedIn()) co_return;
  QPointer<WorkspaceRefresh> self(this);
  const std::optional<QUuid> user = m_services.auth.userID();
  ModelContext &context = m_services.context;
  BackendClient &backend = m_services.client();
  RootState &state = m_state;
  // Between the steps: the same user (so the same store) and this view still there.
  const auto stillHere = [&self, &user] { return self && self->isStillCurrentUser(user); };

  state.setLoading(true);
  // A project's shoot days read from here on are as new as this refresh's.
  const quint64 began = ReadLedger::now();
  // The backend's time is measured closely enough for edit times (closer than two edits a person
  // makes) before anything is sent: the sweep's writes carry edit times in it. The reads below
  // convert and compare no time through it, so with nothing to send they go out while it is
  // measured; otherwise the sweep (measurement first) sends what waits before the pull merges the
  // backend's rows over it.
  std::optional<QCoro::Task<bool>> measuring;
  if (!knowsServerTime(backend)) measuring.emplace(backend.measureServerClock());
  if (PendingPushSweep::hasWork(context)) {
    if (measuring) {
      co_await std::move(*measuring);
      measuring.reset();
      if (!self) co_return;
    }
    co_await PendingPushSweep::run(context, backend);
    if (!self) co_return;
  }
  if (!stillHere()) {
    state.setLoading(false);
    co_return;
  }
  // A read of a project's shots begun since the feed subscribed stands for the catch-up: what
  // changed after it was announced. So does a read of its members or shots begun since this
  // refresh began (the open project's, say, sent while the sweep ran).
  std::optional<quint64> shotsCoveredSince;
  if (m_feedSubscribedAt && m_services.realtime.isRunning()) shotsCoveredSince = m_feedSubscribedAt;
  ViewTrace::done("refresh-pull");
  co_await ProjectSync::pull(context, true, deep, false, backend, shotsCoveredSince, began);
  if (!self) co_return;
  if (!stillHere()) {
    state.setLoading(false);
    co_return;
  }
  co_await TeamSync::pullTeams(context, false, backend);
  if (!self) co_return;
  if (!stillHere()) {
    state.setLoading(false);
    co_return;
  }
  co_await self->loadAccountProfile();
  if (!self) co_return;
  state.setLoading(false);
  if (!stillHere()) co_return;
  co_await self->pullShootDaysOfAllProjects(user, began);
  if (!self) co_return;
  state.setLoading(false);
  ViewTrace::done("refresh-pulled");
  // The refresh ends with the backend's time known, as when it was measured first. Probes
  // answered while the pull's merge held the thread may have come back too far apart: then it
  // is measured again, quietly (not when the backend stopped answering).
  if (!measuring) co_return;
  const bool answered = co_await std::move(*measuring);
  if (answered && self && self->m_services.connectivity.isServerReachable() && !knowsServerTime(backend))
    co_await backend.measureServerClock();
}

QCoro::Task<> WorkspaceRefresh::pullShootDaysOfAllProjects(std::optional<QUuid> startedBy,
                                                           std::optional<quint64> coveredSince) {
  QPointer<WorkspaceRefresh> self(this);
  QList<QUuid> ids;
  for (const Project *p : m_state.projects()) ids.append(p->remoteID());
  ModelContext &context = m_services.context;
  BackendClient &backend = m_services.client();
  for (qsizetype i = 0; i < ids.size() && self && self->isStillCurrentUser(startedBy); ++i) {
    QPointer<Project> project = self->liveProject(ids.at(i));
    bool covered = false;
    if (project && coveredSince) covered = co_await ShootDaySync::shootDayReads().covered(ids.at(i), *coveredSince);
    if (project && !covered) {
      co_await ShootDaySync::pull(project, context, backend);
    }
  }
}

// --- One project ---------------------------------------------------------------------------------

QCoro::Task<> WorkspaceRefresh::refreshProject(QUuid projectID) {
  if (!m_services.auth.isSignedIn()) co_return;
  if (!liveProject(projectID)) {
    // Not here yet (shared with the user a moment ago): the full refresh brings it.
    co_await refreshAll(false);
    co_return;
  }
  co_await catchUpProject(projectID, std::nullopt, true);
}

QCoro::Task<> WorkspaceRefresh::catchUpProject(QUuid projectID, std::optional<quint64> coveredSince, bool announced) {
  if (!m_services.auth.isSignedIn()) co_return;
  QPointer<WorkspaceRefresh> self(this);
  const std::optional<QUuid> user = m_services.auth.userID();
  QPointer<Project> project = liveProject(projectID);
  if (!project) co_return;
  emit projectRefreshStarted(projectID);
  ModelContext &context = m_services.context;
  BackendClient &backend = m_services.client();
  const auto stillHere = [&self, &user, &project] {
    return self && self->isStillCurrentUser(user) && project && project->isLive();
  };
  QList<QPointer<Project>> one;
  one.append(project);
  co_await ShotSync::catchUp(one, context, false, false, backend, coveredSince, announced);
  if (!stillHere()) co_return;
  bool membersRead = false;
  if (coveredSince) membersRead = co_await MembershipSync::memberReads().covered(projectID, *coveredSince);
  if (!stillHere()) co_return;
  if (!membersRead) co_await MembershipSync::pullMembers(project, context, false, true, backend);
  if (!stillHere()) co_return;
  bool shootDaysRead = false;
  if (coveredSince) shootDaysRead = co_await ShootDaySync::shootDayReads().covered(projectID, *coveredSince);
  if (!stillHere()) co_return;
  if (!shootDaysRead) co_await ShootDaySync::pull(project, context, backend);
}

// --- Profile and notifications -------------------------------------------------------------------

QCoro::Task<> WorkspaceRefresh::loadAccountProfile() {
  if (!m_services.auth.isSignedIn()) co_return;
  QPointer<WorkspaceRefresh> self(this);
  BackendClient &backend = m_services.client();
  AvatarSync::Profile profile;
  bool fetched = false;
  try {
    profile = co_await AvatarSync::fetchMyProfile(backend);
    fetched = true;
  } catch (...) {
  }
  if (!self || !fetched) co_return;
  self->m_state.setAccountDisplayName(profile.displayName);
  if (!profile.avatarPath || profile.avatarPath->isEmpty()) {
    self->m_state.setAccountAvatar(QImage());
    co_return;
  }
  const QString bucket = QStringLiteral("avatars");
  const QString path = *profile.avatarPath;
  QByteArray data;
  bool downloaded = false;
  try {
    data = co_await backend.storageDownload(bucket, path);
    downloaded = true;
  } catch (...) {
  }
  if (!self || !downloaded) co_return;
  const QImage image = AvatarCache::decode(data);
  if (!image.isNull()) self->m_state.setAccountAvatar(image);
}

QCoro::Task<> WorkspaceRefresh::loadNotifications() {
  if (!m_services.auth.isSignedIn()) co_return;
  QPointer<WorkspaceRefresh> self(this);
  BackendClient &backend = m_services.client();
  QList<NotificationSync::NotificationRow> rows;
  bool fetched = false;
  try {
    rows = co_await NotificationSync::fetchNotifications(kNotificationLimit, backend);
    fetched = true;
  } catch (...) {
  }
  if (!self || !fetched) co_return;
  self->m_state.setNotifications(rows);
  QList<QUuid> actors;
  for (const auto &row : std::as_const(rows))
    if (row.actor_id && !actors.contains(*row.actor_id)) actors.append(*row.actor_id);
  if (actors.isEmpty()) co_return;
  QList<NotificationSync::ProfileRow> profiles;
  bool looked = false;
  try {
    profiles = co_await NotificationSync::fetchProfiles(actors, backend);
    looked = true;
  } catch (...) {
  }
  if (!self || !looked) co_return;
  QHash<QUuid, NotificationSync::ProfileRow> byID;
  for (const auto &profile : std::as_const(profiles)) byID.insert(profile.id, profile);
  self->m_state.setNotifProfiles(byID);
}

// --- Realtime ------------------------------------------------------------------------------------

QCoro::Task<> WorkspaceRefresh::restartRealtime() {
  QPointer<WorkspaceRefresh> self(this);
  RealtimeSync &feed = m_services.realtime;
  m_feedSubscribedAt.reset();
  // A feed left running would keep calling an earlier view's callbacks: stop it first.
  co_await feed.stop();
  if (!self || !self->m_services.auth.isSignedIn()) co_return;
  RealtimeSync::CatchUp onCatchUp = [self] {
    if (self) self->handleRealtimeCatchUp();
  };
  RealtimeSync::Refresh onRefresh = [self](bool full, const QSet<QUuid> &projects) {
    if (self) self->handleRealtimeRefresh(full, projects);
  };
  feed.setEchoCheck([self](const RealtimeChange &change) { return self && self->isOwnEcho(change); });
  co_await feed.start(onCatchUp, onRefresh);
}

bool WorkspaceRefresh::isOwnEcho(const RealtimeChange &change) const {
  const QJsonObject record = change.changedRecord();
  if (change.table == QLatin1String("shots"))
    return ShotSync::holdsAnnouncedShot(m_services.context, record, change.type == RealtimeChange::Type::remove);
  QString authorKey;
  if (change.table == QLatin1String("shot_comments")) authorKey = QStringLiteral("author_id");
  else if (change.table == QLatin1String("activity_events")) authorKey = QStringLiteral("actor_id");
  const std::optional<QUuid> me = m_services.auth.userID();
  if (authorKey.isEmpty() || !me) return false;
  return QUuid::fromString(record.value(authorKey).toString()) == *me;
}

void WorkspaceRefresh::handleRealtimeCatchUp() {
  const bool again = m_feedSubscribedAt.has_value();
  // Subscribed (again): what changed from here on is announced.
  m_feedSubscribedAt = ReadLedger::now();
  emit realtimeSubscribed();
  m_bumpedBySubscription = true;
  if (m_state.selectedProject()) m_state.bumpCatchUpRevision();
  m_bumpedBySubscription = false;
  // Subscribed again (the socket was lost, or the gateway closed it to restart its feed): changes
  // of any project may have gone unheard meanwhile, so every project catches up.
  if (again) refreshAll(true);
}

QCoro::Task<> WorkspaceRefresh::handleRealtimeRefresh(bool full, QSet<QUuid> projects) {
  QPointer<WorkspaceRefresh> self(this);
  if (full) {
    co_await refreshAll(false);
  } else {
    QList<QUuid> ids = projects.values();
    std::sort(ids.begin(), ids.end());
    for (qsizetype i = 0; i < ids.size() && self; ++i) {
      co_await self->refreshProject(ids.at(i));
    }
  }
  if (self) AppBus::instance().post(QStringLiteral("qvRefresh"));
}
