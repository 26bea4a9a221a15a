#pragma once

// What the shot pull and the catch-up by marks share: the row reads, the merge of rows into a
// project, the whole pull of one project and the catch-up mark it advances. Internal to sync/.
#include "sync/ShotSync.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <exception>
#include <span>
#include <qcoro/qcorotask.h>

class ModelContext;
class Project;

namespace ShotSync::pulling {

constexpr int kPageSize = 500;
constexpr int kColumnChunk = 200;

// How a read ended: the failure, if any, whether rows were left for a later read (deferred), and
// the stored pictures of the rows read, fetched once the read is over.
struct ReadOutcome {
  std::exception_ptr failure;
  bool deferred = false;
  QStringList pictures;
};

class ShotIndex;

QCoro::Task<QList<ShotRow>> decodeOffThread(QByteArray answer);
QCoro::Task<quint64> readMark(BackendClient &client);
// The mark asked ahead (askReadMarkAhead) when it was asked of this client a moment ago, else one
// asked now.
QCoro::Task<quint64> takeReadMark(BackendClient &client);
QCoro::Task<> askReadMarkAhead(BackendClient &client);
QCoro::Task<QList<ShotRow>> readLiveRows(BackendClient &client, QStringList ids);
void recordPullFailure(const std::exception_ptr &error, const char *key, bool reportStatus);
void recordPullSuccess(bool reportStatus);
// Rows `from` on (`count` of them, all when negative) of `rows`, read in place.
inline std::span<const ShotRow> rowSpan(const QList<ShotRow> &rows, qsizetype from = 0, qsizetype count = -1) {
  const qsizetype n = count < 0 ? rows.size() - from : std::min(count, rows.size() - from);
  return {rows.constData() + from, std::size_t(n)};
}
// `rows` are the caller's, held until the merge ends.
QCoro::Task<> mergeRows(std::span<const ShotRow> rows, QSet<QUuid> listed, QPointer<Project> project, ModelContext &context,
                        quint64 requestStamp, bool skipImagePrefetch, BackendClient &client,
                        bool deleteUnlisted = true, ShotIndex *shared = nullptr, bool *deferred = nullptr,
                        bool saveAfter = true);
void addPictures(QStringList &paths, const QList<ShotRow> &rows);
QCoro::Task<> prefetchPictures(QStringList paths, BackendClient &client);
QCoro::Task<ReadOutcome> pullProjectShots(QPointer<Project> project, ModelContext &context, BackendClient &client);
// How many times a merge left another member's value waiting for a cell open here; a read that
// left one stores no mark over it.
quint64 &editorWaits();
// Returns to the event loop once (after the events already posted).
QCoro::Task<> yieldToEventLoop();
void advanceCatchUpMark(ModelContext &context, const QUuid &user, const QUuid &project, quint64 write);

}  // namespace ShotSync::pulling
