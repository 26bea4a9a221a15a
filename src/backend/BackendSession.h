#pragma once

#include "backend/BackendUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// An account session: the tokens with which calls act for the user, and the user.
struct BackendSession {
  QString accessToken;
  QString refreshToken;
  QString tokenType = QStringLiteral("bearer");
  qint64 expiresAt = 0;  // Unix seconds
  BackendUser user;

  // The session answer of the auth service (expires_at, or expires_in counted from `now`).
  static BackendSession fromJson(const QJsonObject &object, const QDateTime &now);
  QJsonObject toJson() const;

  // True when the access token expires within `marginSeconds` of `now`.
  bool isExpired(const QDateTime &now, qint64 marginSeconds = 0) const;
};
