/*
 * Folds three flags (network path, server, realtime feed) into one connected state. Each input
 * stores its own flag and then calls update(), which alone changes m_isConnected and the recovery
 * count and emits the signals. The flags have no lock, so a path update from another thread is
 * queued to this object's thread before it touches them.
 */
#include "backend/SyncConnectivity.h"

#include <QMetaObject>
#include <QNetworkInformation>
#include <QThread>

#include <utility>

SyncConnectivity &SyncConnectivity::shared() {
  static SyncConnectivity *instance = new SyncConnectivity(false);
  return *instance;
}

SyncConnectivity::SyncConnectivity(bool monitor, QObject *parent) : QObject(parent) {
  if (monitor) startMonitor();
}

void SyncConnectivity::startMonitor() {
  // The flag is set before the backend is looked for, so a start that finds no usable backend is
  // not tried again.
  if (std::exchange(m_monitorStarted, true)) return;
  if (!QNetworkInformation::loadDefaultBackend() && !QNetworkInformation::instance()) return;
  QNetworkInformation *info = QNetworkInformation::instance();
  if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) return;
  const auto forward = [self = QPointer<SyncConnectivity>(this)](QNetworkInformation::Reachability r) {
    if (self) self->pathUpdated(r != QNetworkInformation::Reachability::Disconnected);
  };
  connect(info, &QNetworkInformation::reachabilityChanged, this, forward);
  // The signal reports only later changes, so the present value is fed in once by hand. Unknown is
  // skipped here, leaving the initial true in place.
  if (info->reachability() != QNetworkInformation::Reachability::Unknown) forward(info->reachability());
}

void SyncConnectivity::pathUpdated(bool satisfied) {
  QPointer<SyncConnectivity> self(this);
  if (QThread::currentThread() == thread()) {
    apply(satisfied);
    return;
  }
  QMetaObject::invokeMethod(
      this, [self, satisfied] { if (self) self->apply(satisfied); }, Qt::QueuedConnection);
}

void SyncConnectivity::apply(bool satisfied) {
  m_pathSatisfied = satisfied;
  update();
}

void SyncConnectivity::setServerReachable(bool reachable) {
  if (m_serverReachable == reachable) return;
  m_serverReachable = reachable;
  update();
}

void SyncConnectivity::setRealtimeConnected(bool connected) {
  if (m_realtimeConnected == connected) return;
  m_realtimeConnected = connected;
  update();
}

void SyncConnectivity::update() {
  const bool connected = m_pathSatisfied && m_serverReachable && m_realtimeConnected;
  // With path and server both down, the return of one changes nothing; the return of the second
  // raises recovery by one. It is emitted before m_isConnected is stored, so a directly connected
  // slot still reads isConnected() as false.
  if (connected && !m_isConnected) {
    ++m_recovery;
    emit recoveryChanged(m_recovery);
  }
  if (m_isConnected != connected) {
    m_isConnected = connected;
    emit isConnectedChanged(connected);
  }
}
