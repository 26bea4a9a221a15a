#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QProcessEnvironment;

// One running instance per user's data: the first process listens on a local socket named by the
// user, the display and the home folder (under XDG_RUNTIME_DIR when set), and holds a lock beside
// the stores that names that socket. A later one of the same session hands its arguments (the URL
// it was opened with) to it and exits; so does one on another display (a second X display,
// Wayland beside X) that finds the lock held, through the socket the lock names. One with another
// home has other data and starts on its own. Received arguments are never logged: a link may
// carry a secret.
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
  // Starts listening; false when the name cannot be taken. With the lock held, names the socket
  // beside it.
  bool listen();

  // Takes the lock of the data under `folder` (the stores' folder); false while another live
  // process holds it. A lock left by a process that has ended is taken over. The lock is the
  // file's own advisory lock, which the system lets go when the process ends; nothing of it waits
  // for the disk.
  bool takeDataLock(const QString &folder = defaultLockFolder());
  // Hands `arguments` to the process holding the lock of `folder`, through the socket it names
  // (waiting up to `timeoutMs` for it to name one); true when it took them.
  bool forwardToLockHolder(const QStringList &arguments, const QString &folder = defaultLockFolder(),
                           int timeoutMs = 5000);
  static QString defaultLockFolder();

signals:
  void argumentsReceived(const QStringList &arguments);

private:
  QString m_name;
  QLocalServer *m_server = nullptr;
  int m_lock = -1;  // the open lock file, held
  QString m_lockFolder;
};
