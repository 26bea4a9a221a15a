#include "app/SingleInstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr qint64 kMaxMessage = 64 * 1024;
}

SingleInstance::SingleInstance(QString serverName, QObject *parent) : QObject(parent), m_name(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName() { return QStringLiteral("quorvane-%1").arg(::getuid()); }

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
