#include "RealtimeHub.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QUrlQuery>
#include <QtWebSockets/QWebSocket>
#include <cstdio>

#include "Catalog.h"
#include "JsonWriter.h"
#include "ServerContext.h"

namespace {

const QString kTopicPrefix = QStringLiteral("realtime:");

QString str(const char *text) {
  return QString::fromLatin1(text);
}

// Any ISO 8601 time with an offset ("2025-03-01T09:30:00.123456+08:00", "... 01:30:00+00") as UTC
// with three fraction digits and "Z"; an empty string when it is not such a time.
QString utcMillis(const QString &text) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{4}-\d\d-\d\d)[T ](\d\d:\d\d:\d\d)(?:\.(\d+))?(Z|[+-]\d\d(?::?\d\d)?)$)"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return {};
  QString offset = m.captured(4);
  if (offset.size() == 3) offset += QStringLiteral(":00");
  const QString fraction = (m.captured(3) + QStringLiteral("000")).left(3);
  const QDateTime time = QDateTime::fromString(
      m.captured(1) + QLatin1Char('T') + m.captured(2) + QLatin1Char('.') + fraction + offset,
      Qt::ISODateWithMs);
  if (!time.isValid()) return {};
  return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

}  // namespace

RealtimeHub::RealtimeHub(ServerContext &context, QObject *parent) : QObject(parent), m_context(context) {
  connect(&m_idleTimer, &QTimer::timeout, this, &RealtimeHub::closeIdle);
  m_reconnectTimer.setInterval(1000);
  connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
    if (listen()) m_reconnectTimer.stop();
  });
}

RealtimeHub::~RealtimeHub() {
  for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
    it.key()->disconnect(this);
    delete it.key();
  }
}

bool RealtimeHub::start(QString *error) {
  QByteArray dbError;
  if (!m_listener.open(m_context.config.databaseUrl, &dbError)) {
    *error = QStringLiteral("realtime listener: %1").arg(QString::fromUtf8(dbError));
    return false;
  }
  if (!listen()) {
    *error = QStringLiteral("realtime listener: LISTEN failed");
    return false;
  }
  m_idleTimer.start(
      static_cast<int>(qBound(qint64(200), m_context.config.realtimeIdleSeconds * 1000 / 4, qint64(5000))));
  return true;
}

bool RealtimeHub::listen() {
  delete m_notifier;
  m_notifier = nullptr;
  if (!m_listener.ensureOpen()) return false;
  try {
    m_listener.exec("LISTEN qv_changes");
  } catch (const PgError &) {
    return false;
  }
  m_notifier = new QSocketNotifier(PQsocket(m_listener.raw()), QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &RealtimeHub::readNotifications);
  return true;
}

void RealtimeHub::readNotifications() {
  PGconn *conn = m_listener.raw();
  if (!conn || PQconsumeInput(conn) == 0) {
    std::fprintf(stderr, "Realtime.listen error: %s\n", conn ? PQerrorMessage(conn) : "no connection");
    m_notifier->setEnabled(false);
    m_reconnectTimer.start();
    return;
  }
  while (PGnotify *notify = PQnotifies(conn)) {
    const QByteArray payload(notify->extra);
    PQfreemem(notify);
    dispatch(payload);
  }
}

QJsonObject RealtimeHub::normalizedRecord(const QString &table, const QJsonObject &record) const {
  const Catalog::Table *t = m_context.catalog.table(table.toUtf8());
  if (!t) return record;
  QJsonObject out = record;
  for (const auto &column : t->columns) {
    if (column.type != 1184) continue;
    const QString key = QString::fromUtf8(column.name);
    const QJsonValue v = out.value(key);
    if (!v.isString()) continue;
    const QString time = utcMillis(v.toString());
    if (!time.isEmpty()) out.insert(key, time);
  }
  return out;
}

void RealtimeHub::dispatch(const QByteArray &payload) {
  const QJsonObject change = QJsonDocument::fromJson(payload).object();
  const QString table = change.value(str("table")).toString();
  const QString type = change.value(str("type")).toString().toUpper();
  if (table.isEmpty() || type.isEmpty()) return;
  const QString schema = change.value(str("schema")).toString(str("public"));

  // Subscribers of this table: (client, channel topic, subscription ids).
  struct Target {
    QWebSocket *socket;
    QString topic;
    QJsonArray ids;
  };
  QList<Target> targets;
  for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
    if (!it->caller.isUser()) continue;
    for (const Channel &channel : it->channels) {
      QJsonArray ids;
      for (const Subscription &s : channel.subscriptions)
        if (s.table == table && s.schema == schema && (s.event == QLatin1String("*") || s.event == type))
          ids.append(s.id);
      if (!ids.isEmpty()) targets.append({it.key(), channel.topic, ids});
    }
  }
  if (targets.isEmpty()) return;

  // One query decides for every subscriber: a live session and api.can_receive.
  QStringList users, sessions;
  const qint64 now = ServerContext::nowSeconds();
  for (const Target &t : targets) {
    const Client &c = m_clients[t.socket];
    const bool expired = c.caller.claims.value(str("exp")).toInteger() <= now;
    users.append(c.caller.userId);
    sessions.append(expired ? QString() : c.caller.sessionId);
  }
  const QJsonValue recordValue = change.value(str("record"));
  const QJsonValue oldValue = change.value(str("old_record"));
  const QByteArray record = recordValue.isObject()
                                ? QJsonDocument(recordValue.toObject()).toJson(QJsonDocument::Compact)
                                : QByteArray("null");
  const QByteArray oldRecord = oldValue.isObject()
                                   ? QJsonDocument(oldValue.toObject()).toJson(QJsonDocument::Compact)
                                   : QByteArray("null");
  auto uuidArray = [](const QStringList &ids) {
    QByteArray out = "{";
    for (qsizetype i = 0; i < ids.size(); ++i) {
      if (i) out += ',';
      out += ids[i].isEmpty() ? QByteArray("NULL") : ids[i].toUtf8();
    }
    return out + '}';
  };
  // The transaction that made the change: who lost access in it still hears of it.
  const QByteArray txid = change.value(str("txid")).toString().toUtf8();
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
  const bool knownTx = digits.match(QString::fromLatin1(txid)).hasMatch();
  QList<int> allowed;
  try {
    const PgResult r = m_context.db.exec(
        "SELECT s.k FROM unnest($1::uuid[], $2::uuid[]) WITH ORDINALITY AS s(uid, sid, k) "
        "WHERE EXISTS (SELECT 1 FROM auth.sessions x WHERE x.id = s.sid AND x.user_id = s.uid) "
        "AND coalesce(api.can_receive($3, $4::jsonb, $5::jsonb, s.uid, $6::bigint), false)",
        {uuidArray(users), uuidArray(sessions), table.toUtf8(), record, oldRecord,
         knownTx ? std::optional<QByteArray>(txid) : std::nullopt});
    for (int i = 0; i < r.rows(); ++i) allowed.append(r.value(i, 0).toInt() - 1);
  } catch (const PgError &e) {
    std::fprintf(stderr, "Realtime.dispatch error: %s (%s)\n", e.message.constData(), e.sqlState.constData());
    return;
  }
  if (allowed.isEmpty()) return;

  QJsonArray columns;
  if (const Catalog::Table *t = m_context.catalog.table(table.toUtf8()))
    for (const auto &c : t->columns)
      columns.append(QJsonObject{{str("name"), QString::fromUtf8(c.name)},
                                 {str("type"), QString::fromUtf8(c.typeName)}});
  QString commitTime = utcMillis(change.value(str("commit_timestamp")).toString());
  if (commitTime.isEmpty())
    commitTime = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                 QLatin1Char('Z');
  const QJsonObject data{{str("schema"), schema},
                         {str("table"), table},
                         {str("type"), type},
                         {str("commit_timestamp"), commitTime},
                         {str("record"), normalizedRecord(table, recordValue.toObject())},
                         {str("old_record"), normalizedRecord(table, oldValue.toObject())},
                         {str("columns"), columns},
                         {str("errors"), QJsonValue()}};
  for (int index : allowed) {
    const Target &t = targets[index];
    const auto it = m_clients.find(t.socket);
    if (it == m_clients.end()) continue;
    const auto channel = it->channels.constFind(t.topic);
    if (channel == it->channels.cend()) continue;
    send(*it, t.topic, str("postgres_changes"), QJsonObject{{str("ids"), t.ids}, {str("data"), data}},
         QJsonValue(), channel->joinRef);
  }
}

void RealtimeHub::accept(std::unique_ptr<QWebSocket> owned) {
  QWebSocket *socket = owned.release();
  socket->setParent(nullptr);
  const QUrlQuery query(socket->requestUrl());
  QByteArray apiKey = query.queryItemValue(str("apikey"), QUrl::FullyDecoded).toUtf8();
  if (apiKey.isEmpty()) apiKey = socket->request().rawHeader("apikey");
  Caller caller;
  if (apiKey.isEmpty() || m_context.caller(apiKey, &caller) != Jwt::Check::Valid) {
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated, str("invalid api key"));
    socket->deleteLater();
    return;
  }
  const QHostAddress address = socket->peerAddress();
  int fromAddress = 0;
  for (const Client &c : std::as_const(m_clients)) fromAddress += c.address == address ? 1 : 0;
  if (fromAddress >= m_context.config.realtimeSocketsPerAddress) {
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated, str("too many connections"));
    socket->deleteLater();
    return;
  }
  // A message or frame past the limit closes the socket before it is read whole.
  socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(m_context.config.realtimeMaxMessage));
  socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(m_context.config.realtimeMaxMessage));
  Client client;
  client.socket = socket;
  client.address = address;
  client.caller = caller;
  client.lastSeenMs = QDateTime::currentMSecsSinceEpoch();
  m_clients.insert(socket, client);
  connect(socket, &QWebSocket::textMessageReceived, this,
          [this, socket](const QString &text) { onMessage(socket, text); });
  connect(socket, &QWebSocket::disconnected, this, [this, socket] {
    m_clients.remove(socket);
    socket->deleteLater();
  });
}

void RealtimeHub::send(Client &client, const QString &topic, const QString &event, const QJsonObject &payload,
                       const QJsonValue &ref, const QJsonValue &joinRef) {
  const QJsonObject message{{str("topic"), topic},
                            {str("event"), event},
                            {str("payload"), payload},
                            {str("ref"), ref},
                            {str("join_ref"), joinRef}};
  client.socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void RealtimeHub::reply(Client &client, const QJsonObject &message, const QString &status,
                        const QJsonObject &response) {
  send(client, message.value(str("topic")).toString(), str("phx_reply"),
       QJsonObject{{str("status"), status}, {str("response"), response}}, message.value(str("ref")),
       message.value(str("join_ref")));
}

void RealtimeHub::onMessage(QWebSocket *socket, const QString &text) {
  const auto it = m_clients.find(socket);
  if (it == m_clients.end()) return;
  Client &client = *it;
  client.lastSeenMs = QDateTime::currentMSecsSinceEpoch();
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
  if (!doc.isObject()) return;  // not a message of the protocol: ignored
  const QJsonObject message = doc.object();
  const QString topic = message.value(str("topic")).toString();
  const QString event = message.value(str("event")).toString();

  if (topic == QLatin1String("phoenix") && event == QLatin1String("heartbeat")) {
    reply(client, message, str("ok"), {});
    return;
  }
  if (!topic.startsWith(kTopicPrefix)) {
    reply(client, message, str("error"), {{str("reason"), str("unknown topic")}});
    return;
  }
  if (event == QLatin1String("phx_join")) {
    join(client, message);
    return;
  }
  if (event == QLatin1String("access_token")) {
    const QByteArray token =
        message.value(str("payload")).toObject().value(str("access_token")).toString().toUtf8();
    Caller caller;
    if (!token.isEmpty() && m_context.caller(token, &caller) == Jwt::Check::Valid) {
      // A token of another user does not take over the subscriptions of this one.
      if (!client.caller.isUser() || caller.userId == client.caller.userId) client.caller = caller;
    } else if (client.channels.contains(topic)) {
      send(client, topic, str("system"),
           {{str("status"), str("error")},
            {str("extension"), str("system")},
            {str("message"), str("Invalid access token")}},
           QJsonValue(), client.channels.value(topic).joinRef);
    }
    return;
  }
  if (event == QLatin1String("phx_leave")) {
    reply(client, message, str("ok"), {});
    const QJsonValue joinRef = client.channels.value(topic).joinRef;
    client.channels.remove(topic);
    send(client, topic, str("phx_close"), {}, message.value(str("ref")), joinRef);
    return;
  }
  reply(client, message, str("error"), {{str("reason"), str("unsupported event")}});
}

void RealtimeHub::join(Client &client, const QJsonObject &message) {
  const QString topic = message.value(str("topic")).toString();
  const QJsonObject payload = message.value(str("payload")).toObject();
  const QString accessToken = payload.value(str("access_token")).toString();
  if (!accessToken.isEmpty()) {
    Caller caller;
    if (m_context.caller(accessToken.toUtf8(), &caller) != Jwt::Check::Valid) {
      reply(client, message, str("error"), {{str("reason"), str("Invalid access token")}});
      return;
    }
    client.caller = caller;
  }
  Channel channel;
  channel.topic = topic;
  channel.joinRef = message.value(str("join_ref")).isNull() || message.value(str("join_ref")).isUndefined()
                        ? message.value(str("ref"))
                        : message.value(str("join_ref"));
  QJsonArray confirmed;
  const QJsonArray requested =
      payload.value(str("config")).toObject().value(str("postgres_changes")).toArray();
  qsizetype subscriptions = requested.size();
  for (auto it = client.channels.cbegin(); it != client.channels.cend(); ++it)
    if (it.key() != topic) subscriptions += it->subscriptions.size();
  if (!client.channels.contains(topic) && client.channels.size() >= m_context.config.realtimeChannelsPerSocket) {
    reply(client, message, str("error"), {{str("reason"), str("too many channels on this connection")}});
    return;
  }
  if (subscriptions > m_context.config.realtimeSubscriptionsPerSocket) {
    reply(client, message, str("error"), {{str("reason"), str("too many subscriptions on this connection")}});
    return;
  }
  for (const QJsonValue &v : requested) {
    const QJsonObject change = v.toObject();
    Subscription s;
    s.id = m_nextSubscriptionId++;
    s.event = change.value(str("event")).toString(str("*")).toUpper();
    s.schema = change.value(str("schema")).toString(str("public"));
    s.table = change.value(str("table")).toString();
    if (s.table.isEmpty()) {
      reply(client, message, str("error"),
            {{str("reason"), str("a table is required for each postgres_changes entry")}});
      return;
    }
    channel.subscriptions.append(s);
    QJsonObject echo{{str("id"), s.id},
                     {str("event"), change.value(str("event")).toString(str("*"))},
                     {str("schema"), s.schema},
                     {str("table"), s.table}};
    if (change.contains(str("filter"))) echo.insert(str("filter"), change.value(str("filter")));
    confirmed.append(echo);
  }
  client.channels.insert(topic, channel);
  reply(client, message, str("ok"), {{str("postgres_changes"), confirmed}});
  if (!requested.isEmpty())
    send(client, topic, str("system"),
         {{str("status"), str("ok")},
          {str("extension"), str("postgres_changes")},
          {str("message"), str("Subscribed to PostgreSQL")},
          {str("channel"), topic.mid(kTopicPrefix.size())}},
         QJsonValue(), channel.joinRef);
}

void RealtimeHub::closeIdle() {
  const qint64 limit = QDateTime::currentMSecsSinceEpoch() - m_context.config.realtimeIdleSeconds * 1000;
  QList<QWebSocket *> idle;
  for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
    if (it->lastSeenMs < limit) idle.append(it.key());
  for (QWebSocket *socket : idle)
    socket->close(QWebSocketProtocol::CloseCodeGoingAway, str("heartbeat timeout"));
}
