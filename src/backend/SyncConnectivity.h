#pragma once

#include <QObject>
#include <QPointer>

// Network reachability of the machine: isConnected (starts true) and recovery, the number of
// offline-to-online transitions since launch. Fed by QNetworkInformation: only Disconnected
// counts as offline, and a machine without a reachability backend counts as connected.
// Path updates may arrive on any thread; they are applied in order on the main thread.
class SyncConnectivity final : public QObject {
  Q_OBJECT
public:
  static SyncConnectivity &shared();

  // Without `monitor`, nothing feeds it but pathUpdated() (tests).
  explicit SyncConnectivity(bool monitor, QObject *parent = nullptr);

  int recovery() const { return m_recovery; }
  bool isConnected() const { return m_isConnected; }

  // One path update: satisfied = the network is usable. Thread-safe; applied on this object's
  // thread (queued when called from another thread).
  void pathUpdated(bool satisfied);

signals:
  void recoveryChanged(int recovery);
  void isConnectedChanged(bool connected);

private:
  void apply(bool satisfied);
  void startMonitor();

  int m_recovery = 0;
  bool m_isConnected = true;
};
