/*
 * Covers both halves of a PKCE sign-in and the token record that comes out of it.
 * makeAuthorization draws a fresh verifier and state and puts them, the verifier only as its hash,
 * into the address to open. The same Authorization must be kept until the callback, because
 * callbackCode compares the returned state with it. StoredTokens turns a token answer into expiry
 * times and to and from JSON. The functions share no state, and those that need the current time
 * take it as a parameter.
 */
#include "import/FeishuAuthorization.h"

#include "platform/Tr.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace FeishuAuthorization {

namespace {

// Three bytes become four characters and the padding is dropped: 48 bytes give 64 characters, 32
// give 43 and 16 give 22.
QString urlSafe(const QByteArray &bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A lifetime of 7200 s ends 7080 s after `now`. One of 120 s or less ends at `now` itself, which
// isUsable already counts as expired.
QDateTime notBefore(const QDateTime &now, double seconds) {
  const qint64 ms = qint64((seconds - 120.0) * 1000.0);
  return ms > 0 ? now.addMSecs(ms) : now;
}

QDateTime distantPast() { return QDateTime::fromSecsSinceEpoch(0, Qt::UTC); }

}  // namespace

StoredTokens StoredTokens::fromResponse(const FeishuImportCalls::TokenResponse &response,
                                        const std::optional<StoredTokens> &previous, const QDateTime &now) {
  StoredTokens t;
  t.accessToken = response.accessToken;
  t.accessExpiry = notBefore(now, response.expiresIn);
  // Without a new refresh token the answer's refreshExpiresIn is ignored. With no previous record
  // either, the token is empty and its expiry lies at the epoch, so only the access token can keep
  // the record usable.
  if (response.refreshToken) {
    t.refreshToken = *response.refreshToken;
    t.refreshExpiry = notBefore(now, response.refreshExpiresIn);
  } else {
    t.refreshToken = previous ? previous->refreshToken : QString();
    t.refreshExpiry = previous ? previous->refreshExpiry : distantPast();
  }
  return t;
}

QByteArray StoredTokens::toJson() const {
  const QJsonObject o{{QStringLiteral("accessToken"), accessToken},
                      {QStringLiteral("accessExpiry"), double(accessExpiry.toMSecsSinceEpoch()) / 1000.0},
                      {QStringLiteral("refreshToken"), refreshToken},
                      {QStringLiteral("refreshExpiry"), double(refreshExpiry.toMSecsSinceEpoch()) / 1000.0}};
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<StoredTokens> StoredTokens::fromJson(const QByteArray &json) {
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  const QJsonValue access = o.value(QLatin1String("accessToken"));
  const QJsonValue refresh = o.value(QLatin1String("refreshToken"));
  const QJsonValue accessExpiry = o.value(QLatin1String("accessExpiry"));
  const QJsonValue refreshExpiry = o.value(QLatin1String("refreshExpiry"));
  // Text that doesn't parse yields an empty object, so it ends here just like a missing or
  // mistyped key. A record is read whole or not at all.
  if (!access.isString() || !refresh.isString() || !accessExpiry.isDouble() || !refreshExpiry.isDouble())
    return std::nullopt;
  StoredTokens t;
  t.accessToken = access.toString();
  t.refreshToken = refresh.toString();
  t.accessExpiry = QDateTime::fromMSecsSinceEpoch(qint64(accessExpiry.toDouble() * 1000.0), Qt::UTC);
  t.refreshExpiry = QDateTime::fromMSecsSinceEpoch(qint64(refreshExpiry.toDouble() * 1000.0), Qt::UTC);
  return t;
}

// True can rest on the refresh token alone, so a caller about to send the access token still has
// to look at accessExpiry.
bool StoredTokens::isUsable(const QDateTime &now) const {
  return refreshExpiry > now || accessExpiry > now;
}

QString randomURLSafeToken(int byteCount) {
  QByteArray bytes(byteCount, Qt::Uninitialized);
  // Overwrites the whole uninitialised array from the system's secure generator before anything
  // reads it.
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  return urlSafe(bytes);
}

QString codeChallenge(const QString &verifier) {
  // The hash covers the verifier's characters, not the random bytes behind them, as the service
  // later receives only the text.
  return urlSafe(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

QString redirectAddress(const QUrl &webOrigin) {
  // Scheme, host and port remain. Trailing slashes are cut so that the fixed path below never
  // follows a second slash.
  QString origin = webOrigin.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
  while (origin.endsWith(QLatin1Char('/'))) origin.chop(1);
  return origin + QStringLiteral("/feishu-callback");
}

Authorization makeAuthorization(const FeishuImportCalls::ConfigResponse &config, const QUrl &authorizeBase,
                                const QUrl &webOrigin) {
  Authorization a;
  a.codeVerifier = randomURLSafeToken(48);
  a.state = randomURLSafeToken(16);
  QUrl url = authorizeBase;
  // Replaces any path the base address has, just as setQuery below replaces its query.
  url.setPath(QStringLiteral("/open-apis/authen/v1/authorize"));
  QUrlQuery query;
  const auto add = [&query](const char *key, const QString &value) {
    // Encoded beforehand because QUrlQuery leaves a plus sign as it is, and many servers read that
    // as a space.
    query.addQueryItem(QString::fromLatin1(key), QString::fromUtf8(QUrl::toPercentEncoding(value)));
  };
  add("client_id", config.appId);
  add("response_type", QStringLiteral("code"));
  add("redirect_uri", redirectAddress(webOrigin));
  add("scope", config.scopes);
  add("state", a.state);
  add("code_challenge", codeChallenge(a.codeVerifier));
  add("code_challenge_method", QStringLiteral("S256"));
  url.setQuery(query);
  a.url = url;
  return a;
}

std::optional<QString> queryValue(const QString &name, const QUrl &url) {
  // Split while still encoded, so that an encoded "&" or "=" inside a value doesn't cut it. Names
  // and values are decoded one by one afterwards.
  const QString raw = url.query(QUrl::FullyEncoded);
  if (raw.isEmpty()) return std::nullopt;
  for (const QString &item : raw.split(QLatin1Char('&'))) {
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    const QString key = QUrl::fromPercentEncoding(item.left(equals < 0 ? item.size() : equals).toUtf8());
    if (key != name) continue;
    // The first item with that name decides; one without a value counts as missing.
    if (equals < 0) return std::nullopt;
    // Takes everything after the first "=": "a=b=c" gives "b=c", and "a=" gives an empty string
    // rather than none.
    return QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
  }
  return std::nullopt;
}

QString callbackCode(const QUrl &callback, const Authorization &authorization) {
  const std::optional<QString> state = queryValue(QStringLiteral("state"), callback);
  // Checked before the code, so a callback of another sign-in fails as such whether or not it
  // carries a code.
  if (!state || *state != authorization.state)
    throw FeishuImportCalls::Failure(QStringLiteral("auth_failed"), qvtr("飞书授权校验失败，请重试。"));
  const std::optional<QString> code = queryValue(QStringLiteral("code"), callback);
  if (!code || code->isEmpty())
    throw FeishuImportCalls::Failure(QStringLiteral("auth_cancelled"), qvtr("没有完成飞书授权。"));
  return *code;
}

}  // namespace FeishuAuthorization
