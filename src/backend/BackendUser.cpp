/*
 * Builds an account from the auth service's JSON. Only the id is read strictly; other fields of a
 * wrong type become absent or empty. toJson returns the kept raw object, so a change to a parsed
 * field does not reach the written JSON.
 */
#include "backend/BackendUser.h"

#include "backend/StrictJson.h"

#include <QJsonArray>

namespace {

std::optional<QString> nonEmptyText(const QJsonObject &o, const char *key) {
  const QJsonValue v = o.value(QLatin1String(key));
  // Null, a missing key, a non-string and an empty string all become nullopt, so a value that is
  // present is never empty.
  if (!v.isString() || v.toString().isEmpty()) return std::nullopt;
  return v.toString();
}

}  // namespace

BackendUser BackendUser::fromJson(const QJsonObject &object) {
  BackendUser user;
  user.id = StrictJson(object).uuid(QLatin1String("id"));
  user.email = nonEmptyText(object, "email");
  user.phone = nonEmptyText(object, "phone");
  user.emailConfirmedAt = nonEmptyText(object, "email_confirmed_at");
  user.phoneConfirmedAt = nonEmptyText(object, "phone_confirmed_at");
  user.newEmail = nonEmptyText(object, "new_email");
  user.newPhone = nonEmptyText(object, "new_phone");
  // A missing or non-array "identities" gives an empty list.
  for (const QJsonValue &v : object.value(QLatin1String("identities")).toArray()) {
    const QJsonObject o = v.toObject();
    BackendIdentity identity;
    identity.identityID = o.value(QLatin1String("identity_id")).toString();
    identity.id = o.value(QLatin1String("id")).toString();
    identity.provider = o.value(QLatin1String("provider")).toString();
    identity.identityData = o.value(QLatin1String("identity_data")).toObject();
    user.identities.append(identity);
  }
  user.userMetadata = object.value(QLatin1String("user_metadata")).toObject();
  user.appMetadata = object.value(QLatin1String("app_metadata")).toObject();
  user.raw = object;
  return user;
}
