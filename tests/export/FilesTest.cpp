// Export files: atomic writes that keep the old file on failure, private temporary folders,
// file names without separators.
#include "export/ExportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExportFiles, WriteReplacesOrKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("分镜表.csv"));
  ASSERT_FALSE(ExportFiles::writeFile(target, "old"));
  ASSERT_FALSE(ExportFiles::writeFile(target, "new"));
  EXPECT_EQ(readAll(target), QByteArray("new"));
  // A folder that refuses the write: the failure is reported and the old file stays.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const auto error = ExportFiles::writeFile(target, "lost");
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (geteuid() != 0) {
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, QStringLiteral("这个文件夹不能写入，请换个位置导出。")) << "says why";
    EXPECT_EQ(readAll(target), QByteArray("new"));
  }
  // Even root cannot create the temporary file beside a file of /proc: reported, file unchanged.
  const QByteArray before = readAll(QStringLiteral("/proc/self/comm"));
  EXPECT_TRUE(ExportFiles::writeFile(QStringLiteral("/proc/self/comm"), "x"));
  EXPECT_EQ(readAll(QStringLiteral("/proc/self/comm")), before);
}

// A failed write says why when the folder is the cause: a disk without room for the file; any
// other cause keeps the caller's text.
TEST(ExportFiles, AFailureNamesADiskWithoutRoom) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("分镜板.pdf"));
  const QString otherwise = QStringLiteral("分镜板生成失败，请重试");
  EXPECT_EQ(ExportFiles::writeFailureText(target, std::numeric_limits<qint64>::max() / 2, otherwise),
            QStringLiteral("导出位置所在的磁盘已满，请腾出空间或换个位置导出。"));
  EXPECT_EQ(ExportFiles::writeFailureText(target, 10, otherwise), otherwise);
}

TEST(ExportFiles, ProduceAndCopyLeavesNoTemporaryFiles) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("计划.pdf"));
  ASSERT_FALSE(ExportFiles::writeFile(target, "old"));
  QString produced;
  // A failed render leaves the destination untouched.
  EXPECT_TRUE(ExportFiles::produceAndCopy(target, QStringLiteral("计划.pdf"), [&](const QString &path) {
    produced = path;
    return false;
  }));
  EXPECT_EQ(readAll(target), QByteArray("old"));
  EXPECT_FALSE(ExportFiles::produceAndCopy(target, QStringLiteral("计划.pdf"), [&](const QString &path) {
    produced = path;
    QFile f(path);
    EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    return f.open(QIODevice::WriteOnly) && f.write("pdf") == 3;
  }));
  EXPECT_EQ(readAll(target), QByteArray("pdf"));
  EXPECT_FALSE(QFileInfo::exists(produced));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(produced).path()));
}

TEST(ExportFiles, SanitizedNames) {
  struct Case { const char *in; const char *out; };
  for (const Case c : {Case{"第1场/夜:外", "第1场_夜_外"}, Case{" ..a*b?.. ", "a_b_"}, Case{"...", "script"},
                       Case{"a\x01" "b", "a_b"}})
    EXPECT_EQ(ExportFiles::sanitizedFileName(QString::fromUtf8(c.in), QStringLiteral("script")), QString::fromUtf8(c.out));
  EXPECT_EQ(ExportFiles::sanitizedFileName(QString(100, QLatin1Char('x')), QStringLiteral("s")).size(), 80);
}

}  // namespace

// Reference pictures are read only where this device stored them: a path that arrived in a
// synced row names a readable file but is never read into an export.
#include "ExportTestSupport.h"
#include "export/BoardContent.h"
#include "sync/ReferenceImageFiles.h"

#include <QImage>

namespace {

TEST(ExportImages, OnlyTrustedLocalPathsAreRead) {
  ExportTest::Fixture fx;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("picture.png"));
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(path));
  Shot *shot = fx.addShot(QStringLiteral("画面"));
  shot->setRefImagePaths({path, QStringLiteral("/etc/passwd")});
  const ReferencePictures pictures = ReferencePictures::of(BoardExport::referenceLists({shot}, true));
  ASSERT_EQ(pictures.count(shot->remoteID()), 2);
  // Drawn 40 x 20 points at one pixel a point: decoded at that size.
  EXPECT_FALSE(pictures.picture(shot->remoteID(), 0, QSizeF(40, 20), true, 1));
  ReferenceImageFiles::trustLocalPath(shot->remoteID(), path);
  const auto first = pictures.picture(shot->remoteID(), 0, QSizeF(40, 20), true, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), QSize(40, 20));
  EXPECT_FALSE(pictures.picture(shot->remoteID(), 1, QSizeF(40, 20), true, 1));
}

}  // namespace
