#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include "platform/DelayTimer.h"
#include <QUuid>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class Clock;
class RealtimeChannel;
class RealtimeChannelProvider;
struct RealtimeChange;

// The one listener that turns other members' backend changes into local refreshes: one channel
// ("mac-db-changes") on eight tables; changes of the scoped tables refresh their project, the
// others everything; this process's own shot writes are dropped as echoes for 1.5 s (with an echo
// check set, only the changes it confirms as echoes: another member's change in that time is not
// dropped); changes are gathered for 0.7 s from the first of a batch and handed over as one batch
// (a continuous stream of changes is handed over every 0.7 s, never held back). The
// catch-up callback runs each time the channel reports subscribed. While running, a channel that has
// not been subscribed for lostAfterMs (its socket closed, a heartbeat unanswered, a re-join
// failing) counts as lost until it is subscribed again. Main thread only.
class RealtimeSync final : public QObject {
  Q_OBJECT
public:
  using CatchUp = std::function<void()>;
  using Refresh = std::function<void(bool full, const QSet<QUuid> &projects)>;
  // Whether a change of a project written here within the echo window is this process's own echo
  // (for example: the store already holds what it says).
  using EchoCheck = std::function<bool(const RealtimeChange &)>;

  static inline const QString channelName = QStringLiteral("mac-db-changes");
  static inline const QStringList scopedTables{QStringLiteral("shots"), QStringLiteral("shot_comments"),
                                               QStringLiteral("activity_events"), QStringLiteral("shoot_days")};
  static inline const QStringList fullTables{QStringLiteral("projects"), QStringLiteral("memberships"),
                                             QStringLiteral("teams"), QStringLiteral("profiles")};
  static constexpr int debounceMs = 700;
  static constexpr qint64 selfEchoWindowMs = 1500;
  static constexpr int lostAfterMs = 3000;

  // The feed of the shared backend client.
  static RealtimeSync &shared();
  RealtimeSync(RealtimeChannelProvider &provider, const Clock &clock, QObject *parent = nullptr);
  ~RealtimeSync() override;

  // Subscribes and returns when the attempt has finished. While running it returns at once and
  // keeps the earlier callbacks.
  QCoro::Task<> start(CatchUp onCatchUp, Refresh onRefresh);
  // Tears the feed down: a batch being gathered is never delivered. recentLocalWrites stays.
  QCoro::Task<> stop();
  bool isRunning() const { return !m_channel.isNull(); }
  // Whether the running feed's channel has been away from subscribed for lostAfterMs.
  bool isConnectionLost() const { return m_connectionLost; }

  // The check that confirms echoes (none: every change in the window is one).
  void setEchoCheck(EchoCheck check) { m_echoCheck = std::move(check); }

  // Records a local shot write of a project now (nothing for no project).
  void touchProject(const std::optional<QUuid> &projectRemoteID);
  const QHash<QUuid, QDateTime> &recentLocalWrites() const { return m_recentLocalWrites; }

  // The project of a changed row: "project_id" when it is a JSON string (no key when that is no
  // UUID), else "id" when it is a JSON string; nothing otherwise.
  static std::optional<QUuid> projectKey(const QJsonObject &record);

signals:
  void connectionLostChanged(bool lost);

private:
  void handleChange(const RealtimeChange &change);
  void handleStatus(int status);
  void setConnectionLost(bool lost);
  void flush();

  RealtimeChannelProvider &m_provider;
  const Clock &m_clock;
  QPointer<RealtimeChannel> m_channel;
  QList<QMetaObject::Connection> m_listeners;
  DelayTimer m_debounce;
  DelayTimer m_lostTimer;
  bool m_connectionLost = false;
  Refresh m_onRefresh;
  CatchUp m_onCatchUp;
  EchoCheck m_echoCheck;
  QSet<QUuid> m_pendingProjects;
  bool m_pendingFull = false;
  QHash<QUuid, QDateTime> m_recentLocalWrites;
};

// Shot editing's record of a local write (the shared feed).
void touchProject(const std::optional<QUuid> &projectRemoteID);
