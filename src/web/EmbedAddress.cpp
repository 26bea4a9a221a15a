/*
 * Builds the addresses of the two embedded pages and decides whether a given address is one of
 * them. Both directions get their paths from pathOf, so an address built here matches the later
 * check. The token travels in the fragment, which is not sent to the server with the page request.
 */
#include "web/EmbedAddress.h"

#include <QHostAddress>

namespace EmbedAddress {
namespace {

// Drops trailing slashes so that the joint has exactly one: a base path of "/app/" gives
// "/app/board-embed", and "/" gives "/board-embed".
QString pathOf(const QUrl &webBase, const QString &page) {
  QString path = webBase.path();
  while (path.endsWith(u'/')) path.chop(1);
  return path + page;
}

bool isLoopback(const QString &host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

QString encodeToken(const QString &token) {
  QString out;
  for (const char32_t c : token.toUcs4()) {
    const QChar::Category cat = QChar::category(c);
    const bool keep = QChar::isLetterOrNumber(c) || cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
                      cat == QChar::Mark_Enclosing || c == U'-' || c == U'.' || c == U'_' || c == U'~';
    const QString s = QString::fromUcs4(&c, 1);
    if (keep) {
      out += s;
    } else {
      // Each UTF-8 byte is escaped, so "a&b=" becomes "a%26b%3D" and cannot end its parameter in
      // the fragment.
      for (const char byte : s.toUtf8()) out += QStringLiteral("%%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
  }
  return out;
}

QUrl boardUrl(const QUrl &webBase, const QString &languageCode, const QUuid &projectID, const QString &accessToken) {
  QUrl url(webBase);
  url.setPath(pathOf(webBase, QStringLiteral("/board-embed")));
  url.setQuery(QStringLiteral("lang=") + languageCode);
  // Tolerant mode keeps the escapes made by encodeToken; decoded mode would turn "%26" into
  // "%2526".
  url.setFragment(QStringLiteral("project=%1&at=%2&rt=qv-native-managed")
                      .arg(projectID.toString(QUuid::WithoutBraces).toLower(), encodeToken(accessToken)),
                  QUrl::TolerantMode);
  return url;
}

QUrl inboxUrl(const QUrl &webBase, const QString &languageCode, const QString &accessToken) {
  QUrl url(webBase);
  url.setPath(pathOf(webBase, QStringLiteral("/inbox-embed")));
  url.setQuery(QStringLiteral("lang=") + languageCode);
  url.setFragment(QStringLiteral("at=%1&rt=qv-native-managed").arg(encodeToken(accessToken)), QUrl::TolerantMode);
  return url;
}

bool isTrustedPage(const QUrl &url, const QUrl &webBase) {
  if (!url.isValid() || !webBase.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopback(url.host()))) return false;
  if (scheme != webBase.scheme().toLower()) return false;
  if (url.host().compare(webBase.host(), Qt::CaseInsensitive) != 0) return false;
  // An absent port counts as the scheme's default, so a base without a port matches a page on
  // https port 443.
  if (url.port(scheme == QLatin1String("https") ? 443 : 80) != webBase.port(scheme == QLatin1String("https") ? 443 : 80))
    return false;
  if (!url.userInfo().isEmpty()) return false;
  const QString path = url.path();
  return path == pathOf(webBase, QStringLiteral("/board-embed")) || path == pathOf(webBase, QStringLiteral("/inbox-embed"));
}

bool opensInBrowser(const QUrl &url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace EmbedAddress
