#pragma once

#include "platform/DelayTimer.h"
#include "workspace/WorkspaceServices.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class Project;
class RootState;
struct RealtimeChange;

// Keeps one signed-in user's store in step with the backend, loads the user's profile and
// notifications, and hooks the window up to the realtime feed:
// - at start: a deep full refresh; the profile, the notifications and the realtime feed (stopped,
//   then started with this view's callbacks);
// - a full refresh pushes every pending change, then pulls projects, teams, the profile and the
//   shoot days of every project, stopping at the first step after which the user changed. Full
//   refreshes never overlap: one asked for while another runs is run once after it (asking for the
//   shot catch-up when any caller did), and its caller waits for that run;
// - the open project is caught up (only what changed since the last read; pulled whole when never
//   read here) when it opens and when the catch-up revision changes. On opening, a read begun while
//   the realtime feed has been subscribed (since its last subscription) stands for the project's
//   own: any change after it was announced, and its batch catches the project up;
// - a realtime batch catches the named projects up one after another (or runs a full refresh),
//   then posts "qvRefresh"; a shot read already under way when the batch comes is waited for and
//   the project read after it; a catch-up catches the open project up again, and a subscription
//   after the first (the socket lost and joined again) runs a deep full refresh: every project;
// - the network coming back pushes every pending change of every kind (PendingPushSweep); a
//   request that cannot reach the backend counts as no network, and the backend is then asked
//   every kProbeIntervalMs whether it is back; a realtime feed that lost its connection counts as
//   not connected until it is subscribed again;
// - a failure (the backend answering 500 or more, or a sync failure recorded) sends everything
//   pending again kRetryFirstMs later, and again at twice the pause (up to kRetryMaxMs) after each
//   sweep during which the backend answered 500 or more; a sweep without one ends the retries
//   (what is left was sent or refused for good). A store whose saves fail (a full disk) starts the
//   same retries: each tries the save again, then sends what waits; they go on, with the same
//   growing pauses, until a save takes.
// Main thread only. Nothing here is shown to the user: the sync services report their failures.
class WorkspaceRefresh final : public QObject {
  Q_OBJECT
public:
  static constexpr int kNotificationLimit = 40;
  static constexpr int kProbeIntervalMs = 2000;
  static constexpr int kRetryFirstMs = 2000;
  static constexpr int kRetryMaxMs = 30000;

  WorkspaceRefresh(RootState &state, WorkspaceServices services, QObject *parent = nullptr);
  ~WorkspaceRefresh() override;

  // The start-up work and the tasks keyed by the user (call once when the view appears).
  void start();

  QCoro::Task<> refreshAll(bool deep);
  // A project a realtime batch names: caught up as below, or brought by a full refresh when it is
  // not here yet.
  QCoro::Task<> refreshProject(QUuid projectID);
  // The project's shots caught up since the last read (pulled whole when never read here), then its
  // members and shoot days. With `coveredSince` (a ReadLedger stamp), each read of the project begun
  // at or after it that succeeded (or succeeds while waited for) stands for this one. With
  // `announced` (a change the feed announced) a shot read under way is waited for, then read again.
  QCoro::Task<> catchUpProject(QUuid projectID, std::optional<quint64> coveredSince = std::nullopt,
                               bool announced = false);
  // Shoot days of every project; one read since `coveredSince` (a ReadLedger stamp) stands for a
  // project's.
  QCoro::Task<> pullShootDaysOfAllProjects(std::optional<QUuid> startedBy,
                                           std::optional<quint64> coveredSince = std::nullopt);
  QCoro::Task<> loadAccountProfile();
  QCoro::Task<> loadNotifications();
  QCoro::Task<> restartRealtime();
  // Sends every unsent local change (all kinds), as when the network returns.
  QCoro::Task<> pushEverythingPending();
  int sweepsFinished() const { return m_sweepsFinished; }
  // Retry sweeps begun so far; the pause before the next one.
  int retriesStarted() const { return m_retriesStarted; }
  int retryDelayMs() const { return m_retryDelayMs; }
  void handleRealtimeCatchUp();
  // Whether a change announced within the feed's echo window is this process's own: a shot row the
  // store already holds as announced, a comment or activity event of this user. Another member's
  // change is never taken for one.
  bool isOwnEcho(const RealtimeChange &change) const;
  QCoro::Task<> handleRealtimeRefresh(bool full, QSet<QUuid> projects);

  // "<lower-case id of the live open project or none>:<catch-up revision>".
  QString projectRefreshKey() const;
  Project *liveProject(const QUuid &id) const;
  bool isStillCurrentUser(const std::optional<QUuid> &user) const;

  // Full refreshes begun and finished so far; whether one runs now.
  int fullRefreshesStarted() const { return m_fullStarted; }
  int fullRefreshesFinished() const { return m_fullFinished; }
  bool isFullRefreshRunning() const { return m_fullRunning; }
  // Whether the last full refresh asked for the shot catch-up.
  bool lastRunWasDeep() const { return m_lastDeep; }

signals:
  void fullRefreshStarted();
  void fullRefreshFinished();
  // A pull of one project began (realtime batches, the open project).
  void projectRefreshStarted(const QUuid &projectID);
  // The realtime feed reported subscribed: changes from here on are announced.
  void realtimeSubscribed();
  void sweepFinished();

private:
  QCoro::Task<> runFullRefresh(bool deep);
  void projectKeyMaybeChanged();
  void probeServer();
  QCoro::Task<> runProbe();
  void noteBackendFailure(bool serverFailed);
  QCoro::Task<> runRetry();
  // Tries the save that failed before; whether the store now holds every change (also when none failed).
  bool saveWaitingChanges();

  RootState &m_state;
  WorkspaceServices m_services;
  bool m_fullRunning = false;
  bool m_fullQueued = false;
  bool m_queuedDeep = false;
  int m_fullStarted = 0;
  int m_fullFinished = 0;
  bool m_lastDeep = false;
  QString m_projectKey;
  // The ReadLedger stamp of the realtime feed's last report of "subscribed" (none while stopped).
  std::optional<quint64> m_feedSubscribedAt;
  // Set while the feed's subscription bumps the catch-up revision.
  bool m_bumpedBySubscription = false;
  bool m_started = false;
  DelayTimer m_probeTimer;
  std::optional<QDateTime> m_offlineSince;
  bool m_probing = false;
  int m_sweepsStarted = 0;
  int m_sweepsFinished = 0;
  DelayTimer m_retryTimer;
  int m_retryDelayMs = kRetryFirstMs;
  int m_retriesStarted = 0;
  bool m_retrying = false;
  // Answers of 500 or more since the running retry sweep began (or since the last one ended).
  int m_failuresSeen = 0;
};
