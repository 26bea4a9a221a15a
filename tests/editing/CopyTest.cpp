// Copying shots into another project: target numbering, no custom values, each image copied into
// the target's own objects with its type from its bytes; untrusted local paths are never read, and
// failed images are counted for the caller's toast.
#include "EditingTestSupport.h"

#include "editing/ShotEdits.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/ReferenceImageFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace editingtest;
using namespace ShotEdits;

namespace {

const QByteArray kGif = QByteArray("GIF89a") + QByteArray(32, '\1');
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(32, '\2');
const QByteArray kJpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(32, '\3');

}  // namespace

TEST(CopyToOtherProject, CopiesShotsAndTheirImagesIntoTheTarget) {
  EditingFixture f;
  QList<Shot *> sources = f.addShots(f.project, 2);
  Project *target = f.addProject(QStringLiteral("目标"));
  QList<Shot *> existing = f.addShots(target, 1);
  existing[0]->setOrder(10);

  QTemporaryDir files;
  const QString trusted = files.filePath(QStringLiteral("Trusted.PNG"));
  const QString untrusted = files.filePath(QStringLiteral("secret.jpg"));
  for (const auto &[path, bytes] : {std::pair{trusted, kPng}, std::pair{untrusted, kJpeg}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  ReferenceImageFiles::trustLocalPath(sources[0]->remoteID(), trusted);
  const QString object = QStringLiteral("p1/s1/anim.jpg");  // a GIF whose name says jpg
  f.log.objects.insert(object, kGif);
  sources[0]->setAllRefImagePaths({object, trusted, untrusted});
  sources[0]->setCustomFields({{QStringLiteral("c"), QStringLiteral("v")}});
  sources[1]->setRefImagePath(QStringLiteral("p1/s2/missing.webp"));  // older single path, not in the bucket
  f.context().save();

  std::optional<CopyImagesOutcome> outcome;
  EXPECT_EQ(copyShotsToOtherProject(sources, target, f.context(), [&](const CopyImagesOutcome &o) { outcome = o; }), 2);
  const QList<Shot *> copies = target->orderedShots().mid(1);
  ASSERT_EQ(copies.size(), 2);
  EXPECT_EQ(copies[0]->shotNumber(), QStringLiteral("11"));
  EXPECT_EQ(copies[1]->shotNumber(), QStringLiteral("12"));
  EXPECT_TRUE(copies[0]->customFieldsJSON().isEmpty());
  EXPECT_TRUE(copies[0]->allRefImagePaths().isEmpty()) << "no image until the copy task reached it";
  EXPECT_EQ(f.history().undoCount(), 0) << "a copy into another project has no undo step";

  for (int i = 0; i < 50 && !outcome; ++i) f.settle();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->copies, 2);
  EXPECT_EQ(outcome->imagesCopied, 2);
  EXPECT_EQ(outcome->imagesFailed, 2) << "the untrusted local file and the missing object";
  EXPECT_FALSE(copyImagesFailureText(*outcome).isEmpty());

  const QStringList paths = copies[0]->refImagePaths();
  ASSERT_EQ(paths.size(), 2);
  const QString prefix = target->remoteID().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/') +
                         copies[0]->remoteID().toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/');
  const QRegularExpression key(QStringLiteral("^[0-9a-f-]{36}\\.(jpg|png)$"));
  for (const QString &p : paths) {
    EXPECT_TRUE(p.startsWith(prefix)) << p.toStdString();
    EXPECT_TRUE(key.match(p.mid(prefix.size())).hasMatch()) << p.toStdString();
  }
  EXPECT_TRUE(paths[0].endsWith(QStringLiteral(".jpg")));
  EXPECT_EQ(f.log.uploadTypes.value(paths[0]), QStringLiteral("image/gif")) << "the type comes from the bytes";
  EXPECT_TRUE(paths[1].endsWith(QStringLiteral(".png")));
  EXPECT_EQ(f.log.uploadTypes.value(paths[1]), QStringLiteral("image/png"));
  EXPECT_EQ(copies[0]->refImagePath(), paths[0]);
  EXPECT_TRUE(ReferenceImageFiles::resolveReferenceImageURL(copies[0]->remoteID(), paths[0]))
      << "the copied bytes are in the cache, so the image shows without a download";
  EXPECT_TRUE(copies[1]->allRefImagePaths().isEmpty());
  EXPECT_EQ(f.log.pushesOf(copies[0]->remoteID()), 1);
  EXPECT_EQ(f.log.pushesOf(copies[1]->remoteID()), 1) << "a copy whose images all failed is still pushed";
  EXPECT_EQ(f.log.pushesOf(existing[0]->remoteID()), 0) << "the target's own shots are not renumbered";
}

TEST(CopyToOtherProject, ImageKeysFollowTheSourceExtension) {
  const QUuid t = QUuid::createUuid(), c = QUuid::createUuid();
  EXPECT_TRUE(copiedImageKey(t, c, QStringLiteral("/x/A.PNG")).endsWith(QStringLiteral(".png")));
  EXPECT_TRUE(copiedImageKey(t, c, QStringLiteral("a/b/c.jpeg")).endsWith(QStringLiteral(".jpeg")));
  EXPECT_TRUE(copiedImageKey(t, c, QStringLiteral("a/b/c.GIF")).endsWith(QStringLiteral(".gif")));
  EXPECT_TRUE(copiedImageKey(t, c, QStringLiteral("a/b.d/noext")).endsWith(QStringLiteral(".jpg")));
  EXPECT_NE(copiedImageKey(t, c, QStringLiteral("x.jpg")), copiedImageKey(t, c, QStringLiteral("x.jpg")));
}

TEST(CopyWithinProject, CopiesStandAfterTheirSourcesAndUndoRemovesThem) {
  EditingFixture f;
  QList<Shot *> shots = f.addShots(f.project, 5);
  shots[1]->setTags({QStringLiteral("雨戏")});
  shots[1]->setAllRefImagePaths({QStringLiteral("p/s/a.jpg")});
  // Shots before the first copy keep their places, so their typed numbers stay.
  shots[0]->setShotNumber(QStringLiteral("1"));
  shots[1]->setShotNumber(QStringLiteral("2"));
  f.context().save();
  const QList<Shot *> copies = copyShotsIntoProject({shots[3], shots[1]}, f.project, f.context());
  ASSERT_EQ(copies.size(), 2);
  QStringList contents;
  for (const Shot *s : f.project->orderedShots()) contents.append(s->content() + QLatin1Char('@') + s->shotNumber());
  EXPECT_EQ(contents, (QStringList{"镜头 1@1", "镜头 2@2", "镜头 2@03", "镜头 3@04", "镜头 4@05", "镜头 4@06", "镜头 5@07"}));
  EXPECT_EQ(copies[0]->tags(), shots[1]->tags());
  EXPECT_EQ(copies[0]->refImagePaths(), shots[1]->refImagePaths());
  EXPECT_TRUE(copyShotsIntoProject({}, f.project, f.context()).isEmpty());
  f.settle();
  f.history().undo();
  EXPECT_EQ(f.project->orderedShots().size(), 5);
  QStringList numbers;
  for (const Shot *s : f.project->orderedShots()) numbers.append(s->shotNumber());
  EXPECT_EQ(numbers, (QStringList{"1", "2", "03", "04", "05"})) << "the undo gives back the numbers the copy changed";
}
