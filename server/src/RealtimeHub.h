#pragma once

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <memory>

#include "HttpTypes.h"
#include "PgConnection.h"

class QSocketNotifier;
class QWebSocket;
class ServerContext;

// /realtime/v1/websocket: the channel protocol for postgres changes. Row changes arrive by
// LISTEN qv_changes and go to each joined subscriber of that table that api.can_receive allows.
// Sockets per client address, channels and subscriptions per socket and message sizes are capped.
class RealtimeHub : public QObject {
  Q_OBJECT

public:
  explicit RealtimeHub(ServerContext &context, QObject *parent = nullptr);
  ~RealtimeHub() override;

  bool start(QString *error);
  void accept(std::unique_ptr<QWebSocket> socket);

private:
  struct Subscription {
    int id = 0;
    QString event;
    QString schema;
    QString table;
  };
  struct Channel {
    QString topic;
    QJsonValue joinRef;
    QList<Subscription> subscriptions;
  };
  struct Client {
    QWebSocket *socket = nullptr;
    QHostAddress address;
    Caller caller;
    qint64 lastSeenMs = 0;
    QHash<QString, Channel> channels;
  };

  void onMessage(QWebSocket *socket, const QString &text);
  void join(Client &client, const QJsonObject &message);
  void reply(Client &client, const QJsonObject &message, const QString &status, const QJsonObject &response);
  void send(Client &client, const QString &topic, const QString &event, const QJsonObject &payload,
            const QJsonValue &ref, const QJsonValue &joinRef);
  bool listen();
  void readNotifications();
  void dispatch(const QByteArray &payload);
  void closeIdle();
  QJsonObject normalizedRecord(const QString &table, const QJsonObject &record) const;

  ServerContext &m_context;
  PgConnection m_listener;
  QSocketNotifier *m_notifier = nullptr;
  QTimer m_idleTimer;
  QTimer m_reconnectTimer;
  QHash<QWebSocket *, Client> m_clients;
  int m_nextSubscriptionId = 1;
};
