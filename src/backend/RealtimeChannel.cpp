/*
 * Runs the join and leave handshake of one channel over the shared socket. Control comes from two
 * sides: callers use subscribe() and unsubscribe(), while the client feeds in messages and socket
 * events. m_wantJoined holds the caller's wish and m_status the actual state; each retry path
 * checks the wish first. Replies are matched to their request by the refs kept in m_joinRef and
 * m_leaveRef, and the internal signals joinOutcome and leaveReplied wake the waiting coroutines.
 */
#include "backend/RealtimeChannel.h"

#include "backend/RealtimeClient.h"

#include <chrono>
#include <qcoro/qcorosignal.h>

using namespace std::chrono_literals;

namespace {
constexpr int kJoinTimeoutMs = 10000;
}

RealtimeChannel::RealtimeChannel(QString name, RealtimeClient *client, QObject *parent)
    : QObject(parent), m_name(std::move(name)), m_client(client) {
  m_joinTimeout.setSingleShot(true);
  m_rejoinTimer.setSingleShot(true);
  connect(&m_joinTimeout, &QTimer::timeout, this, &RealtimeChannel::joinFailed);
  // With the socket down, this only asks for a connection; the join itself then goes out from
  // socketOpened().
  connect(&m_rejoinTimer, &DelayTimer::timeout, this, [this] {
    if (!m_wantJoined || !m_client) return;
    if (m_client->isConnected()) {
      sendJoin();
    } else {
      m_client->connectSocket();
    }
  });
}

RealtimeChannel::~RealtimeChannel() = default;

// Attempts outside the table are clamped: attempt 0 gives 1000 ms, attempt 2 gives 5000 and
// attempt 7 still 10000.
int RealtimeChannel::backoffMs(int attempt) {
  static constexpr int steps[] = {1000, 2000, 5000, 10000};
  return steps[std::clamp(attempt, 0, 3)];
}

void RealtimeChannel::setStatus(Status status) {
  if (m_status == status) return;
  m_status = status;
  emit statusChanged(status);
}

void RealtimeChannel::onPostgresChanges(const QString &schema, const QString &table) {
  m_postgresChanges.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("*")},
                                       {QStringLiteral("schema"), schema},
                                       {QStringLiteral("table"), table}});
}

QCoro::Task<bool> RealtimeChannel::subscribe() {
  if (m_status == Status::subscribed) co_return true;
  m_wantJoined = true;
  m_rejoinAttempt = 0;
  setStatus(Status::subscribing);
  // The channel can be deleted while the coroutine waits, so members may be touched afterwards
  // only if this pointer is still set.
  QPointer<RealtimeChannel> self(this);
  if (m_client && m_client->isConnected()) {
    sendJoin();
  } else if (m_client) {
    m_client->connectSocket();
  }
  // The extra 500 ms lets the join timer report its failure first. The wait also covers opening
  // the socket: if that takes 3 s, the join may run until 13 s, but the caller gets false at 10.5
  // s and a later success shows only through statusChanged.
  const auto outcome = co_await qCoro(this, &RealtimeChannel::joinOutcome, std::chrono::milliseconds(kJoinTimeoutMs + 500));
  if (!self) co_return false;
  co_return outcome.value_or(false) && m_status == Status::subscribed;
}

QCoro::Task<> RealtimeChannel::unsubscribe() {
  // Cleared before anything else, so that replies or a socket loss during the leave cannot start a
  // new join.
  m_wantJoined = false;
  m_joinTimeout.stop();
  m_rejoinTimer.stop();
  if (m_status == Status::unsubscribed) co_return;
  const bool wasJoined = m_status == Status::subscribed;
  setStatus(Status::unsubscribing);
  QPointer<RealtimeChannel> self(this);
  if (wasJoined && m_client && m_client->isConnected()) {
    m_leaveRef = m_client->send(topic(), QStringLiteral("phx_leave"), {}, m_joinRef);
    // The wait ends on the leave reply, on phx_error or phx_close, or when the socket closes;
    // after 5 s without any of these the channel counts as left anyway.
    co_await qCoro(this, &RealtimeChannel::leaveReplied, 5s);
  }
  if (self) setStatus(Status::unsubscribed);
}

// The listeners and the access token are read anew for each join, so a re-join carries the current
// token and all tables registered so far.
void RealtimeChannel::sendJoin() {
  if (!m_client) return;
  const QJsonObject config{
      {QStringLiteral("broadcast"), QJsonObject{{QStringLiteral("ack"), false}, {QStringLiteral("self"), false}}},
      {QStringLiteral("presence"), QJsonObject{{QStringLiteral("key"), QString()}}},
      {QStringLiteral("postgres_changes"), m_postgresChanges},
      {QStringLiteral("private"), false}};
  const QJsonObject payload{{QStringLiteral("config"), config},
                            {QStringLiteral("access_token"), m_client->accessToken()}};
  // Only the newest join's ref is kept, so a late reply to an earlier attempt no longer matches
  // and is ignored.
  m_joinRef.clear();
  m_joinRef = m_client->send(topic(), QStringLiteral("phx_join"), payload, QStringLiteral("__self__"));
  m_joinTimeout.start(kJoinTimeoutMs);
}

void RealtimeChannel::joinFailed() {
  m_joinTimeout.stop();
  emit joinOutcome(false);
  scheduleRejoin();
}

void RealtimeChannel::scheduleRejoin() {
  if (!m_wantJoined) return;
  setStatus(Status::subscribing);
  // The counter goes up with each scheduled retry and returns to 0 on a successful join or a new
  // subscribe(), so consecutive failures wait 1, 2, 5 and then 10 s.
  m_rejoinTimer.start(backoffMs(m_rejoinAttempt++));
}

void RealtimeChannel::handleMessage(const QString &event, const QJsonObject &payload, const QString &ref) {
  if (event == QLatin1String("phx_reply")) {
    const bool ok = payload.value(QLatin1String("status")).toString() == QLatin1String("ok");
    if (!m_joinRef.isEmpty() && ref == m_joinRef) {
      m_joinTimeout.stop();
      // An ok that arrives after unsubscribe() has withdrawn the wish is dropped, so it cannot
      // turn the status back to subscribed.
      if (ok && m_wantJoined) {
        m_rejoinAttempt = 0;
        setStatus(Status::subscribed);
        emit joinOutcome(true);
      } else if (!ok) {
        joinFailed();
      }
    } else if (!m_leaveRef.isEmpty() && ref == m_leaveRef) {
      m_leaveRef.clear();
      emit leaveReplied();
    }
    return;
  }
  if (event == QLatin1String("postgres_changes")) {
    if (m_status != Status::subscribed) return;
    if (auto change = RealtimeChange::fromPayloadData(payload.value(QLatin1String("data")).toObject())) {
      emit postgresChange(*change);
    }
    return;
  }
  if (event == QLatin1String("phx_error") || event == QLatin1String("phx_close")) {
    // While a leave is pending, an error or close counts as its answer; otherwise the server has
    // ended the channel, and it re-joins after the back-off.
    if (!m_leaveRef.isEmpty()) {
      m_leaveRef.clear();
      emit leaveReplied();
      return;
    }
    if (m_wantJoined) {
      m_joinTimeout.stop();
      scheduleRejoin();
    }
  }
}

void RealtimeChannel::socketOpened() {
  if (m_wantJoined && m_status != Status::subscribed) {
    // A retry timer left running would send a second join next to this one.
    m_rejoinTimer.stop();
    sendJoin();
  }
}

void RealtimeChannel::socketClosed() {
  m_joinTimeout.stop();
  if (!m_leaveRef.isEmpty()) {
    m_leaveRef.clear();
    emit leaveReplied();
  }
  if (m_wantJoined) {
    // The client reconnects; the join is sent again once the socket is open.
    setStatus(Status::subscribing);
  }
}

void RealtimeChannel::updateAccessToken(const QString &token) {
  // A channel that is not subscribed needs no message, since its next join reads the current
  // token.
  if (m_status != Status::subscribed || !m_client) return;
  m_client->send(topic(), QStringLiteral("access_token"), {{QStringLiteral("access_token"), token}}, m_joinRef);
}
