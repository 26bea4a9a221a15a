#include "web/EmbedSessionHandOver.h"

#include "web/EmbedAddress.h"
#include "web/EmbedPeer.h"

#include <QJsonDocument>

namespace {
QString tokenOf(const QJsonObject &session) { return session.value(QLatin1String("access_token")).toString(); }
}  // namespace

bool EmbedSessionHandOver::handOver(EmbedPeer &peer, const QJsonObject &session) {
  if (!EmbedAddress::isTrustedPage(peer.mainFrameUrl(), m_webBase)) return false;
  // Written by the JSON writer, so the token arrives escaped.
  const QByteArray json = QJsonDocument(session).toJson(QJsonDocument::Compact);
  peer.runScript(QStringLiteral("window.__qvSetSession&&window.__qvSetSession(") + QString::fromUtf8(json) +
                 QStringLiteral(")"));
  m_lastToken = tokenOf(session);
  return true;
}

bool EmbedSessionHandOver::renew(EmbedPeer &peer, const QJsonObject &session) {
  const QString token = tokenOf(session);
  if (token.isEmpty() || token == m_lastToken) return false;
  return handOver(peer, session);
}
