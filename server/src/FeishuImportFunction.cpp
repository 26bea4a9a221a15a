#include "FeishuImportFunction.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <QUrlQuery>

namespace {

constexpr qint64 kMaxMediaBytes = 20 * 1024 * 1024;
constexpr qint64 kMaxJsonBytes = 8 * 1024 * 1024;
constexpr int kMaxColumns = 64;
constexpr int kMaxRows = 1001;
constexpr int kMaxBlockPages = 40;

const char *kGeneralText = "飞书导入失败，请稍后重试。";

struct Settings {
  QString appId;
  QString secret;
  QString scopes;
  QUrl api;
  QStringList documentHosts;

  static Settings load() {
    Settings s;
    s.appId = qEnvironmentVariable("QV_FEISHU_APP_ID").trimmed();
    s.secret = qEnvironmentVariable("QV_FEISHU_APP_SECRET").trimmed();
    s.scopes = qEnvironmentVariable("QV_FEISHU_SCOPES", QStringLiteral("docx:document:readonly drive:drive:readonly"));
    s.api = QUrl(qEnvironmentVariable("QV_FEISHU_API", QStringLiteral("https://open.feishu.cn")), QUrl::StrictMode);
    for (const QString &host : qEnvironmentVariable("QV_FEISHU_DOC_HOSTS", QStringLiteral("feishu.cn,larksuite.com"))
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts))
      s.documentHosts << host.trimmed().toLower();
    return s;
  }
};

HttpResponse failure(int status, const char *code, const QString &text = QString::fromUtf8(kGeneralText)) {
  return HttpResponse::json(status, QJsonObject{{QStringLiteral("code"), QString::fromLatin1(code)},
                                                {QStringLiteral("error"), text}});
}

struct PlatformReply {
  bool reached = false;  // an HTTP answer arrived within the limits
  int status = 0;
  QByteArray body;
  QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// One request to the platform, made on a thread of its own so the gateway's loop is not re-entered.
// Redirects are not followed; bodies past `limit` are cut off and count as unreached.
PlatformReply callPlatform(const QByteArray &method, const QUrl &url, const QString &bearer, const QJsonObject &body,
                           qint64 limit) {
  PlatformReply out;
  // Every call of one request shares the function's total time.
  const qint64 leftMs = FunctionRegistry::deadline().remainingTime();
  if (leftMs == 0) return out;
  const int callMs = static_cast<int>(leftMs < 0 ? 20000 : std::min<qint64>(leftMs, 20000));
  QThread *thread = QThread::create([&] {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(callMs);
    if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    QByteArray payload;
    if (!body.isEmpty()) {
      request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json; charset=utf-8"));
      payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    }
    QNetworkReply *reply = manager.sendCustomRequest(request, method, payload);
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
      if (received > limit) {
        tooLarge = true;
        reply->abort();
      }
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(callMs, reply, [reply] { reply->abort(); });
    if (!reply->isFinished()) loop.exec();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->read(limit + 1);
    out.reached = out.status > 0 && !tooLarge && out.body.size() <= limit;
    delete reply;
  });
  thread->start();
  thread->wait();
  delete thread;
  return out;
}

QUrl apiUrl(const Settings &s, const QString &path, const QUrlQuery &query = {}) {
  QUrl url = s.api;
  url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) + path);
  url.setQuery(query);
  return url;
}

// A refused token or a missing document answered by the platform, as this function's error.
HttpResponse platformFailure(const PlatformReply &reply) {
  if (!reply.reached) return failure(502, "platform_unreachable");
  const int code = reply.json().value(QLatin1String("code")).toInt();
  if (code == 99991677 || code == 99991664)
    return failure(401, "token_expired", QStringLiteral("请先授权Velmora读取你的飞书文档。"));
  if (code == 99991663 || code == 99991668 || code == 99991661 || reply.status == 401)
    return failure(401, "auth_failed", QStringLiteral("飞书授权校验失败，请重试。"));
  if (reply.status == 403 || reply.status == 404) return failure(404, "document_not_found");
  return failure(502, "platform_error");
}

bool succeeded(const PlatformReply &reply) {
  return reply.reached && reply.status == 200 && reply.json().value(QLatin1String("code")).toInt(-1) == 0;
}

HttpResponse tokenAnswer(const PlatformReply &reply) {
  if (!succeeded(reply)) return failure(401, "auth_failed", QStringLiteral("飞书授权校验失败，请重试。"));
  const QJsonObject o = reply.json();
  const QString access = o.value(QLatin1String("access_token")).toString();
  if (access.isEmpty()) return failure(502, "platform_error");
  QJsonObject answer{{QStringLiteral("accessToken"), access},
                     {QStringLiteral("expiresIn"), o.value(QLatin1String("expires_in")).toDouble()},
                     {QStringLiteral("refreshExpiresIn"), o.value(QLatin1String("refresh_token_expires_in")).toDouble()}};
  const QString refresh = o.value(QLatin1String("refresh_token")).toString();
  if (!refresh.isEmpty()) answer.insert(QStringLiteral("refreshToken"), refresh);
  return HttpResponse::json(200, answer);
}

// The document id of a link on one of the platform's document hosts; empty for anything else.
QString documentId(const Settings &s, const QString &link) {
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty() || url.port() != -1)
    return {};
  const QString host = url.host().toLower();
  bool allowed = false;
  for (const QString &suffix : s.documentHosts)
    if (host == suffix || host.endsWith(QLatin1Char('.') + suffix)) allowed = true;
  if (!allowed) return {};
  static const QRegularExpression path(QStringLiteral("^/(?:docx|wiki)/([A-Za-z0-9]{1,64})/?$"));
  const QRegularExpressionMatch m = path.match(url.path());
  return m.hasMatch() ? m.captured(1) : QString();
}

// The text of a block's elements with bold and strikethrough marked as shot markup.
QString blockText(const QJsonObject &block) {
  for (auto it = block.constBegin(); it != block.constEnd(); ++it) {
    const QJsonArray elements = it.value().toObject().value(QLatin1String("elements")).toArray();
    if (elements.isEmpty()) continue;
    QString text;
    for (const QJsonValue &element : elements) {
      const QJsonObject run = element.toObject().value(QLatin1String("text_run")).toObject();
      QString runText = run.value(QLatin1String("content")).toString();
      const QJsonObject style = run.value(QLatin1String("text_element_style")).toObject();
      if (!runText.trimmed().isEmpty()) {
        if (style.value(QLatin1String("bold")).toBool()) runText = QStringLiteral("**") + runText + QStringLiteral("**");
        if (style.value(QLatin1String("strikethrough")).toBool())
          runText = QStringLiteral("~~") + runText + QStringLiteral("~~");
      }
      text += runText;
    }
    return text;
  }
  return {};
}

HttpResponse document(const Settings &s, const QString &token, const QString &link) {
  const QString id = documentId(s, link);
  if (id.isEmpty()) return failure(400, "bad_link");
  const QString base = QStringLiteral("/open-apis/docx/v1/documents/") + id;
  const PlatformReply meta = callPlatform("GET", apiUrl(s, base), token, {}, kMaxJsonBytes);
  if (!succeeded(meta)) return platformFailure(meta);
  const QString title =
      meta.json().value(QLatin1String("data")).toObject().value(QLatin1String("document")).toObject().value(QLatin1String("title")).toString();

  QHash<QString, QJsonObject> blocks;
  QList<QString> order;
  QString pageToken;
  for (int page = 0; page < kMaxBlockPages; ++page) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("page_size"), QStringLiteral("500"));
    if (!pageToken.isEmpty()) query.addQueryItem(QStringLiteral("page_token"), pageToken);
    const PlatformReply reply = callPlatform("GET", apiUrl(s, base + QStringLiteral("/blocks"), query), token, {}, kMaxJsonBytes);
    if (!succeeded(reply)) return platformFailure(reply);
    const QJsonObject data = reply.json().value(QLatin1String("data")).toObject();
    for (const QJsonValue &item : data.value(QLatin1String("items")).toArray()) {
      const QJsonObject block = item.toObject();
      const QString blockId = block.value(QLatin1String("block_id")).toString();
      if (blockId.isEmpty() || blocks.contains(blockId)) continue;
      blocks.insert(blockId, block);
      order.append(blockId);
    }
    pageToken = data.value(QLatin1String("page_token")).toString();
    if (!data.value(QLatin1String("has_more")).toBool() || pageToken.isEmpty()) break;
  }

  // The first table of the document.
  QJsonObject table;
  for (const QString &blockId : order) {
    const QJsonObject block = blocks.value(blockId);
    if (block.value(QLatin1String("block_type")).toInt() == 31) {
      table = block.value(QLatin1String("table")).toObject();
      break;
    }
  }
  QJsonObject answer{{QStringLiteral("title"), title}, {QStringLiteral("headers"), QJsonArray()},
                     {QStringLiteral("rows"), QJsonArray()}};
  if (table.isEmpty()) return HttpResponse::json(200, answer);
  const QJsonObject property = table.value(QLatin1String("property")).toObject();
  const int rowCount = property.value(QLatin1String("row_size")).toInt();
  const int columnCount = property.value(QLatin1String("column_size")).toInt();
  const QJsonArray cells = table.value(QLatin1String("cells")).toArray();
  if (rowCount <= 0 || columnCount <= 0) return HttpResponse::json(200, answer);
  if (rowCount > kMaxRows || columnCount > kMaxColumns || cells.size() != qsizetype(rowCount) * columnCount)
    return failure(422, "table_too_large");

  QJsonArray headers;
  QJsonArray rows;
  for (int r = 0; r < rowCount; ++r) {
    QJsonArray texts;
    QJsonArray images;
    for (int c = 0; c < columnCount; ++c) {
      const QJsonObject cell = blocks.value(cells.at(r * columnCount + c).toString());
      QStringList lines;
      QJsonArray cellImages;
      for (const QJsonValue &child : cell.value(QLatin1String("children")).toArray()) {
        const QJsonObject block = blocks.value(child.toString());
        if (block.value(QLatin1String("block_type")).toInt() == 27) {
          const QString imageToken = block.value(QLatin1String("image")).toObject().value(QLatin1String("token")).toString();
          if (!imageToken.isEmpty()) cellImages.append(imageToken);
        } else {
          lines << blockText(block);
        }
      }
      texts.append(lines.join(QLatin1Char('\n')).trimmed());
      images.append(cellImages);
    }
    if (r == 0)
      headers = texts;
    else
      rows.append(QJsonObject{{QStringLiteral("cells"), texts}, {QStringLiteral("images"), images}});
  }
  answer.insert(QStringLiteral("headers"), headers);
  answer.insert(QStringLiteral("rows"), rows);
  return HttpResponse::json(200, answer);
}

HttpResponse media(const Settings &s, const QString &token, const QString &fileToken) {
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
  if (!valid.match(fileToken).hasMatch()) return failure(400, "bad_file_token");
  const PlatformReply reply = callPlatform(
      "GET", apiUrl(s, QStringLiteral("/open-apis/drive/v1/medias/%1/download").arg(fileToken)), token, {}, kMaxMediaBytes);
  if (!reply.reached || reply.status != 200) return platformFailure(reply);
  HttpResponse answer;
  answer.status = 200;
  answer.body = reply.body;
  answer.withHeader("Content-Type", "application/octet-stream");
  return answer;
}

}  // namespace

FunctionRegistry::Handler feishuImportFunction() {
  return [](const HttpRequest &request, const Caller &caller) -> HttpResponse {
    const Settings s = Settings::load();
    if (s.appId.isEmpty() || s.secret.isEmpty()) return HttpResponse::json(404, QByteArray("{}"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const auto field = [&body](const char *key) { return body.value(QLatin1String(key)).toString(); };
    const QString action = field("action");
    if (action == QLatin1String("config"))
      return HttpResponse::json(200, QJsonObject{{QStringLiteral("appId"), s.appId}, {QStringLiteral("scopes"), s.scopes}});
    // The platform is reached only for signed-in users.
    if (!caller.isUser()) return failure(401, "not_signed_in");
    const QString tokenPath = QStringLiteral("/open-apis/authen/v2/oauth/token");
    if (action == QLatin1String("exchange")) {
      if (field("code").isEmpty() || field("codeVerifier").isEmpty()) return failure(400, "bad_request");
      const QJsonObject grant{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                              {QStringLiteral("client_id"), s.appId},
                              {QStringLiteral("client_secret"), s.secret},
                              {QStringLiteral("code"), field("code")},
                              {QStringLiteral("redirect_uri"), field("redirectUri")},
                              {QStringLiteral("code_verifier"), field("codeVerifier")}};
      return tokenAnswer(callPlatform("POST", apiUrl(s, tokenPath), {}, grant, kMaxJsonBytes));
    }
    if (action == QLatin1String("refresh")) {
      if (field("refreshToken").isEmpty()) return failure(400, "bad_request");
      const QJsonObject grant{{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                              {QStringLiteral("client_id"), s.appId},
                              {QStringLiteral("client_secret"), s.secret},
                              {QStringLiteral("refresh_token"), field("refreshToken")}};
      return tokenAnswer(callPlatform("POST", apiUrl(s, tokenPath), {}, grant, kMaxJsonBytes));
    }
    const QString accessToken = field("accessToken");
    if (action == QLatin1String("document")) {
      if (accessToken.isEmpty()) return failure(401, "token_expired", QStringLiteral("请先授权Velmora读取你的飞书文档。"));
      return document(s, accessToken, field("url"));
    }
    if (action == QLatin1String("media")) {
      if (accessToken.isEmpty()) return failure(401, "token_expired", QStringLiteral("请先授权Velmora读取你的飞书文档。"));
      return media(s, accessToken, field("fileToken"));
    }
    return failure(400, "unsupported_action");
  };
}
