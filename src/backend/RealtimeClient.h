#pragma once

#include "backend/RealtimeChannelProvider.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

class BackendClient;
class RealtimeChannel;

// The realtime socket of one backend client (Phoenix channel protocol): connects on demand,
// sends a heartbeat every 5 s, passes token refreshes on to joined channels and reconnects
// with back-off after a lost connection while any channel wants to stay joined.
class RealtimeClient final : public QObject, public RealtimeChannelProvider {
  Q_OBJECT
public:
  explicit RealtimeClient(BackendClient *backend);
  ~RealtimeClient() override;

  RealtimeChannel *createChannel(const QString &name) override;
  QCoro::Task<> removeChannel(RealtimeChannel *channel) override;

  bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
  // Opens the socket unless it is open or opening.
  void connectSocket();
  void disconnectSocket();

  // Sends one message; answers its ref.
  QString send(const QString &topic, const QString &event, const QJsonObject &payload, const QString &joinRef = {});
  // The token channels join with: the session's access token, or the public key while signed out.
  QString accessToken() const;

  // ws(s)://<host>/realtime/v1/websocket?apikey=<key>&vsn=1.0.0
  QUrl socketURL() const;

  // The heartbeat period (5 s; shorter in tests). An unanswered heartbeat drops the connection.
  void setHeartbeatInterval(int ms) { m_heartbeat.setInterval(ms); }

private:
  void onConnected();
  void onStateChanged(QAbstractSocket::SocketState state);
  void onTextMessage(const QString &message);
  void onHeartbeat();
  void scheduleReconnect();
  bool anyChannelWantsConnection() const;

  BackendClient *m_backend;
  QWebSocket m_socket;
  QList<QPointer<RealtimeChannel>> m_channels;
  quint64 m_ref = 0;
  QString m_pendingHeartbeat;
  QTimer m_heartbeat;
  QTimer m_reconnect;
  int m_reconnectAttempt = 0;
  bool m_wantOpen = false;
};
