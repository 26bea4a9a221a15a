#include "Jwt.h"

#include <QHash>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <mutex>
#include <shared_mutex>

namespace Jwt {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Compares two byte strings in time independent of where they differ.
bool sameBytes(const QByteArray &a, const QByteArray &b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Tokens whose signature was checked, with their claims: a request presents its key and its token
// several times over its course, and a client the same token for many requests. Bounded; emptied
// when full. Looked up under a shared lock: every request's threads read it at once.
struct Checked {
  QByteArray secret;
  QJsonObject claims;
  QByteArray claimsJson;
};
constexpr qsizetype kCheckedTokens = 4096;
std::shared_mutex checkedMutex;
QHash<QByteArray, Checked> checkedTokens;

Check checkExpiry(const QJsonObject &claims, qint64 now) {
  const QJsonValue exp = claims.value(QLatin1String("exp"));
  if (!exp.isUndefined()) {
    if (!exp.isDouble()) return Check::Malformed;
    // Whole seconds, compared as doubles: casting a value past the range of qint64 is undefined.
    if (exp.toDouble() < static_cast<double>(now) + 1) return Check::Expired;
  }
  return Check::Valid;
}

}  // namespace

QByteArray base64Url(const QByteArray &bytes) {
  return bytes.toBase64(kBase64Url);
}

QByteArray sign(const QJsonObject &claims, const QByteArray &secret) {
  const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
  const QByteArray payload = base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
  const QByteArray input = header + '.' + payload;
  return input + '.' + base64Url(QMessageAuthenticationCode::hash(input, secret, QCryptographicHash::Sha256));
}

Check verify(const QByteArray &token, const QByteArray &secret, qint64 now, QJsonObject *claims,
             QByteArray *claimsJson) {
  {
    std::shared_lock lock(checkedMutex);
    const auto known = checkedTokens.constFind(token);
    if (known != checkedTokens.cend() && known->secret == secret) {
      *claims = known->claims;
      if (claimsJson) *claimsJson = known->claimsJson;
      return checkExpiry(*claims, now);
    }
  }
  const QList<QByteArray> parts = token.split('.');
  if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty()) return Check::Malformed;
  const auto header =
      QByteArray::fromBase64Encoding(parts[0], kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
  const auto payload =
      QByteArray::fromBase64Encoding(parts[1], kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
  const auto signature =
      QByteArray::fromBase64Encoding(parts[2], kBase64Url | QByteArray::AbortOnBase64DecodingErrors);
  if (!header || !payload || !signature) return Check::Malformed;
  const QJsonDocument headerDoc = QJsonDocument::fromJson(*header);
  if (!headerDoc.isObject() ||
      headerDoc.object().value(QLatin1String("alg")).toString() != QLatin1String("HS256"))
    return Check::Malformed;
  const QByteArray expected =
      QMessageAuthenticationCode::hash(parts[0] + '.' + parts[1], secret, QCryptographicHash::Sha256);
  if (!sameBytes(expected, *signature)) return Check::BadSignature;
  const QJsonDocument payloadDoc = QJsonDocument::fromJson(*payload);
  if (!payloadDoc.isObject()) return Check::Malformed;
  *claims = payloadDoc.object();
  const QByteArray compact = QJsonDocument(*claims).toJson(QJsonDocument::Compact);
  if (claimsJson) *claimsJson = compact;
  {
    std::lock_guard lock(checkedMutex);
    if (checkedTokens.size() >= kCheckedTokens) checkedTokens.clear();
    checkedTokens.insert(token, Checked{secret, *claims, compact});
  }
  return checkExpiry(*claims, now);
}

}  // namespace Jwt
