/*
 * Owns the one web socket and shares it among the channels. Outgoing messages get a ref from a
 * common counter in send(); incoming ones are routed by topic to handleMessage() of the matching
 * channel. Socket state changes are passed to every live channel, which then joins or falls back
 * by itself. Two conditions must both hold for a reconnect: m_wantOpen, set by connectSocket() and
 * cleared by disconnectSocket(), and at least one channel that wants to be joined.
 */
#include "backend/RealtimeClient.h"

#include "backend/BackendClient.h"
#include "backend/RealtimeChannel.h"

#include <QJsonDocument>
#include <QUrlQuery>
#include <cstdio>

namespace {
// Short enough that a connection that died without a close is noticed within seconds.
constexpr int kHeartbeatMs = 5000;
}

RealtimeClient::RealtimeClient(BackendClient *backend) : QObject(nullptr), m_backend(backend) {
  m_heartbeat.setInterval(kHeartbeatMs);
  m_reconnect.setSingleShot(true);
  connect(&m_heartbeat, &QTimer::timeout, this, &RealtimeClient::onHeartbeat);
  connect(&m_reconnect, &QTimer::timeout, this, &RealtimeClient::connectSocket);
  connect(&m_socket, &QWebSocket::connected, this, &RealtimeClient::onConnected);
  connect(&m_socket, &QWebSocket::stateChanged, this, &RealtimeClient::onStateChanged);
  connect(&m_socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onTextMessage);
  // Without this, joined channels would go on with the token they joined with. Other auth events
  // send nothing.
  connect(backend, &BackendClient::authStateChanged, this, [this](BackendClient::AuthEvent event) {
    if (event != BackendClient::AuthEvent::tokenRefreshed && event != BackendClient::AuthEvent::signedIn &&
        event != BackendClient::AuthEvent::userUpdated && event != BackendClient::AuthEvent::passwordRecovery) {
      return;
    }
    const QString token = accessToken();
    for (const auto &channel : std::as_const(m_channels)) {
      if (channel) channel->updateAccessToken(token);
    }
  });
}

RealtimeClient::~RealtimeClient() {
  m_wantOpen = false;
  // Disconnected before the abort, so its state change cannot call back into an object being
  // destroyed. The channels have no QObject parent and are deleted here.
  m_socket.disconnect(this);
  m_socket.abort();
  for (const auto &channel : std::as_const(m_channels)) delete channel.data();
}

QUrl RealtimeClient::socketURL() const {
  QUrl url = m_backend->config().backendURL;
  // Only https maps to wss; every other scheme becomes ws. Trailing slashes are cut so that a base
  // path of /base/ gives /base/realtime/v1/websocket, without a double slash.
  url.setScheme(url.scheme().toLower() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QStringLiteral("/realtime/v1/websocket"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("apikey"),
                     m_backend->config().backendAnonKey);
  query.addQueryItem(QStringLiteral("vsn"), QStringLiteral("1.0.0"));
  url.setQuery(query);
  return url;
}

QString RealtimeClient::accessToken() const {
  const auto session = m_backend->currentSession();
  return session ? session->accessToken : m_backend->config().backendAnonKey;
}

RealtimeChannel *RealtimeClient::createChannel(const QString &name) {
  auto *channel = new RealtimeChannel(name, this);
  m_channels.append(channel);
  return channel;
}

// The channel is unsubscribed while the socket is still open, so its leave message can go out. The
// guard covers a channel deleted during the wait, and the second removeAll drops entries whose
// channels are already gone. The socket closes once no remaining channel wants to be joined.
QCoro::Task<> RealtimeClient::removeChannel(RealtimeChannel *channel) {
  QPointer<RealtimeChannel> guard(channel);
  if (guard) co_await guard->unsubscribe();
  m_channels.removeAll(guard);
  m_channels.removeAll(QPointer<RealtimeChannel>());
  if (guard) guard->deleteLater();
  if (!anyChannelWantsConnection()) disconnectSocket();
}

bool RealtimeClient::anyChannelWantsConnection() const {
  for (const auto &channel : m_channels) {
    if (channel && channel->wantsJoined()) return true;
  }
  return false;
}

void RealtimeClient::connectSocket() {
  // Set even when the socket is not idle: if it is just closing, onStateChanged() then sees the
  // wish and schedules a reconnect.
  m_wantOpen = true;
  if (m_socket.state() != QAbstractSocket::UnconnectedState) return;
  m_socket.open(socketURL());
}

void RealtimeClient::disconnectSocket() {
  // Must come before close(), or the resulting state change could schedule a reconnect.
  m_wantOpen = false;
  m_reconnect.stop();
  m_heartbeat.stop();
  if (m_socket.state() != QAbstractSocket::UnconnectedState) m_socket.close();
}

QString RealtimeClient::send(const QString &topic, const QString &event, const QJsonObject &payload,
                             const QString &joinRef) {
  // One counter serves all channels and heartbeats, so a ref is unique within this client. If the
  // first message is a join, it gets ref "1" and join_ref "1"; a heartbeat, which passes no
  // joinRef, gets a null join_ref. The connection is not checked here.
  const QString ref = QString::number(++m_ref);
  QJsonObject message{{QStringLiteral("topic"), topic},
                      {QStringLiteral("event"), event},
                      {QStringLiteral("payload"), payload},
                      {QStringLiteral("ref"), ref}};
  // A join is its own join_ref.
  message.insert(QStringLiteral("join_ref"), joinRef == QLatin1String("__self__") ? QJsonValue(ref)
                                             : joinRef.isEmpty()                   ? QJsonValue(QJsonValue::Null)
                                                                                   : QJsonValue(joinRef));
  m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
  return ref;
}

void RealtimeClient::onConnected() {
  m_reconnectAttempt = 0;
  // A heartbeat left unanswered on the old connection must not make the first tick on the new one
  // abort it.
  m_pendingHeartbeat.clear();
  m_heartbeat.start();
  for (const auto &channel : std::as_const(m_channels)) {
    if (channel) channel->socketOpened();
  }
}

void RealtimeClient::onStateChanged(QAbstractSocket::SocketState state) {
  // Both a lost connection and a failed attempt to connect end in this state, so each leads to the
  // next retry.
  if (state != QAbstractSocket::UnconnectedState) return;
  m_heartbeat.stop();
  m_pendingHeartbeat.clear();
  for (const auto &channel : std::as_const(m_channels)) {
    if (channel) channel->socketClosed();
  }
  if (m_wantOpen && anyChannelWantsConnection()) scheduleReconnect();
}

void RealtimeClient::scheduleReconnect() {
  // A retry already waiting keeps its time and uses up no back-off step. The delays are 1, 2, 5
  // and then 10 s, starting over after a successful connection.
  if (m_reconnect.isActive()) return;
  m_reconnect.start(RealtimeChannel::backoffMs(m_reconnectAttempt++));
}

void RealtimeClient::onHeartbeat() {
  if (!isConnected()) return;
  if (!m_pendingHeartbeat.isEmpty()) {
    // The previous heartbeat went unanswered: the connection is dead.
    std::fprintf(stderr, "RealtimeClient.heartbeat error: no reply, reconnecting\n");
    // abort() drops the socket without a closing handshake, which a dead peer would not answer;
    // onStateChanged() then handles the reconnect. With the 5 s period, a heartbeat sent at 5 s
    // and still unanswered at 10 s ends the connection there.
    m_socket.abort();
    return;
  }
  m_pendingHeartbeat = send(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), {});
}

void RealtimeClient::onTextMessage(const QString &text) {
  // Text that is not a JSON object gives an empty object, whose empty topic matches no channel, so
  // it is ignored.
  const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
  const QString topic = message.value(QLatin1String("topic")).toString();
  const QString event = message.value(QLatin1String("event")).toString();
  const QJsonObject payload = message.value(QLatin1String("payload")).toObject();
  const QJsonValue refValue = message.value(QLatin1String("ref"));
  // Refs are compared as text, so a numeric 7 is turned into "7" to match what send() returned.
  const QString ref = refValue.isString() ? refValue.toString()
                      : refValue.isDouble() ? QString::number(refValue.toInteger())
                                            : QString();
  if (topic == QLatin1String("phoenix")) {
    if (ref == m_pendingHeartbeat) m_pendingHeartbeat.clear();
    return;
  }
  for (const auto &channel : std::as_const(m_channels)) {
    if (channel && channel->topic() == topic) channel->handleMessage(event, payload, ref);
  }
}
