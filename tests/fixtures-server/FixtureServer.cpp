#include "FixtureServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

FixtureServer::FixtureServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, &FixtureServer::onConnection);
}

FixtureServer::~FixtureServer() = default;

bool FixtureServer::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

quint16 FixtureServer::port() const { return m_server->serverPort(); }

QUrl FixtureServer::baseURL() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port())); }

QUrl FixtureServer::failingBaseURL(const QString &mode) const {
  QUrl url = baseURL();
  url.setPath(QStringLiteral("/fail/") + mode);
  return url;
}

void FixtureServer::addRoute(const QByteArray &method, const QString &pattern, Handler handler) {
  m_routes.append({method, QRegularExpression(QRegularExpression::anchoredPattern(pattern)), std::move(handler)});
}

void FixtureServer::onConnection() {
  while (QTcpSocket *socket = m_server->nextPendingConnection()) {
    if (m_open >= kMaxConnections || !socket->peerAddress().isLoopback()) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++m_open;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      --m_open;
      socket->deleteLater();
    });
  }
}

void FixtureServer::onReadable(QTcpSocket *socket) {
  if (socket->property("qvServed").toBool()) {
    socket->readAll();
    return;
  }
  QByteArray buffer = socket->property("qvBuffer").toByteArray() + socket->readAll();
  if (buffer.size() > kMaxRequestBytes) {
    write(socket, {413, "application/json", R"({"error":"too large"})"});
    return;
  }
  const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) {
    socket->setProperty("qvBuffer", buffer);
    return;
  }
  const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  if (requestLine.size() != 3) {
    write(socket, {400, "application/json", R"({"error":"bad request"})"});
    return;
  }
  FixtureRequest request;
  request.method = requestLine.at(0);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  const qint64 length = request.headers.value("content-length", "0").toLongLong();
  if (length < 0 || length > kMaxRequestBytes) {
    write(socket, {413, "application/json", R"({"error":"too large"})"});
    return;
  }
  if (buffer.size() - headerEnd - 4 < length) {
    socket->setProperty("qvBuffer", buffer);
    return;
  }
  request.body = buffer.mid(headerEnd + 4, length);
  const QUrl target(QString::fromLatin1(requestLine.at(1)));
  QString path = target.path();
  static const QRegularExpression failPrefix(QStringLiteral("^/fail/([A-Za-z0-9_-]{1,32})(/.*)$"));
  const auto m = failPrefix.match(path);
  if (m.hasMatch()) {
    request.mode = m.captured(1);
    path = m.captured(2);
  }
  request.path = path;
  request.query = QUrlQuery(target);
  socket->setProperty("qvServed", true);
  ++m_requests;
  serve(socket, std::move(request));
}

void FixtureServer::serve(QTcpSocket *socket, FixtureRequest request) {
  if (request.mode == QLatin1String("drop")) {
    socket->abort();
    return;
  }
  if (request.mode == QLatin1String("500") || request.mode == QLatin1String("404")) {
    write(socket, FixtureResponse::json("{}", request.mode.toInt()));
    return;
  }
  FixtureResponse response = FixtureResponse::notFound();
  for (const Route &route : std::as_const(m_routes)) {
    if (route.method != request.method || !route.pattern.match(request.path).hasMatch()) continue;
    response = route.handler(request);
    break;
  }
  if (request.mode == QLatin1String("slow")) {
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(slowDelayMs, this, [guard, response] {
      if (guard) write(guard, response);
    });
    return;
  }
  write(socket, response);
}

void FixtureServer::write(QTcpSocket *socket, const FixtureResponse &response) {
  if (socket->state() != QAbstractSocket::ConnectedState) return;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Fixture\r\n";
  out += "Content-Type: " + response.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  for (const auto &header : response.headers) out += header.first + ": " + header.second + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += response.body;
  socket->write(out);
  socket->disconnectFromHost();
}
