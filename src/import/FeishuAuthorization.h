#pragma once

#include "import/FeishuImportCalls.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

// The pieces of the platform sign-in that need no service: PKCE values, the authorisation
// address, the callback's query and the stored token record. Pure; any thread.
namespace FeishuAuthorization {

// A pending sign-in, held by the import sheet until the callback arrives.
struct Authorization {
  QUrl url;
  QString state;         // 22 characters
  QString codeVerifier;  // 64 characters
};

// The signed-in app user's platform tokens. Stored as JSON with Unix seconds.
struct StoredTokens {
  QString accessToken;
  QDateTime accessExpiry;
  QString refreshToken;
  QDateTime refreshExpiry;
  bool operator==(const StoredTokens &) const = default;

  // From a token answer; lifetimes are shortened by 120 s and never end before `now`. Without a
  // new refresh token the previous one is kept with its expiry.
  static StoredTokens fromResponse(const FeishuImportCalls::TokenResponse &response,
                                   const std::optional<StoredTokens> &previous, const QDateTime &now);
  QByteArray toJson() const;
  static std::optional<StoredTokens> fromJson(const QByteArray &json);
  // The refresh token or, failing that, the access token has not expired.
  bool isUsable(const QDateTime &now) const;
};

// `byteCount` secure random bytes as URL-safe Base64 without padding.
QString randomURLSafeToken(int byteCount);
// SHA-256 of the verifier's UTF-8 bytes, URL-safe Base64 without padding (43 characters).
QString codeChallenge(const QString &verifier);
// "<web origin>/feishu-callback".
QString redirectAddress(const QUrl &webOrigin);
// A new authorisation: "<authorize base>/open-apis/authen/v1/authorize" with client_id,
// response_type, redirect_uri, scope, state, code_challenge and code_challenge_method, in order.
Authorization makeAuthorization(const FeishuImportCalls::ConfigResponse &config, const QUrl &authorizeBase,
                                const QUrl &webOrigin);
// The first query item named `name`; none when it is absent or has no value.
std::optional<QString> queryValue(const QString &name, const QUrl &url);
// The code of a callback: throws Failure "auth_failed" for a missing or other state, then
// "auth_cancelled" for a missing or empty code.
QString callbackCode(const QUrl &callback, const Authorization &authorization);

}  // namespace FeishuAuthorization
