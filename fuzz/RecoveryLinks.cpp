// Bytes as a link the application is opened with after a sign-in or password-recovery mail: what
// it carries, and the session made of its tokens.
#include "FuzzTarget.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/BackendSession.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUrl>

QV_FUZZ_TARGET(input) {
  BackendClient::SessionLink link;
  try {
    link = BackendClient::readSessionLink(QUrl(QString::fromUtf8(input)));
  } catch (const BackendError &) {
    return;
  }
  if (link.code) return;
  fuzz::require(!link.accessToken.isEmpty() && !link.refreshToken.isEmpty(), "a session link has both tokens");
  QJsonObject answer{{QStringLiteral("access_token"), link.accessToken},
                     {QStringLiteral("refresh_token"), link.refreshToken},
                     {QStringLiteral("token_type"), link.tokenType},
                     {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"),
                                                           QStringLiteral("6f1b9d2e-0c1a-4f7e-9a51-3d2b1c0e9f11")}}}};
  if (link.expiresAt) answer.insert(QStringLiteral("expires_at"), *link.expiresAt);
  if (link.expiresIn) answer.insert(QStringLiteral("expires_in"), *link.expiresIn);
  try {
    BackendSession::fromJson(answer, QDateTime::fromSecsSinceEpoch(1'800'000'000));
  } catch (const BackendError &) {
  }
}
