#include "web/EmbedSessionHandOver.h"

#include "web/EmbedAddress.h"
#include "web/EmbedPeer.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
QString tokenOf(const QJsonObject &session) { return session.value(QLatin1String("access_token")).toString(); }
}  // namespace

bool EmbedSessionHandOver::handOver(EmbedPeer &peer, const QJsonObject &session) {
  if (!EmbedAddress::isTrustedPage(peer.mainFrameUrl(), m_webBase)) return false;
  // The page takes the access token as one string; it goes as the one element of an array written
  // by the JSON writer, so the token arrives escaped.
  const QByteArray json = QJsonDocument(QJsonArray{tokenOf(session)}).toJson(QJsonDocument::Compact);
  peer.runScript(QStringLiteral("window.__qvSetSession&&window.__qvSetSession(") + QString::fromUtf8(json) +
                 QStringLiteral("[0])"));
  m_lastToken = tokenOf(session);
  return true;
}

bool EmbedSessionHandOver::renew(EmbedPeer &peer, const QJsonObject &session) {
  const QString token = tokenOf(session);
  if (token.isEmpty() || token == m_lastToken) return false;
  return handOver(peer, session);
}
