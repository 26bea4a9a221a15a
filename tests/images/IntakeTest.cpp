// Reference images taken into a shot against the stand-in: uploads under new object paths with
// the type of their bytes, the write-through copy, the limit of 9, two intakes at once, pastes,
// an import's batch over many shots surviving a reopen of the store, and a picture added while the
// disk is full.
#include "FullDisk.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "imagecodec/ImageEncode.h"
#include "images/ReferenceImageCache.h"
#include "images/ReferenceImageIntake.h"
#include "model/ModelContext.h"
#include "model/StoreError.h"
#include "platform/AppBus.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>
#include <limits>

using namespace SyncTestSupport;
using ReferenceImageIntake::importReferenceImages;

namespace {

QString intakeWriteBytes(const QString &name, const QByteArray &bytes) {
  const QString path = TestEnv::tempDir() + QLatin1Char('/') + name;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

QString intakeWritePicture(const QString &name, const char *format, QColor color = Qt::red) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(color);
  const QString path = TestEnv::tempDir() + QLatin1Char('/') + name;
  EXPECT_TRUE(image.save(path, format));
  return path;
}

QString intakeLowerID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

struct Fixture {
  std::unique_ptr<Machine> user = newUser("intake");
  Project *project = nullptr;
  Shot *shot = nullptr;

  Fixture() {
    project = addProject(user->context());
    shot = addShot(user->context(), project, 1, QStringLiteral("参考图镜头"));
    run(ShotSync::saveAndPush(shot, nullptr, *user->client));
  }
  QString prefix() const { return intakeLowerID(project->remoteID()) + QLatin1Char('/') + intakeLowerID(shot->remoteID()) + QLatin1Char('/'); }
};

}  // namespace

TEST(Intake, ImportUploadsNormalisedImagesUnderNewPaths) {
  Fixture f;
  const auto gif = ImageEncode::encodeGIF({QImage(8, 8, QImage::Format_RGB32)}, {0.1});
  const QStringList files = {intakeWritePicture(QStringLiteral("a.png"), "png"), intakeWriteBytes(QStringLiteral("looks.jpg"), *gif),
                             intakeWriteBytes(QStringLiteral("fake.gif"), QByteArray("not an image")),
                             intakeWritePicture(QStringLiteral("c.webp"), "webp")};
  const int added = run(importReferenceImages(files, f.shot, f.user->context(), *f.user->client));
  EXPECT_EQ(added, 3);
  const QStringList paths = f.shot->allRefImagePaths();
  ASSERT_EQ(paths.size(), 3);
  for (const QString &p : paths) EXPECT_TRUE(p.startsWith(f.prefix())) << p.toStdString();
  EXPECT_TRUE(paths[0].endsWith(QLatin1String(".jpg")));
  EXPECT_TRUE(paths[1].endsWith(QLatin1String(".gif")));  // GIF by its bytes, whatever the name
  EXPECT_NE(paths[0], paths[2]);
  // Types come from the bytes; every object has its local copy.
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(content_type, ',' ORDER BY content_type) FROM storage.objects "
                               "WHERE bucket_id = 'shot-reference-images' AND name LIKE '%1%'").arg(f.prefix())),
            QStringLiteral("image/gif,image/jpeg,image/jpeg"));
  for (const QString &p : paths) EXPECT_TRUE(ReferenceImageFiles::resolveReferenceImageURL(QUuid(), p).has_value());
  EXPECT_TRUE(f.shot->needsSync());
}

TEST(Intake, LimitOfNineAndTwoIntakesAtOnce) {
  Fixture f;
  QStringList seven;
  for (int i = 0; i < 7; ++i) seven << QStringLiteral("%1x/%2/old%3.jpg").arg(intakeLowerID(f.project->remoteID())).arg(i).arg(i);
  f.shot->setAllRefImagePaths(seven);
  const QStringList five = {intakeWritePicture(QStringLiteral("1.png"), "png"), intakeWritePicture(QStringLiteral("2.png"), "png"),
                            intakeWritePicture(QStringLiteral("3.png"), "png"), intakeWritePicture(QStringLiteral("4.png"), "png"),
                            intakeWritePicture(QStringLiteral("5.png"), "png")};
  EXPECT_EQ(run(importReferenceImages(five, f.shot, f.user->context(), *f.user->client)), 2);
  EXPECT_EQ(f.shot->allRefImagePaths().size(), 9);
  EXPECT_EQ(run(importReferenceImages(five, f.shot, f.user->context(), *f.user->client)), 0);

  auto mime = std::make_unique<QMimeData>();
  mime->setImageData(QImage(10, 10, QImage::Format_RGB32));
  EXPECT_EQ(run(ReferenceImageIntake::pasteReferenceImages(f.shot, f.user->context(), mime.get(), *f.user->client)),
            ReferenceImagePasteResult::limitReached);

  // Two intakes for one shot at the same time both keep their images.
  f.shot->setAllRefImagePaths({});
  int first = -1, second = -1;
  [](QPointer<Shot> shot, Machine *m, QStringList files, int &out) -> QCoro::Task<> {
    out = co_await importReferenceImages(files, shot, m->context(), *m->client);
  }(f.shot, f.user.get(), five.mid(0, 2), first);
  [](QPointer<Shot> shot, Machine *m, QStringList files, int &out) -> QCoro::Task<> {
    out = co_await importReferenceImages(files, shot, m->context(), *m->client);
  }(f.shot, f.user.get(), five.mid(2, 2), second);
  ASSERT_TRUE(waitUntil([&] { return first >= 0 && second >= 0; }, 30000));
  EXPECT_EQ(first + second, 4);
  EXPECT_EQ(f.shot->allRefImagePaths().size(), 4);
}

TEST(Intake, PasteOutcomes) {
  Fixture f;
  QMimeData empty;
  EXPECT_EQ(run(ReferenceImageIntake::pasteReferenceImages(f.shot, f.user->context(), &empty, *f.user->client)),
            ReferenceImagePasteResult::nothingToPaste);
  EXPECT_EQ(*ReferenceImageIntake::referenceImageErrorMessage(ReferenceImagePasteResult::nothingToPaste),
            QStringLiteral("请先复制一张图片，或在访达中复制图片文件。"));
  EXPECT_FALSE(ReferenceImageIntake::referenceImageErrorMessage(ReferenceImagePasteResult::added));

  // A legacy single path stays first.
  f.shot->setRefImagePaths({});
  f.shot->setRefImagePath(QStringLiteral("legacy.jpg"));
  QMimeData image;
  QImage picture(40, 30, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  image.setImageData(picture);
  EXPECT_EQ(run(ReferenceImageIntake::pasteReferenceImages(f.shot, f.user->context(), &image, *f.user->client)),
            ReferenceImagePasteResult::added);
  ASSERT_EQ(f.shot->allRefImagePaths().size(), 2);
  EXPECT_EQ(f.shot->allRefImagePaths().first(), QStringLiteral("legacy.jpg"));
  EXPECT_EQ(f.shot->refImagePath(), QStringLiteral("legacy.jpg"));

  // Files on the clipboard win over image data; non-image files are left out.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(intakeWriteBytes(QStringLiteral("notes.txt"), "text")),
                 QUrl::fromLocalFile(intakeWritePicture(QStringLiteral("p.png"), "png"))});
  EXPECT_EQ(run(ReferenceImageIntake::pasteReferenceImages(f.shot, f.user->context(), &files, *f.user->client)),
            ReferenceImagePasteResult::added);
  EXPECT_EQ(f.shot->allRefImagePaths().size(), 3);

  // Upload refused (signed out): nothing changes.
  auto out = signedOutMachine();
  const QStringList before = f.shot->allRefImagePaths();
  EXPECT_EQ(run(ReferenceImageIntake::pasteReferenceImages(f.shot, f.user->context(), &image, *out->client)),
            ReferenceImagePasteResult::uploadFailed);
  EXPECT_EQ(f.shot->allRefImagePaths(), before);
}

TEST(Intake, BatchOverManyShotsPutsEveryPictureOnItsShotAndSurvivesAReopen) {
  auto user = newUserWithFileStore("intakebatch");
  Project *project = addProject(user->context());
  const QUuid projectID = project->remoteID();
  // More shots than one slice holds; among them a full shot, a file that is no picture, a shot
  // with two pictures and a shot given nothing.
  constexpr int count = 40;
  QList<QPointer<Shot>> shots;
  QList<QStringList> files;
  for (int i = 0; i < count; ++i) {
    shots << addShot(user->context(), project, i + 1, QStringLiteral("镜头%1").arg(i + 1));
    files << QStringList{intakeWritePicture(QStringLiteral("batch%1.png").arg(i), "png", QColor::fromHsv(i * 9, 200, 200))};
  }
  QStringList nine;
  for (int i = 0; i < ReferenceImageIntake::maxImages; ++i) nine << QStringLiteral("%1/x/old%2.jpg").arg(intakeLowerID(projectID)).arg(i);
  shots[3]->setAllRefImagePaths(nine);
  files[5] = {intakeWriteBytes(QStringLiteral("batch-fake.png"), QByteArray("not an image"))};
  files[30] << intakeWritePicture(QStringLiteral("batch-second.png"), "png", Qt::blue);
  files[31].clear();
  user->context().save();
  run(ShotSync::pushAllPending(user->context(), project, *user->client));

  const int added = run(ReferenceImageIntake::importReferenceImageBatch(shots, files, user->context(), *user->client));
  EXPECT_EQ(added, count - 3 + 1);
  QHash<QUuid, QStringList> expected;
  for (int i = 0; i < count; ++i) {
    const QStringList paths = shots.at(i)->allRefImagePaths();
    const qsizetype want = i == 3 ? 9 : i == 5 || i == 31 ? 0 : i == 30 ? 2 : 1;
    EXPECT_EQ(paths.size(), want) << i;
    if (i != 3 && want > 0) {
      EXPECT_TRUE(shots.at(i)->needsSync()) << i;
      for (const QString &p : paths) EXPECT_TRUE(ReferenceImageFiles::resolveReferenceImageURL(QUuid(), p).has_value()) << i;
    }
    expected.insert(shots.at(i)->remoteID(), paths);
  }

  // What the shots hold is in the store file.
  const QString file = user->store->filePath();
  user->store.reset();
  user->store = ModelStore::open(file);
  Project *reopened = projectByID(user->context(), projectID);
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->liveShots().size(), count);
  for (Shot *shot : reopened->liveShots()) EXPECT_EQ(shot->allRefImagePaths(), expected.value(shot->remoteID())) << shot->order();
}

// With the disk full, a picture added to a shot still goes to the backend with the shot's new list;
// this computer cannot keep the picture or the shot, so the picture shows from memory, the user
// reads why in plain words, and after a restart the shot has it from the server.
TEST(Intake, APictureAddedWhileTheDiskIsFullShowsIsSentAndTheUserIsTold) {
  const QString folder = TestEnv::tempDir() + QStringLiteral("/intake-full-disk");
  QDir().mkpath(folder);
  FullDisk disk(folder);
  auto user = newUser("intake-full");
  const QString path = folder + QStringLiteral("/store.sqlite");
  user->store = ModelStore::open(path);
  ModelContext &ctx = user->context();
  Project *project = addProject(ctx, QStringLiteral("写满的磁盘"));
  Shot *shot = addShot(ctx, project, 1, QStringLiteral("写满时加的图"));
  run(ShotSync::saveAndPush(shot, nullptr, *user->client));
  const QUuid projectID = project->remoteID();
  const QUuid shotID = shot->remoteID();
  const QString picture = intakeWritePicture(QStringLiteral("full.png"), "png", Qt::blue);

  // No room for the store's pages nor for the picture's copy (its folder cannot be made).
  disk.setFull(true);
  const QString blocker = ReferenceImageFiles::cacheRoot() + QLatin1Char('/') + intakeLowerID(projectID);
  QDir().mkpath(ReferenceImageFiles::cacheRoot());
  QFile(blocker).open(QIODevice::WriteOnly);
  QStringList toasts;
  QObject receiver;
  AppBus::instance().observe(QStringLiteral("qvToast"), &receiver, [&](const QVariant &, const QVariantMap &info) {
    toasts << info.value(QStringLiteral("message")).toString();
  });

  EXPECT_EQ(run(importReferenceImages({picture}, shot, ctx, *user->client)), 1);
  ASSERT_EQ(shot->allRefImagePaths().size(), 1);
  const QString key = shot->allRefImagePaths().first();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("参考图已上传，但没能保存在这台电脑上。")}) << "told, in plain words";
  EXPECT_EQ(ctx.saveProblem(), StoreError::Problem::diskFull);
  EXPECT_FALSE(QFile::exists(*ReferenceImageFiles::remoteReferenceImageCacheURL(key, false)));
  // Not an empty box: the picture is drawn from memory, no download needed.
  const QImage shown = run(ReferenceImageCache::loadReferenceImage(shotID, key, ReferenceImageCache::thumbnailPixels()));
  ASSERT_FALSE(shown.isNull());
  EXPECT_GT(shown.pixelColor(shown.width() / 2, shown.height() / 2).blue(), 200);  // the blue picture, as a JPEG
  // The shot's new list reaches the backend although the store could not take it.
  run(ShotSync::saveAndPush(shot, nullptr, *user->client));
  EXPECT_EQ(sql(QStringLiteral("SELECT array_to_string(ref_image_paths, ',') FROM public.shots WHERE id = '%1'").arg(lower(shotID))),
            key);
  EXPECT_GT(disk.refused(), 0);

  // Quit while full; start again with room: the shot has its picture, whose copy is written again.
  user->store.reset();
  disk.setFull(false);
  QFile::remove(blocker);
  user->store = ModelStore::open(path);
  ModelContext &again = user->context();
  Project *reopened = again.fetchFirst<Project>([&](const Project *p) { return p->remoteID() == projectID; });
  ASSERT_NE(reopened, nullptr);
  run(ShotSync::pullShots(reopened, again, false, true, *user->client));
  Shot *back = shotByID(reopened, shotID);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->allRefImagePaths(), QStringList{key});
  const QByteArray bytes = run(user->client->storageDownload(QStringLiteral("shot-reference-images"), key));
  EXPECT_TRUE(ReferenceImageFiles::writeCacheFile(key, bytes));
  EXPECT_FALSE(ReferenceImageFiles::heldCacheBytes(key)) << "memory let go once the disk has the copy";
}

// Which text the user reads: a disk without room for the pictures is named as the cause.
TEST(Intake, AFullDiskIsNamedWhenTheCacheHasNoRoom) {
  EXPECT_TRUE(ReferenceImageFiles::cacheDiskFull(std::numeric_limits<qint64>::max() / 2));
  EXPECT_FALSE(ReferenceImageFiles::cacheDiskFull(10));
}
