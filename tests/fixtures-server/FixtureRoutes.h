#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class FixtureServer;

// The route table of qv-fixtures: one function per service, each in its own file. A new service
// adds its file and one line to addAllRoutes.
namespace FixtureRoutes {

// The played document platform of this process: credentials, issued tokens, counters and the
// switches tests flip ("" normal, "404", "500", "token_expired", "auth_failed").
struct FeishuPlatform {
  QString appId = QStringLiteral("fixture-app");
  QString appSecret = QStringLiteral("fixture-secret");
  int expiresIn = 7200;
  QString documentMode;
  QString mediaMode;
  int exchanges = 0;
  int refreshes = 0;
  int documentReads = 0;
  int mediaReads = 0;
  struct Grant {
    QString challenge;
    QString redirect;
  };
  QHash<QString, Grant> codes;
  QSet<QString> accessTokens;
  QSet<QString> expiredTokens;
  QSet<QString> refreshTokens;
  // Every access token handed out so far now answers "expired".
  void expireAccessTokens();
  void reset();
};
FeishuPlatform &feishuPlatform();

void addAllRoutes(FixtureServer &server);

// "/v7/weather/7d": seven days from today. Keys starting "fixture" are accepted; modes "402",
// "nonjson", "nodaily" answer those faults.
void addWeatherRoutes(FixtureServer &server);
// "/search" and "/reverse" (Nominatim jsonv2) over a small gazetteer.
void addPlaceRoutes(FixtureServer &server);
// "/tiles/{z}/{x}/{y}.png": generated 256-pixel tiles.
void addTileRoutes(FixtureServer &server);
// "/updates/appcast.xml": an appcast with a release and a beta item; modes "nonxml", "filelink".
// "/updates/download/<version>": the download pages it names.
void addUpdateFeedRoutes(FixtureServer &server);

// The document platform: "/open-apis/authen/v1/authorize" (redirects at once with code and state),
// "/open-apis/authen/v2/oauth/token" (code exchange with PKCE, refresh), "/open-apis/docx/v1/
// documents/<id>[/blocks]" and "/open-apis/drive/v1/medias/<token>/download". Its state and
// switches are feishuPlatform().
void addFeishuRoutes(FixtureServer &server);

}  // namespace FixtureRoutes
