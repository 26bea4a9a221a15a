#pragma once

#include "backend/SyncStatusState.h"

#include <QObject>
#include "platform/DelayTimer.h"
#include <functional>

class SyncConnectivity;
class SyncStatus;

// The state logic of the toolbar's sync status indicator for one project. The project's count
// of unsynced changes comes from `pendingChangeCount` (every kind of change still waiting for
// the backend); its owner calls pendingChangesChanged() when a flag changes.
// `pending` shows only after changes stayed outstanding for 3 s, `syncing` only for operations
// that keep running for 0.8 s. Main thread only.
class SyncStatusController final : public QObject {
  Q_OBJECT
public:
  SyncStatusController(SyncStatus &status, SyncConnectivity &connectivity,
                          std::function<qint64()> pendingChangeCount, bool demoMode, QObject *parent = nullptr);

  SyncStatusState state() const;
  qint64 pendingChangeCount() const { return m_pendingChangeCount ? m_pendingChangeCount() : 0; }
  bool showDetail() const { return m_showDetail; }
  bool showPending() const { return m_showPending; }
  bool showSyncing() const { return m_showSyncing; }
  // The popover offers "立即同步" only outside demo mode and with a network.
  bool canSyncNow() const;
  // "上次同步：%@" when a success is recorded.
  std::optional<QString> lastSyncLine(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

  // The control came on screen / left it: the reveal delays start / are cancelled.
  void setOnScreen(bool onScreen);
  void toggleDetail();
  void setShowDetail(bool show);
  void pendingChangesChanged();
  // Clears the error, closes the popover and asks for a full refresh started by the user.
  void syncNow();

signals:
  void stateChanged();
  void showDetailChanged(bool show);

private:
  void revealPending();
  void revealSyncing();
  void setShowPending(bool v);
  void setShowSyncing(bool v);
  void evaluate();

  SyncStatus &m_status;
  SyncConnectivity &m_connectivity;
  std::function<qint64()> m_pendingChangeCount;
  bool m_demoMode;
  bool m_onScreen = false;
  bool m_showDetail = false;
  bool m_showPending = false;
  bool m_showSyncing = false;
  std::optional<bool> m_pendingKey;
  std::optional<bool> m_syncingKey;
  DelayTimer m_pendingTimer;
  DelayTimer m_syncingTimer;
  SyncStatusState m_lastState;
};
