#pragma once

#include "backend/BackendClient.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"

#include <QTcpServer>
#include <QPointer>
#include <QTcpSocket>
#include <algorithm>
#include <memory>

// A stand-in for the storage on a local port: every request is answered with `status` and
// `body`, of which only the first `sent` bytes go out before the connection is dropped. `client`
// talks to it.
class ScriptedStorage {
public:
  ScriptedStorage() {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      QTcpSocket *socket = m_server.nextPendingConnection();
      m_socket = socket;
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n")) return;
        m_request.clear();
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/octet-stream\r\n"
                      "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
        for (qsizetype at = 0; at < sent; at += 64 * 1024) socket->write(body.mid(at, std::min<qsizetype>(64 * 1024, sent - at)));
        socket->disconnectFromHost();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });
    DeploymentConfig config;
    config.backendURL = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    config.backendAnonKey = QStringLiteral("anon-key");
    client = std::make_unique<BackendClient>(config, &m_secrets, Clock::system());
  }

  // Bytes of the last answer still waiting in this side's socket (the client not taking them).
  qint64 unsent() const { return m_socket ? m_socket->bytesToWrite() : 0; }

  QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path)); }

  int status = 200;
  QByteArray body;
  qsizetype sent = 0;
  std::unique_ptr<BackendClient> client;

private:
  QTcpServer m_server;
  QPointer<QTcpSocket> m_socket;
  QByteArray m_request;
  MemorySecretStore m_secrets;
};
