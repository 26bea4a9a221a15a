#include "RealtimeHub.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Catalog.h"
#include "JsonWriter.h"
#include "ServerContext.h"
#include "WorkerPool.h"

namespace {

const QString kTopicPrefix = QStringLiteral("realtime:");
constexpr qsizetype kBatch = 64;  // changes checked with one query
constexpr int kServiceRestart = 1012;  // close code: reconnect, then catch up
constexpr int kReconnectSpreadMs = 3000;
constexpr qint64 kProvisionalMs = 10000;  // a socket past its address's cap has this long to name its user  // sockets closed together are closed over this time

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

RealtimeHub::RealtimeHub(ServerContext &context, WorkerPool &workers)
    : m_context(context), m_workers(workers), m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

RealtimeHub::~RealtimeHub() {
  m_stopping = true;
  wakeListener();
  if (m_listenThread.joinable()) m_listenThread.join();
  if (m_wake >= 0) ::close(m_wake);
}

void RealtimeHub::wakeListener() {
  const std::uint64_t one = 1;
  if (m_wake >= 0) (void)::write(m_wake, &one, sizeof one);
}

bool RealtimeHub::start(QString *error) {
  if (m_wake < 0) {
    *error = QStringLiteral("realtime listener: no eventfd");
    return false;
  }
  m_listenThread = std::thread([this] { listenLoop(); });
  m_started = true;
  // The listener's connection is open before the gateway answers.
  for (int i = 0; i < 100 && !m_connected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!m_connected) {
    *error = QStringLiteral("realtime listener: no database connection");
    return false;
  }
  return true;
}

void RealtimeHub::scheduleIdleChecks(HttpEngine &engine) {
  engine.every(static_cast<int>(qBound(qint64(200), m_context.config.realtimeIdleSeconds * 1000 / 4, qint64(5000))),
               [this] { closeIdle(); });
}

void RealtimeHub::listenLoop() {
  PgConnection listener;
  bool connected = false;
  bool listening = false;
  // The connection failed while sockets heard changes on it: what was committed until a new LISTEN
  // never came to them.
  bool lostWhileListening = false;
  const auto lost = [&](const char *what) {
    std::fprintf(stderr, "Realtime.listen error: %s\n", what);
    if (listening) {
      std::lock_guard lock(m_mutex);
      m_live = false;
      lostWhileListening = true;
    }
    connected = listening = false;
  };
  while (!m_stopping) {
    if (!connected) {
      QByteArray error;
      if (!listener.open(m_context.config.databaseUrl, &error)) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        continue;
      }
      connected = true;
      m_connected = true;
      if (lostWhileListening) {
        lostWhileListening = false;
        closeAll("listener reconnected");
      }
    }
    // Listening only while some socket subscribes. A LISTEN hears every change committed after it;
    // the sockets that waited for it are answered once it is in place. What libpq read during the
    // statement waits in its queue, so the wait below is skipped.
    int waitMs = 500;
    if (m_subscribed != listening) {
      waitMs = 0;
      try {
        if (!listening) {
          listener.exec("LISTEN qv_changes");
          listening = true;
          {
            std::lock_guard lock(m_mutex);
            m_live = true;
          }
          releaseHeld();
        } else {
          {
            std::lock_guard lock(m_mutex);
            if (m_subscribed) continue;
            m_live = false;
          }
          listening = false;
          listener.exec("UNLISTEN qv_changes");
        }
      } catch (const PgError &e) {
        lost(e.message.constData());
        continue;
      }
    }
    PGconn *conn = listener.raw();
    pollfd fds[2] = {{m_wake, POLLIN, 0}, {PQsocket(conn), POLLIN, 0}};
    if (::poll(fds, 2, waitMs) < 0) continue;
    if (fds[0].revents & POLLIN) {
      std::uint64_t count = 0;
      (void)::read(m_wake, &count, sizeof count);
    }
    if (PQconsumeInput(conn) == 0) {
      lost(PQerrorMessage(conn));
      continue;
    }
    // What came while nobody subscribes is dropped unread; the listener stops listening next.
    // Checked after the input was read, so no change committed after a subscription is dropped.
    if (!listening || !m_subscribed) {
      while (PGnotify *notify = PQnotifies(conn)) PQfreemem(notify);
      continue;
    }
    // Changes that arrived together are checked together, at most kBatch at a time.
    for (;;) {
      QList<QByteArray> batch;
      while (batch.size() < kBatch) {
        PGnotify *notify = PQnotifies(conn);
        if (!notify) break;
        batch.append(QByteArray(notify->extra));
        PQfreemem(notify);
      }
      if (batch.isEmpty()) break;
      Catalog::release();
      m_context.db.ensureIdle();
      dispatch(batch);
      PQconsumeInput(conn);
    }
  }
}

void RealtimeHub::releaseHeld() {
  std::vector<std::function<void()>> resumes;
  {
    std::lock_guard lock(m_mutex);
    for (Client &client : m_clients) {
      if (!client.holding) continue;
      endHold(client);
      if (client.resume) resumes.push_back(std::move(client.resume));
      client.resume = nullptr;
    }
  }
  for (const auto &resume : resumes) resume();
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

void RealtimeHub::dispatch(const QList<QByteArray> &payloads) {
  struct Change {
    QString table;
    QString type;
    QString schema;
    QJsonValue record;
    QJsonValue oldRecord;
    QString commitTime;
    std::optional<QByteArray> txid;
  };
  // A socket that takes a change: `pair` indexes the (change, reader) checks.
  struct Target {
    int change;
    quint64 client;
    QString topic;
    QJsonArray ids;
    int pair;
  };
  // Changes no socket subscribes to are not read at all.
  if (!m_subscribed) return;
  QList<Change> changes;
  for (const QByteArray &payload : payloads) {
    const QJsonObject o = QJsonDocument::fromJson(payload).object();
    Change c;
    c.table = o.value(str("table")).toString();
    c.type = o.value(str("type")).toString().toUpper();
    if (c.table.isEmpty() || c.type.isEmpty()) continue;
    c.schema = o.value(str("schema")).toString(str("public"));
    c.record = o.value(str("record"));
    c.oldRecord = o.value(str("old_record"));
    c.commitTime = o.value(str("commit_timestamp")).toString();
    // The transaction that made the change: who lost access in it still hears of it.
    const QByteArray txid = o.value(str("txid")).toString().toUtf8();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,19}$"));
    if (digits.match(QString::fromLatin1(txid)).hasMatch()) c.txid = txid;
    changes.append(c);
  }

  QList<Target> targets;
  QList<int> pairChange;
  QStringList pairUser, pairSession;
  QHash<QString, int> pairs;  // change|user|session: subscribers of one session are checked once
  {
    std::lock_guard lock(m_mutex);
    const qint64 now = ServerContext::nowSeconds();
    for (int index = 0; index < changes.size(); ++index) {
      const Change &c = changes[index];
      for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        if (!it->caller.isUser() || !it->peer || it->closing || it->holding) continue;
        // Once per socket, naming every subscription of it that matches, on the topic of the first.
        QJsonArray ids;
        QString topic;
        for (const Channel &channel : it->channels) {
          for (const Subscription &s : channel.subscriptions)
            if (s.table == c.table && s.schema == c.schema && (s.event == QLatin1String("*") || s.event == c.type)) {
              ids.append(s.id);
              if (topic.isEmpty()) topic = channel.topic;
            }
        }
        if (ids.isEmpty()) continue;
        {
          const bool expired = it->caller.claims.value(str("exp")).toInteger() <= now;
          const QString session = expired ? QString() : it->caller.sessionId;
          const QString key = QString::number(index) + QLatin1Char('|') + it->caller.userId + QLatin1Char('|') + session;
          auto known = pairs.constFind(key);
          if (known == pairs.cend()) {
            known = pairs.insert(key, static_cast<int>(pairChange.size()));
            pairChange.append(index + 1);
            pairUser.append(it->caller.userId);
            pairSession.append(session);
          }
          targets.append({index, it.key(), topic, ids, *known});
        }
      }
    }
  }
  if (targets.isEmpty()) return;

  // One query decides every check: a live session and api.can_receive. It runs on the hub's own
  // connection, outside the lock.
  auto json = [](const QJsonValue &v) {
    return v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact) : QByteArray("null");
  };
  auto arrayOf = [](const QList<QByteArray> &items, bool quote) {
    QByteArray out = "{";
    for (qsizetype i = 0; i < items.size(); ++i) {
      if (i) out += ',';
      if (items[i].isNull()) {
        out += "NULL";
      } else if (!quote) {
        out += items[i];
      } else {
        QByteArray escaped = items[i];
        escaped.replace('\\', "\\\\").replace('"', "\\\"");
        out += '"' + escaped + '"';
      }
    }
    return out + '}';
  };
  // The checks of the given changes: the pairs allowed go to `allowed`; false when the query failed.
  QSet<int> allowed;
  const auto check = [&](const QList<int> &of) {
    QList<QByteArray> indexes, users, sessions, pairIds, tables, records, olds, txids;
    QHash<int, int> position;  // change -> its place in the arrays, from 1
    for (const int index : of) {
      const Change &c = changes[index];
      position.insert(index + 1, static_cast<int>(tables.size()) + 1);
      tables.append(c.table.toUtf8());
      records.append(json(c.record));
      olds.append(json(c.oldRecord));
      txids.append(c.txid ? *c.txid : QByteArray());
    }
    for (qsizetype i = 0; i < pairChange.size(); ++i) {
      const int at = position.value(pairChange[i]);
      if (!at) continue;
      indexes.append(QByteArray::number(at));
      users.append(pairUser[i].isEmpty() ? QByteArray() : pairUser[i].toUtf8());
      sessions.append(pairSession[i].isEmpty() ? QByteArray() : pairSession[i].toUtf8());
      pairIds.append(QByteArray::number(i));
    }
    try {
      const PgResult r = m_context.db.exec(
          "SELECT p.k FROM unnest($1::int[], $2::uuid[], $3::uuid[], $8::int[]) AS p(c, uid, sid, k) "
          "JOIN unnest($4::text[], $5::jsonb[], $6::jsonb[], $7::bigint[]) WITH ORDINALITY AS ch(tbl, rec, old, tx, n) "
          "ON ch.n = p.c "
          "WHERE EXISTS (SELECT 1 FROM auth.sessions x WHERE x.id = p.sid AND x.user_id = p.uid) "
          "AND coalesce(api.can_receive(ch.tbl, ch.rec, ch.old, p.uid, ch.tx), false)",
          {arrayOf(indexes, false), arrayOf(users, false), arrayOf(sessions, false), arrayOf(tables, true),
           arrayOf(records, true), arrayOf(olds, true), arrayOf(txids, false), arrayOf(pairIds, false)});
      for (int i = 0; i < r.rows(); ++i) allowed.insert(r.value(i, 0).toInt());
      return true;
    } catch (const PgError &e) {
      std::fprintf(stderr, "Realtime.dispatch error: %s (%s)\n", e.message.constData(), e.sqlState.constData());
      return false;
    }
  };
  // One query for the batch; when it fails, one for each change, so that only the subscribers of
  // a change that could not be checked lose it. Their sockets are closed: they catch up instead.
  QList<int> all;
  for (int index = 0; index < changes.size(); ++index) all.append(index);
  QSet<int> lost;
  if (!check(all))
    for (const int index : std::as_const(all))
      if (!check({index})) lost.insert(index);
  if (!lost.isEmpty()) {
    QSet<quint64> clients;
    for (const Target &t : std::as_const(targets))
      if (lost.contains(t.change)) clients.insert(t.client);
    closeSoon(clients, "changes dropped");
  }
  if (allowed.isEmpty()) return;

  // Each change is written out once; each subscriber's message wraps it with its topic and ids.
  const auto jsonValue = [](const QJsonValue &value) {
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
  };
  QHash<int, QByteArray> written;
  auto dataOf = [&](int index) -> const QByteArray & {
    auto it = written.find(index);
    if (it != written.end()) return *it;
    const Change &c = changes[index];
    QJsonArray columns;
    if (const Catalog::Table *t = m_context.catalog.table(c.table.toUtf8()))
      for (const auto &column : t->columns)
        columns.append(QJsonObject{{str("name"), QString::fromUtf8(column.name)},
                                   {str("type"), QString::fromUtf8(column.typeName)}});
    QString commitTime = utcMillis(c.commitTime);
    if (commitTime.isEmpty())
      commitTime = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                   QLatin1Char('Z');
    const QJsonObject data{{str("schema"), c.schema},
                           {str("table"), c.table},
                           {str("type"), c.type},
                           {str("commit_timestamp"), commitTime},
                           {str("record"), normalizedRecord(c.table, c.record.toObject())},
                           {str("old_record"), normalizedRecord(c.table, c.oldRecord.toObject())},
                           {str("columns"), columns},
                           {str("errors"), QJsonValue()}};
    return *written.insert(index, QJsonDocument(data).toJson(QJsonDocument::Compact));
  };
  for (const Target &t : std::as_const(targets)) {
    if (!allowed.contains(t.pair)) continue;
    const QByteArray &data = dataOf(t.change);
    std::lock_guard lock(m_mutex);
    const auto it = m_clients.find(t.client);
    if (it == m_clients.end() || !it->peer || it->closing || it->holding) continue;
    const auto channel = it->channels.constFind(t.topic);
    if (channel == it->channels.cend()) continue;
    it->peer->send("{\"event\":\"postgres_changes\",\"join_ref\":" + jsonValue(channel->joinRef) +
                   ",\"payload\":{\"data\":" + data + ",\"ids\":" + QJsonDocument(t.ids).toJson(QJsonDocument::Compact) +
                   "},\"ref\":null,\"topic\":" + jsonValue(t.topic) + "}");
  }
}

void RealtimeHub::admit(const HttpRequest &request, std::function<void(WebSocketAdmission)> decideFn) {
  auto shared = std::make_shared<std::function<void(WebSocketAdmission)>>(std::move(decideFn));
  const bool queued = m_workers.post(request.addressKey, [this, request, shared] {
    Catalog::release();
    (*shared)(decide(request));
  });
  if (!queued) {
    WebSocketAdmission refused;
    refused.refusal = "server busy";
    (*shared)(std::move(refused));
  }
}

WebSocketAdmission RealtimeHub::decide(const HttpRequest &request) {
  WebSocketAdmission admission;
  QByteArray apiKey = request.queryValue(str("apikey")).toUtf8();
  if (apiKey.isEmpty()) apiKey = request.header("apikey");
  Caller caller;
  if (apiKey.isEmpty() || m_context.caller(apiKey, &caller) != Jwt::Check::Valid) {
    admission.refusal = "invalid api key";
    return admission;
  }
  quint64 id = 0;
  {
    std::lock_guard lock(m_mutex);
    // Sockets of signed-in users count per user; the rest per address. Every socket opens with the
    // public key and names its user when it joins, so one past its address's cap is let in for a
    // while: colleagues behind one router are not kept out by a client holding sockets there.
    int ofAddress = 0, ofUser = 0;
    for (const Client &c : std::as_const(m_clients)) {
      ofAddress += !c.caller.isUser() && c.addressKey == request.addressKey ? 1 : 0;
      ofUser += caller.isUser() && c.caller.userId == caller.userId ? 1 : 0;
    }
    if (caller.isUser() && ofUser >= m_context.config.realtimeSocketsPerUser) {
      admission.refusal = "too many connections for this user";
      return admission;
    }
    id = m_nextId++;
    Client client;
    client.addressKey = request.addressKey;
    client.caller = caller;
    client.lastSeenMs = QDateTime::currentMSecsSinceEpoch();
    if (!caller.isUser() && ofAddress >= m_context.config.realtimeSocketsPerAddress)
      client.provisionalUntilMs = client.lastSeenMs + kProvisionalMs;
    m_clients.insert(id, client);
  }
  admission.accepted = true;
  admission.opened = [this, id](std::shared_ptr<WebSocketPeer> peer) {
    std::lock_guard lock(m_mutex);
    const auto it = m_clients.find(id);
    if (it != m_clients.end()) it->peer = std::move(peer);
    noteSubscribers();
  };
  // A socket has one message in work at a time: its messages queue under the socket itself, never
  // refused for the share of its address.
  admission.message = [this, id](const QByteArray &text, std::function<void()> resume) {
    const bool queued = m_workers.post(QStringLiteral("socket %1").arg(id), [this, id, text, resume] {
      Catalog::release();
      if (onMessage(id, text, resume)) resume();
    });
    if (!queued) resume();
  };
  admission.closed = [this, id] {
    std::lock_guard lock(m_mutex);
    m_clients.remove(id);
    noteSubscribers();
  };
  return admission;
}

void RealtimeHub::send(Client &client, const QString &topic, const QString &event, const QJsonObject &payload,
                       const QJsonValue &ref, const QJsonValue &joinRef) {
  if (!client.peer) return;
  const QJsonObject message{{str("topic"), topic},
                            {str("event"), event},
                            {str("payload"), payload},
                            {str("ref"), ref},
                            {str("join_ref"), joinRef}};
  deliver(client, QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void RealtimeHub::deliver(Client &client, const QByteArray &frame) {
  if (client.holding)
    client.held.append(frame);
  else if (client.peer)
    client.peer->send(frame);
}

void RealtimeHub::reply(Client &client, const QJsonObject &message, const QString &status,
                        const QJsonObject &response) {
  send(client, message.value(str("topic")).toString(), str("phx_reply"),
       QJsonObject{{str("status"), status}, {str("response"), response}}, message.value(str("ref")),
       message.value(str("join_ref")));
}

bool RealtimeHub::onMessage(quint64 id, const QByteArray &text, const std::function<void()> &resume) {
  const QJsonDocument doc = QJsonDocument::fromJson(text);
  const QJsonObject message = doc.object();
  const QString topic = message.value(str("topic")).toString();
  const QString event = message.value(str("event")).toString();
  // A token is read before the client is locked: reading it may ask the database.
  std::optional<Caller> tokenCaller;
  bool tokenGiven = false;
  if (doc.isObject() && topic.startsWith(kTopicPrefix)) {
    const QJsonObject payload = message.value(str("payload")).toObject();
    QByteArray token;
    if (event == QLatin1String("phx_join")) token = payload.value(str("access_token")).toString().toUtf8();
    if (event == QLatin1String("access_token")) token = payload.value(str("access_token")).toString().toUtf8();
    tokenGiven = !token.isEmpty();
    Caller caller;
    if (tokenGiven && m_context.caller(token, &caller) == Jwt::Check::Valid) tokenCaller = caller;
  }

  std::lock_guard lock(m_mutex);
  const auto it = m_clients.find(id);
  if (it == m_clients.end()) return true;
  Client &client = *it;
  client.lastSeenMs = QDateTime::currentMSecsSinceEpoch();
  if (!doc.isObject()) return true;  // not a message of the protocol: ignored
  // The answers are held until it is known whether the socket waits for the listener.
  client.holding = true;
  handle(client, doc, tokenCaller, tokenGiven);
  // Whatever the message changed (a user named, a channel joined or left) is counted.
  noteSubscribers();
  // A hub not started hears no change at all: nothing to wait for.
  if (subscribes(client) && !m_live && m_started) {
    client.resume = resume;
    wakeListener();
    return false;
  }
  endHold(client);
  return true;
}

void RealtimeHub::endHold(Client &client) {
  client.holding = false;
  if (client.peer && !client.closing)
    for (const QByteArray &frame : std::as_const(client.held)) client.peer->send(frame);
  client.held.clear();
}

void RealtimeHub::handle(Client &client, const QJsonDocument &doc, const std::optional<Caller> &tokenCaller,
                         bool tokenGiven) {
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
    join(client, message, tokenCaller, tokenGiven);
    return;
  }
  if (event == QLatin1String("access_token")) {
    if (tokenCaller) {
      // A token of another user does not take over the subscriptions of this one.
      if (!client.caller.isUser() || tokenCaller->userId == client.caller.userId) becomeUser(client, *tokenCaller);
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

void RealtimeHub::join(Client &client, const QJsonObject &message, const std::optional<Caller> &tokenCaller,
                       bool tokenGiven) {
  const QString topic = message.value(str("topic")).toString();
  const QJsonObject payload = message.value(str("payload")).toObject();
  if (tokenGiven) {
    if (!tokenCaller) {
      reply(client, message, str("error"), {{str("reason"), str("Invalid access token")}});
      return;
    }
    if (!becomeUser(client, *tokenCaller)) {
      reply(client, message, str("error"), {{str("reason"), str("too many connections for this user")}});
      return;
    }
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
  // And over every socket of the user, or for the public key alone, of the client's address.
  qsizetype ofUser = requested.size();
  qsizetype ofAddress = requested.size();
  for (const Client &other : std::as_const(m_clients)) {
    const bool sameUser = client.caller.isUser() && other.caller.userId == client.caller.userId;
    const bool sameAddress =
        !client.caller.isUser() && !other.caller.isUser() && other.addressKey == client.addressKey;
    if (!sameUser && !sameAddress) continue;
    for (auto it = other.channels.cbegin(); it != other.channels.cend(); ++it) {
      if (&other == &client && it.key() == topic) continue;  // replaced by this join
      ofUser += sameUser ? it->subscriptions.size() : 0;
      ofAddress += sameAddress ? it->subscriptions.size() : 0;
    }
  }
  if (client.caller.isUser() && ofUser > m_context.config.realtimeSubscriptionsPerUser) {
    reply(client, message, str("error"), {{str("reason"), str("too many subscriptions for this user")}});
    return;
  }
  if (!client.caller.isUser() && ofAddress > m_context.config.realtimeSubscriptionsPerAddress) {
    reply(client, message, str("error"), {{str("reason"), str("too many subscriptions from this address")}});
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

bool RealtimeHub::becomeUser(Client &client, const Caller &caller) {
  if (caller.isUser() && caller.userId != client.caller.userId) {
    int ofUser = 0;
    for (const Client &other : std::as_const(m_clients))
      ofUser += &other != &client && other.caller.userId == caller.userId ? 1 : 0;
    if (ofUser >= m_context.config.realtimeSocketsPerUser) return false;
  }
  client.caller = caller;
  if (caller.isUser()) client.provisionalUntilMs = 0;
  return true;
}

bool RealtimeHub::subscribes(const Client &client) {
  if (!client.caller.isUser() || !client.peer || client.closing) return false;
  for (const Channel &channel : client.channels)
    if (!channel.subscriptions.isEmpty()) return true;
  return false;
}

void RealtimeHub::noteSubscribers() {
  bool subscribed = false;
  for (auto it = m_clients.cbegin(); it != m_clients.cend() && !subscribed; ++it) subscribed = subscribes(*it);
  m_subscribed = subscribed;
}

void RealtimeHub::closeAll(const QByteArray &reason) {
  QSet<quint64> clients;
  {
    std::lock_guard lock(m_mutex);
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) clients.insert(it.key());
  }
  closeSoon(clients, reason);
}

// Each at a moment of its own within a few seconds, naming another for its client to come back
// at, so that clients told together do not all reconnect and catch up at once.
void RealtimeHub::closeSoon(const QSet<quint64> &clients, const QByteArray &reason) {
  std::vector<std::function<void()>> resumes;  // of sockets that waited for the listener
  {
    std::lock_guard lock(m_mutex);
    for (const quint64 id : clients) {
      const auto it = m_clients.find(id);
      if (it == m_clients.end() || !it->peer || it->closing) continue;
      it->closing = true;
      if (it->holding) {
        endHold(*it);
        if (it->resume) resumes.push_back(std::move(it->resume));
        it->resume = nullptr;
      }
      const int after = static_cast<int>(QRandomGenerator::global()->bounded(kReconnectSpreadMs));
      const int retry = static_cast<int>(QRandomGenerator::global()->bounded(kReconnectSpreadMs));
      it->peer->closeAfter(after, kServiceRestart, reason + "; reconnect in " + QByteArray::number(retry) + " ms");
    }
    noteSubscribers();
  }
  for (const auto &resume : resumes) resume();
}

void RealtimeHub::closeIdle() {
  const qint64 limit = QDateTime::currentMSecsSinceEpoch() - m_context.config.realtimeIdleSeconds * 1000;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  std::lock_guard lock(m_mutex);
  for (const Client &c : std::as_const(m_clients)) {
    if (!c.peer) continue;
    if (c.lastSeenMs < limit)
      c.peer->close(1001, "heartbeat timeout");
    else if (c.provisionalUntilMs && c.provisionalUntilMs < now && !c.caller.isUser())
      c.peer->close(1008, "too many connections");
  }
}
