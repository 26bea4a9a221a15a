#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class ModelContext;
class QMimeData;
class QWidget;
class Shot;

enum class ReferenceImagePasteResult { added, nothingToPaste, limitReached, uploadFailed };

// New reference images of a shot: each image is normalised (GIF kept up to 10 MiB or compressed,
// anything else a JPEG of at most 1600 pixels), uploaded as a new object of the bucket
// "shot-reference-images", written through to the local object cache and appended to the shot,
// which is then marked edited. At most 9 images per shot. Two intakes for one shot may run at once:
// each appends only its own new paths to the shot's list as it stands when it ends. Main thread.
namespace ReferenceImageIntake {

inline constexpr int maxImages = 9;
inline constexpr qint64 gifByteLimit = 10'485'760;

struct PreparedReferenceImage {
  QByteArray bytes;
  QString fileExtension;  // "gif" or "jpg"
  QString contentType;    // "image/gif" or "image/jpeg"
};

std::optional<PreparedReferenceImage> prepareReferenceImage(const QString &file);
std::optional<PreparedReferenceImage> prepareReferenceImageData(const QByteArray &bytes);

// "<project>/<shot>/<image>.<ext>", identifiers in lower case.
QString objectPath(const QUuid &project, const QUuid &shot, const QUuid &image, const QString &extension);

// The number of images added.
QCoro::Task<int> importReferenceImages(QStringList files, QPointer<Shot> shot, ModelContext &context);
QCoro::Task<int> importReferenceImages(QStringList files, QPointer<Shot> shot, ModelContext &context,
                                       BackendClient &client);
// The image files of many shots at once (an import): `files[i]` for `shots[i]`, each image as
// above. The images of a slice of shots are prepared side by side, then uploaded and cached, and the
// slice's shots saved with one save of the store, so a stop keeps every slice saved before it.
QCoro::Task<int> importReferenceImageBatch(QList<QPointer<Shot>> shots, QList<QStringList> files, ModelContext &context,
                                           BackendClient &client);
// From the clipboard (or the given data): image files first, else PNG, then any image data.
QCoro::Task<ReferenceImagePasteResult> pasteReferenceImages(QPointer<Shot> shot, ModelContext &context);
QCoro::Task<ReferenceImagePasteResult> pasteReferenceImages(QPointer<Shot> shot, ModelContext &context,
                                                            const QMimeData *data, BackendClient &client);

// One file dialog for the process; a request while it is open is dropped. The completion gets a
// non-empty list only when the user confirms.
void pickReferenceImageFiles(QWidget *parent, std::function<void(QStringList)> completion);

std::optional<QString> referenceImageErrorMessage(ReferenceImagePasteResult result);

}  // namespace ReferenceImageIntake
