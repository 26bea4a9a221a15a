/*
 * Answers browser requests for link and embed pages from one static route table. A request is
 * matched to a route, its method and token are checked, and the route then either builds the whole
 * answer or supplies slot values for a template. Invite values come from the database under a
 * restricted role, and any failure there ends in the same "invalid link" page. Rendering escapes
 * the values and derives the content security policy from the filled page, so template and policy
 * cannot drift apart.
 */
#include "WebPages.h"

#include "ClientReview.h"
#include "PgConnection.h"
#include "ServerContext.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QString escapeHtml(const QString &text) { return text.toHtmlEscaped(); }

HttpResponse plain(int status, const QByteArray &text) {
  HttpResponse response;
  response.status = status;
  response.body = text;
  response.withHeader("Content-Type", "text/plain; charset=utf-8");
  response.withHeader("Cache-Control", "no-store");
  response.withHeader("X-Content-Type-Options", "nosniff");
  return response;
}

// The preview of an invite as the anonymous role reads it.
QJsonObject invitePreview(ServerContext &context, const QString &kind, const QString &token) {
  PgConnection &db = context.db;
  try {
    // SET LOCAL lasts only until the transaction ends, so the role and the 5 s limit do not stay
    // on the connection for its next user.
    db.exec("BEGIN; SET LOCAL ROLE anon; SET LOCAL statement_timeout = '5s'");
    PgResult result = db.exec("SELECT public.invite_preview(p_kind => $1, p_token => $2)::text",
                              PgParams{kind.toUtf8(), token.toUtf8()});
    db.exec("COMMIT");
    // No row, a NULL or unparsable JSON gives an empty object, which inviteSlots() reads as not
    // valid because the "valid" key is missing.
    if (result.rows() != 1 || result.isNull(0, 0)) return {};
    return QJsonDocument::fromJson(result.value(0, 0)).object();
  } catch (...) {
    // Without the rollback the connection would stay inside the failed transaction and refuse the
    // statements that follow.
    db.rollbackQuietly();
    return {};
  }
}

// An unknown level is shown as it came; render() escapes it like every other value.
QString levelText(const QString &level) {
  if (level == QLatin1String("viewer")) return QStringLiteral("仅查看");
  if (level == QLatin1String("status")) return QStringLiteral("可改状态");
  if (level == QLatin1String("editor")) return QStringLiteral("可编辑");
  if (level == QLatin1String("admin")) return QStringLiteral("管理员");
  if (level == QLatin1String("member")) return QStringLiteral("成员");
  return level;
}

// Both outcomes fill the same six slots, because render() leaves a slot without a field in the
// page as literal braces. Unused ones are therefore given empty text.
QList<QPair<QByteArray, QString>> inviteSlots(const QJsonObject &preview, bool team) {
  const QString kindWord = team ? QStringLiteral("团队") : QStringLiteral("项目");
  if (!preview.value(QLatin1String("valid")).toBool()) {
    return {{"title", QStringLiteral("邀请已失效")},
            {"heading", QStringLiteral("邀请链接无效或已过期")},
            {"name", QString()},
            {"detail", QString()},
            {"message", QStringLiteral("请向邀请你的人索取新的链接。")},
            {"steps", QString()}};
  }
  const QString expires = preview.value(QLatin1String("expires_at")).toString();
  QString detail = (team ? QStringLiteral("加入后的身份：") : QStringLiteral("加入后的权限：")) +
                   levelText(preview.value(QLatin1String("level")).toString());
  // The first ten characters of an ISO timestamp are its day, so the time is not shown; an empty
  // or absent expiry reads as permanent.
  detail += expires.isEmpty() ? QStringLiteral(" · 永久有效") : QStringLiteral(" · 有效至 ") + expires.left(10);
  return {{"title", QStringLiteral("加入") + kindWord},
          {"heading", QStringLiteral("你被邀请加入") + kindWord},
          {"name", preview.value(QLatin1String("name")).toString()},
          {"detail", detail},
          {"message", QStringLiteral("在 Velmora分镜 应用中加入：复制本页地址，打开应用，选择“加入项目 / 团队”并粘贴。")},
          {"steps", QStringLiteral("应用会自动识别链接。加入前需要登录账号。")}};
}

}  // namespace

// The instance keeps its own copy of the table, while the static functions read the shared one;
// the context is held by reference and must outlive this object.
WebPages::WebPages(ServerContext &context) : m_context(context), m_routes(routes()) {}

const QList<WebPages::Route> &WebPages::routes() {
  // Built once: every POST asks whether it is one of their forms.
  static const QList<Route> all{
      {QStringLiteral("/invite/"), QStringLiteral(":/web/invite.html"),
       [](ServerContext &context, const QString &token) {
         return inviteSlots(invitePreview(context, QStringLiteral("project"), token), false);
       }},
      {QStringLiteral("/team-invite/"), QStringLiteral(":/web/invite.html"),
       [](ServerContext &context, const QString &token) {
         return inviteSlots(invitePreview(context, QStringLiteral("team"), token), true);
       }},
      ClientReview::pageRoute(),
      // The idea board and inbox pages the app embeds: one page speaking the embed protocol,
      // announced by the message its body names.
      {QStringLiteral("/board-embed"), QStringLiteral(":/web/embed.html"), {}, {}, true,
       {{"title", QStringLiteral("Idea board")}, {"heading", QStringLiteral("灵感板")}, {"ready", QStringLiteral("boardReady")}}},
      {QStringLiteral("/inbox-embed"), QStringLiteral(":/web/embed.html"), {}, {}, true,
       {{"title", QStringLiteral("Idea inbox")}, {"heading", QStringLiteral("灵感收件箱")}, {"ready", QStringLiteral("inboxReady")}}},
  };
  return all;
}

bool WebPages::takesForm(const HttpRequest &request) {
  if (request.method != "POST") return false;
  // Only a route with `respond` takes a form. The token is not looked at here, so a true result
  // does not yet mean that handle() will accept the request.
  for (const Route &route : routes())
    if (route.respond && request.path.startsWith(route.prefix)) return true;
  return false;
}

bool WebPages::isToken(const QString &token) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{12,128}$"));
  return pattern.match(token).hasMatch();
}

HttpResponse WebPages::render(const QByteArray &page, const QList<QPair<QByteArray, QString>> &fields,
                              bool allowScript) {
  QByteArray body = page;
  // Escaping turns "<" in a value into "&lt;", so a filled name cannot open a style or script
  // block of its own.
  for (const auto &field : fields) body.replace("{{" + field.first + "}}", escapeHtml(field.second).toUtf8());
  // The one style block of the template is allowed by its digest; nothing else runs or loads.
  QByteArray styleHash;
  const qsizetype open = body.indexOf("<style>");
  const qsizetype close = body.indexOf("</style>");
  if (open >= 0 && close > open) {
    // The digest covers exactly the bytes between the tags (7 is the length of "<style>"), taken
    // after the slots are filled because the browser hashes the block as it receives it. A tag
    // with attributes is not found, and the policy then stays at 'none'.
    const QByteArray style = body.mid(open + 7, close - open - 7);
    styleHash = "'sha256-" + QCryptographicHash::hash(style, QCryptographicHash::Sha256).toBase64() + "'";
  }
  QByteArray scriptSource = "'none'";
  const qsizetype scriptOpen = body.indexOf("<script>");
  const qsizetype scriptClose = body.indexOf("</script>");
  // Without allowScript a script block may still be in the page, but the policy keeps it from
  // running.
  if (allowScript && scriptOpen >= 0 && scriptClose > scriptOpen) {
    const QByteArray script = body.mid(scriptOpen + 8, scriptClose - scriptOpen - 8);
    scriptSource = "'sha256-" + QCryptographicHash::hash(script, QCryptographicHash::Sha256).toBase64() + "'";
  }
  HttpResponse response;
  response.status = 200;
  response.body = body;
  response.withHeader("Content-Type", "text/html; charset=utf-8");
  response.withHeader("Cache-Control", "no-store");
  response.withHeader("Referrer-Policy", "no-referrer");
  response.withHeader("X-Content-Type-Options", "nosniff");
  response.withHeader("X-Frame-Options", "DENY");
  response.headers.append({"Content-Security-Policy",
                           "default-src 'none'; style-src " + (styleHash.isEmpty() ? QByteArray("'none'") : styleHash) +
                               "; script-src " + scriptSource +
                               "; img-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"});
  return response;
}

std::optional<HttpResponse> WebPages::fixedPage(const QString &path) {
  for (const Route &route : routes()) {
    // Fixed routes match on the whole path: "/board-embed/x" finds nothing here.
    if (!route.fixed || route.prefix != path) continue;
    QFile file(route.page);
    if (!file.open(QIODevice::ReadOnly)) return plain(500, "page missing\n");
    return render(file.readAll(), route.fixedFields, true);
  }
  return std::nullopt;
}

std::optional<HttpResponse> WebPages::handle(const HttpRequest &request) {
  const QString &path = request.path;
  const Route *route = nullptr;
  // The loop does not stop at a hit, so if prefixes overlap the last matching route in the table
  // wins; keep that in mind when adding one.
  for (const Route &r : m_routes)
    if (r.fixed ? path == r.prefix : path.startsWith(r.prefix)) route = &r;
  if (!route) return std::nullopt;
  // POST counts only for routes with `respond`; on the others it falls into the 405 below.
  const bool post = request.method == "POST" && route->respond;
  if (request.method != "GET" && request.method != "HEAD" && !post) return plain(405, "method not allowed\n");
  if (route->fixed) {
    if (post) return plain(405, "method not allowed\n");
    // The dereference holds because m_routes is a copy of routes(): a path that matched a fixed
    // route above is found again there, and even an unreadable template yields a 500 answer rather
    // than none.
    HttpResponse response = *fixedPage(path);
    if (request.method == "HEAD") response.body.clear();
    return response;
  }
  // The token is the rest of the path as sent: one segment of token characters, nothing encoded.
  const QString token = path.mid(route->prefix.size());
  // A path that was sent with escapes differs from its decoded form and gets 404, even if the
  // decoded token would fit the pattern.
  if (QString::fromUtf8(request.encodedPath) != path || !isToken(token)) return plain(404, "not found\n");
  if (route->respond) {
    HttpResponse response = route->respond(m_context, request, token);
    // HEAD does the same work as GET and drops only the body, so status and headers agree.
    if (request.method == "HEAD") response.body.clear();
    return response;
  }
  QFile file(route->page);
  if (!file.open(QIODevice::ReadOnly)) return plain(500, "page missing\n");
  // A route that is neither fixed nor has `respond` must set `fill`, since calling an empty
  // std::function throws.
  HttpResponse response = render(file.readAll(), route->fill(m_context, token));
  if (request.method == "HEAD") response.body.clear();
  return response;
}
