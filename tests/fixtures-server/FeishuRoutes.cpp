#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace FixtureRoutes {

void FeishuPlatform::expireAccessTokens() {
  expiredTokens.unite(accessTokens);
  accessTokens.clear();
}

void FeishuPlatform::reset() { *this = FeishuPlatform(); }

FeishuPlatform &feishuPlatform() {
  static FeishuPlatform platform;
  return platform;
}

namespace {

// The played documents: "fixtureStoryboard" (20 shots, one picture each, a bold run), and
// "fixturePartly" (6 shots whose pictures "broken…" never download).
constexpr int kStoryboardRows = 20;

QByteArray compact(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

FixtureResponse platformError(int status, int code, const char *message) {
  return FixtureResponse::json(compact(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), QString::fromLatin1(message)}}), status);
}

QString newToken(const char *prefix) {
  return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128);
}

FixtureResponse authorize(const FixtureRequest &request) {
  FeishuPlatform &p = feishuPlatform();
  const QString client = request.query.queryItemValue(QStringLiteral("client_id"));
  const QString redirect = request.query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
  const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
  if (client != p.appId || redirect.isEmpty() ||
      request.query.queryItemValue(QStringLiteral("code_challenge_method")) != QLatin1String("S256"))
    return {400, "text/html", "<html><body>invalid request</body></html>"};
  const QString code = newToken("code-");
  p.codes.insert(code, {request.query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded), redirect});
  QUrl target(redirect);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("code"), code);
  query.addQueryItem(QStringLiteral("state"), QString::fromUtf8(QUrl::toPercentEncoding(state)));
  target.setQuery(query);
  FixtureResponse response{302, "text/html", "<html><body>redirecting</body></html>", {}};
  response.headers.append({"Location", target.toEncoded()});
  return response;
}

FixtureResponse issue(FeishuPlatform &p) {
  const QString access = newToken("at-");
  const QString refresh = newToken("rt-");
  p.accessTokens.insert(access);
  p.refreshTokens.insert(refresh);
  return FixtureResponse::json(compact(QJsonObject{{QStringLiteral("code"), 0},
                                                   {QStringLiteral("access_token"), access},
                                                   {QStringLiteral("expires_in"), p.expiresIn},
                                                   {QStringLiteral("refresh_token"), refresh},
                                                   {QStringLiteral("refresh_token_expires_in"), 604800},
                                                   {QStringLiteral("token_type"), QStringLiteral("Bearer")}}));
}

FixtureResponse token(const FixtureRequest &request) {
  FeishuPlatform &p = feishuPlatform();
  const QJsonObject body = QJsonDocument::fromJson(request.body).object();
  const auto field = [&body](const char *key) { return body.value(QLatin1String(key)).toString(); };
  if (field("client_id") != p.appId || field("client_secret") != p.appSecret) return platformError(400, 20002, "bad client");
  const QString grant = field("grant_type");
  if (grant == QLatin1String("authorization_code")) {
    const auto it = p.codes.constFind(field("code"));
    if (it == p.codes.constEnd()) return platformError(400, 20003, "bad code");
    const FeishuPlatform::Grant g = it.value();
    p.codes.remove(field("code"));  // one use only
    const QString challenge = QString::fromLatin1(
        QCryptographicHash::hash(field("code_verifier").toUtf8(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    if (challenge != g.challenge || field("redirect_uri") != g.redirect) return platformError(400, 20003, "bad verifier");
    ++p.exchanges;
    return issue(p);
  }
  if (grant == QLatin1String("refresh_token")) {
    if (!p.refreshTokens.remove(field("refresh_token"))) return platformError(400, 20064, "bad refresh token");
    ++p.refreshes;
    return issue(p);
  }
  return platformError(400, 20001, "bad grant");
}

// The token check shared by documents and media, with the switch of the route.
std::optional<FixtureResponse> refusal(const FixtureRequest &request, const QString &mode) {
  if (mode == QLatin1String("token_expired")) return platformError(400, 99991677, "token expired");
  if (mode == QLatin1String("auth_failed")) return platformError(401, 99991668, "invalid token");
  if (mode == QLatin1String("404")) return platformError(404, 1770002, "not found");
  if (mode == QLatin1String("500")) return platformError(500, 1, "internal error");
  const QByteArray header = request.headers.value("authorization");
  const QString bearer = QString::fromUtf8(header.startsWith("Bearer ") ? header.mid(7) : QByteArray());
  const FeishuPlatform &p = feishuPlatform();
  if (p.expiredTokens.contains(bearer)) return platformError(400, 99991677, "token expired");
  if (!p.accessTokens.contains(bearer)) return platformError(401, 99991668, "invalid token");
  return std::nullopt;
}

QString documentTitle(const QString &id) {
  return id == QLatin1String("fixturePartly") ? QStringLiteral("部分图片 · 分镜") : QStringLiteral("咖啡短片 · 分镜表\n");
}

QString imageToken(const QString &id, int row) {
  if (id == QLatin1String("fixturePartly") && row % 3 == 1) return QStringLiteral("broken%1").arg(row);
  return QStringLiteral("img%1%2").arg(id == QLatin1String("fixturePartly") ? QStringLiteral("p") : QString()).arg(row);
}

int rowCount(const QString &id) { return id == QLatin1String("fixturePartly") ? 6 : kStoryboardRows; }

QJsonObject textBlock(const QString &blockId, const QString &parent, const QString &text, bool bold = false) {
  QJsonObject style{{QStringLiteral("bold"), bold}, {QStringLiteral("strikethrough"), false}};
  QJsonObject run{{QStringLiteral("content"), text}, {QStringLiteral("text_element_style"), style}};
  return {{QStringLiteral("block_id"), blockId},
          {QStringLiteral("block_type"), 2},
          {QStringLiteral("parent_id"), parent},
          {QStringLiteral("text"), QJsonObject{{QStringLiteral("elements"), QJsonArray{QJsonObject{{QStringLiteral("text_run"), run}}}}}}};
}

FixtureResponse documentMeta(const FixtureRequest &request) {
  const QString id = request.path.section(QLatin1Char('/'), 5, 5);
  if (auto refused = refusal(request, feishuPlatform().documentMode)) return *refused;
  if (!id.startsWith(QLatin1String("fixture"))) return platformError(404, 1770002, "not found");
  ++feishuPlatform().documentReads;
  const QJsonObject document{{QStringLiteral("document_id"), id}, {QStringLiteral("title"), documentTitle(id)}};
  return FixtureResponse::json(
      compact({{QStringLiteral("code"), 0}, {QStringLiteral("data"), QJsonObject{{QStringLiteral("document"), document}}}}));
}

FixtureResponse documentBlocks(const FixtureRequest &request) {
  const QString id = request.path.section(QLatin1Char('/'), 5, 5);
  if (auto refused = refusal(request, feishuPlatform().documentMode)) return *refused;
  if (!id.startsWith(QLatin1String("fixture"))) return platformError(404, 1770002, "not found");
  static const char *headers[] = {"镜号", "参考图", "画面", "文案", "景别"};
  static const char *sizes[] = {"全景", "中景", "近景", "特写"};
  const int rows = rowCount(id) + 1;
  const int columns = 5;
  QJsonArray items;
  QJsonArray cells;
  QList<QJsonObject> children;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const QString cellId = QStringLiteral("cell-%1-%2").arg(r).arg(c);
      cells.append(cellId);
      QJsonArray kids;
      if (r > 0 && c == 1) {
        const QString imageId = QStringLiteral("image-%1").arg(r);
        kids.append(imageId);
        children.append({{QStringLiteral("block_id"), imageId},
                         {QStringLiteral("block_type"), 27},
                         {QStringLiteral("parent_id"), cellId},
                         {QStringLiteral("image"), QJsonObject{{QStringLiteral("token"), imageToken(id, r)}}}});
      } else {
        QString text;
        if (r == 0)
          text = QString::fromUtf8(headers[c]);
        else if (c == 0)
          text = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
        else if (c == 2)
          text = QStringLiteral("第 %1 个镜头：咖啡杯在晨光里").arg(r);
        else if (c == 3)
          text = r % 2 ? QStringLiteral("早上好") : QString();
        else
          text = QString::fromUtf8(sizes[r % 4]);
        const QString textId = QStringLiteral("text-%1-%2").arg(r).arg(c);
        kids.append(textId);
        children.append(textBlock(textId, cellId, text, r == 1 && c == 2));
      }
      children.append({{QStringLiteral("block_id"), cellId},
                       {QStringLiteral("block_type"), 32},
                       {QStringLiteral("parent_id"), QStringLiteral("table")},
                       {QStringLiteral("children"), kids}});
    }
  }
  items.append(QJsonObject{{QStringLiteral("block_id"), id}, {QStringLiteral("block_type"), 1},
                           {QStringLiteral("children"), QJsonArray{QStringLiteral("intro"), QStringLiteral("table")}}});
  items.append(textBlock(QStringLiteral("intro"), id, QStringLiteral("这是一份分镜表。")));
  QJsonObject property{{QStringLiteral("row_size"), rows}, {QStringLiteral("column_size"), columns}};
  items.append(QJsonObject{{QStringLiteral("block_id"), QStringLiteral("table")},
                           {QStringLiteral("block_type"), 31},
                           {QStringLiteral("parent_id"), id},
                           {QStringLiteral("table"), QJsonObject{{QStringLiteral("cells"), cells}, {QStringLiteral("property"), property}}}});
  for (const QJsonObject &child : children) items.append(child);
  const QJsonObject data{{QStringLiteral("items"), items}, {QStringLiteral("has_more"), false}};
  return FixtureResponse::json(compact({{QStringLiteral("code"), 0}, {QStringLiteral("data"), data}}));
}

FixtureResponse mediaDownload(const FixtureRequest &request) {
  const QString token = request.path.section(QLatin1Char('/'), 5, 5);
  if (auto refused = refusal(request, feishuPlatform().mediaMode)) return *refused;
  if (token.startsWith(QLatin1String("broken"))) return platformError(404, 1061044, "file not found");
  ++feishuPlatform().mediaReads;
  // A picture of its own colour per token.
  const uint hue = qHash(token) % 360;
  QImage image(160, 90, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(int(hue), 150, 220));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {200, "image/png", png, {}};
}

}  // namespace

void addFeishuRoutes(FixtureServer &server) {
  server.addRoute("GET", QStringLiteral("/open-apis/authen/v1/authorize"), authorize);
  server.addRoute("POST", QStringLiteral("/open-apis/authen/v2/oauth/token"), token);
  server.addRoute("GET", QStringLiteral("/open-apis/docx/v1/documents/[A-Za-z0-9]+"), documentMeta);
  server.addRoute("GET", QStringLiteral("/open-apis/docx/v1/documents/[A-Za-z0-9]+/blocks"), documentBlocks);
  server.addRoute("GET", QStringLiteral("/open-apis/drive/v1/medias/[A-Za-z0-9_-]+/download"), mediaDownload);
}

}  // namespace FixtureRoutes
