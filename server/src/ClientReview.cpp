#include "ClientReview.h"

#include "FunctionRegistry.h"
#include "PgConnection.h"
#include "ServerContext.h"
#include "StorageKey.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QUrlQuery>
#include <QUuid>
#include <unistd.h>

namespace ClientReview {

namespace {

HttpResponse publishError(int status, const QString &text) {
  return HttpResponse::json(status, QJsonObject{{QStringLiteral("error"), text}});
}

bool isUuidText(const QJsonValue &value) {
  return value.isString() && !QUuid::fromString(value.toString()).isNull();
}

const QString kImageBucket = QStringLiteral("shot-reference-images");

// The file of an object key of the image bucket; empty for a key that is refused.
QString imageFile(ServerContext &context, const QString &key) {
  QStringList segments;
  if (!StorageKey::isValid(key, &segments)) return {};
  return StorageKey::filePath(context.config.dataDir, kImageBucket, segments);
}

// A copy that later changes of the source never reach: a hard link (uploads replace a file
// rather than write into it, and a delete only drops the source's name), else a plain copy.
bool copyFile(const QString &from, const QString &to) {
  QDir().mkpath(QFileInfo(to).absolutePath());
  QFile::remove(to);
  if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
  return QFile::copy(from, to);
}

void removeFiles(const QStringList &files) {
  for (const QString &file : files) QFile::remove(file);
}

// Makes the copies the database planned for a review, inside the caller's transaction, and
// finishes the version; a source whose bytes are gone leaves its copy out. The files made are
// added to `made` (for removal when the transaction fails).
bool makeCopies(ServerContext &context, const QByteArray &review, QStringList *made) {
  PgConnection &db = context.db;
  const PgResult plan = db.exec("SELECT source, copy FROM api.review_take_copies($1::uuid)", PgParams{review});
  QStringList missing;
  for (int row = 0; row < plan.rows(); ++row) {
    const QString copy = QString::fromUtf8(plan.value(row, 1));
    const QString from = imageFile(context, QString::fromUtf8(plan.value(row, 0)));
    const QString to = imageFile(context, copy);
    if (to.isEmpty()) return false;
    if (!from.isEmpty() && QFileInfo::exists(from) && copyFile(from, to)) {
      made->append(to);
    } else {
      missing.append(copy);
    }
  }
  QJsonArray gone;
  for (const QString &key : std::as_const(missing)) gone.append(key);
  db.exec("SELECT api.review_finish($1::uuid, ARRAY(SELECT jsonb_array_elements_text($2::jsonb)))",
          PgParams{review, QJsonDocument(gone).toJson(QJsonDocument::Compact)});
  return true;
}

HttpResponse publish(ServerContext &context, const HttpRequest &request, const Caller &caller) {
  if (!caller.isUser()) return publishError(401, QStringLiteral("请先登录。"));
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
  const QJsonObject body = document.object();
  if (parseError.error != QJsonParseError::NoError || !document.isObject() ||
      !isUuidText(body.value(QLatin1String("projectId"))) || !isUuidText(body.value(QLatin1String("requestId"))) ||
      !body.value(QLatin1String("title")).isString())
    return publishError(400, QStringLiteral("发布请求无效，请发布新版本。"));
  PgConnection &db = context.db;
  const QByteArray claims = db.literal(QJsonDocument(caller.claims).toJson(QJsonDocument::Compact));
  QStringList made;
  try {
    db.exec("BEGIN; SET LOCAL ROLE review_publisher; SET LOCAL statement_timeout = '60s'; "
            "SELECT set_config('request.jwt.claims', " + claims + ", true)");
    PgResult result = db.exec(
        "SELECT public.review_publish(p_project_id => $1::uuid, p_request_id => $2::uuid, p_title => $3)::text",
        PgParams{body.value(QLatin1String("projectId")).toString().toUtf8(),
                 body.value(QLatin1String("requestId")).toString().toUtf8(),
                 body.value(QLatin1String("title")).toString().toUtf8()});
    if (result.rows() != 1 || result.isNull(0, 0)) {
      db.rollbackQuietly();
      return publishError(500, QStringLiteral("发布失败，请稍后再试。"));
    }
    // The copies of the version's images are the gateway's to make (the bytes live here).
    db.exec("RESET ROLE");
    const QByteArray review = body.value(QLatin1String("requestId")).toString().toUtf8();
    if (!makeCopies(context, review, &made)) {
      db.rollbackQuietly();
      removeFiles(made);
      return publishError(500, QStringLiteral("发布失败，请稍后再试。"));
    }
    db.exec("COMMIT");
    return HttpResponse::json(200, result.value(0, 0));
  } catch (const PgError &error) {
    db.rollbackQuietly();
    removeFiles(made);
    const QString message = QString::fromUtf8(error.message);
    if (error.sqlState == "42501") return publishError(403, message);
    if (message.contains(QStringLiteral("请发布新版本"))) return publishError(409, message);
    if (message == QLatin1String("project not found"))
      return publishError(404, QStringLiteral("项目不存在，请发布新版本。"));
    return publishError(500, QStringLiteral("发布失败，请稍后再试。"));
  } catch (...) {
    db.rollbackQuietly();
    removeFiles(made);
    return publishError(500, QStringLiteral("发布失败，请稍后再试。"));
  }
}

// Runs one public procedure as the anonymous role; none on any failure.
std::optional<QByteArray> asAnon(ServerContext &context, const QByteArray &sql, const PgParams &params,
                                 const QByteArray &visitor = {}) {
  PgConnection &db = context.db;
  try {
    db.exec("BEGIN; SET LOCAL ROLE anon; SET LOCAL statement_timeout = '5s'");
    if (!visitor.isEmpty()) db.exec("SELECT set_config('request.review_visitor', $1, true)", {visitor});
    PgResult result = db.exec(sql, params);
    db.exec("COMMIT");
    if (result.rows() != 1 || result.isNull(0, 0)) return std::nullopt;
    return result.value(0, 0);
  } catch (...) {
    db.rollbackQuietly();
    return std::nullopt;
  }
}

QString esc(const QString &text) { return text.toHtmlEscaped(); }

QString feedbackHtml(const QJsonObject &item) {
  const bool approved = item.value(QLatin1String("kind")).toString() == QLatin1String("approved");
  QString html = QStringLiteral("<div class=\"fb\"><b>") + esc(item.value(QLatin1String("author_name")).toString()) +
                 QStringLiteral("</b> ");
  html += approved ? QStringLiteral("确认了此版本") : esc(item.value(QLatin1String("body")).toString());
  const QString reply = item.value(QLatin1String("reply")).toString();
  if (!reply.isEmpty()) html += QStringLiteral("<div class=\"reply\">回复：") + esc(reply) + QStringLiteral("</div>");
  if (!approved && item.value(QLatin1String("resolved")).toBool())
    html += QStringLiteral("<div class=\"meta\">已处理</div>");
  return html + QStringLiteral("</div>");
}

QString formHtml(const QString &shotID, const QString &label) {
  return QStringLiteral("<form method=\"post\"><input type=\"hidden\" name=\"shot_id\" value=\"") + esc(shotID) +
         QStringLiteral("\"><input type=\"hidden\" name=\"kind\" value=\"comment\">"
                        "<input name=\"author_name\" maxlength=\"60\" required placeholder=\"你的名字\" aria-label=\"你的名字\">"
                        "<textarea name=\"body\" maxlength=\"2000\" required placeholder=\"") +
         esc(label) + QStringLiteral("\" aria-label=\"") + esc(label) +
         QStringLiteral("\"></textarea><button type=\"submit\">提交反馈</button></form>");
}

// The body of the page for one version (every value escaped).
QString pageContent(const QJsonObject &review, const QString &notice) {
  if (!review.value(QLatin1String("valid")).toBool())
    return QStringLiteral("<h1>审阅链接无效或已过期</h1><p>请向发送链接的人索取新的链接。</p>");
  QString html = QStringLiteral("<h1>") + esc(review.value(QLatin1String("project_name")).toString()) +
                 QStringLiteral(" · V") + QString::number(review.value(QLatin1String("version")).toInt()) +
                 QStringLiteral("</h1>");
  const QString title = review.value(QLatin1String("title")).toString();
  if (!title.isEmpty()) html += QStringLiteral("<p class=\"meta\">") + esc(title) + QStringLiteral("</p>");
  if (!notice.isEmpty()) html += QStringLiteral("<p class=\"notice\">") + esc(notice) + QStringLiteral("</p>");
  const QJsonArray feedback = review.value(QLatin1String("feedback")).toArray();
  for (const QJsonValue &shotValue : review.value(QLatin1String("shots")).toArray()) {
    const QJsonObject shot = shotValue.toObject();
    const QString id = shot.value(QLatin1String("id")).toString();
    html += QStringLiteral("<section><h2>镜头 ") + esc(shot.value(QLatin1String("shot_number")).toString()) +
            QStringLiteral("</h2><p>") + esc(shot.value(QLatin1String("content")).toString()) + QStringLiteral("</p>");
    const QJsonArray images = shot.value(QLatin1String("images")).toArray();
    if (!images.isEmpty()) {
      html += QStringLiteral("<div class=\"images\">");
      for (const QJsonValue &image : images)
        html += QStringLiteral("<img src=\"?image=") + esc(image.toString()) + QStringLiteral("\" alt=\"") +
                esc(QStringLiteral("镜头 ") + shot.value(QLatin1String("shot_number")).toString()) +
                QStringLiteral("\">");
      html += QStringLiteral("</div>");
    }
    const QString dialogue = shot.value(QLatin1String("dialogue")).toString();
    if (!dialogue.isEmpty()) html += QStringLiteral("<p class=\"meta\">台词：") + esc(dialogue) + QStringLiteral("</p>");
    for (const QJsonValue &item : feedback)
      if (item.toObject().value(QLatin1String("shot_id")).toString() == id) html += feedbackHtml(item.toObject());
    html += formHtml(id, QStringLiteral("对这个镜头的意见")) + QStringLiteral("</section>");
  }
  html += QStringLiteral("<section><h2>整体反馈</h2>");
  for (const QJsonValue &item : feedback)
    if (item.toObject().value(QLatin1String("shot_id")).isNull()) html += feedbackHtml(item.toObject());
  html += formHtml(QString(), QStringLiteral("对整个版本的意见"));
  html += QStringLiteral("<form method=\"post\"><input type=\"hidden\" name=\"kind\" value=\"approved\">"
                         "<input name=\"author_name\" maxlength=\"60\" required placeholder=\"你的名字\" aria-label=\"你的名字\">"
                         "<button type=\"submit\">确认此版本</button></form></section>");
  return html;
}

// One image of the version ("?image=<file>"); 404 once the link is closed, expired or deleted.
HttpResponse imageResponse(ServerContext &context, const QString &token, const QString &name) {
  HttpResponse response;
  response.withHeader("X-Content-Type-Options", "nosniff");
  response.withHeader("Referrer-Policy", "no-referrer");
  const auto found = asAnon(context, "SELECT public.review_image(p_token => $1, p_name => $2)::text",
                            PgParams{token.toUtf8(), name.toUtf8()});
  const QJsonObject image = found ? QJsonDocument::fromJson(*found).object() : QJsonObject();
  auto file = std::make_unique<QFile>(imageFile(context, image.value(QLatin1String("name")).toString()));
  if (image.isEmpty() || file->fileName().isEmpty() || !file->open(QIODevice::ReadOnly)) {
    response.status = 404;
    response.body = "not found\n";
    response.withHeader("Content-Type", "text/plain; charset=utf-8");
    response.withHeader("Cache-Control", "no-store");
    return response;
  }
  static const QStringList shown{QStringLiteral("image/jpeg"), QStringLiteral("image/png"), QStringLiteral("image/gif")};
  const QString type = image.value(QLatin1String("content_type")).toString();
  response.status = 200;
  response.withFile(std::move(file));
  response.withHeader("Content-Type", shown.contains(type) ? type.toUtf8() : QByteArray("application/octet-stream"));
  // Links already handed out stay usable for at most five minutes.
  response.withHeader("Cache-Control", "private, max-age=300");
  return response;
}

// The signature of a visitor id: only ids this installation issued count as a visitor's own.
QByteArray visitorSignature(ServerContext &context, const QByteArray &id) {
  return QMessageAuthenticationCode::hash("review-visitor:" + id, context.config.jwtSecret, QCryptographicHash::Sha256)
      .toHex()
      .left(32);
}

// The visitor's own id, issued and signed here and kept by the browser in a cookie of the review
// pages, so that reviewers sharing an address are counted apart; a new one when it has none that
// this installation signed.
QByteArray visitorOf(ServerContext &context, const HttpRequest &request, bool *issued) {
  static const QRegularExpression valid(QStringLiteral("^[0-9a-f]{32}\\.[0-9a-f]{32}$"));
  *issued = false;
  for (const QByteArray &part : request.header("cookie").split(';')) {
    const QByteArray pair = part.trimmed();
    if (!pair.startsWith("qv_review_visitor=")) continue;
    const QByteArray value = pair.mid(18);
    if (!valid.match(QString::fromLatin1(value)).hasMatch()) continue;
    const QByteArray id = value.left(32);
    const QByteArray signature = value.mid(33);
    const QByteArray expected = visitorSignature(context, id);
    // Compared in constant time.
    unsigned char differ = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) differ |= static_cast<unsigned char>(expected[i] ^ signature[i]);
    if (differ == 0) return id;
  }
  *issued = true;
  return QUuid::createUuid().toString(QUuid::Id128).toLatin1();
}

HttpResponse respond(ServerContext &context, const HttpRequest &request, const QString &token) {
  if (request.method != "POST" && request.hasQuery(QStringLiteral("image")))
    return imageResponse(context, token, request.queryValue(QStringLiteral("image")));
  bool issued = false;
  const QByteArray visitor = visitorOf(context, request, &issued);
  QString notice;
  if (request.method == "POST") {
    if (request.body.size() > 16 * 1024) return WebPages::render("<p>{{m}}</p>", {{"m", QStringLiteral("内容过长。")}});
    QByteArray form = request.body;
    form.replace('+', ' ');
    const QUrlQuery query(QString::fromUtf8(form));
    const auto field = [&](const char *name) {
      return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
    };
    const auto stored = asAnon(context,
                               "SELECT api.review_feedback_store(p_token => $1, p_author_name => $2, "
                               "p_shot_id => $3, p_kind => $4, p_body => $5)",
                               PgParams{token.toUtf8(), field("author_name").toUtf8(), field("shot_id").toUtf8(),
                                        field("kind").toUtf8(), field("body").toUtf8()},
                               visitor);
    notice = stored == "stored"    ? QStringLiteral("反馈已提交，谢谢！")
             : stored == "limited" ? QStringLiteral("提交较频繁，请一小时后再试。")
                                   : QStringLiteral("反馈未能提交，请检查填写的内容后重试。");
  }
  const auto page = asAnon(context, "SELECT public.review_page(p_token => $1)::text", PgParams{token.toUtf8()});
  const QJsonObject review = page ? QJsonDocument::fromJson(*page).object() : QJsonObject();
  QFile file(QStringLiteral(":/web/review.html"));
  if (!file.open(QIODevice::ReadOnly)) return HttpResponse::json(500, QByteArray(R"({"message":"page missing"})"));
  QByteArray html = file.readAll();
  html.replace("{{content}}", pageContent(review, notice).toUtf8());
  HttpResponse response = WebPages::render(html, {{"title", QStringLiteral("客户审阅")}});
  // The page's own forms post back to it.
  for (auto &header : response.headers)
    if (header.first == "Content-Security-Policy")
      header.second.replace("form-action 'none'", "form-action 'self'").replace("img-src 'none'", "img-src 'self'");
  if (issued)
    response.withHeader("Set-Cookie", "qv_review_visitor=" + visitor + '.' + visitorSignature(context, visitor) +
                                          "; Path=/r/; Max-Age=31536000; HttpOnly; SameSite=Lax");
  return response;
}

}  // namespace

void registerFunctions(FunctionRegistry &registry, ServerContext &context) {
  registry.add(QStringLiteral("review-publish"), [&context](const HttpRequest &request, const Caller &caller) {
    return publish(context, request, caller);
  });
}

WebPages::Route pageRoute() {
  WebPages::Route route;
  route.prefix = QStringLiteral("/r/");
  route.page = QStringLiteral(":/web/review.html");
  route.respond = respond;
  return route;
}

}  // namespace ClientReview
