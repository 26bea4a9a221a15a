#include "app/SingleInstance.h"

#include "platform/AppPaths.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr qint64 kMaxMessage = 64 * 1024;

QString lockFile(const QString &folder) { return folder + QStringLiteral("/instance.lock"); }
// The socket of the lock's holder, one line.
QString socketFile(const QString &folder) { return folder + QStringLiteral("/instance.socket"); }

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent) : QObject(parent), m_name(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
  if (m_lock) QFile::remove(socketFile(m_lockFolder));
}

QString SingleInstance::defaultLockFolder() { return AppPaths::dataDir() + QStringLiteral("/store"); }

bool SingleInstance::takeDataLock(const QString &folder) {
  if (!QFileInfo::exists(folder) && !AppPaths::ensurePrivateDir(folder)) return true;  // nothing to guard
  auto lock = std::make_unique<QLockFile>(lockFile(folder));
  lock->setStaleLockTime(0);  // stale only when its process has ended
  if (!lock->tryLock(0)) {
    if (lock->error() != QLockFile::LockFailedError) return true;  // no lock to be had: start anyway
    return false;
  }
  m_lock = std::move(lock);
  m_lockFolder = folder;
  QFile::remove(socketFile(folder));
  return true;
}

bool SingleInstance::forwardToLockHolder(const QStringList &arguments, const QString &folder, int timeoutMs) {
  QElapsedTimer elapsed;
  elapsed.start();
  // The holder names its socket once it listens; a start racing it waits for that.
  for (;;) {
    QFile file(socketFile(folder));
    if (file.open(QIODevice::ReadOnly)) {
      const QString name = QString::fromUtf8(file.readLine()).trimmed();
      if (!name.isEmpty() && SingleInstance(name).forwardToRunningInstance(arguments, 1500)) return true;
    }
    if (elapsed.elapsed() >= timeoutMs) return false;
    QThread::msleep(50);
  }
}

QString SingleInstance::defaultServerName() {
  return serverNameFor(QProcessEnvironment::systemEnvironment(), uint(::getuid()));
}

QString SingleInstance::serverNameFor(const QProcessEnvironment &environment, uint userID) {
  QString display = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
  if (display.isEmpty()) display = environment.value(QStringLiteral("DISPLAY"));
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
  display.replace(unsafe, QStringLiteral("_"));
  const QByteArray home = environment.value(QStringLiteral("HOME")).toUtf8();
  const QString homeKey = QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(12));
  const QString name = QStringLiteral("quorvane-%1-%2-%3").arg(userID).arg(display.isEmpty() ? QStringLiteral("nodisplay") : display, homeKey);
  const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(name + QStringLiteral(".socket"));
  return name;
}

bool SingleInstance::forwardToRunningInstance(const QStringList &arguments, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(m_name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out << arguments;
  QByteArray framed;
  QDataStream frame(&framed, QIODevice::WriteOnly);
  frame << quint32(payload.size());
  framed += payload;
  socket.write(framed);
  socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::listen() {
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_name)) {
    // A stale socket of a crashed run: nobody answers on it, so it can go.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name)) {
      std::fprintf(stderr, "SingleInstance.listen error: %s\n", qPrintable(m_server->errorString()));
      return false;
    }
  }
  if (m_lock) {
    QSaveFile file(socketFile(m_lockFolder));
    if (!file.open(QIODevice::WriteOnly) || file.write(m_name.toUtf8() + '\n') < 0 || !file.commit())
      std::fprintf(stderr, "SingleInstance.listen error: the lock's socket could not be named\n");
  }
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() < 4) return;
        quint32 size = 0;
        {
          QDataStream peek(socket->peek(4));
          peek >> size;
        }
        if (size > kMaxMessage) {
          socket->abort();
          return;
        }
        if (socket->bytesAvailable() < 4 + qint64(size)) return;
        socket->read(4);
        QDataStream in(socket->read(size));
        QStringList arguments;
        in >> arguments;
        if (in.status() == QDataStream::Ok) emit argumentsReceived(arguments);
      });
    }
  });
  return true;
}
