#pragma once

#include <QByteArray>
#include <QJsonObject>

// HS256 JSON Web Tokens signed with the installation secret.
namespace Jwt {

enum class Check { Valid, Malformed, BadSignature, Expired };

QByteArray sign(const QJsonObject &claims, const QByteArray &secret);

// Verifies signature, algorithm and "exp" (when present) against now (Unix seconds).
// `claimsJson`, when given, takes the claims as compact JSON text.
Check verify(const QByteArray &token, const QByteArray &secret, qint64 now, QJsonObject *claims,
             QByteArray *claimsJson = nullptr);

QByteArray base64Url(const QByteArray &bytes);

}  // namespace Jwt
