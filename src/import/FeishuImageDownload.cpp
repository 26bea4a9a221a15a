/*
 * Fetches pictures by token and writes them to numbered files. Three workers share one Run and
 * draw indexes from its counter; afterwards downloadImages goes through the tokens that still have
 * no file, one after another. Both passes go through tryOnce, which hands the fetched bytes to
 * store, and only store adds to the result. Run has no lock, so all the coroutines must resume on
 * the same thread.
 */
#include "import/FeishuImageDownload.h"

#include "import/OfficeStoryboardImport.h"
#include "platform/AppPaths.h"

#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTimer>
#include <QUuid>
#include <memory>

namespace FeishuImageDownload {

namespace {

struct Run {
  QStringList tokens;
  Fetch fetch;
  Progress progress;
  QString folder;
  QString canonicalFolder;
  QMap<QString, QString> files;
  qsizetype next = 0;
  int done = 0;
  int firstName = 0;  // file names count on from the files already in the folder
};

// Writes the bytes of token `index` as a fresh file in the folder; false when anything fails.
bool store(Run &run, qsizetype index, const QByteArray &bytes) {
  // Typed before a file is created, so unknown bytes leave nothing on disk.
  const std::optional<QString> ext = imageFileExtension(bytes);
  if (!ext || run.canonicalFolder.isEmpty()) return false;
  const QString target = run.folder + QStringLiteral("/%1.%2").arg(run.firstName + index).arg(*ext);
  // The folder is resolved again for each file and must still be the one recorded at the start. If
  // it was removed or replaced meanwhile, nothing is written.
  if (QFileInfo(target).absoluteDir().canonicalPath() != run.canonicalFolder) return false;
  QFile out(target);
  // NewOnly refuses an existing name, so no earlier file is overwritten.
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  const bool written = out.write(bytes) == bytes.size() && out.flush();
  out.close();
  if (!written) {
    // A partial file would also block the retry, which uses the same number and would fail on
    // NewOnly.
    out.remove();
    return false;
  }
  run.files.insert(run.tokens.at(index), target);
  ++run.done;
  if (run.progress) run.progress(run.done, int(run.tokens.size()));
  return true;
}

QCoro::Task<bool> tryOnce(std::shared_ptr<Run> run, qsizetype index) {
  QByteArray bytes;
  try {
    QCoro::Task<QByteArray> fetch = run->fetch(run->tokens.at(index));
    bytes = co_await fetch;
  } catch (...) {
    // A failed fetch becomes a plain false, so the worker moves on to its next token.
    co_return false;
  }
  co_return store(*run, index, bytes);
}

// One of the three first-pass workers: takes the next untried token until none is left.
QCoro::Task<> worker(std::shared_ptr<Run> run) {
  while (run->next < run->tokens.size()) {
    // Read and advanced before the first suspension, so no two workers get the same index.
    const qsizetype index = run->next++;
    QCoro::Task<bool> attempt = tryOnce(run, index);
    co_await attempt;
  }
}

}  // namespace

std::optional<QString> imageFileExtension(const QByteArray &bytes) {
  // Guards the fixed offsets read below.
  if (bytes.size() < 12) return std::nullopt;
  const auto at = [&bytes](int i) { return quint8(bytes.at(i)); };
  if (at(0) == 0x47 && at(1) == 0x49 && at(2) == 0x46) return QStringLiteral("gif");
  // RIFF is a container for other formats too, hence the look at bytes 8 and 9.
  if (bytes.startsWith("RIFF") && at(8) == 0x57 && at(9) == 0x45) return QStringLiteral("webp");
  if (at(0) == 0x89 && at(1) == 0x50 && at(2) == 0x4E && at(3) == 0x47) return QStringLiteral("png");
  if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF) return QStringLiteral("jpg");
  if (bytes.mid(4, 4) == "ftyp") return QStringLiteral("heic");
  return std::nullopt;
}

QCoro::Task<Result> downloadImages(QStringList tokens, Fetch fetch, Progress progress, int retryPauseMs,
                                   QString folder) {
  auto run = std::make_shared<Run>();
  run->tokens = tokens;
  run->fetch = std::move(fetch);
  run->progress = std::move(progress);
  if (folder.isEmpty()) {
    run->folder = OfficeStoryboardImport::privateTempRoot() + QStringLiteral("/feishu-import-") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    AppPaths::ensurePrivateDir(run->folder);
  } else {
    run->folder = folder;
    // With "0.png" and "7.jpg" present, numbering goes on at 8. A name that isn't a number counts
    // as 0.
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files))
      run->firstName = std::max(run->firstName, file.baseName().toInt() + 1);
  }
  // Needs the folder to exist: for a missing one the path is empty and store refuses every file.
  run->canonicalFolder = QFileInfo(run->folder).canonicalFilePath();
  if (run->progress) run->progress(0, int(tokens.size()));

  // First pass: three at a time.
  QCoro::Task<> a = worker(run);
  QCoro::Task<> b = worker(run);
  QCoro::Task<> c = worker(run);
  // QCoro tasks start when created, so all three are already under way and the awaits only wait
  // for their ends.
  co_await a;
  co_await b;
  co_await c;

  // Second pass: each missing token alone, tried again once after a pause.
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    bool stored = run->files.contains(tokens.at(i));
    // Together with the first pass, a token that keeps failing is fetched three times, with the
    // pause only before the last.
    for (int attempt = 0; attempt < 2 && !stored; ++attempt) {
      if (attempt == 1) {
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(retryPauseMs);
        co_await pause;
      }
      QCoro::Task<bool> retry = tryOnce(run, i);
      stored = co_await retry;
    }
  }
  Result result;
  result.folder = run->folder;
  result.files = run->files;
  co_return result;
}

}  // namespace FeishuImageDownload
