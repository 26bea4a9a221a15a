#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;

// qv-fixtures: a loopback-only HTTP/1.1 server that plays third-party services in tests and local
// runs. One route table; each service adds its routes from its own file (FixtureRoutes.h).
//
// Failure modes for every route: a path that starts with "/fail/<mode>" is served as the rest of
// the path with that mode set on the request. The server itself acts on:
//   slow     answers after FixtureServer::slowDelayMs (the client's time-out should fire first)
//   drop     closes the connection without an answer
//   500, 404 answers that status with an empty JSON object
// Routes may read request.mode for modes of their own (weather: "402", "nonjson", "nodaily").
struct FixtureRequest {
  QByteArray method;
  QString path;   // without the failure prefix
  QUrlQuery query;
  QHash<QByteArray, QByteArray> headers;  // lower-case names
  QByteArray body;
  QString mode;   // failure mode, empty when none
};

struct FixtureResponse {
  int status = 200;
  QByteArray contentType = "application/json";
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;  // extra headers (Location of a redirect)
  static FixtureResponse json(const QByteArray &body, int status = 200) { return {status, "application/json", body}; }
  static FixtureResponse notFound() { return {404, "application/json", R"({"error":"not found"})"}; }
};

class FixtureServer final : public QObject {
  Q_OBJECT
public:
  using Handler = std::function<FixtureResponse(const FixtureRequest &)>;

  explicit FixtureServer(QObject *parent = nullptr);
  ~FixtureServer() override;

  // Listens on 127.0.0.1 only; port 0 picks a free one.
  bool listen(quint16 port = 0);
  quint16 port() const;
  QUrl baseURL() const;  // http://127.0.0.1:<port>
  // The base with a failure prefix ("slow", "drop", "404", ...).
  QUrl failingBaseURL(const QString &mode) const;

  // Routes are tried in the order added; `pattern` is matched against the whole path.
  void addRoute(const QByteArray &method, const QString &pattern, Handler handler);

  int slowDelayMs = 5000;
  qint64 requestCount() const { return m_requests; }

  // Limits of a request: bytes before the body ends, open connections.
  static constexpr qint64 kMaxRequestBytes = 64 * 1024;
  static constexpr int kMaxConnections = 64;

private:
  struct Route {
    QByteArray method;
    QRegularExpression pattern;
    Handler handler;
  };
  void onConnection();
  void onReadable(QTcpSocket *socket);
  void serve(QTcpSocket *socket, FixtureRequest request);
  static void write(QTcpSocket *socket, const FixtureResponse &response);

  QTcpServer *m_server = nullptr;
  QList<Route> m_routes;
  int m_open = 0;
  qint64 m_requests = 0;
};
