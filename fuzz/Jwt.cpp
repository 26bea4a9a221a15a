// Bytes as the bearer token of a request to the gateway. A token signed over fuzzed claims is
// read back with the same claims.
#include "FuzzTarget.h"

#include "Jwt.h"

#include <QJsonDocument>

QV_FUZZ_TARGET(input) {
  const QByteArray secret = "fuzz-secret-0123456789abcdef0123";
  QJsonObject claims;
  Jwt::verify(input, secret, 1'800'000'000, &claims);
  const QJsonDocument document = QJsonDocument::fromJson(input);
  if (!document.isObject()) return;
  QJsonObject signedClaims;
  const Jwt::Check check = Jwt::verify(Jwt::sign(document.object(), secret), secret, 1'800'000'000, &signedClaims);
  const QJsonValue exp = document.object().value(QLatin1String("exp"));
  if (!exp.isUndefined() && !exp.isDouble()) {
    fuzz::require(check == Jwt::Check::Malformed, "an exp that is no number is malformed");
    return;
  }
  fuzz::require(check == Jwt::Check::Valid || check == Jwt::Check::Expired, "a signed token verifies");
  fuzz::require(signedClaims == document.object(), "a signed token keeps its claims");
}
