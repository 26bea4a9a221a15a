/*
 * Lets one process own a user's data and passes the arguments of later starts to it over a local
 * socket. A start first tries the socket of its own session, then the data lock, and if the lock
 * is held it looks up the holder's socket in the file beside it. The winner calls listen(), which
 * publishes its socket name only if takeDataLock() has already stored the lock, so the lock has to
 * come first. Both sides share one message form: a four-byte length followed by a serialized
 * string list.
 */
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
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Limits the payload without its four-byte length: 65536 bytes pass, 65537 end the connection.
constexpr qint64 kMaxMessage = 64 * 1024;

QString lockFile(const QString &folder) { return folder + QStringLiteral("/instance.lock"); }
// The socket of the lock's holder, one line.
QString socketFile(const QString &folder) { return folder + QStringLiteral("/instance.socket"); }

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent) : QObject(parent), m_name(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
  // Without the lock, the socket file may name another process, so it is left alone.
  if (m_lock < 0) return;
  // Removed while the lock is still held. After the close, a new holder could have written its own
  // name here, and this would delete it.
  QFile::remove(socketFile(m_lockFolder));
  ::close(m_lock);  // the file stays: removing it could let a start that opened it lock a file gone
}

QString SingleInstance::defaultLockFolder() { return AppPaths::dataDir() + QStringLiteral("/store"); }

bool SingleInstance::takeDataLock(const QString &folder) {
  // flock() belongs to the open file, so opening and locking it a second time would clash with
  // this process's own lock and look like another instance.
  if (m_lock >= 0) return true;
  if (!QFileInfo::exists(folder) && !AppPaths::ensurePrivateDir(folder)) return true;  // nothing to guard
  // O_CLOEXEC keeps child processes from inheriting the descriptor, which would hold the lock
  // after this process ends.
  const int fd = ::open(QFile::encodeName(lockFile(folder)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock to be had: start anyway
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read before close(), which may change errno. Only EWOULDBLOCK means another holder; after
    // other errors the start goes on with m_lock still -1.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  // Who holds it, in the form Qt's lock files have (a build that locked with them reads it).
  const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n' +
                            QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(QLatin1Char('/'), -1).toUtf8() +
                            '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
                            QSysInfo::bootUniqueId() + '\n';
  // Truncated only once the lock is won, so a losing start never wipes the holder's lines. The
  // lock does not depend on this text, so a failed write is only logged.
  if (::ftruncate(fd, 0) != 0 || ::write(fd, holder.constData(), size_t(holder.size())) != holder.size())
    std::fprintf(stderr, "SingleInstance.lock error: the lock's holder could not be written\n");
  m_lock = fd;
  m_lockFolder = folder;
  // A name left by an earlier holder would send later starts to a dead socket; with no file they
  // wait until listen() writes the new one.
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
      // The temporary object holds no lock, so its destructor leaves the holder's socket file in
      // place.
      if (!name.isEmpty() && SingleInstance(name).forwardToRunningInstance(arguments, 1500)) return true;
    }
    // Checked between attempts, so at least one is made even with a timeout of 0, and an attempt
    // begun just before the limit still runs to its end.
    if (elapsed.elapsed() >= timeoutMs) return false;
    QThread::msleep(50);
  }
}

QString SingleInstance::defaultServerName() {
  return serverNameFor(QProcessEnvironment::systemEnvironment(), uint(::getuid()));
}

// For user 1000 with only DISPLAY=":0" the name is quorvane-1000-_0- and 12 hex digits of the home
// folder's hash. Replacing unusual characters also keeps a display given as a path from adding
// slashes.
QString SingleInstance::serverNameFor(const QProcessEnvironment &environment, uint userID) {
  QString display = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
  if (display.isEmpty()) display = environment.value(QStringLiteral("DISPLAY"));
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
  display.replace(unsafe, QStringLiteral("_"));
  const QByteArray home = environment.value(QStringLiteral("HOME")).toUtf8();
  const QString homeKey = QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(12));
  const QString name = QStringLiteral("quorvane-%1-%2-%3").arg(userID).arg(display.isEmpty() ? QStringLiteral("nodisplay") : display, homeKey);
  const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
  // QLocalServer uses an absolute path as it is and puts a bare name in the temporary folder.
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
  // The length counts the payload only. A list holding just "a" takes 4 bytes for the count, 4 for
  // the string's length and 2 for its UTF-16 text, so the prefix says 10 and 14 bytes are sent.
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
  if (m_lock >= 0) {
    // Written aside and renamed into place: a reader sees no name or the whole one. Not synced to
    // disk: the name matters only while this process runs.
    const QString path = socketFile(m_lockFolder);
    const QString aside = path + QStringLiteral(".%1").arg(::getpid());
    QFile file(aside);
    const QByteArray line = m_name.toUtf8() + '\n';
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(line) == line.size();
    file.close();
    if (!written || ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
      QFile::remove(aside);
      std::fprintf(stderr, "SingleInstance.listen error: the lock's socket could not be named\n");
    }
  }
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() < 4) return;
        quint32 size = 0;
        {
          // Peeking leaves the length in the buffer, so an incomplete message is judged afresh at
          // the next readyRead. If 14 bytes arrive as 6 and 8, the first call returns with all 6
          // kept and the second finds 4 + 10.
          QDataStream peek(socket->peek(4));
          peek >> size;
        }
        // Refused before waiting for the rest, or a huge length would keep the socket buffering.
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
