/*
 * Turns sync health, connectivity and a count callback into one displayed state. Signals, timers
 * and pendingChangesChanged() all lead into evaluate(), which arms the reveal delays, recomputes
 * the state and emits stateChanged() only when it differs from the last one. When a delay runs
 * out, it sets a reveal flag whose setter calls evaluate() again, and so the delayed state
 * appears.
 */
#include "backend/SyncStatusController.h"

#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"

SyncStatusController::SyncStatusController(SyncStatus &status, SyncConnectivity &connectivity,
                                                 std::function<qint64()> pendingChangeCount, bool demoMode,
                                                 QObject *parent)
    : QObject(parent),
      m_status(status),
      m_connectivity(connectivity),
      m_pendingChangeCount(std::move(pendingChangeCount)),
      m_demoMode(demoMode) {
  m_pendingTimer.setSingleShot(true);
  m_syncingTimer.setSingleShot(true);
  connect(&m_pendingTimer, &DelayTimer::timeout, this, [this] { setShowPending(true); });
  // The count is read again at timeout, so the flag follows what is running at that moment, not
  // what was running when the delay began.
  connect(&m_syncingTimer, &DelayTimer::timeout, this, [this] { setShowSyncing(m_status.activeOperations() > 0); });
  for (auto signal : {&SyncStatus::activeOperationsChanged, &SyncStatus::lastErrorChanged,
                      &SyncStatus::lastErrorAtChanged, &SyncStatus::lastSuccessAtChanged}) {
    connect(&m_status, signal, this, &SyncStatusController::evaluate);
  }
  connect(&m_connectivity, &SyncConnectivity::isConnectedChanged, this, &SyncStatusController::evaluate);
  // Stored without a signal: the first evaluate() emits only if something has changed since
  // construction.
  m_lastState = state();
}

SyncStatusState SyncStatusController::state() const {
  SyncStatusState::Inputs in;
  in.demoMode = m_demoMode;
  in.pendingChangeCount = pendingChangeCount();
  in.isConnected = m_connectivity.isConnected();
  in.hasUnresolvedError = m_status.hasUnresolvedError();
  in.activeOperations = m_status.activeOperations();
  in.showSyncing = m_showSyncing;
  in.showPending = m_showPending;
  return SyncStatusState::compute(in);
}

bool SyncStatusController::canSyncNow() const { return !m_demoMode && m_connectivity.isConnected(); }

std::optional<QString> SyncStatusController::lastSyncLine(const QDateTime &now) const {
  const auto at = m_status.lastSuccessAt();
  if (!at) return std::nullopt;
  return qvtr("上次同步：%@", relativeSyncTimeText(*at, now));
}

void SyncStatusController::setOnScreen(bool onScreen) {
  m_onScreen = onScreen;
  // An empty key equals neither true nor false, so the evaluate() below runs both reveal steps
  // afresh when the control appears.
  m_pendingKey.reset();
  m_syncingKey.reset();
  if (!onScreen) {
    m_pendingTimer.stop();
    m_syncingTimer.stop();
    return;
  }
  evaluate();
}

void SyncStatusController::toggleDetail() { setShowDetail(!m_showDetail); }

void SyncStatusController::setShowDetail(bool show) {
  if (m_showDetail == show) return;
  m_showDetail = show;
  emit showDetailChanged(show);
}

void SyncStatusController::pendingChangesChanged() { evaluate(); }

void SyncStatusController::syncNow() {
  // Each setter signals separately; the error already counts as resolved once the message is gone,
  // before its time is cleared. The last success time is kept.
  m_status.setLastError(std::nullopt);
  m_status.setLastErrorAt(std::nullopt);
  setShowDetail(false);
  AppBus::instance().post(QStringLiteral("qvRefresh"), QStringLiteral("user"));
}

// Called when "has pending changes" flips or the control appears. A count going from 0 to 2 starts
// the 3 s; going on from 2 to 5 leaves the delay running, as the key stays true; falling to 0
// cancels it and hides the state.
void SyncStatusController::revealPending() {
  m_pendingTimer.stop();
  if (!m_demoMode && pendingChangeCount() > 0) {
    m_pendingTimer.start(3000);
  } else {
    setShowPending(false);
  }
}

void SyncStatusController::revealSyncing() {
  m_syncingTimer.stop();
  if (m_status.activeOperations() > 0) {
    m_syncingTimer.start(800);
  } else {
    setShowSyncing(false);
  }
}

void SyncStatusController::setShowPending(bool v) {
  if (m_showPending == v) return;
  m_showPending = v;
  evaluate();
}

void SyncStatusController::setShowSyncing(bool v) {
  if (m_showSyncing == v) return;
  m_showSyncing = v;
  evaluate();
}

void SyncStatusController::evaluate() {
  if (m_onScreen) {
    // Each delay restarts only when its key changes.
    const bool pendingKey = !m_demoMode && pendingChangeCount() >= 1;
    if (m_pendingKey != pendingKey) {
      // Stored before revealPending(), which can re-enter evaluate() through
      // setShowPending(false). The nested call then finds the key equal and does not start the
      // step again.
      m_pendingKey = pendingKey;
      revealPending();
    }
    const bool syncingKey = m_status.activeOperations() >= 1;
    if (m_syncingKey != syncingKey) {
      m_syncingKey = syncingKey;
      revealSyncing();
    }
  }
  // Runs off screen too, so listeners still hear of changes there. After a nested evaluate() has
  // emitted, the outer call finds the state equal and does not signal twice.
  const SyncStatusState now = state();
  if (now == m_lastState) return;
  m_lastState = now;
  emit stateChanged();
}
