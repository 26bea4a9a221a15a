// Objects in the storage buckets: round trip, overwrite rules, access through the check
// functions, refused keys (traversal and friends), limits and bulk removal.
#include <gtest/gtest.h>
#include <QFile>
#include <QUrl>

#include "GatewaySupport.h"
#include "TestEnv.h"

using namespace gw;

namespace {

// Encodes each segment by itself, so the slashes of the key stay separators while everything else
// unusual is escaped: "u/镜头 01.jpg" becomes "u/%E9%95%9C%E5%A4%B4%2001.jpg". Dots are left as they
// are, and the bucket goes in unencoded.
QString objectPath(const QString &bucket, const QString &key) {
  QStringList parts;
  for (const QString &segment : key.split(QLatin1Char('/')))
    parts.append(QString::fromUtf8(QUrl::toPercentEncoding(segment)));
  return QStringLiteral("/storage/v1/object/") + bucket + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// The x-upsert header is left out entirely unless asked for, so a default call exercises the
// gateway's behaviour without it.
Reply upload(const QString &path, const QByteArray &bytes, const QByteArray &token, bool upsert = false,
             const QByteArray &type = "image/jpeg") {
  Headers headers{{"Content-Type", type}, {"cache-control", "max-age=3600"}};
  if (upsert) headers.append(qMakePair(QByteArray("x-upsert"), QByteArray("true")));
  return send("POST", path, bytes, token, headers);
}

}  // namespace

// The steps share one object and depend on their order: each checks the state the step before it
// left behind.
TEST(Storage, UploadDownloadOverwriteAndRemove) {
  const Session s = signUp();
  const QString key = s.userId + QStringLiteral("/镜头 01.jpg");
  const QString path = objectPath(QStringLiteral("avatars"), key);
  // The bytes are not valid UTF-8, so a round trip through text would change them. The space after
  // \xe0 ends the escape; an "f" directly behind it would be read as another hex digit. Four bytes
  // and " first" make the length 10.
  const QByteArray bytes("\xff\xd8\xff\xe0 first", 10);

  Reply r = upload(path, bytes, s.accessToken);
  ASSERT_EQ(r.status, 200) << r.body.constData();
  // The answer names the object by bucket and decoded key, not by the percent-encoded path of the
  // request.
  EXPECT_EQ(r.object().value(QLatin1String("Key")).toString(), QStringLiteral("avatars/") + key);
  EXPECT_FALSE(r.object().value(QLatin1String("Id")).toString().isEmpty());

  r = send("GET", path, {}, s.accessToken);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.body, bytes);
  EXPECT_EQ(r.header("Content-Type"), QByteArray("image/jpeg"));

  // Without x-upsert an existing object stays; with it, it is replaced.
  EXPECT_EQ(upload(path, "second", s.accessToken).status, 409);
  EXPECT_EQ(upload(path, "third", s.accessToken, true, "image/png").status, 200);
  r = send("GET", path, {}, s.accessToken);
  EXPECT_EQ(r.body, QByteArray("third"));
  EXPECT_EQ(r.header("Content-Type"), QByteArray("image/png"));

  // The second key names no object. It causes no error and is left out of the answer, which lists
  // what was removed: two keys asked for, one entry returned.
  const QJsonObject removal{{"prefixes", QJsonArray{key, s.userId + QStringLiteral("/missing.jpg")}}};
  r = sendJson("DELETE", QStringLiteral("/storage/v1/object/avatars"), removal, s.accessToken);
  ASSERT_EQ(r.status, 200) << r.body.constData();
  ASSERT_EQ(r.array().size(), 1);
  EXPECT_EQ(r.array().first().toObject().value(QLatin1String("name")).toString(), key);
  EXPECT_EQ(send("GET", path, {}, s.accessToken).status, 404);
}

TEST(Storage, AccessFollowsTheCheckFunctions) {
  const Session owner = signUp();
  const Session other = signUp();
  const QString path = objectPath(QStringLiteral("avatars"), owner.userId + QStringLiteral("/a.jpg"));
  ASSERT_EQ(upload(path, "mine", owner.accessToken).status, 200);

  // Sent with upsert, so the refusal comes from the access check and not from the 409 an existing
  // object gives without it.
  Reply r = upload(path, "theirs", other.accessToken, true);
  EXPECT_EQ(r.status, 403);
  EXPECT_EQ(r.object().value(QLatin1String("statusCode")).toString(), QStringLiteral("403"));
  EXPECT_EQ(send("GET", path, {}, {}).status, 404);  // the public key reads nothing
  const QJsonObject removal{{"prefixes", QJsonArray{owner.userId + QStringLiteral("/a.jpg")}}};
  // Removing somebody else's object is answered with an empty list, as if the key did not exist;
  // the owner's read below shows that the bytes are still there.
  r = sendJson("DELETE", QStringLiteral("/storage/v1/object/avatars"), removal, other.accessToken);
  EXPECT_TRUE(r.array().isEmpty());
  EXPECT_EQ(send("GET", path, {}, owner.accessToken).body, QByteArray("mine"));
  EXPECT_EQ(upload(objectPath(QStringLiteral("no-such-bucket"), owner.userId + QStringLiteral("/a.jpg")), "x",
                   owner.accessToken)
                .status,
            404);
}

TEST(Storage, UnsafeKeysAreRefused) {
  const Session s = signUp();
  // These paths are put together by hand because objectPath would escape the percent signs again,
  // turning "%2E" into "%252E".
  const QByteArray base = "/storage/v1/object/avatars/" + s.userId.toUtf8();
  struct Case {
    const char *name;
    QByteArray path;
  };
  const QList<Case> cases{
      {"parent segment", base + QByteArray("/../../escape.jpg")},
      {"encoded parent segment", base + QByteArray("/%2E%2E/%2E%2E/escape.jpg")},
      {"dot segment", base + QByteArray("/./a.jpg")},
      {"empty segment", base + QByteArray("//a.jpg")},
      {"backslash", base + QByteArray("/..%5C..%5Ca.jpg")},
      {"encoded slash", base + QByteArray("/a%2F..%2F..%2Fb.jpg")},
      {"NUL", base + QByteArray("/a%00.jpg")},
      {"control character", base + QByteArray("/a%0A.jpg")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A 400 shows that the key itself was refused: a well-formed key without an object would give
    // 404 on the read.
    EXPECT_EQ(rawStatus("POST", c.path, s.accessToken, "x"), 400);
    EXPECT_EQ(rawStatus("GET", c.path, s.accessToken), 400);
  }
  // Bulk removal takes its keys from the JSON body, where no URL decoding applies, so they need a
  // check of their own. A bad key fails the request instead of being passed over like a missing
  // one.
  const QJsonObject removal{{"prefixes", QJsonArray{s.userId + QStringLiteral("/../x.jpg")}}};
  EXPECT_EQ(sendJson("DELETE", QStringLiteral("/storage/v1/object/avatars"), removal, s.accessToken).status,
            400);
}

TEST(Storage, LimitsOfTheBucketHold) {
  const Session s = signUp();
  const QString path = objectPath(QStringLiteral("avatars"), s.userId + QStringLiteral("/big.jpg"));
  // One byte past 5 MiB, 5242881 in all.
  EXPECT_EQ(upload(path, QByteArray(5 * 1024 * 1024 + 1, 'x'), s.accessToken).status, 413);
  // The body is tiny, so size cannot be the cause here: the declared type is refused.
  EXPECT_EQ(upload(path, "text", s.accessToken, false, "text/html").status, 415);
  EXPECT_EQ(send("POST", path, "x", "not-a-token", {{"Content-Type", "image/jpeg"}}).status, 401);
}

TEST(Storage, BytesOfObjectsDeletedByTheDatabaseAreRemoved) {
  Db db;
  // to_regclass gives NULL for a missing table instead of raising an error, so the test stops here
  // with "f" if the queue table is absent.
  ASSERT_EQ(db.query("SELECT to_regclass('storage.deleted_objects') IS NOT NULL").value(0).value(0), QLatin1String("t"));
  const Session s = signUp();
  const QString gone = s.userId + QStringLiteral("/gone.jpg");
  const QString kept = s.userId + QStringLiteral("/kept.jpg");
  ASSERT_EQ(upload(objectPath(QStringLiteral("avatars"), gone), "gone", s.accessToken).status, 200);
  ASSERT_EQ(upload(objectPath(QStringLiteral("avatars"), kept), "kept", s.accessToken).status, 200);
  // Files lie under their decoded keys below the source directory, so the test has to share a file
  // system with the gateway.
  const QString root = TestEnv::sourceDir() + QStringLiteral("/.local/storage/avatars/");
  // Proves that the root is right; with a wrong one, the wait for the file to vanish would succeed
  // at once.
  ASSERT_TRUE(QFile::exists(root + gone));

  // As an account deletion does it: the row goes, the key is queued for the gateway. A queued key
  // that exists again keeps its bytes.
  db.query(
      "WITH d AS (DELETE FROM storage.objects WHERE bucket_id = 'avatars' AND name = $1 RETURNING bucket_id, "
      "name) "
      "INSERT INTO storage.deleted_objects (bucket_id, name) SELECT bucket_id, name FROM d",
      {gone.toUtf8()});
  // The row in storage.objects stays this time, which is what sets this key apart from the first.
  db.query(
      "INSERT INTO storage.deleted_objects (bucket_id, name) VALUES ('avatars', $1) ON CONFLICT DO NOTHING",
      {kept.toUtf8()});
  // The gateway works through the queue in its own time, with no request to trigger it, hence the
  // wait of up to 8 seconds. The kept file is checked afterwards, when the gateway has been seen
  // removing bytes.
  EXPECT_TRUE(waitFor([&] { return !QFile::exists(root + gone); }, 8000));
  EXPECT_TRUE(QFile::exists(root + kept));
  EXPECT_EQ(send("GET", objectPath(QStringLiteral("avatars"), kept), {}, s.accessToken).body,
            QByteArray("kept"));
}
