// Copying shots within a project and into another one (with their reference images).
#include "editing/ShotEdits.h"

#include "editing/ShotEditSteps.h"
#include "editing/ShotFieldCommit.h"
#include "editing/ShotPushes.h"
#include "editing/ShotRef.h"
#include "editing/ShotSnapshot.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/ReferenceImageFiles.h"

#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTimer>

using namespace ShotEditSteps;

namespace ShotEdits {
namespace {

// Holds what the image copying needs once the call that planned it has returned. Ids and paths are
// kept by value so that a source shot deleted meanwhile does no harm, and the QPointer reads null
// once the copy is destroyed.
struct ImageWork {
  QPointer<Shot> copy;
  QUuid copyID;
  QUuid sourceID;
  QStringList sourcePaths;
};

// Turns any exception from the upload into false, so one bad image is counted by copyImages and
// doesn't end the whole run.
QCoro::Task<bool> uploadQuietly(QByteArray bytes, QString key) {
  bool ok = false;
  try {
    // The object's type comes from its bytes (a GIF stays a GIF, whatever its name says).
    const QString type = ReferenceImageFiles::contentTypeOf(bytes);
    QCoro::Task<> upload = shotPushes().uploadReferenceImage(bytes, key, type);
    co_await std::move(upload);
    ok = true;
  } catch (...) {
    ok = false;
  }
  co_return ok;
}

// A failed download comes back as an empty array, which sourceBytes neither caches nor tells apart
// from an unreadable file.
QCoro::Task<QByteArray> downloadQuietly(QString key) {
  QByteArray bytes;
  try {
    QCoro::Task<QByteArray> download = shotPushes().downloadReferenceImage(key);
    bytes = co_await std::move(download);
  } catch (...) {
    bytes.clear();
  }
  co_return bytes;
}

// The bytes of one source image: a bucket object from its cache copy (downloaded first when
// missing); a local file only when this device stored it for the source shot. Empty on failure.
QCoro::Task<QByteArray> sourceBytes(QUuid sourceShot, QString path) {
  if (ReferenceImageFiles::isObjectKey(path) && !ReferenceImageFiles::resolveReferenceImageURL(sourceShot, path)) {
    QCoro::Task<QByteArray> download = downloadQuietly(path);
    const QByteArray fetched = co_await std::move(download);
    if (!fetched.isEmpty()) ReferenceImageFiles::writeCacheFile(path, fetched);
  }
  QByteArray bytes;
  // Resolved a second time on purpose: a download above may just have written the cache file that
  // the first lookup did not find.
  const std::optional<QString> file = ReferenceImageFiles::resolveReferenceImageURL(sourceShot, path);
  if (file) {
    QFile f(*file);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  }
  co_return bytes;
}

// Handles one image after another. The parameters are taken by value because the coroutine
// outlives the timer callback that starts it. For three paths of which the second fails, the copy
// gets two new keys in source order, with imagesCopied 2 and imagesFailed 1.
QCoro::Task<> copyImages(QList<ImageWork> work, QUuid target, QPointer<ModelContext> context,
                         std::function<void(const CopyImagesOutcome &)> onDone) {
  CopyImagesOutcome outcome;
  for (const ImageWork &item : work) {
    QStringList newPaths;
    for (const QString &source : item.sourcePaths) {
      QCoro::Task<QByteArray> read = sourceBytes(item.sourceID, source);
      const QByteArray bytes = co_await std::move(read);
      bool uploaded = false;
      const QString key = copiedImageKey(target, item.copyID, source);
      if (!bytes.isEmpty()) {
        QCoro::Task<bool> upload = uploadQuietly(bytes, key);
        uploaded = co_await std::move(upload);
      }
      if (uploaded) {
        // Cached only after the upload succeeded, so no cache file is written for a key that the
        // copy will not name.
        ReferenceImageFiles::writeCacheFile(key, bytes);
        newPaths.append(key);
        ++outcome.imagesCopied;
      } else {
        ++outcome.imagesFailed;
      }
    }
    // The shot is looked at again only here, since it may have been deleted during the waits
    // above. Its images stay counted in the outcome either way.
    Shot *copy = item.copy.data();
    if (copy && copy->isLive() && context) {
      if (!newPaths.isEmpty()) copy->setAllRefImagePaths(newPaths);
      // Runs even when no image came over: copyShotsToOtherProject queues no push itself, so this
      // is where a finished copy is marked as edited.
      ShotFieldCommit::markShotEdited(copy, *context);
      ++outcome.copies;
    }
  }
  if (onDone) onDone(outcome);
}

// Never deleted, so a timer bound to it can't be cancelled by its receiver going away.
QObject &taskOwner() {
  static QObject *owner = new QObject;
  return *owner;
}

}  // namespace

// Builds target/copy/new-uuid.ext in lower case. Only the last path segment is searched for a dot,
// so "a.b/Photo.PNG" gives "png", while "a.b/photo" and "photo." both fall back to "jpg". The
// fresh UUID keeps two images of one copy apart.
QString copiedImageKey(const QUuid &target, const QUuid &copy, const QString &sourcePath) {
  const QString name = sourcePath.section(QLatin1Char('/'), -1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  QString ext = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
  if (ext.isEmpty()) ext = QStringLiteral("jpg");
  const auto lower = [](const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); };
  return lower(target) + QLatin1Char('/') + lower(copy) + QLatin1Char('/') + lower(QUuid::createUuid()) +
         QLatin1Char('.') + ext;
}

QString copyImagesFailureText(const CopyImagesOutcome &outcome) {
  if (outcome.imagesFailed <= 0) return {};
  return qvtr("%lld 张参考图没有复制过去", static_cast<long long>(outcome.imagesFailed));
}

// Picks by remote id and walks the project's order, not the order of `shots`: with A B C in the
// project, copying C and A gives A A' B C C'. Shots of other projects match nothing.
QList<Shot *> copyShotsIntoProject(const QList<Shot *> &shots, Project *project, ModelContext &context) {
  if (!project) return {};
  QSet<QUuid> ids;
  for (const Shot *s : shots)
    if (s) ids.insert(s->remoteID());
  // Read before any copy exists, so undoing can give the original shots their old numbers back.
  const ShotNumbers before = numbersOf(project->orderedShots());
  QList<Shot *> sequence, copies;
  for (Shot *s : project->orderedShots()) {
    sequence.append(s);
    if (!ids.contains(s->remoteID())) continue;
    Shot *copy = ShotSnapshot::of(*s).makeShot();
    context.insert(copy);
    copy->setProject(project);
    sequence.append(copy);
    copies.append(copy);
  }
  if (copies.isEmpty()) return {};
  // Shots before the first copy keep their places and so their numbers, typed ones included.
  const QList<Shot *> changed = renumber(sequence, context, false);
  // Copies the renumbering did not push (their order matched already) go out on their own.
  QList<Shot *> rest;
  for (Shot *c : copies)
    if (!changed.contains(c)) rest.append(c);
  pushInOrder(rest, context);
  registerStep(qvtr("复制镜头"), deleteStep(ShotRef::idsOf(copies), context, std::nullopt, before));
  return copies;
}

// Answers the number of copies at once, while their images follow later. `onImagesDone` is called
// after this function has returned, also when there was nothing to copy, but not when `target` is
// null.
int copyShotsToOtherProject(const QList<Shot *> &shots, Project *target, ModelContext &context,
                            std::function<void(const CopyImagesOutcome &)> onImagesDone) {
  if (!target) return 0;
  ShotFieldCommit::touchProject(target);
  // Read once, then counted up locally. If the largest order is 7, two copies get 8 and 9,
  // numbered "08" and "09"; null entries use up no number.
  qint64 next = largestOrder(target) + 1;
  QList<ImageWork> work;
  for (Shot *s : shots) {
    if (!s) continue;
    Shot *copy = ShotSnapshot::of(*s).makeShot();
    const QStringList sourcePaths = s->allRefImagePaths();
    // The source's paths must not stay on the copy; copyImages fills in keys made for the target
    // project as the uploads succeed.
    copy->setAllRefImagePaths({});
    copy->setCustomFieldsJSON(QString());
    copy->setOrder(next);
    copy->setShotNumber(shotNumberFor(next));
    ++next;
    context.insert(copy);
    copy->setProject(target);
    work.append(ImageWork{copy, copy->remoteID(), s->remoteID(), sourcePaths});
  }
  saveQuietly(context);
  const QUuid targetID = target->remoteID();
  QPointer<ModelContext> guard(&context);
  QTimer::singleShot(0, &taskOwner(), [work, targetID, guard, onImagesDone] {
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    copyImages(work, targetID, guard, onImagesDone);
  });
  return int(work.size());
}

}  // namespace ShotEdits
