#pragma once

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QSet>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "HttpEngine.h"
#include "HttpTypes.h"

class ServerContext;
class WorkerPool;

// /realtime/v1/websocket: the channel protocol for postgres changes. Row changes arrive by
// LISTEN qv_changes on a connection of its own, in place only while some socket subscribes: a
// message that leaves its socket subscribed while no LISTEN is in place has its answers held (and
// the socket's next message unread) until one is, so a change committed after a join's reply
// reaches the socket. A thread of the hub decides with one query per batch of waiting changes
// which subscribers may read each (api.can_receive) and sends it to them, so writers never wait on
// subscribers. Messages of a socket are handled one after another on the workers. A change goes
// once to each socket, naming every subscription of it that matches. Sockets and subscriptions are
// capped per user for signed-in users and per client address for sockets with the public key alone
// (one past that cap is let in, and closed unless a user's token comes soon); channels and
// subscriptions per socket and message sizes are capped. When the listener's connection fails
// while it listens, every socket is closed with 1012, and a socket that lost a change that could
// not be checked is: its client reconnects and catches up. Closes told together are spread over a
// few seconds.
class RealtimeHub {
public:
  RealtimeHub(ServerContext &context, WorkerPool &workers);
  ~RealtimeHub();

  bool start(QString *error);
  void scheduleIdleChecks(HttpEngine &engine);
  // An upgrade request: checks its key and the sockets of its address, on a worker.
  void admit(const HttpRequest &request, std::function<void(WebSocketAdmission)> decide);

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
    std::shared_ptr<WebSocketPeer> peer;  // null until the handshake is done
    QString addressKey;
    Caller caller;
    qint64 lastSeenMs = 0;
    // Opened past the sockets its address may hold without a user: closed unless a user's token
    // comes by this time (a client may join before its session is restored and name its user after).
    qint64 provisionalUntilMs = 0;
    // Closed with 1012 soon: it is sent no further change, its client catches up after reconnecting.
    bool closing = false;
    QHash<QString, Channel> channels;
    // Its messages' answers wait in `held` (and its next message with `resume`) until a LISTEN is
    // in place; it is sent no change meanwhile.
    bool holding = false;
    QList<QByteArray> held;
    std::function<void()> resume;
  };

  WebSocketAdmission decide(const HttpRequest &request);
  // False when the socket waits for the listener: `resume` is then called once it listens.
  bool onMessage(quint64 id, const QByteArray &text, const std::function<void()> &resume);
  void handle(Client &client, const QJsonDocument &doc, const std::optional<Caller> &tokenCaller, bool tokenGiven);
  // Takes a user's token for the socket: false (nothing changed) past the sockets of that user.
  bool becomeUser(Client &client, const Caller &caller);
  void join(Client &client, const QJsonObject &message, const std::optional<Caller> &tokenCaller, bool tokenGiven);
  void reply(Client &client, const QJsonObject &message, const QString &status, const QJsonObject &response);
  void send(Client &client, const QString &topic, const QString &event, const QJsonObject &payload,
            const QJsonValue &ref, const QJsonValue &joinRef);
  void deliver(Client &client, const QByteArray &frame);
  void listenLoop();
  // Sends what the sockets that waited for a LISTEN held and reads their next messages.
  void releaseHeld();
  // Ends the socket's hold on its answers: what it held is sent, unless the socket is being closed
  // (a closing socket is told nothing more, not even that it joined).
  void endHold(Client &client);
  // Sends a batch of changes, in order, each to the subscribers allowed to read it (one query).
  void dispatch(const QList<QByteArray> &payloads);
  void closeIdle();
  // Whether any socket may take a change now; called with m_mutex held after every change of the
  // sockets, their users or their channels.
  void noteSubscribers();
  // A socket of a user with a subscription, not being closed.
  static bool subscribes(const Client &client);
  void wakeListener();
  // Closes sockets with 1012, spread over a few seconds: their clients reconnect and catch up on
  // what they missed.
  void closeAll(const QByteArray &reason);
  void closeSoon(const QSet<quint64> &clients, const QByteArray &reason);
  QJsonObject normalizedRecord(const QString &table, const QJsonObject &record) const;

  ServerContext &m_context;
  WorkerPool &m_workers;
  std::mutex m_mutex;  // guards m_clients and m_nextId
  QHash<quint64, Client> m_clients;
  quint64 m_nextId = 1;
  std::atomic<int> m_nextSubscriptionId{1};
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_started{false};    // the listener runs
  std::atomic<bool> m_connected{false};  // the listener's connection was opened once
  // A LISTEN is in place on a connection that has not failed since. Guarded by m_mutex.
  bool m_live = false;
  // Some socket of a user holds a subscription: while false the listener does not listen. Set
  // under m_mutex.
  std::atomic<bool> m_subscribed{false};
  int m_wake = -1;  // an eventfd that breaks the listener's wait
  std::thread m_listenThread;
};
