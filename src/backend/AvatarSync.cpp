/*
 * Reads and writes the signed-in user's profile row and the image object that the row points to.
 * The operations await the session first and use its user id as the row key. An upload stores the
 * object, then the row, then deletes the object named before, so the row is not pointed at an
 * object that failed to arrive. Removal clears the row before deleting objects. Failures in
 * looking up the old path or deleting objects are swallowed, while those of the upload and the row
 * writes reach the caller.
 */
#include "backend/AvatarSync.h"

#include "backend/BackendTime.h"
#include "backend/StrictJson.h"

#include <QJsonArray>

namespace AvatarSync {
namespace {

const QString kBucket = QStringLiteral("avatars");
const QString kTable = QStringLiteral("profiles");

QString lowerID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }
QString now() { return formatBackendTimestamp(QDateTime::currentDateTimeUtc()); }

}  // namespace

ProfileRow ProfileRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ProfileRow row;
  row.display_name = json.optionalText(QLatin1String("display_name"));
  row.avatar_path = json.optionalText(QLatin1String("avatar_path"));
  return row;
}

QJsonObject ProfileUpsert::toJson() const {
  RowWriter out;
  out.put(QLatin1String("id"), id);
  out.put(QLatin1String("email"), email);
  out.put(QLatin1String("display_name"), display_name);
  out.put(QLatin1String("avatar_path"), avatar_path);
  return out.object();
}

QJsonObject ProfileDisplayNameUpdate::toJson() const {
  RowWriter out;
  out.put(QLatin1String("email"), email);
  out.put(QLatin1String("display_name"), display_name);
  out.put(QLatin1String("updated_at"), updated_at);
  return out.object();
}

QJsonObject ProfileAvatarUpdate::toJson() const {
  RowWriter out;
  out.put(QLatin1String("email"), email);
  out.put(QLatin1String("avatar_path"), avatar_path);
  out.put(QLatin1String("updated_at"), updated_at);
  return out.object();
}

std::optional<QString> displayNameFromEmail(const std::optional<QString> &email) {
  if (!email) return std::nullopt;
  // Returns on the first pass: "ann@host" gives "ann", "@host" gives "host", and "@" alone has no
  // pieces and falls through to nothing.
  for (const QString &piece : email->split(QLatin1Char('@'), Qt::SkipEmptyParts)) return piece;
  return std::nullopt;
}

QString newAvatarPath(const QUuid &userID) {
  // A replaced picture gets a path of its own, so a copy cached for the earlier path is not taken
  // for the new one.
  return lowerID(userID) + QLatin1Char('/') + lowerID(QUuid::createUuid()) + QStringLiteral(".jpg");
}

QString fixedAvatarPath(const QUuid &userID) { return lowerID(userID) + QStringLiteral("/avatar.jpg"); }

QCoro::Task<Profile> fetchMyProfile(BackendClient &client) {
  const BackendSession session = co_await client.session();
  const QJsonValue answer = co_await client.from(kTable)
                                .select(QStringLiteral("display_name,avatar_path"))
                                .eq(QStringLiteral("id"), session.user.id)
                                .execute();
  const QList<ProfileRow> rows = decodeRows<ProfileRow>(answer);
  if (!rows.isEmpty()) co_return Profile{rows.first().display_name, rows.first().avatar_path};
  // The new row is not read back: the caller gets an empty profile even though a name derived from
  // the e-mail may just have been written.
  co_await ensureProfile(std::nullopt, client);
  co_return Profile{};
}

QCoro::Task<> ensureProfile(std::optional<QString> avatarPath, BackendClient &client) {
  const BackendSession session = co_await client.session();
  ProfileUpsert record;
  record.id = session.user.id;
  record.email = session.user.email;
  record.display_name = displayNameFromEmail(session.user.email);
  record.avatar_path = avatarPath;
  // The row is matched on id. With no avatarPath the column is left out of the payload instead of
  // being sent as null.
  co_await client.from(kTable).upsert(record.toJson(), QStringLiteral("id")).execute();
}

QCoro::Task<> saveAvatarPath(QString path, BackendClient &client) {
  const BackendSession session = co_await client.session();
  ProfileAvatarUpdate update;
  update.email = session.user.email;
  update.avatar_path = path;
  update.updated_at = now();
  // An update changes existing rows and creates none; in uploadAvatar() the earlier
  // fetchMyProfile() call makes a missing row.
  co_await client.from(kTable).update(update.toJson()).eq(QStringLiteral("id"), session.user.id).execute();
}

QCoro::Task<QString> uploadAvatar(QByteArray jpeg, BackendClient &client) {
  const BackendSession session = co_await client.session();
  const QString path = newAvatarPath(session.user.id);
  std::optional<QString> previous;
  try {
    // Read before saveAvatarPath() overwrites it; afterwards the old object's path would be lost.
    previous = (co_await fetchMyProfile(client)).avatarPath;
  } catch (const std::exception &) {
    previous.reset();  // no previous path: nothing is removed later
  }
  StorageFileOptions options;
  options.cacheControl = QStringLiteral("3600");
  options.contentType = QStringLiteral("image/jpeg");
  options.upsert = true;
  co_await client.storageUpload(kBucket, path, jpeg, options);
  co_await saveAvatarPath(path, client);
  // The old object goes last, once the row names the new one.
  if (previous && !previous->isEmpty() && *previous != path) {
    try {
      const QStringList stale{*previous};
      co_await client.storageRemove(kBucket, stale);
    } catch (const std::exception &) {
      // An orphaned object never fails the upload.
    }
  }
  co_return path;
}

QCoro::Task<> removeAvatar(BackendClient &client) {
  const BackendSession session = co_await client.session();
  std::optional<QString> previous;
  try {
    previous = (co_await fetchMyProfile(client)).avatarPath;
  } catch (const std::exception &) {
    previous.reset();
  }
  QJsonObject values;
  // An explicit null clears the column; an absent value in ProfileAvatarUpdate would be left out
  // and keep the stored path.
  values.insert(QStringLiteral("avatar_path"), QJsonValue::Null);
  values.insert(QStringLiteral("updated_at"), now());
  co_await client.from(kTable).update(values).eq(QStringLiteral("id"), session.user.id).execute();
  const QString fixed = fixedAvatarPath(session.user.id);
  QStringList paths{fixed};
  // The fixed path is in the list already, so the previous one is added just when it differs.
  if (previous && !previous->isEmpty() && *previous != fixed) paths.append(*previous);
  try {
    co_await client.storageRemove(kBucket, paths);
  } catch (const std::exception &) {
    // Removal failures are passed over.
  }
}

QCoro::Task<> updateDisplayName(std::optional<QString> name, BackendClient &client) {
  const BackendSession session = co_await client.session();
  ProfileDisplayNameUpdate update;
  update.email = session.user.email;
  if (name) {
    const QString trimmed = name->trimmed();
    // For "  Ann " this stores "Ann"; for blanks display_name stays absent.
    if (!trimmed.isEmpty()) update.display_name = trimmed;
  }
  update.updated_at = now();
  co_await client.from(kTable).update(update.toJson()).eq(QStringLiteral("id"), session.user.id).execute();
}

}  // namespace AvatarSync
