#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include <QRegularExpression>

namespace FixtureRoutes {

namespace {

// The pages are absolute addresses on this server, as the request reached it.
QByteArray origin(const FixtureRequest &request) {
  const QByteArray host = request.headers.value("host");
  return "http://" + (host.isEmpty() ? QByteArray("127.0.0.1") : host);
}

// A release 1.2.0 on the default channel and a beta 1.3.0 on "beta". Modes: "nonxml" answers a
// body that is no feed, "filelink" gives the release a file: download page.
FixtureResponse appcast(const FixtureRequest &request) {
  if (request.mode == QLatin1String("nonxml")) return {200, "application/xml", "<html><body>maintenance"};
  const QByteArray base = origin(request);
  const QByteArray releasePage =
      request.mode == QLatin1String("filelink") ? QByteArray("file:///usr/bin/env") : base + "/updates/download/1.2.0";
  QByteArray xml;
  xml += R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel>
  <title>Quorvane</title>
  <item>
    <title>Quorvane 1.2.0</title>
    <sparkle:shortVersionString>1.2.0</sparkle:shortVersionString>
    <link>)" + releasePage + R"(</link>
  </item>
  <item>
    <title>Quorvane 1.3.0 beta</title>
    <sparkle:channel>beta</sparkle:channel>
    <sparkle:shortVersionString>1.3.0</sparkle:shortVersionString>
    <link>)" + base + R"(/updates/download/1.3.0</link>
  </item>
</channel>
</rss>
)";
  return {200, "application/xml", xml};
}

FixtureResponse downloadPage(const FixtureRequest &request) {
  static const QRegularExpression re(QStringLiteral(R"(^/updates/download/(\d+\.\d+\.\d+)$)"));
  const auto m = re.match(request.path);
  if (!m.hasMatch()) return FixtureResponse::notFound();
  return {200, "text/html; charset=utf-8",
          "<!doctype html><title>Quorvane " + m.captured(1).toUtf8() + "</title><p>Quorvane " + m.captured(1).toUtf8() +
              "</p>"};
}

}  // namespace

void addUpdateFeedRoutes(FixtureServer &server) {
  server.addRoute("GET", QStringLiteral("/updates/appcast\\.xml"), appcast);
  server.addRoute("GET", QStringLiteral("/updates/download/[0-9.]+"), downloadPage);
}

}  // namespace FixtureRoutes
