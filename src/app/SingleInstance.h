#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One running instance per user: the first process listens on the local socket "quorvane-<uid>";
// a later one hands its arguments (the URL it was opened with) to it and exits. Received
// arguments are never logged: a link may carry a secret.
class SingleInstance final : public QObject {
  Q_OBJECT
public:
  explicit SingleInstance(QString serverName = defaultServerName(), QObject *parent = nullptr);
  ~SingleInstance() override;

  static QString defaultServerName();

  // True when another instance took `arguments` (this process should then exit).
  bool forwardToRunningInstance(const QStringList &arguments, int timeoutMs = 1500);
  // Starts listening; false when the name cannot be taken.
  bool listen();

signals:
  void argumentsReceived(const QStringList &arguments);

private:
  QString m_name;
  QLocalServer *m_server = nullptr;
};
