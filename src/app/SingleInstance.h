#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QProcessEnvironment;

// One running instance per user and desktop session: the first process listens on a local socket
// named by the user, the display and the home folder (under XDG_RUNTIME_DIR when set); a later one
// of the same session hands its arguments (the URL it was opened with) to it and exits, while one
// on another display or with another home starts on its own. Received arguments are never
// logged: a link may carry a secret.
class SingleInstance final : public QObject {
  Q_OBJECT
public:
  explicit SingleInstance(QString serverName = defaultServerName(), QObject *parent = nullptr);
  ~SingleInstance() override;

  static QString defaultServerName();
  // The socket name for an environment and a user id.
  static QString serverNameFor(const QProcessEnvironment &environment, uint userID);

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
