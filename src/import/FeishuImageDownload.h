#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// Downloading the pictures of a document: three requests at a time, then each failure once more
// one by one with a second try after a pause. Files are named "<index>.<extension>" inside a new
// private folder "feishu-import-<UUID>", so no token ever reaches a path.
namespace FeishuImageDownload {

// "gif", "webp", "png", "jpg" or "heic" by the first 12 bytes; none for anything else.
std::optional<QString> imageFileExtension(const QByteArray &bytes);

struct Result {
  QString folder;                // the private folder (the caller removes it)
  QMap<QString, QString> files;  // token -> written file
};

// Fetches one token's bytes; throws on failure.
using Fetch = std::function<QCoro::Task<QByteArray>(QString token)>;
// Called on the main thread with (done, total): first (0, total), then after each written file.
using Progress = std::function<void(int done, int total)>;

// Never throws: a token whose bytes could not be fetched, typed or written is missing from `files`.
// Writes into `folder` when given (a folder of an earlier call), else into a new private folder.
QCoro::Task<Result> downloadImages(QStringList tokens, Fetch fetch, Progress progress, int retryPauseMs = 1000,
                                   QString folder = {});

}  // namespace FeishuImageDownload
