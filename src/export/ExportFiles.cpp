/*
 * Carries finished export bytes to disk and prepares what an export needs beforehand. Content goes
 * either straight to writeFile or through produceAndCopy, which lets a producer fill a file in a
 * private temporary folder and then passes its bytes to writeFile. Both report a failure as
 * translated text and success as no value.
 */
#include "export/ExportFiles.h"

#include "export/BoardContent.h"
#include "model/Shot.h"
#include "platform/AppPaths.h"
#include "platform/Tr.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"
#include "ui/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ExportFiles {

void releaseMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

std::optional<QString> writeFile(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  // A short write counts as failure, and commit is what replaces the destination, so leaving at an
  // earlier step keeps the old file.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    file.cancelWriting();
    qWarning("ExportFiles.writeFile error: %s", qPrintable(file.errorString()));
    return writeFailureText(path, bytes.size(), qvtr("文件没有写入，请换个位置重试。"));
  }
  return std::nullopt;
}

QString writeFailureText(const QString &path, qint64 bytes, const QString &otherwise) {
  const QString folder = QFileInfo(path).absolutePath();
  const QFileInfo info(folder);
  // Permission is tested before space, so a read-only folder on a full disk reports the
  // permission. A folder that does not exist passes by this test.
  if (info.isDir() && !info.isWritable()) return qvtr("这个文件夹不能写入，请换个位置导出。");
  if (AppPaths::lacksRoom(folder, bytes))
    return qvtr("导出位置所在的磁盘已满，请腾出空间或换个位置导出。");
  return otherwise;
}

std::unique_ptr<QTemporaryDir> privateTempDir() {
  auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvane-export-XXXXXX"));
  if (!dir->isValid()) return nullptr;
  QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return dir;
}

std::optional<QString> produceAndCopy(const QString &destination, const QString &fileName,
                                      const std::function<bool(const QString &)> &produce) {
  const auto dir = privateTempDir();
  if (!dir) return qvtr("文件没有写入，请换个位置重试。");
  // Sanitising keeps the file inside the temporary folder: ".." is trimmed to nothing and becomes
  // "export".
  const QString temp = dir->filePath(sanitizedFileName(fileName, QStringLiteral("export")));
  if (!produce(temp)) return qvtr("文件没有写入，请换个位置重试。");
  QFile f(temp);
  if (!f.open(QIODevice::ReadOnly)) return qvtr("文件没有写入，请换个位置重试。");
  return writeFile(destination, f.readAll());
}

// " ../a:b. " first becomes " .._a_b. ", then loses its outer blanks and dots and ends as "_a_b".
// The fallback is returned unchanged.
QString sanitizedFileName(const QString &name, const QString &fallback) {
  QString out;
  for (QChar c : name) {
    const bool bad = QStringLiteral("\\/:*?<>|\"").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F;
    out += bad ? QLatin1Char('_') : c;
  }
  auto trimmable = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
  while (!out.isEmpty() && trimmable(out.front())) out.remove(0, 1);
  while (!out.isEmpty() && trimmable(out.back())) out.chop(1);
  out = out.left(80);
  return out.isEmpty() ? fallback : out;
}

void chooseDestination(QWidget *parent, const QString &suggestedName, const QString &filter,
                       const std::function<void(const QString &)> &onChoose) {
  auto *dialog = new QFileDialog(parent);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilter(filter);
  dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  dialog->selectFile(suggestedName);
  // onChoose is copied into the connection, so the caller's function object need not outlive this
  // call.
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [onChoose](const QString &path) {
    if (!path.isEmpty()) onChoose(path);
  });
  FileDialogs::open(dialog);
}

QStringList referenceObjectKeys(const QList<Shot *> &shots, bool allReferences) {
  QStringList keys;
  for (const Shot *shot : shots)
    for (const QString &path : BoardExport::referencePaths(*shot, allReferences))
      if (ReferenceImageFiles::isObjectKey(path) && !keys.contains(path)) keys << path;
  return keys;
}

// keys is taken by value because the coroutine can suspend at each download; client is a reference
// and must live until the task ends.
QCoro::Task<> fetchReferenceImages(QStringList keys, BackendClient &client) {
  for (const QString &key : keys) {
    try {
      QCoro::Task<> fetch = ShotSync::resolveReferenceImage(key, client);
      co_await std::move(fetch);
    } catch (...) {
      // Left out of the export.
    }
  }
}

}  // namespace ExportFiles
