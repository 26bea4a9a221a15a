/*
 * Finds the registered account behind a typed e-mail address or nickname. findProfile decides
 * which column to ask and in which order, and queryProfiles runs each of those requests against
 * the profiles table and decodes the rows. No match is an empty result, while an ambiguous
 * nickname is an error.
 */
#include "sync/MemberLookup.h"

#include "backend/BackendClient.h"
#include "backend/StrictJson.h"
#include "platform/Tr.h"

ProfileLookupRow ProfileLookupRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ProfileLookupRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.email = json.optionalText(QLatin1String("email"));
  row.display_name = json.optionalText(QLatin1String("display_name"));
  row.avatar_path = json.optionalText(QLatin1String("avatar_path"));
  return row;
}

QString MembershipSyncError::errorDescription() const {
  switch (m_case) {
  case Case::profileNotFound:
    return qvtr("没有找到这个昵称或邮箱对应的注册用户");
  case Case::ambiguousDisplayName:
    return qvtr("有多个同名用户，请改用对方的邮箱添加");
  }
  return {};
}

namespace MembershipSync {

QCoro::Task<QList<ProfileLookupRow>> queryProfiles(QString column, QString value, BackendClient &client) {
  // Queries are built outside the co_await expression (temporaries there are unsafe with GCC 12).
  TableQuery query = client.from(QStringLiteral("profiles"));
  // Two rows are enough to tell a unique name from a shared one, which is all findProfile needs.
  query.select(QStringLiteral("id,email,display_name,avatar_path")).eq(column, value).limit(2);
  const QJsonValue answer = co_await query.execute();
  co_return decodeRows<ProfileLookupRow>(answer);
}

QCoro::Task<std::optional<ProfileLookupRow>> findProfile(QString text, BackendClient &client) {
  // Lowering serves the e-mail comparison only; a nickname is matched in the case it was typed in.
  const QString lowered = text.toLower();
  if (text.contains(QLatin1Char('@'))) {
    const auto byEmail = co_await queryProfiles(QStringLiteral("email"), lowered, client);
    if (!byEmail.isEmpty()) co_return byEmail.first();
  }
  // Text with an '@' that matched no e-mail also gets here, so a nickname containing one can be
  // found.
  const auto byName = co_await queryProfiles(QStringLiteral("display_name"), text, client);
  if (byName.size() == 1) co_return byName.first();
  if (byName.size() >= 2) throw MembershipSyncError(MembershipSyncError::Case::ambiguousDisplayName);
  const auto byEmail = co_await queryProfiles(QStringLiteral("email"), lowered, client);
  if (byEmail.isEmpty()) co_return std::nullopt;
  co_return byEmail.first();
}

}  // namespace MembershipSync
