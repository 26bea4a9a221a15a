#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

class EmbedPeer;

// The session of one embedded page: the token of its address at load, then the hand-overs. Only a
// trusted embedded page of the web origin gets the session; the token is never logged.
class EmbedSessionHandOver {
public:
  explicit EmbedSessionHandOver(QUrl webBase) : m_webBase(std::move(webBase)) {}

  // The token the page's address carried at its load.
  void loaded(const QString &accessToken) { m_lastToken = accessToken; }
  // Runs the session script with `session` (its "access_token" and expiry) in a trusted page.
  bool handOver(EmbedPeer &peer, const QJsonObject &session);
  // A renewed session reaching a loaded page: handed over only when its token is not empty and
  // differs from the last one the page got. No reload.
  bool renew(EmbedPeer &peer, const QJsonObject &session);
  QString lastToken() const { return m_lastToken; }

private:
  QUrl m_webBase;
  QString m_lastToken;
};
