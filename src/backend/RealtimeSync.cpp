/*
 * Collects realtime row changes into batches and hands them to a refresh callback. start() opens
 * one channel for all tables; handleChange() sorts each change into a set of project ids or a
 * full-refresh flag, and flush() passes both on when the debounce timer fires. Changes that echo
 * this process's own recent writes, noted through touchProject(), are left out. Alongside,
 * handleStatus() runs the catch-up callback after each join and reports a connection that stays
 * away too long.
 */
#include "backend/RealtimeSync.h"

#include "backend/BackendClient.h"
#include "backend/RealtimeChannel.h"
#include "backend/RealtimeChannelProvider.h"
#include "backend/RealtimeClient.h"
#include "backend/StrictJson.h"
#include "platform/Clock.h"

RealtimeSync &RealtimeSync::shared() {
  // Created on first use and never deleted, so the reference stays valid until the process ends.
  static RealtimeSync *instance = new RealtimeSync(backendClient().realtime(), Clock::system());
  return *instance;
}

void touchProject(const std::optional<QUuid> &projectRemoteID) { RealtimeSync::shared().touchProject(projectRemoteID); }

RealtimeSync::RealtimeSync(RealtimeChannelProvider &provider, const Clock &clock, QObject *parent)
    : QObject(parent), m_provider(provider), m_clock(clock) {
  m_debounce.setSingleShot(true);
  connect(&m_debounce, &DelayTimer::timeout, this, &RealtimeSync::flush);
  m_lostTimer.setSingleShot(true);
  connect(&m_lostTimer, &DelayTimer::timeout, this, [this] { setConnectionLost(true); });
}

RealtimeSync::~RealtimeSync() {
  for (const auto &c : std::as_const(m_listeners)) disconnect(c);
}

// A string project_id wins; the row's own id is used only when project_id is absent or not a
// string. With neither there is no key, and handleChange() asks for a full refresh instead.
std::optional<QUuid> RealtimeSync::projectKey(const QJsonObject &record) {
  if (record.isEmpty()) return std::nullopt;
  const QJsonValue projectID = record.value(QLatin1String("project_id"));
  if (projectID.isString()) return StrictJson::parseUuid(projectID.toString());
  const QJsonValue id = record.value(QLatin1String("id"));
  if (id.isString()) return StrictJson::parseUuid(id.toString());
  return std::nullopt;
}

void RealtimeSync::touchProject(const std::optional<QUuid> &projectRemoteID) {
  if (!projectRemoteID) return;
  // A further write to the same project replaces the time and so restarts its echo window.
  m_recentLocalWrites.insert(*projectRemoteID, m_clock.now());
}

QCoro::Task<> RealtimeSync::start(CatchUp onCatchUp, Refresh onRefresh) {
  // A second call while a channel exists changes nothing, not even the callbacks.
  if (m_channel) co_return;
  m_onCatchUp = std::move(onCatchUp);
  m_onRefresh = std::move(onRefresh);
  RealtimeChannel *channel = m_provider.createChannel(channelName);
  // The tables and signal handlers have to be in place before subscribe(): the join message
  // carries the table list, and the first subscribed status must already reach handleStatus().
  for (const QString &table : scopedTables + fullTables) channel->onPostgresChanges(QStringLiteral("public"), table);
  m_listeners.append(connect(channel, &RealtimeChannel::postgresChange, this, &RealtimeSync::handleChange));
  m_listeners.append(connect(channel, &RealtimeChannel::statusChanged, this,
                             [this](RealtimeChannel::Status status) { handleStatus(int(status)); }));
  m_channel = channel;
  if (channel->status() != RealtimeChannel::Status::subscribed) m_lostTimer.start(lostAfterMs);
  // A failed first subscription is not reported here: the channel keeps re-joining by itself.
  co_await channel->subscribe();
}

void RealtimeSync::handleStatus(int value) {
  const auto status = RealtimeChannel::Status(value);
  if (status == RealtimeChannel::Status::subscribed) {
    m_lostTimer.stop();
    setConnectionLost(false);
    // Runs after every join, not just the first, because the channel passes on no changes while it
    // is not subscribed and the gap has to be filled by a reload.
    if (m_onCatchUp) m_onCatchUp();
  } else if (!m_connectionLost && !m_lostTimer.isActive()) {
    m_lostTimer.start(lostAfterMs);
  }
}

void RealtimeSync::setConnectionLost(bool lost) {
  if (m_connectionLost == lost) return;
  m_connectionLost = lost;
  emit connectionLostChanged(lost);
}

QCoro::Task<> RealtimeSync::stop() {
  m_debounce.stop();
  m_lostTimer.stop();
  // Cut before the channel is removed, or its unsubscribing status would start the lost timer
  // again and late changes would start the debounce.
  for (const auto &c : std::as_const(m_listeners)) disconnect(c);
  m_listeners.clear();
  if (RealtimeChannel *channel = m_channel.data()) co_await m_provider.removeChannel(channel);
  m_channel.clear();
  m_onRefresh = nullptr;
  m_onCatchUp = nullptr;
  m_pendingProjects.clear();
  m_pendingFull = false;
  setConnectionLost(false);
}

void RealtimeSync::handleChange(const RealtimeChange &change) {
  if (scopedTables.contains(change.table)) {
    const auto key = projectKey(change.changedRecord());
    if (!key) {
      m_pendingFull = true;
    } else {
      const auto written = m_recentLocalWrites.constFind(*key);
      // A change counts as an echo only strictly inside the window. Without m_echoCheck the time
      // alone decides, so another user's change to that project in the window is skipped too; with
      // it, the check must also agree.
      if (written != m_recentLocalWrites.constEnd() && written->msecsTo(m_clock.now()) < selfEchoWindowMs &&
          (!m_echoCheck || m_echoCheck(change))) {
        return;  // this process's own echo: the debounce is not touched
      }
      m_pendingProjects.insert(*key);
    }
  } else if (fullTables.contains(change.table)) {
    m_pendingFull = true;
  } else {
    return;
  }
  // A batch is handed over 0.7 s after its first change: later changes join it without pushing it
  // back, so a project that keeps changing is refreshed every 0.7 s and a burst's last change
  // goes with the batch after it.
  if (!m_debounce.isActive()) m_debounce.start(debounceMs);
}

void RealtimeSync::flush() {
  // Both are copied and reset before the callback runs, so changes that arrive during it start a
  // new batch instead of being lost or handed over twice.
  const bool full = m_pendingFull;
  const QSet<QUuid> projects = m_pendingProjects;
  m_pendingFull = false;
  m_pendingProjects.clear();
  if ((full || !projects.isEmpty()) && m_onRefresh) m_onRefresh(full, projects);
}
