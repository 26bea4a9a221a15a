#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr qint64 kMaxMessage = 64 * 1024;
}

SingleInstance::SingleInstance(QString serverName, QObject *parent) : QObject(parent), m_name(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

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
