#pragma once

#include <QObject>
#include <QPointer>

// Whether the backend can be reached: isConnected (starts true) and recovery, the number of
// offline-to-online transitions since launch. Two inputs: the machine's network, fed by
// QNetworkInformation (only Disconnected counts as offline; a machine without a reachability
// backend counts as connected), the backend's own answers (a request that could not reach the
// server makes it unreachable until an answer comes back) and the realtime feed (lost while it
// cannot hear other members' changes). Connected means all three.
// Path updates may arrive on any thread; they are applied in order on the main thread.
class SyncConnectivity final : public QObject {
  Q_OBJECT
public:
  // The app's instance, made without its network monitor: the app starts it with startMonitor()
  // after its first frame (the reachability backend's loading does not hold that frame back).
  static SyncConnectivity &shared();

  // Without `monitor`, nothing feeds it but pathUpdated() until startMonitor().
  explicit SyncConnectivity(bool monitor, QObject *parent = nullptr);

  int recovery() const { return m_recovery; }
  bool isConnected() const { return m_isConnected; }
  bool isServerReachable() const { return m_serverReachable; }
  bool isRealtimeConnected() const { return m_realtimeConnected; }

  // Feeds it from QNetworkInformation from now on; once: later calls do nothing.
  void startMonitor();

  // One path update: satisfied = the network is usable. Thread-safe; applied on this object's
  // thread (queued when called from another thread).
  void pathUpdated(bool satisfied);
  // The backend answered (true) or a request could not reach it (false). Main thread.
  void setServerReachable(bool reachable);
  // The realtime feed hears changes (true) or has lost its connection (false). Main thread.
  void setRealtimeConnected(bool connected);

signals:
  void recoveryChanged(int recovery);
  void isConnectedChanged(bool connected);

private:
  void apply(bool satisfied);
  void update();

  int m_recovery = 0;
  bool m_isConnected = true;
  bool m_pathSatisfied = true;
  bool m_serverReachable = true;
  bool m_realtimeConnected = true;
  bool m_monitorStarted = false;
};
