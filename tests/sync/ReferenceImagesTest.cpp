/*
 * Checks how reference images of shots move between local files, the on-disk cache and the storage
 * bucket. The first tests ask ReferenceImageFiles which paths may be resolved at all; the next
 * ones push and pull shots against the backend and compare the local paths, the server row and the
 * stored objects. The last ones download from a ScriptedStorage whose status and number of sent
 * bytes each test sets. Local files count only after trustLocalPath has recorded them for a shot,
 * so tests that expect an upload must call it before the push. The cache directory is shared by
 * the machines in this process, which is why keys are built from fresh UUIDs or files are removed
 * between steps.
 */
#include "SyncTestSupport.h"
#include "ScriptedStorage.h"
#include "TestEnv.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppPaths.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace SyncTestSupport;

namespace {

// Only the leading signature matters here: contentTypeOf tells the two formats apart by it, and
// the filler behind it makes no decodable picture.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');
const QByteArray kGif = QByteArray("GIF89a") + QByteArray(64, 'g');

// Creates missing parent folders first. The file is closed when the helper returns, so the caller
// can read the bytes at once. A failed open ends this helper and marks the test as failed, but
// does not return from the caller.
void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct KeyCase {
  const char *name;
  const char *path;
  bool accepted;
};

class CachePath : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CachePath, StaysInsideTheCache) {
  const auto url = ReferenceImageFiles::remoteReferenceImageCacheURL(QString::fromUtf8(GetParam().path), true);
  EXPECT_EQ(url.has_value(), GetParam().accepted);
  if (url) {
    // The slash is part of the prefix, so a sibling folder whose name merely starts like the cache
    // root would not match.
    EXPECT_TRUE(url->startsWith(ReferenceImageFiles::cacheRoot() + QLatin1Char('/')));
  }
}

// Dot segments are refused as such, not only when they climb out: "p/./x.png" would still land
// inside the cache, yet it has no cache path. The names become part of the test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, CachePath,
                         ::testing::Values(KeyCase{"objectKey", "p/s/x.png", true},
                                           KeyCase{"absolute", "/etc/passwd", false},
                                           KeyCase{"dotDot", "p/../../../.bashrc", false},
                                           KeyCase{"dot", "p/./x.png", false},
                                           KeyCase{"emptySegment", "p//x.png", false},
                                           KeyCase{"backslash", "p/s\\x.png", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ReferenceImages, LocalFilesAreReadOnlyWhenThisDeviceStoredThemForThatShot) {
  const QUuid shot = QUuid::createUuid();
  const QUuid other = QUuid::createUuid();
  const QString outside = TestEnv::tempDir() + QStringLiteral("/secret.png");
  writeFile(outside, kPng);
  // The same readable file is asked for three times: before it is recorded, after it is recorded
  // for this shot, and for another shot. Only the second may succeed, so neither the file's
  // existence nor a record made for a different shot is enough.
  EXPECT_FALSE(ReferenceImageFiles::resolveReferenceImageURL(shot, outside).has_value());
  ReferenceImageFiles::trustLocalPath(shot, outside);
  EXPECT_TRUE(ReferenceImageFiles::resolveReferenceImageURL(shot, outside).has_value());
  EXPECT_FALSE(ReferenceImageFiles::resolveReferenceImageURL(other, outside).has_value());

  // Inside the Documents root too: only what was stored for the shot, under any of its spellings.
  writeFile(ReferenceImageFiles::documentsDir() + QStringLiteral("/a.png"), kPng);
  EXPECT_FALSE(ReferenceImageFiles::resolveReferenceImageURL(shot, QStringLiteral("a.png")).has_value());
  // Recorded once by its full path, the file is then found by its bare name and by a Documents
  // path from another machine: what follows "/Documents/" is looked up under this device's own
  // root. The path with ".." after that folder must still give nothing.
  ReferenceImageFiles::trustLocalPath(shot, ReferenceImageFiles::documentsDir() + QStringLiteral("/a.png"));
  EXPECT_TRUE(ReferenceImageFiles::resolveReferenceImageURL(shot, QStringLiteral("/Users/u/Documents/a.png")).has_value());
  EXPECT_TRUE(ReferenceImageFiles::resolveReferenceImageURL(shot, QStringLiteral("a.png")).has_value());
  EXPECT_FALSE(ReferenceImageFiles::resolveReferenceImageURL(other, QStringLiteral("a.png")).has_value());
  EXPECT_FALSE(ReferenceImageFiles::resolveReferenceImageURL(shot, QStringLiteral("/x/Documents/../../etc/passwd")).has_value());
  // Cached objects are read by their key only, never through a local spelling.
  const QString key = QStringLiteral("p9/s9/c.png");
  ASSERT_TRUE(ReferenceImageFiles::writeCacheFile(key, kPng));
  // A cached object is found for a shot that has no record of it: the key alone is enough, unlike
  // a local path.
  EXPECT_TRUE(ReferenceImageFiles::resolveReferenceImageURL(other, key).has_value());
  EXPECT_FALSE(ReferenceImageFiles::resolveReferenceImageURL(
                   other, QStringLiteral("/u/Documents/RemoteReferenceImages/") + key).has_value());
  EXPECT_EQ(ReferenceImageFiles::contentTypeOf(kGif), QStringLiteral("image/gif"));
  EXPECT_EQ(ReferenceImageFiles::contentTypeOf(kPng), QStringLiteral("image/png"));
}

// Pushes one shot whose list mixes every kind of path, then follows the result through the local
// list, the server row, the bucket, the cache and a second device. The steps build on each other:
// the later parts reuse paths[0] and the cache file that the push left behind.
TEST(ReferenceImages, PushUploadsLocalImagesUnderDistinctKeysAndLeavesUnreadableOnesLocal) {
  auto a = newUser("img");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 4, QStringLiteral("参考图"));

  writeFile(ReferenceImageFiles::documentsDir() + QStringLiteral("/IMG_7.PNG"), kPng);
  ReferenceImageFiles::trustLocalPath(shot->remoteID(), ReferenceImageFiles::documentsDir() + QStringLiteral("/IMG_7.PNG"));
  // Differs from IMG_7.PNG only in letter case, so both would get the same lower-case key. It also
  // holds GIF bytes under a .png name, which shows below whether the content type comes from the
  // bytes or from the name.
  const QString sameName = TestEnv::tempDir() + QStringLiteral("/img_7.png");
  writeFile(sameName, kGif);
  ReferenceImageFiles::trustLocalPath(shot->remoteID(), sameName);
  const QString foreign = TestEnv::tempDir() + QStringLiteral("/id_rsa.png");  // arrived in a synced row
  writeFile(foreign, QByteArray("secret"));
  // Starts with this project's id, so it counts as already uploaded and goes into the server row
  // without a new upload.
  const QString existingKey = project->remoteID().toString(QUuid::WithoutBraces).toLower() + QStringLiteral("/s1/x.jpg");
  // Another project's object, as a hostile row may name it: kept here, never sent.
  const QString otherProjectKey = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/s1/x.jpg");
  // Six entries go in and five come out, as the empty one is dropped. The rest keep their order,
  // so indexes 0 to 4 below are IMG_7.PNG, existingKey, foreign, sameName and otherProjectKey.
  shot->setAllRefImagePaths({QStringLiteral("IMG_7.PNG"), QString(), existingKey, foreign, sameName, otherProjectKey});
  a->context().save();

  run(ShotSync::saveAndPush(shot, nullptr, *a->client));
  // The shot counts as synced although two of its entries stay on this device; otherwise it would
  // be pushed again in each round.
  EXPECT_FALSE(shot->needsSync());

  const QString prefix = project->remoteID().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/') +
                         shot->remoteID().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/');
  const QStringList paths = shot->allRefImagePaths();
  ASSERT_EQ(paths.size(), 5);
  EXPECT_EQ(paths[4], otherProjectKey);
  EXPECT_EQ(paths[0], prefix + QStringLiteral("img_7.png"));
  EXPECT_EQ(paths[1], existingKey);
  EXPECT_EQ(paths[2], foreign);  // never read, kept on this device
  // The second img_7.png gets a suffix between name and extension, so it does not overwrite the
  // first object.
  EXPECT_TRUE(paths[3].startsWith(prefix + QStringLiteral("img_7-")) && paths[3].endsWith(QStringLiteral(".png")))
      << paths[3].toStdString();
  // The entry that could not be sent is reported to the user by the shot's number, 4.
  EXPECT_TRUE(SyncStatus::shared().lastError()->contains(QStringLiteral("镜头 4 ")));

  const QString sent = sql(QStringLiteral("SELECT array_to_string(ref_image_paths, ',') FROM public.shots WHERE id = '%1'")
                               .arg(shot->remoteID().toString(QUuid::WithoutBraces).toLower()));
  // The server row holds three of the five paths, still in their local order; the unreadable file
  // and the other project's key are left out.
  EXPECT_EQ(sent, QStringList({paths[0], existingKey, paths[3]}).join(QLatin1Char(',')));
  // QString::arg replaces %1 and leaves the last % as the LIKE wildcard. Exactly two objects may
  // lie under the shot's prefix, one of each type: the GIF keeps its real type despite its .png
  // key, and the unreadable file adds nothing.
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(content_type, ',' ORDER BY content_type) FROM storage.objects "
                               "WHERE bucket_id = 'shot-reference-images' AND name LIKE '%1%'")
                    .arg(prefix)),
            QStringLiteral("image/gif,image/png"));

  // The cache holds the uploaded bytes; a missing copy is downloaded again.
  const auto cached = ReferenceImageFiles::remoteReferenceImageCacheURL(paths[0], false);
  ASSERT_TRUE(cached && QFile::exists(*cached));
  QFile::remove(*cached);
  run(ShotSync::resolveReferenceImage(paths[0], *a->client));
  QFile in(*cached);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), kPng);

  // A pull that prefetches images fills the cache of another device.
  QFile::remove(*cached);
  auto b = secondDevice(*a);
  Project *pb = addProject(b->context());
  // Taking over the server id makes this local project the counterpart of the pushed one, and
  // clearing the flag leaves it with no edits of its own to send.
  pb->setRemoteID(project->remoteID());
  pb->setNeedsSync(false);
  // The row shows as soon as it is stored; its pictures follow before the pull returns.
  std::optional<bool> pictureWithRow;
  QObject::connect(&b->context(), &ModelContext::objectsChanged, &b->context(), [&] {
    if (!pictureWithRow && !pb->liveShots().isEmpty()) pictureWithRow = QFile::exists(*cached);
  });
  run(ShotSync::pullShots(pb, b->context(), false, false, *b->client));
  ASSERT_EQ(pb->liveShots().size(), 1);
  // The second device gets just the three sent paths; the entries kept local on the first one do
  // not travel.
  EXPECT_EQ(pb->liveShots().first()->refImagePaths(), QStringList({paths[0], existingKey, paths[3]}));
  EXPECT_EQ(pictureWithRow, std::optional<bool>(false));
  EXPECT_TRUE(QFile::exists(*cached));

  // A key that would leave the cache is never fetched or written.
  run(ShotSync::resolveReferenceImage(QStringLiteral("p/../../../escape.png"), *a->client));
  EXPECT_FALSE(QFile::exists(ReferenceImageFiles::documentsDir() + QStringLiteral("/../escape.png")));
}

// Another member writes local-looking paths into a shot: a cached image of another project (by
// the cache's own spelling), a file of this device's Documents root and one stored for another shot.
TEST(ReferenceImages, APulledPathIsNeverReadAsALocalFile) {
  auto a = newUser("foreign");
  Project *project = addProject(a->context());
  Shot *shot = addShot(a->context(), project, 1, QStringLiteral("被写入路径"));
  Shot *neighbour = addShot(a->context(), project, 2, QStringLiteral("邻居"));
  // The rows must exist on the server before the UPDATE below can write paths into one of them.
  run(ShotSync::pushAllPending(a->context(), project, *a->client));

  const QString otherProjectKey = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/s/private.png");
  ASSERT_TRUE(ReferenceImageFiles::writeCacheFile(otherProjectKey, kPng));
  writeFile(ReferenceImageFiles::documentsDir() + QStringLiteral("/board.png"), kPng);
  const QString neighbours = ReferenceImageFiles::documentsDir() + QStringLiteral("/neighbour.png");
  writeFile(neighbours, kGif);
  // Recorded for the neighbour only. The file is readable and known on this device, but the shot
  // under test has no claim to it.
  ReferenceImageFiles::trustLocalPath(neighbour->remoteID(), neighbours);
  const QStringList written{QStringLiteral("/home/x/Documents/RemoteReferenceImages/") + otherProjectKey,
                            QStringLiteral("board.png"), neighbours};
  // Written by SQL because the client's own push would have filtered such paths out before they
  // reached the row.
  sql(QStringLiteral("UPDATE public.shots SET ref_image_paths = ARRAY['%1', '%2', '%3'] WHERE id = '%4'")
          .arg(written[0], written[1], written[2], shot->remoteID().toString(QUuid::WithoutBraces).toLower()));
  run(ShotSync::pullShots(project, a->context(), false, false, *a->client));
  // The merge stores the foreign paths word for word; they are held back when a path is resolved
  // or uploaded, not when it is stored.
  ASSERT_EQ(shot->allRefImagePaths(), written);

  // Editing the content makes the shot dirty, so that the push really runs with these paths in its
  // list.
  shot->setContent(QStringLiteral("之后的修改"));
  run(ShotSync::saveAndPush(shot, nullptr, *a->client));
  EXPECT_FALSE(shot->needsSync());
  EXPECT_EQ(shot->allRefImagePaths(), written);  // kept in the data, never read
  // The edit wrote only the content: the images stand as the other member left them.
  EXPECT_EQ(sql(QStringLiteral("SELECT cardinality(ref_image_paths) FROM public.shots WHERE id = '%1'")
                    .arg(shot->remoteID().toString(QUuid::WithoutBraces).toLower())),
            QStringLiteral("3"));
  // All three paths point to files that exist on this device, so a count of 0 shows that none of
  // them was read and uploaded.
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM storage.objects WHERE bucket_id = 'shot-reference-images' "
                               "AND name LIKE '%1/%'")
                    .arg(project->remoteID().toString(QUuid::WithoutBraces).toLower())),
            QStringLiteral("0"));
}

// Turns an exception into false, so that a batch can count failures instead of ending at the first
// one. The key is taken by value because the task may outlive the caller's string; the client is a
// reference and must outlive the task.
QCoro::Task<bool> fetched(QString key, BackendClient &client) {
  try {
    co_await ShotSync::resolveReferenceImage(key, client);
  } catch (...) {
    co_return false;
  }
  co_return true;
}

// A picture is written to the cache as it arrives: what is there afterwards is the whole object
// or nothing (no part of a cut one, no stray file beside it), and a cut one is fetched again.
TEST(ReferenceImages, ADownloadLeavesItsWholeFileOrNone) {
  // The size is 3145745 bytes, 17 past a whole number of mebibytes, so the last piece is an odd
  // one. Neighbouring 4096-byte blocks start differently (offset 0 holds 0, offset 4096 holds 59),
  // so a lost or misplaced block fails the comparison at the end.
  QByteArray picture(3 * 1024 * 1024 + 17, Qt::Uninitialized);
  for (qsizetype i = 0; i < picture.size(); ++i) picture[i] = char((i * 7 + i / 4096) % 251);
  struct Case {
    const char *name;
    int status;
    qsizetype sent;
    bool stored;
  };
  // The cut case sends 1572877 of the 3145745 bytes under status 200, so the status alone does not
  // prove a whole picture. The refused case sends every byte under 404, so the length alone does
  // not prove it either.
  const Case cases[] = {
      {"whole", 200, picture.size(), true},
      {"cut", 200, picture.size() / 2 + 5, false},
      {"headers", 200, 0, false},
      {"refused", 404, picture.size(), false},
  };
  ScriptedStorage storage;
  storage.body = picture;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder of its own, so the listing below shows what this one download left,
    // including any temporary file.
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/s/") +
                        QLatin1String(c.name) + QStringLiteral(".jpg");
    const QString file = *ReferenceImageFiles::remoteReferenceImageCacheURL(key, false);
    storage.status = c.status;
    storage.sent = c.sent;
    EXPECT_EQ(run(fetched(key, *storage.client)), c.stored);
    const QStringList left = QDir(QFileInfo(file).path()).entryList(QDir::Files);
    EXPECT_EQ(left, c.stored ? QStringList{QFileInfo(file).fileName()} : QStringList{});
    if (!c.stored) {
      // The same key is asked for again with a full answer. This must succeed, so a failed attempt
      // may neither block the key nor leave bytes that pass for the picture. The comparison below
      // then holds for all four cases.
      EXPECT_FALSE(ReferenceImageFiles::heldCacheBytes(key));
      storage.status = 200;
      storage.sent = picture.size();
      EXPECT_TRUE(run(fetched(key, *storage.client)));
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(in.readAll() == picture);
  }
}

// All of them asked for at once and awaited.
QCoro::Task<int> fetchedAll(QStringList keys, BackendClient &client) {
  std::vector<QCoro::Task<bool>> running;
  for (const QString &key : keys) running.push_back(fetched(key, client));
  int stored = 0;
  for (QCoro::Task<bool> &one : running) {
    const bool ok = co_await std::move(one);
    if (ok) ++stored;
  }
  co_return stored;
}

// More downloads asked for at once than a host's connections carry at once each end, failed or
// not, and only the answered ones leave a file.
TEST(ReferenceImages, DownloadsBeyondThoseRunningAtOnceAllEnd) {
  ScriptedStorage storage;
  storage.body = QByteArray(300 * 1024, 'j');
  storage.sent = storage.body.size();
  // The refused round comes first and uses the same client: if a failed download kept its place
  // among the running ones, the nine downloads of the 200 round would not all get their turn.
  for (const int status : {404, 200}) {
    SCOPED_TRACE(status);
    storage.status = status;
    QStringList keys;
    for (int i = 0; i < 9; ++i)
      keys << QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/s/turn-%1.jpg").arg(i);
    EXPECT_EQ(run(fetchedAll(keys, *storage.client)), status == 200 ? 9 : 0);
    for (const QString &key : std::as_const(keys))
      EXPECT_EQ(QFile::exists(*ReferenceImageFiles::remoteReferenceImageCacheURL(key, false)), status == 200);
  }
}

}  // namespace
