#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>

// Addresses of the embedded pages and the check that a page is one of them.
namespace EmbedAddress {

// "<web base>/board-embed?lang=<code>#project=<id lower>&at=<token>&rt=qv-native-managed"
QUrl boardUrl(const QUrl &webBase, const QString &languageCode, const QUuid &projectID, const QString &accessToken);
// "<web base>/inbox-embed?lang=<code>#at=<token>&rt=qv-native-managed"
QUrl inboxUrl(const QUrl &webBase, const QString &languageCode, const QString &accessToken);
// The token %-encoded except letters, marks, numbers and "-._~".
QString encodeToken(const QString &token);
// Whether `url` is an embedded page of the configured web application: https (http only on a
// loopback host), the web base's host and port, and the path "/board-embed" or "/inbox-embed".
// Only such pages get the session or an answer of the bridge.
bool isTrustedPage(const QUrl &url, const QUrl &webBase);
// Whether a page's request for a new window goes to the default browser: http and https
// addresses only; no new web view is ever made and other schemes are dropped.
bool opensInBrowser(const QUrl &url);

}  // namespace EmbedAddress
