#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class QTemporaryDir;
class QWidget;
class Shot;


// Hand-off of a finished export to the file the user keeps. Every write goes through QSaveFile:
// the old file stays untouched until the new one is complete.
namespace ExportFiles {

// Writes the bytes to the path atomically; the failure text in the user's language, or nothing.
std::optional<QString> writeFile(const QString &path, const QByteArray &bytes);
// Why a file of about `bytes` could not be written at `path`, when its folder is the cause: the
// folder cannot be written, or its disk has no room (less than `bytes`, or than 1 MiB). `otherwise`
// for any other cause.
QString writeFailureText(const QString &path, qint64 bytes, const QString &otherwise);
// Hands the memory an export freed back to the system (the allocator keeps it otherwise), and
// passes `result` through.
void releaseMemory();
template <typename T>
T releasingMemory(T result) {
  releaseMemory();
  return result;
}
// Produces a file with `produce` (which writes to the given path and returns false on failure)
// in a private temporary folder, then puts it at the destination atomically. The destination is
// untouched when producing fails. The temporary folder is removed before returning.
std::optional<QString> produceAndCopy(const QString &destination, const QString &fileName,
                                      const std::function<bool(const QString &path)> &produce);
// A private (0700) temporary folder of this user, removed with the returned object.
std::unique_ptr<QTemporaryDir> privateTempDir();
// A file name without path separators, reserved or control characters; trimmed of white space
// and dots; at most 80 characters; `fallback` when nothing is left.
QString sanitizedFileName(const QString &name, const QString &fallback);

// Asks for a destination (suggested name, one filter like "PDF (*.pdf)") and calls `onChoose`
// with it; nothing happens when the user cancels.
void chooseDestination(QWidget *parent, const QString &suggestedName, const QString &filter,
                       const std::function<void(const QString &path)> &onChoose);

// The bucket objects among the shots' reference images (the first of each shot, or all), in
// order, without repeats.
QStringList referenceObjectKeys(const QList<Shot *> &shots, bool allReferences);
// Fetches into the download cache, one after another, the objects that have no local copy yet.
// A failed download only leaves that image out; never throws.
QCoro::Task<> fetchReferenceImages(QStringList keys, BackendClient &client);

}  // namespace ExportFiles
