#pragma once

#include "HttpTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ServerContext;

// Pages a person opens in a browser from a link the app shares (invite links). A fixed table of
// routes, each "<prefix><token>" with the token checked against one pattern; the page is filled
// on the server from a narrow public procedure and never contains the token. Answers carry
// no-store, no referrer and a strict content security policy; nothing of the request is logged.
class WebPages {
public:
  // One route: the path prefix, the page template (a resource under :/web), and what the page
  // shows for a token (filled into the template's {{…}} slots, HTML-escaped).
  struct Route {
    QString prefix;
    QString page;
    std::function<QList<QPair<QByteArray, QString>>(ServerContext &, const QString &token)> fill;
    // A page that builds its whole answer (and also takes a form POST) instead of filling slots.
    std::function<HttpResponse(ServerContext &, const HttpRequest &, const QString &token)> respond;
    // A fixed page: the path is the prefix itself, with no token; its one script block may run.
    bool fixed = false;
    // What a fixed page's slots hold.
    QList<QPair<QByteArray, QString>> fixedFields = {};
  };

  explicit WebPages(ServerContext &context);

  // The answer for a page route; none for every other path.
  std::optional<HttpResponse> handle(const HttpRequest &request);

  // Whether `token` has the form of a link token: 12 to 128 letters, digits, "-" or "_".
  static bool isToken(const QString &token);
  // The page with its slots filled (escaped) and the policy for its one style block (and, when
  // allowed, its one script block).
  static HttpResponse render(const QByteArray &page, const QList<QPair<QByteArray, QString>> &fields,
                             bool allowScript = false);
  // The answer for a fixed page's path (the embedded pages); none for every other path.
  static std::optional<HttpResponse> fixedPage(const QString &path);
  // Whether the request posts a form to a page that takes one ("/r/<token>").
  static bool takesForm(const HttpRequest &request);
  // The routes this gateway serves; more pages are added here.
  static const QList<Route> &routes();

private:
  ServerContext &m_context;
  QList<Route> m_routes;
};
