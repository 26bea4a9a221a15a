/*
 * Turns picked files, batches of files and clipboard pictures into uploaded reference images on a
 * shot. A picture is prepared on the loader threads, uploaded, copied into the local cache and
 * only then named in the shot's list. Shots are held by QPointer and looked at again after the
 * waits, since one may be deleted or gain images meanwhile. A picture that cannot be prepared or
 * uploaded is skipped and the rest go on. Failed local copies do not undo an upload; they are
 * gathered and told to the user in one message.
 */
#include "images/ReferenceImageIntake.h"

#include "backend/BackendClient.h"
#include "editing/ShotFieldCommit.h"
#include "imagecodec/ImageDecode.h"
#include "imagecodec/ImageEncode.h"
#include "images/ReferenceImageCache.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "sync/ReferenceImageFiles.h"
#include "sync/ShotSync.h"
#include "ui/FileDialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace ReferenceImageIntake {

namespace {

// A GIF within the limit is sent untouched. A larger one is compressed, then compressed again from
// the original bytes with the second settings, and the first result within the limit wins. If
// neither fits, it goes the way of the other formats and becomes a JPEG. The encoder comes as a
// function so that its work is done only when that point is reached.
std::optional<PreparedReferenceImage> prepareBytes(const QByteArray &bytes, const std::function<std::optional<QByteArray>()> &jpeg) {
  if (ImageDecode::isGIFData(bytes)) {
    if (bytes.size() <= gifByteLimit) return PreparedReferenceImage{bytes, QStringLiteral("gif"), QStringLiteral("image/gif")};
    if (auto smaller = ImageEncode::compressGIF(bytes, 720, 1); smaller && smaller->size() <= gifByteLimit)
      return PreparedReferenceImage{*smaller, QStringLiteral("gif"), QStringLiteral("image/gif")};
    if (auto thinner = ImageEncode::compressGIF(bytes, 480, 2); thinner && thinner->size() <= gifByteLimit)
      return PreparedReferenceImage{*thinner, QStringLiteral("gif"), QStringLiteral("image/gif")};
  }
  if (auto encoded = jpeg()) return PreparedReferenceImage{*encoded, QStringLiteral("jpg"), QStringLiteral("image/jpeg")};
  return std::nullopt;
}

bool isImageFile(const QUrl &url) {
  // Web addresses are turned down before the type lookup, which needs a path on this computer.
  if (!url.isLocalFile()) return false;
  static const QMimeDatabase database;
  const QMimeType type = database.mimeTypeForFile(url.toLocalFile());
  return type.isValid() && type.name().startsWith(QLatin1String("image/"));
}

// Prepares off the main thread.
QCoro::Task<std::optional<PreparedReferenceImage>> prepareInBackground(std::function<std::optional<PreparedReferenceImage>()> work) {
  // The pool has two threads and also serves the cache's decodes, so preparing many pictures and
  // showing others compete for the same threads.
  QFuture<std::optional<PreparedReferenceImage>> future = QtConcurrent::run(&ReferenceImageCache::loaderPool(), work);
  const std::optional<PreparedReferenceImage> prepared = co_await future;
  co_return prepared;
}

// The bytes of uploaded pictures whose local copy could not be written.
struct Unkept {
  // One of these covers a whole run, so the user sees one message however many copies failed.
  int count = 0;
  qint64 bytes = 0;
  void note(bool written, qint64 size) {
    if (written) return;
    ++count;
    bytes += size;
  }
};

// Tells the user that pictures reached the backend but this computer could not keep them, and why
// when its disk is full. They show from memory meanwhile.
void tellUnkept(const Unkept &unkept) {
  if (unkept.count == 0) return;
  const QString message = ReferenceImageFiles::cacheDiskFull(unkept.bytes)
                              ? qvtr("这台电脑的磁盘已满：参考图已上传，但没能保存在这台电脑上。")
                              : qvtr("参考图已上传，但没能保存在这台电脑上。");
  AppBus::instance().post(QStringLiteral("qvToast"), {},
                          {{QStringLiteral("message"), message}, {QStringLiteral("isError"), true}});
}

// Uploads one prepared image; the object path on success. With `unkept` the local copy is written
// too, and noted there when it cannot be.
QCoro::Task<std::optional<QString>> upload(PreparedReferenceImage prepared, QUuid project, QUuid shot, BackendClient &client,
                                           Unkept *unkept) {
  // Each upload gets a new image id, so the same picture added twice is stored under two paths and
  // counts twice towards the limit.
  const QString path = objectPath(project, shot, QUuid::createUuid(), prepared.fileExtension);
  try {
    co_await ShotSync::uploadReferenceImage(prepared.bytes, path, prepared.contentType, client);
  } catch (...) {
    // Whatever went wrong, callers get an empty result and leave the picture out.
    co_return std::nullopt;
  }
  // Written only after the upload succeeded, so the cache gets no copy for a path the backend
  // refused. A failed write is noted but the path is still returned. The batch passes null and
  // writes its copies itself.
  if (unkept) unkept->note(ReferenceImageFiles::writeCacheFile(path, prepared.bytes), prepared.bytes.size());
  co_return path;
}

// Appends this intake's paths to the shot's list as it stands now, within the limit, and marks the
// shot edited (another intake may have added its own paths meanwhile).
int appendPaths(Shot *shot, const QStringList &added) {
  if (added.isEmpty() || !shot || !shot->isLive()) return 0;
  // Read now and not before the upload, so paths added during the wait are kept and counted. With
  // room for two and three new paths, the first two go in and the result is 2.
  QStringList list = shot->allRefImagePaths();
  int appended = 0;
  for (const QString &path : added) {
    if (list.size() >= maxImages) break;
    if (list.contains(path)) continue;
    list << path;
    ++appended;
  }
  // An unchanged list is not written back, and a result of 0 tells the callers not to mark the
  // shot edited.
  if (appended > 0) shot->setAllRefImagePaths(list);
  return appended;
}

// Marking is kept apart from appendPaths so that the batch can mark a whole slice of shots in one
// call.
int appendToShot(Shot *shot, ModelContext &context, const QStringList &added) {
  const int appended = appendPaths(shot, added);
  if (appended > 0) ShotFieldCommit::markShotEdited(shot, context);
  return appended;
}

// Pictures prepared side by side in one slice of a batch: enough to keep the loader threads busy,
// few enough that a stop loses little.
constexpr int kSlicePictures = 24;

}  // namespace

std::optional<PreparedReferenceImage> prepareReferenceImage(const QString &file) {
  QFile f(file);
  QByteArray bytes;
  // A file that cannot be opened leaves the bytes empty; the encoder is given the path, not these
  // bytes, and its answer decides.
  if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  return prepareBytes(bytes, [&] { return ImageEncode::uploadJPEGFromFile(file); });
}

std::optional<PreparedReferenceImage> prepareReferenceImageData(const QByteArray &bytes) {
  return prepareBytes(bytes, [&] { return ImageEncode::uploadJPEG(bytes); });
}

// The form is project/shot/image.extension, with the ids in lower case and without braces.
QString objectPath(const QUuid &project, const QUuid &shot, const QUuid &image, const QString &extension) {
  auto text = [](const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); };
  return text(project) + QLatin1Char('/') + text(shot) + QLatin1Char('/') + text(image) + QLatin1Char('.') + extension;
}

// The list and the pointer are copied into the coroutine, but the context is held by reference and
// has to outlive the task.
QCoro::Task<int> importReferenceImages(QStringList files, QPointer<Shot> shot, ModelContext &context) {
  const int added = co_await importReferenceImages(files, shot, context, backendClient());
  co_return added;
}

QCoro::Task<int> importReferenceImages(QStringList files, QPointer<Shot> shot, ModelContext &context, BackendClient &client) {
  if (!shot || !shot->isLive() || !shot->project()) co_return 0;
  // The ids are taken before the first wait, so the uploads need nothing from a shot that may be
  // deleted meanwhile.
  const QUuid projectID = shot->project()->remoteID();
  const QUuid shotID = shot->remoteID();
  const int already = int(shot->allRefImagePaths().size());
  QStringList added;
  Unkept unkept;
  for (const QString &file : files) {
    // Only uploaded pictures count, so a failed one does not use up a place. With 7 images present
    // and a limit of 9, files A to D with A failing give B and C, and D is never read. The count
    // of present images is a snapshot; appendPaths checks the limit again.
    if (already + added.size() >= maxImages) break;
    std::function<std::optional<PreparedReferenceImage>()> work = [file] { return prepareReferenceImage(file); };
    const std::optional<PreparedReferenceImage> prepared = co_await prepareInBackground(work);
    if (prepared) {
      const std::optional<QString> path = co_await upload(*prepared, projectID, shotID, client, &unkept);
      if (path) added << *path;
    }
  }
  // Told before the shot is checked, because the pictures were uploaded even if the shot has gone.
  tellUnkept(unkept);
  if (!shot) co_return 0;
  co_return appendToShot(shot, context, added);
}

QCoro::Task<int> importReferenceImageBatch(QList<QPointer<Shot>> shots, QList<QStringList> files, ModelContext &context,
                                           BackendClient &client) {
  struct Item {
    QPointer<Shot> shot;
    QUuid projectID, shotID;
    int room = 0;
    QList<QFuture<std::optional<PreparedReferenceImage>>> prepared;
  };
  // Shots and files are paired by position; what the longer list has beyond the shorter is
  // ignored.
  const qsizetype count = std::min(shots.size(), files.size());
  int total = 0;
  Unkept unkept;
  for (qsizetype next = 0; next < count;) {
    QList<Item> slice;
    int pictures = 0;
    // The size is checked between shots, so one shot's files are never split over two slices:
    // after 20 pictures a shot with 9 still joins, making 29.
    for (; next < count && pictures < kSlicePictures; ++next) {
      const QPointer<Shot> shot = shots.at(next);
      if (!shot || !shot->isLive() || !shot->project() || files.at(next).isEmpty()) continue;
      Item item{shot, shot->project()->remoteID(), shot->remoteID(), maxImages - int(shot->allRefImagePaths().size()), {}};
      if (item.room <= 0) continue;
      // All the shot's files are prepared, even beyond its room, so a later one can stand in for
      // one that fails. With room for two and four files, the first two that upload are kept.
      for (const QString &file : files.at(next))
        item.prepared.append(QtConcurrent::run(&ReferenceImageCache::loaderPool(), [file] { return prepareReferenceImage(file); }));
      pictures += int(item.prepared.size());
      slice.append(std::move(item));
    }
    // The local copies are written side by side (each synced to disk on its own) and all of them
    // are in the cache before the store names them; the slice's shots are saved together.
    QList<QStringList> added(slice.size());
    QList<QFuture<bool>> copies;
    QList<qint64> sizes;  // of each copy
    // Uploads run one after another in the order of the files, while the loader threads prepare
    // the pictures further on.
    for (qsizetype i = 0; i < slice.size(); ++i) {
      Item &item = slice[i];
      for (QFuture<std::optional<PreparedReferenceImage>> &future : item.prepared) {
        const std::optional<PreparedReferenceImage> prepared = co_await future;
        // The future is awaited before the room is checked, so the slice ends with none of its
        // preparations still running.
        if (!prepared || added.at(i).size() >= item.room) continue;
        const std::optional<QString> path = co_await upload(*prepared, item.projectID, item.shotID, client, nullptr);
        if (!path) continue;
        added[i] << *path;
        // Sizes and copies grow together, so the same index finds a copy's result and its size
        // below.
        sizes.append(prepared->bytes.size());
        copies.append(QtConcurrent::run(&ReferenceImageCache::loaderPool(),
                                        [key = *path, bytes = prepared->bytes] { return ReferenceImageFiles::writeCacheFile(key, bytes); }));
      }
    }
    for (qsizetype c = 0; c < copies.size(); ++c) {
      const bool written = co_await copies[c];
      unkept.note(written, sizes.at(c));
    }
    QList<QPointer<Shot>> changed;
    for (qsizetype i = 0; i < slice.size(); ++i) {
      // A shot deleted or filled up during the uploads gives 0 here and is neither counted nor
      // marked.
      if (const int appended = appendPaths(slice.at(i).shot, added.at(i)); appended > 0) {
        total += appended;
        changed.append(slice.at(i).shot);
      }
    }
    // The slice is finished before the next one starts, so its paths are already on their shots
    // whatever happens later.
    ShotFieldCommit::markShotsEdited(changed, context);
  }
  tellUnkept(unkept);
  co_return total;
}

QCoro::Task<ReferenceImagePasteResult> pasteReferenceImages(QPointer<Shot> shot, ModelContext &context) {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  const ReferenceImagePasteResult result = co_await pasteReferenceImages(shot, context, data, backendClient());
  co_return result;
}

QCoro::Task<ReferenceImagePasteResult> pasteReferenceImages(QPointer<Shot> shot, ModelContext &context,
                                                            const QMimeData *data, BackendClient &client) {
  if (!shot || !shot->isLive()) co_return ReferenceImagePasteResult::uploadFailed;
  if (shot->allRefImagePaths().size() >= maxImages) co_return ReferenceImagePasteResult::limitReached;
  QStringList files;
  QByteArray bytes;
  QImage image;  // image data alone: encoded with the rest of the preparation, off the main thread
  // Everything needed is read from the clipboard's data before the first wait, because the
  // clipboard owns it and may replace it while the coroutine is suspended.
  if (data) {
    for (const QUrl &url : data->urls())
      if (isImageFile(url)) files << url.toLocalFile();
    // Image files win over picture data. Of the picture data, PNG bytes are taken as they are, and
    // a decoded image is the fallback.
    if (files.isEmpty()) {
      if (data->hasFormat(QStringLiteral("image/png"))) bytes = data->data(QStringLiteral("image/png"));
      else if (data->hasImage()) image = qvariant_cast<QImage>(data->imageData());
    }
  }
  if (!files.isEmpty()) {
    const int added = co_await importReferenceImages(files, shot, context, client);
    co_return added > 0 ? ReferenceImagePasteResult::added : ReferenceImagePasteResult::uploadFailed;
  }
  if (bytes.isEmpty() && image.isNull()) co_return ReferenceImagePasteResult::nothingToPaste;
  // Without a project there is no id to build the object path from.
  if (!shot || !shot->project()) co_return ReferenceImagePasteResult::uploadFailed;
  const QUuid projectID = shot->project()->remoteID();
  const QUuid shotID = shot->remoteID();
  // The function runs on a loader thread, so it carries its own copies of the bytes and the image.
  std::function<std::optional<PreparedReferenceImage>()> work = [bytes, image]() -> std::optional<PreparedReferenceImage> {
    QByteArray data = bytes;
    // Only one of the two is filled. A bare image is first written as PNG, because the preparation
    // works on encoded bytes; if that gives nothing, there is nothing to prepare.
    if (data.isEmpty()) {
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
    }
    if (data.isEmpty()) return std::nullopt;
    return prepareReferenceImageData(data);
  };
  const std::optional<PreparedReferenceImage> prepared = co_await prepareInBackground(work);
  if (!prepared) co_return ReferenceImagePasteResult::nothingToPaste;
  Unkept unkept;
  const std::optional<QString> path = co_await upload(*prepared, projectID, shotID, client, &unkept);
  if (!path) co_return ReferenceImagePasteResult::uploadFailed;
  tellUnkept(unkept);
  if (!shot) co_return ReferenceImagePasteResult::uploadFailed;
  // The limit was checked at the start, but another intake may have filled the shot during the
  // upload; nothing appended is therefore reported as the limit.
  const int appended = appendToShot(shot, context, {*path});
  co_return appended > 0 ? ReferenceImagePasteResult::added : ReferenceImagePasteResult::limitReached;
}

void pickReferenceImageFiles(QWidget *parent, std::function<void(QStringList)> completion) {
  // One at a time; each is made afresh and destroyed when it closes.
  static QPointer<QFileDialog> dialog;
  // The pointer clears itself when the dialog is destroyed. A call made while one is open returns
  // at once, and its completion is not run.
  if (dialog) return;
  dialog = new QFileDialog(parent);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  QStringList patterns;
  // Builds a filter such as "*.png *.jpg" from the formats Qt can read here.
  for (const QByteArray &format : QImageReader::supportedImageFormats()) patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  dialog->setNameFilter(qvtr("图片") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  dialog->setWindowTitle(qvtr("选择参考图"));
  dialog->setLabelText(QFileDialog::Accept, qvtr("选择"));
  // The completion is copied into the handler, since this function returns before the user has
  // chosen. Cancelling the dialog does not call it.
  QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [completion](const QStringList &chosen) {
    if (!chosen.isEmpty() && completion) completion(chosen);
  });
  FileDialogs::open(dialog);
}

// An empty result means there is nothing to tell the user.
std::optional<QString> referenceImageErrorMessage(ReferenceImagePasteResult result) {
  switch (result) {
    case ReferenceImagePasteResult::added: return std::nullopt;
    case ReferenceImagePasteResult::nothingToPaste: return qvtr("请先复制一张图片，或在访达中复制图片文件。");
    case ReferenceImagePasteResult::limitReached: return qvtr("每个镜头最多可以添加 9 张参考图。");
    case ReferenceImagePasteResult::uploadFailed: return qvtr("图片没有成功上传，请检查网络后重试。");
  }
  // Reached only by a value outside the listed results; with no default case, compilers can warn
  // when a new result is not handled.
  return std::nullopt;
}

}  // namespace ReferenceImageIntake
