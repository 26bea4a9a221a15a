// Bytes as what the realtime server sends the client over its socket, after the client joined
// the feed's channel: the client's socket reads them, its channel routes replies, closes, errors
// and changes, and the feed turns the changes into refreshes. The input is split at NUL bytes into
// messages ($JOIN stands for the ref of the channel's latest join, $TOPIC for its topic), sent by
// a server in the process, followed by a ping whose answer tells they were all read. Whatever came,
// the feed is subscribed again once its timers have run.
#include "FuzzTarget.h"

#include "backend/BackendClient.h"
#include "backend/RealtimeChannel.h"
#include "backend/RealtimeClient.h"
#include "backend/RealtimeSync.h"
#include "platform/Clock.h"
#include "platform/ManualTimers.h"
#include "platform/MemorySecretStore.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>

namespace {

// Runs the event loop until `done` holds, for at most 10 s; whether it holds.
bool runUntil(const std::function<bool()> &done) {
  QElapsedTimer waited;
  waited.start();
  QTimer wake;  // the loop looks again at least this often
  wake.start(20);
  while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

// The server side: answers joins and leaves, remembers the latest join's ref.
struct Server {
  QWebSocketServer server{QStringLiteral("fuzz"), QWebSocketServer::NonSecureMode};
  QPointer<QWebSocket> socket;
  QString joinRef;
  bool pong = false;

  Server() {
    fuzz::require(server.listen(QHostAddress::LocalHost), "the server listens");
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] {
      while (QWebSocket *next = server.nextPendingConnection()) {
        socket = next;
        // Each message goes at once, not held for the answer to the one before.
        for (auto *tcp : server.findChildren<QAbstractSocket *>()) tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(next, &QWebSocket::pong, next, [this] { pong = true; });
        QObject::connect(next, &QWebSocket::disconnected, next, &QObject::deleteLater);
        QObject::connect(next, &QWebSocket::textMessageReceived, next, [this, next](const QString &text) {
          const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
          const QString event = m.value(QLatin1String("event")).toString();
          if (event == QLatin1String("phx_join")) joinRef = m.value(QLatin1String("ref")).toString();
          if (event != QLatin1String("phx_join") && event != QLatin1String("phx_leave") &&
              event != QLatin1String("heartbeat"))
            return;
          const QJsonObject answer{{QStringLiteral("topic"), m.value(QLatin1String("topic"))},
                                   {QStringLiteral("event"), QStringLiteral("phx_reply")},
                                   {QStringLiteral("payload"), QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                                                                           {QStringLiteral("response"), QJsonObject()}}},
                                   {QStringLiteral("ref"), m.value(QLatin1String("ref"))},
                                   {QStringLiteral("join_ref"), m.value(QLatin1String("join_ref"))}};
          next->sendTextMessage(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        });
      }
    });
  }
};

// The backend's realtime client, keeping the channel it makes in sight.
struct Provider final : RealtimeChannelProvider {
  RealtimeClient *client = nullptr;
  QPointer<RealtimeChannel> channel;
  RealtimeChannel *createChannel(const QString &name) override { return channel = client->createChannel(name); }
  QCoro::Task<> removeChannel(RealtimeChannel *c) override { return client->removeChannel(c); }
};

struct Feed {
  ManualClock clock;
  ManualTimers timers{&clock};
  Server server;
  MemorySecretStore secrets;
  BackendClient *backend = nullptr;
  Provider provider;
  RealtimeSync *sync = nullptr;

  Feed() {
    DeploymentConfig config;
    config.backendURL = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.server.serverPort()));
    config.backendAnonKey = QStringLiteral("anon-key");
    backend = new BackendClient(config, &secrets, clock);
    backend->realtime().setHeartbeatInterval(600000);
    provider.client = &backend->realtime();
    sync = new RealtimeSync(provider, clock);
    // A write of this project here: its changes within the echo window are dropped as echoes.
    sync->touchProject(QUuid(QStringLiteral("{00000000-0000-4000-8000-000000000001}")));
    const auto refresh = [this](bool full, const QSet<QUuid> &projects) {
      fuzz::require(full || !projects.isEmpty(), "a refresh names what to refresh");
      fuzz::require(!projects.contains(QUuid()), "a refresh names no null project");
    };
    sync->start([] {}, refresh);
    fuzz::require(runUntil([this] { return subscribed(); }), "the feed subscribes");
  }

  bool subscribed() const {
    return server.socket && provider.channel && provider.channel->status() == RealtimeChannel::Status::subscribed;
  }
};

Feed &feed() {
  static Feed *f = new Feed;  // lives as long as the process
  return *f;
}

}  // namespace

QV_FUZZ_TARGET(input) {
  Feed &f = feed();
  for (const QByteArray &part : fuzz::parts(input, 16)) {
    if (part.isEmpty()) continue;
    QByteArray message = part;
    message.replace("$JOIN", f.server.joinRef.toUtf8()).replace("$TOPIC", "realtime:mac-db-changes");
    f.server.socket->sendTextMessage(QString::fromUtf8(message));
  }
  f.server.pong = false;
  f.server.socket->ping();
  fuzz::require(runUntil([&f] { return f.server.pong; }), "the client reads every message");
  // The feed's delays (re-joins, the gathering of changes) run; then it is subscribed again.
  f.timers.advance(20000);
  fuzz::require(runUntil([&f] { return f.subscribed(); }), "the feed is subscribed again after any message");
}
