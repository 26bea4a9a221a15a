/*
 * Reads an account session from JSON, writes it back and tells when its access token has run out.
 * toJson writes the absolute expires_at and no expires_in, so a stored session keeps its expiry
 * whatever `now` it is read with.
 */
#include "backend/BackendSession.h"

#include "backend/BackendError.h"

BackendSession BackendSession::fromJson(const QJsonObject &object, const QDateTime &now) {
  BackendSession session;
  session.accessToken = object.value(QLatin1String("access_token")).toString();
  session.refreshToken = object.value(QLatin1String("refresh_token")).toString();
  session.tokenType = object.value(QLatin1String("token_type")).toString(QStringLiteral("bearer"));
  const qint64 expiresIn = object.value(QLatin1String("expires_in")).toInteger(3600);
  // expires_at wins when present. With neither key and `now` at 1000, the result is 1000 + 3600 =
  // 4600.
  session.expiresAt = object.value(QLatin1String("expires_at")).toInteger(now.toSecsSinceEpoch() + expiresIn);
  if (session.accessToken.isEmpty() || session.refreshToken.isEmpty()) {
    throw BackendError::decoding(QStringLiteral("session without tokens"));
  }
  const QJsonValue user = object.value(QLatin1String("user"));
  if (!user.isObject()) throw BackendError::decoding(QStringLiteral("session without user"));
  session.user = BackendUser::fromJson(user.toObject());
  return session;
}

QJsonObject BackendSession::toJson() const {
  return QJsonObject{{QStringLiteral("access_token"), accessToken},
                     {QStringLiteral("refresh_token"), refreshToken},
                     {QStringLiteral("token_type"), tokenType},
                     {QStringLiteral("expires_at"), expiresAt},
                     {QStringLiteral("user"), user.toJson()}};
}

bool BackendSession::isExpired(const QDateTime &now, qint64 marginSeconds) const {
  // The boundary counts as expired: with expiresAt 1000 and a margin of 60, this is true from 940
  // on.
  return now.toSecsSinceEpoch() + marginSeconds >= expiresAt;
}
