/*
 * Exercises profile and avatar syncing through a client signed in to a newly created account.
 * Results are checked by reading the profile row and the stored object back with separate queries,
 * so a returned value alone doesn't satisfy the tests. The last test never signs up and expects
 * the calls to fail.
 */
#include "LiveBackend.h"

#include "backend/AvatarSync.h"

#include <QJsonArray>
#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both uploads below send these same bytes, so the second path can't differ because of its
// content.
const QByteArray kJpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9");

// A missing row yields an empty object, because reading past the end of a QJsonArray gives an
// undefined value. Its fields are then undefined rather than null, so an isNull() check doesn't
// pass by accident.
QJsonObject profileRow(BackendClient &client, const QUuid &id) {
  const QJsonValue rows = await(client.from(QStringLiteral("profiles"))
                                    .select(QStringLiteral("display_name,avatar_path,updated_at"))
                                    .eq(QStringLiteral("id"), id)
                                    .execute());
  return rows.toArray().at(0).toObject();
}

bool objectExists(BackendClient &client, const QString &path) {
  try {
    await(client.storageDownload(QStringLiteral("avatars"), path));
    return true;
  } catch (const BackendError &e) {
    // Only a 404 counts as absence. Other failures are thrown on, or an outage would satisfy the
    // checks that an object is gone.
    if (e.httpStatus() == 404) return false;
    throw;
  }
}

TEST(AvatarSyncLive, ProfileIsReadAndRenamed) {
  LiveClient c;
  const QString email = uniqueEmail("prof");
  await(c->signUp(email, QStringLiteral("secret-1")));
  // The service may create the row with the account; otherwise the first fetch does.
  const AvatarSync::Profile first = await(AvatarSync::fetchMyProfile(*c));
  EXPECT_FALSE(first.avatarPath.has_value());
  const AvatarSync::Profile second = await(AvatarSync::fetchMyProfile(*c));
  EXPECT_EQ(second.displayName, email.section(QLatin1Char('@'), 0, 0));

  const QUuid uid = c->currentSession()->user.id;
  await(AvatarSync::updateDisplayName(QStringLiteral("  林导 \n"), *c));
  const QDateTime written = QDateTime::currentDateTimeUtc();  // not before the stored time
  EXPECT_EQ(profileRow(*c, uid).value(QStringLiteral("display_name")).toString(), QStringLiteral("林导"));
  // A blank name keeps the stored one but still writes the time.
  const QString before = profileRow(*c, uid).value(QStringLiteral("updated_at")).toString();
  // The next write is stamped in a later millisecond.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentDateTimeUtc() > written; }, 1000));
  await(AvatarSync::updateDisplayName(QStringLiteral("  \n "), *c));
  const QJsonObject after = profileRow(*c, uid);
  EXPECT_EQ(after.value(QStringLiteral("display_name")).toString(), QStringLiteral("林导"));
  EXPECT_NE(after.value(QStringLiteral("updated_at")).toString(), before);
}

// Follows one avatar through upload, replacement and removal, checking both the row and the object
// at each change, since either could be left behind without the other.
TEST(AvatarSyncLive, UploadReplacesAndRemoveClears) {
  LiveClient c;
  await(c->signUp(uniqueEmail("avatar"), QStringLiteral("secret-1")));
  const QUuid uid = c->currentSession()->user.id;

  const QString firstPath = await(AvatarSync::uploadAvatar(kJpeg, *c));  // no previous avatar: nothing removed
  EXPECT_TRUE(firstPath.startsWith(uid.toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/')));
  EXPECT_TRUE(firstPath.endsWith(QStringLiteral(".jpg")));
  EXPECT_TRUE(objectExists(*c, firstPath));

  const QString secondPath = await(AvatarSync::uploadAvatar(kJpeg, *c));
  EXPECT_NE(secondPath, firstPath);
  EXPECT_EQ(profileRow(*c, uid).value(QStringLiteral("avatar_path")).toString(), secondPath);
  EXPECT_TRUE(objectExists(*c, secondPath));
  EXPECT_FALSE(objectExists(*c, firstPath));  // the earlier object is gone

  await(AvatarSync::removeAvatar(*c));
  // Asks for a stored null, which an empty string or a missing row would not satisfy.
  EXPECT_TRUE(profileRow(*c, uid).value(QStringLiteral("avatar_path")).isNull());
  EXPECT_FALSE(objectExists(*c, secondPath));
}

// No account is created, so there is no user to read or upload for.
TEST(AvatarSyncLive, SignedOutFailsAtOnce) {
  LiveClient c;
  EXPECT_THROW(await(AvatarSync::fetchMyProfile(*c)), BackendError);
  EXPECT_THROW(await(AvatarSync::uploadAvatar(kJpeg, *c)), BackendError);
}

}  // namespace
