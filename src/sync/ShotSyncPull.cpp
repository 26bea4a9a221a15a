// Shot pull and merge, custom-column read. The merge takes every field of a shot
// except those edited locally and not yet confirmed and the open cell's field of the shot under
// edit; it leaves alone shots whose deletion is still pending and shots written after the pull's
// request. Listings are read by pages in id order, and a shot missing from one
// is deleted only after a read by its id confirms that the backend no longer has it.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/BackendTime.h"
#include "backend/ShotRowListReader.h"
#include "backend/StrictJson.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/CustomColumnSync.h"
#include "sync/MergeWrite.h"
#include "sync/PendingDeletes.h"
#include "sync/ShotPullPlan.h"
#include "sync/ShotSyncPullRows.h"
#include "sync/SyncSequence.h"
#include "sync/SyncValues.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>
#include <QSet>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace ShotSync {

using namespace pulling;
using SyncValues::isLive;
using SyncValues::lowerID;
using SyncValues::trimmedOrNone;
using Joined = ReadLedger::Joined;

namespace pulling {

// The live shots of a project by remoteID (the preferred one of duplicates), kept current by the
// merge that holds it as it creates shots. Work done elsewhere while the merge waits (between
// batches, pages or picture loads) shows as a new revision of the context: a hit is checked before
// use, and a miss then rebuilds the index once before it is believed. Main thread only.
class ShotIndex {
public:
  ShotIndex(QPointer<Project> project, ModelContext &context) : m_project(project), m_context(&context) {}

  // Notes whether the context changed since the merge's own last change.
  void notice() {
    if (!m_built || m_context->revision() != m_seen) m_stale = true;
  }
  // The changes since the last notice are the merge's own.
  void caughtUp() {
    if (!m_stale) m_seen = m_context->revision();
  }
  // Rebuilds the index when the context may have changed under it; true when it did.
  bool refresh() {
    notice();
    if (!m_stale) return false;
    rebuild();
    return true;
  }
  // The live shot of the project with `id`, if any.
  Shot *find(const QUuid &id) {
    notice();
    if (Shot *hit = checked(id)) return hit;
    if (!m_stale) return nullptr;
    rebuild();
    return checked(id);
  }
  // The one held for `id` now, unchecked: the keeper among duplicates right after a rebuild.
  Shot *held(const QUuid &id) const { return m_shots.value(id); }
  // Whether the last rebuild met two live shots with one remoteID.
  bool sawDuplicates() const { return m_duplicates; }
  void insert(const QUuid &id, Shot *shot) { m_shots.insert(id, shot); }

private:
  // The keeper of two live shots with one remoteID.
  static bool prefers(const Shot *candidate, const Shot *kept) {
    if (candidate->hasUnsyncedChanges() != kept->hasUnsyncedChanges()) return candidate->hasUnsyncedChanges();
    return candidate->updatedAt() > kept->updatedAt();
  }
  Shot *checked(const QUuid &id) const {
    Shot *shot = m_shots.value(id);
    if (shot && shot->isLive() && shot->project() == m_project && shot->remoteID() == id) return shot;
    return nullptr;
  }
  void rebuild() {
    m_shots.clear();
    m_duplicates = false;
    if (isLive(m_project)) {
      const QList<Shot *> live = m_project->liveShots();
      m_shots.reserve(live.size());
      for (Shot *shot : live) {
        auto it = m_shots.find(shot->remoteID());
        if (it == m_shots.end()) {
          m_shots.insert(shot->remoteID(), shot);
          continue;
        }
        m_duplicates = true;
        if (prefers(shot, *it)) *it = shot;
      }
    }
    m_built = true;
    m_stale = false;
    m_seen = m_context->revision();
  }

  QPointer<Project> m_project;
  ModelContext *m_context;
  QHash<QUuid, QPointer<Shot>> m_shots;
  quint64 m_seen = 0;
  bool m_built = false;
  bool m_stale = true;
  bool m_duplicates = false;
};

quint64 &editorWaits() {
  static quint64 count = 0;
  return count;
}

QCoro::Task<> yieldToEventLoop() {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(0);
  co_await timer;
}

}  // namespace pulling

namespace {

// Rows merged between two returns to the event loop.
constexpr int kMergeBatch = 200;
// Rows of a listing page merged (and stored) together.
constexpr int kPageChunk = 25;
// GUI-thread time a listing page's merge takes before it gives the event loop a turn.
constexpr int kSliceMs = 4;
// The first chunk of a pull: about a screen of rows, shown before the rest of the page.
constexpr int kFirstChunk = 20;
// New rows of a pull stored together: a turn of a few milliseconds.
constexpr qsizetype kStoredAtOnce = 500;
// Pictures downloaded at once.
constexpr int kPictureLoads = 6;
// Key ranges read side by side after a listing's first page.
constexpr int kLanes = ShotPullPlan::kLanes;
const char *const kPullFailure = "镜头拉取失败：%@";
const QString kShotKind = QStringLiteral("shot");

QStringList referenceList(const ShotRow &row) {
  if (row.ref_image_paths && !row.ref_image_paths->isEmpty()) return *row.ref_image_paths;
  if (row.ref_image_path) return {*row.ref_image_path};
  return {};
}

struct Decoded {
  QList<ShotRow> rows;
  std::exception_ptr error;
};

QCoro::Task<QList<ShotRow>> awaitDecoded(QFuture<Decoded> future) {
  Decoded decoded = co_await future;
  if (decoded.error) std::rethrow_exception(decoded.error);
  co_return decoded.rows;
}

// Saves what a merge changed; a failed save is reported by the context and tried again later.
void saveQuietly(ModelContext &context) {
  try {
    context.save();
  } catch (...) {
  }
}

// deferred: left alone because it was written here after the row was read.
enum class RowOutcome { unchanged, changed, deferred, stop };

// Asks the table for a refresh when the editor of a shot that a merge touched closes.
bool guardEdit(const QUuid &id) {
  if (!isShotBeingEdited()(id)) return false;
  needsRefreshAfterEdit() = true;
  return true;
}

// A page of the project's listing in id order: at most `limit` rows after `after` (from the start
// when empty) and up to `end` (to the last when empty).
QCoro::Task<QList<ShotRow>> readProjectPage(BackendClient &client, QString projectID, QString after, QString end,
                                            int limit, QPointer<SyncInFlightEntry> entry) {
  BackendRequest request;
  request.method = "POST";
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), projectID);
  request.body = QJsonDocument(params).toJson(QJsonDocument::Compact);
  QString path = QStringLiteral("rpc/project_shots?order=id.asc&limit=%1").arg(limit);
  if (!after.isEmpty()) path += QStringLiteral("&id=gt.") + TableQuery::encodeValue(after);
  if (!end.isEmpty()) path += QStringLiteral("&id=lte.") + TableQuery::encodeValue(end);
  QByteArray answer = co_await client.sendRestRaw(path, std::move(request));
  ReadLedger::markAnswered(entry);
  co_return co_await decodeOffThread(std::move(answer));
}

using Lane = ShotPullPlan::Range;
static_assert(kPageSize == ShotPullPlan::kFirstPage, "the first page is planned from");

// Every row of one key range, page by page.
QCoro::Task<QList<ShotRow>> readLane(BackendClient &client, QString projectID, Lane lane,
                                     QPointer<SyncInFlightEntry> entry) {
  QList<ShotRow> rows;
  QString after = lane.after;
  bool more = true;
  while (more) {
    const QList<ShotRow> page = co_await readProjectPage(client, projectID, after, lane.end, lane.limit, entry);
    rows.append(page);
    more = page.size() == lane.limit;
    if (more) after = lowerID(page.last().id);
  }
  co_return rows;
}

// The key ranges of a listing, asked for in key order: at most kLanes unanswered at once (the next
// goes out as one is answered, not only as one is taken for its merge, so the transfer goes on
// while a range is merged) and, once a range is merged, at most kLanesAhead asked for and not yet
// taken (kLanes before: what waits for its merge stays bounded, and the first merges are not
// crowded). Lives, unmoved, until every range asked for is awaited.
struct LaneQueue {
  static constexpr std::size_t kLanesAhead = kLanes + 2;

  BackendClient &client;
  QString projectID;
  QPointer<SyncInFlightEntry> entry;
  QPointer<Project> project;
  QList<Lane> plan;
  std::vector<QCoro::Task<QList<ShotRow>>> lanes;  // asked for, in key order (never reallocated)
  std::size_t taken = 0;                           // awaited
  std::size_t merged = 0;
  int unanswered = 0;
  bool stopped = false;
  bool asking = false;

  void start(QList<Lane> ranges) {
    plan = std::move(ranges);
    lanes.reserve(std::size_t(plan.size()));
    askMore();
  }
  void askMore() {
    if (asking) return;  // a range answered while it was being asked for: the loop goes on
    asking = true;
    while (!stopped && isLive(project) && lanes.size() < std::size_t(plan.size()) && unanswered < kLanes &&
           lanes.size() - taken < (merged > 0 ? kLanesAhead : std::size_t(kLanes))) {
      ++unanswered;
      lanes.push_back(read(plan.at(qsizetype(lanes.size()))));
    }
    asking = false;
  }
  QCoro::Task<QList<ShotRow>> read(Lane lane) {
    // Answered or failed: the next range may go out.
    struct Answered {
      LaneQueue *queue;
      ~Answered() {
        --queue->unanswered;
        queue->askMore();
      }
    } answered{this};
    co_return co_await readLane(client, projectID, lane, entry);
  }
};

// Applies one row: skips pending deletes and rows older than a local write; creates a missing
// shot; merges the fields of a known one. `row` is the caller's, held until this ends.
QCoro::Task<RowOutcome> mergeRow(const ShotRow &row, QPointer<Project> project, ModelContext *context,
                                 ShotIndex *index, quint64 requestStamp, bool skipImagePrefetch,
                                 BackendClient &client) {
  if (!isLive(project)) co_return RowOutcome::stop;
  if (PendingDeletes::contains(*context, kShotKind, row.id)) co_return RowOutcome::unchanged;
  if (SyncSequence::writtenSince(kShotKind, row.id, requestStamp)) co_return RowOutcome::deferred;
  QPointer<Shot> found = index->find(row.id);

  if (!skipImagePrefetch) {
    const QStringList refs = referenceList(row);
    for (qsizetype i = 0; i < refs.size(); ++i) {
      const QString path = refs.at(i);
      if (!path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char('/'))) {
        try {
          co_await resolveReferenceImage(path, client);
        } catch (...) {
        }
      }
    }
    if (!isLive(project)) co_return RowOutcome::stop;
    if (found && !found->isLive()) co_return RowOutcome::unchanged;
    if (SyncSequence::writtenSince(kShotKind, row.id, requestStamp)) co_return RowOutcome::deferred;
    index->notice();
  }

  bool changed = false;
  if (found) {
    changed = mergeFields(found, row);
  } else {
    // Other work may have added the shot while the pictures loaded.
    const bool exists = !skipImagePrefetch && index->find(row.id);
    if (!exists) {
      const ModelObject::RemoteWrite remote;
      // A blank shot that takes every field, its id included, from the row: a new shot would draw
      // a random id first, a real cost over thousands of rows.
      std::unique_ptr<Shot> created(Shot::createForLoading());
      created->setUpdatedAt(QDateTime::currentDateTimeUtc());
      mergeFields(created.get(), row);
      Shot *inserted = context->insert(std::move(created));
      inserted->setProject(project);
      index->insert(row.id, inserted);
      changed = true;
    }
  }
  index->caughtUp();
  SyncSequence::noteMerged(kShotKind, row.id, requestStamp);
  co_return changed ? RowOutcome::changed : RowOutcome::unchanged;
}

const QHash<QString, QString> &columnFields() {
  static const QHash<QString, QString> fields{
      {QStringLiteral("num"), QStringLiteral("shot_number")},
      {QStringLiteral("content"), QStringLiteral("content")},
      {QStringLiteral("col.size"), QStringLiteral("size")},
      {QStringLiteral("col.movement"), QStringLiteral("movement")},
      {QStringLiteral("col.focalLength"), QStringLiteral("focal_length")},
      {QStringLiteral("col.shootingTime"), QStringLiteral("shooting_time")},
      {QStringLiteral("col.shootingScene"), QStringLiteral("shooting_scene")},
      {QStringLiteral("col.dialogue"), QStringLiteral("dialogue")},
      {QStringLiteral("col.note"), QStringLiteral("note")},
      {QStringLiteral("col.takeNote"), QStringLiteral("take_note")},
      {QStringLiteral("col.duration"), QStringLiteral("duration_sec")},
      {QStringLiteral("col.tags"), QStringLiteral("tags")},
      {QStringLiteral("thumb"), QStringLiteral("ref_image_paths")},
  };
  return fields;
}

// The field merge; with `apply` false nothing is written and the answer says whether the merge
// would change the shot (a field under edit that would wait counts as a change).
bool mergeFieldsInto(Shot *shot, const ShotRow &row, bool apply) {
  const ModelObject::RemoteWrite remote;
  bool changed = false;
  // Marks left without a pending push are stale: the backend's values stand.
  if (apply && !shot->needsSync() && !shot->unsyncedFields().isEmpty()) {
    shot->setUnsyncedFields(UnsyncedFields());
    changed = true;
  }
  const bool underEdit = shot->isLive() && isShotBeingEdited()(shot->remoteID());
  const QString openField = underEdit ? syncFieldOfColumn(columnBeingEdited()) : QString();
  // Only a shot with a push pending keeps local fields.
  const bool guarded = underEdit || shot->needsSync();
  const auto take = [&](const char *name, bool differs) {
    if (!differs) return false;
    if (!guarded) {
      changed = true;
      return apply;
    }
    const QString field = QLatin1String(name);
    if (shot->keepsLocal(field)) return false;
    // The open cell's field (every field when the cell is not known) waits for the editor to close.
    if (underEdit && (openField.isEmpty() || field == openField)) {
      if (apply) {
        needsRefreshAfterEdit() = true;
        ++pulling::editorWaits();
      } else {
        changed = true;
      }
      return false;
    }
    changed = true;
    return apply;
  };
  if (shot->remoteID() != row.id) {
    if (apply) shot->setRemoteID(row.id);
    changed = true;
  }
  if (take("order", shot->order() != row.order)) shot->setOrder(row.order);
  if (take("shot_number", shot->shotNumber() != row.shot_number)) shot->setShotNumber(row.shot_number);
  const QString size = row.size.value_or(QString());
  if (take("size", shot->size() != size)) shot->setSize(size);
  const QString movement = row.movement.value_or(QString());
  if (take("movement", shot->movement() != movement)) shot->setMovement(movement);
  if (take("focal_length", shot->focalLength() != row.focal_length)) shot->setFocalLength(row.focal_length);
  const std::optional<QString> time = trimmedOrNone(row.shooting_time);
  if (take("shooting_time", shot->shootingTime() != time)) shot->setShootingTime(time);
  const std::optional<QString> scene = trimmedOrNone(row.shooting_scene);
  if (take("shooting_scene", shot->shootingScene() != scene)) shot->setShootingScene(scene);
  const QString content = row.content.value_or(QString());
  if (take("content", shot->content() != content)) shot->setContent(content);
  if (take("dialogue", shot->dialogue() != row.dialogue)) shot->setDialogue(row.dialogue);
  if (take("duration_sec", shot->durationSec() != row.duration_sec)) shot->setDurationSec(row.duration_sec);
  if (take("note", shot->note() != row.note)) shot->setNote(row.note);
  if (take("take_note", shot->takeNote() != row.take_note)) shot->setTakeNote(row.take_note);
  const QStringList tags = row.tags.value_or(QStringList());
  if (take("tags", shot->tags() != tags)) shot->setTags(tags);
  if (row.custom_fields && take("custom_fields", shot->customFields() != *row.custom_fields))
    shot->setCustomFields(*row.custom_fields);
  const QStringList refs = referenceList(row);
  const std::optional<QString> first = refs.isEmpty() ? std::nullopt : std::optional<QString>(refs.first());
  if (take("ref_image_paths", shot->refImagePaths() != refs || shot->refImagePath() != first))
    shot->setAllRefImagePaths(refs);
  if (!shot->pendingStatusToken()) {
    const ShotStatus status = shotStatusFromRaw(row.status).value_or(ShotStatus::pending);
    if (shot->status() != status) {
      if (apply) shot->setStatus(status);
      changed = true;
    }
    const std::optional<QString> updatedBy =
        row.status_updated_by ? std::optional<QString>(StrictJson::uuidText(*row.status_updated_by)) : std::nullopt;
    if (apply) assignIfChanged(shot, &Shot::statusUpdatedBy, &Shot::setStatusUpdatedBy, updatedBy, changed);
    else if (shot->statusUpdatedBy() != updatedBy) changed = true;
  }
  return changed;
}

// Whether the text holds a "\u" escape of a UTF-16 surrogate (d800 to dfff): the document reader keeps
// a lone one as it is, the streaming reader replaces it.
bool hasSurrogateEscape(QByteArrayView text) {
  for (qsizetype at = text.indexOf('\\'); at >= 0 && at + 3 < text.size(); at = text.indexOf('\\', at + 2)) {
    if (text[at + 1] != 'u' || (text[at + 2] != 'd' && text[at + 2] != 'D')) continue;
    const char c = text[at + 3];
    if ((c >= '8' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) return true;
  }
  return false;
}

// Fetches one picture into the cache; a failure leaves the cell to show none, as before.
QCoro::Task<> resolveQuietly(QString path, BackendClient &client) {
  try {
    co_await resolveReferenceImage(path, client);
  } catch (...) {
  }
}

// Merges one page of a listing without deleting anything, a chunk at a time in slices of about
// kSliceMs, giving the event loop a turn after each. The first page's first rows (about a screen) are
// reported and stored on the next turn; the reports of the rest are held for `batch`, and their
// saves left to the pull (made while it waits for the network, and once the rows are reported).
QCoro::Task<> mergePage(QList<ShotRow> page, QPointer<Project> project, ModelContext &context, quint64 requestStamp,
                        BackendClient &client, bool firstPage, ShotIndex *index, ModelContext::ChangeBatch *batch) {
  const QSet<QUuid> none;
  qsizetype start = 0;
  if (firstPage) {
    start = std::min(page.size(), qsizetype(kFirstChunk));
    co_await mergeRows(rowSpan(page, 0, start), none, project, context, requestStamp, true, client, false, index);
  }
  QElapsedTimer slice;
  slice.start();
  for (; start < page.size() && isLive(project); start += kPageChunk) {
    if (slice.elapsed() >= kSliceMs) {
      co_await yieldToEventLoop();
      slice.restart();
      if (!isLive(project)) break;
    }
    const ModelContext::ChangeBatch::Hold hold(*batch);
    co_await mergeRows(rowSpan(page, start, kPageChunk), none, project, context, requestStamp, true, client, false, index,
                       nullptr, false);
  }
}

// Saves what the pull merged so far. The save is the merge's own change: the index stays current
// through it (a rebuild reads every shot).
void saveMerged(ModelContext &context, ShotIndex &index) {
  if (!context.hasChanges()) return;
  saveQuietly(context);
  index.caughtUp();
}

// Stores a slice of the rows the pull created; true when it was full (more may wait). A failed
// one leaves its rows for the whole save.
bool storeSlice(ModelContext &context, ShotIndex &index) {
  qsizetype stored = 0;
  try {
    stored = context.saveInserts(kStoredAtOnce);
  } catch (...) {
  }
  index.caughtUp();
  return stored == kStoredAtOnce;
}

// A whole pull of one project; answers the pictures to fetch.
QCoro::Task<QStringList> runPullShots(QPointer<Project> project, ModelContext &context, bool reportStatus,
                                      BackendClient &client) {
  QStringList pictures;
  if (!project) co_return pictures;
  if (reportStatus) SyncStatus::shared().beginOperation();
  const ReadOutcome outcome = co_await pullProjectShots(project, context, client);
  const std::exception_ptr failure = outcome.failure;
  if (failure) {
    recordPullFailure(failure, kPullFailure, reportStatus);
    co_return pictures;
  }
  pictures = outcome.pictures;
  QList<QPointer<Project>> one;
  one.append(project);
  co_await pullCustomColumns(one, context, client);
  recordPullSuccess(reportStatus);
  co_return pictures;
}

}  // namespace

namespace pulling {

// Decodes an answer's rows on a worker thread. Not a coroutine: GCC 12 mishandles a coroutine
// parameter captured by a lambda in its body.
QCoro::Task<QList<ShotRow>> decodeOffThread(QByteArray answer) {
  QFuture<Decoded> future = QtConcurrent::run([answer = std::move(answer)] {
    Decoded out;
    try {
      out.rows = decodeShotRows(answer);
    } catch (...) {
      out.error = std::current_exception();
    }
    return out;
  });
  return awaitDecoded(std::move(future));
}

// The backend's read mark: every transaction before it has ended, so a read that starts after
// this call sees all their rows.
QCoro::Task<quint64> readMark(BackendClient &client) {
  const QJsonValue answer = co_await client.rpc(QStringLiteral("shot_read_mark"));
  bool ok = false;
  const quint64 mark = answer.toString().toULongLong(&ok);
  if (!ok) throw BackendError::decoding(QStringLiteral("expected a read mark"));
  co_return mark;
}

namespace {

// A read mark asked ahead of the pulls about to begin. The mark is the oldest transaction running
// when it was taken, so one taken before a read stands for it (an older one only makes the next
// catch-up read a few rows again): a pull that begins soon after takes it, answered or not yet,
// instead of asking.
constexpr qint64 kMarkAheadMs = 10000;

struct MarkAhead {
  QPointer<BackendClient> client;
  qint64 askedAt = 0;                        // monotonic milliseconds
  QFuture<std::optional<quint64>> answer;   // none when the ask failed
};

MarkAhead &markAhead() {
  static MarkAhead ahead;
  return ahead;
}

qint64 monotonicMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

}  // namespace

QCoro::Task<> askReadMarkAhead(BackendClient &client) {
  QPromise<std::optional<quint64>> promise;
  promise.start();
  markAhead() = MarkAhead{&client, monotonicMs(), promise.future()};
  std::optional<quint64> mark;
  try {
    mark = co_await readMark(client);
  } catch (...) {
  }
  promise.addResult(mark);
  promise.finish();
}

QCoro::Task<quint64> takeReadMark(BackendClient &client) {
  const MarkAhead &ahead = markAhead();
  if (ahead.client == &client && monotonicMs() - ahead.askedAt <= kMarkAheadMs) {
    QFuture<std::optional<quint64>> answer = ahead.answer;
    const std::optional<quint64> mark = co_await answer;
    if (mark) co_return *mark;
  }
  co_return co_await readMark(client);
}

// The rows among `ids` that the backend still has (read by id, in chunks).
QCoro::Task<QList<ShotRow>> readLiveRows(BackendClient &client, QStringList ids) {
  QList<ShotRow> rows;
  for (qsizetype start = 0; start < ids.size(); start += kColumnChunk) {
    TableQuery query = client.from(QStringLiteral("shots"));
    query.select(QStringLiteral("*")).in(QStringLiteral("id"), ids.mid(start, kColumnChunk));
    QByteArray answer = co_await query.executeRaw();
    const QList<ShotRow> chunk = co_await decodeOffThread(std::move(answer));
    rows.append(chunk);
  }
  co_return rows;
}

void recordPullFailure(const std::exception_ptr &error, const char *key, bool reportStatus) {
  if (!reportStatus) return;
  if (!isCancellationError(error)) SyncStatus::shared().recordFailure(qvtr(key, errorDescription(error)));
  SyncStatus::shared().endOperation(false);
}

void recordPullSuccess(bool reportStatus) {
  if (reportStatus) SyncStatus::shared().endOperation(true);
  else SyncStatus::shared().recordSuccess();
}

// Merges `rows` into the project; with `deleteUnlisted`, clean shots whose ids `listed` lacks are
// deleted. Rows are merged in batches, returning to the event loop between them. `shared` is the
// index of a merge made in several calls (the pages of a pull); each call builds its own without.
// `deferred` (when given) is set when a row or a deletion was left alone because the shot was
// written here after the read: what the read said of it is read again later.
QCoro::Task<> mergeRows(std::span<const ShotRow> rows, QSet<QUuid> listed, QPointer<Project> project, ModelContext &context,
                        quint64 requestStamp, bool skipImagePrefetch, BackendClient &client,
                        bool deleteUnlisted, ShotIndex *shared, bool *deferred, bool saveAfter) {
  if (!isLive(project)) co_return;
  bool changed = false;

  ShotIndex own(project, context);
  ShotIndex &index = shared ? *shared : own;
  // Duplicates can only have appeared when the context changed since the index was current, and
  // are there when its rebuild met them.
  const bool duplicates = index.refresh() && index.sawDuplicates();
  const QList<Shot *> live = deleteUnlisted || duplicates ? project->liveShots() : QList<Shot *>();

  // Shots the server no longer lists.
  for (Shot *shot : live) {
    if (!deleteUnlisted) break;
    if (!shot->isLive() || listed.contains(shot->remoteID()) || shot->hasUnsyncedChanges()) continue;
    if (SyncSequence::writtenSince(kShotKind, shot->remoteID(), requestStamp)) {
      if (deferred) *deferred = true;
      continue;
    }
    if (guardEdit(shot->remoteID())) continue;
    context.deleteObject(shot);
    changed = true;
  }
  // Duplicates of one remoteID without local work or takes.
  for (Shot *shot : live) {
    if (!duplicates) break;
    if (!shot->isLive() || index.held(shot->remoteID()) == shot) continue;
    if (shot->hasUnsyncedChanges() || !shot->takes().isEmpty()) continue;
    if (guardEdit(shot->remoteID())) continue;
    context.deleteObject(shot);
    changed = true;
  }
  index.caughtUp();

  bool stop = false;
  for (std::size_t i = 0; i < rows.size() && !stop; ++i) {
    if (i > 0 && i % kMergeBatch == 0) {
      co_await yieldToEventLoop();
      if (!isLive(project)) stop = true;
    }
    if (!stop) {
      const RowOutcome outcome =
          co_await mergeRow(rows[i], project, &context, &index, requestStamp, skipImagePrefetch, client);
      if (outcome == RowOutcome::stop) stop = true;
      else if (outcome == RowOutcome::changed) changed = true;
      else if (outcome == RowOutcome::deferred && deferred) *deferred = true;
    }
  }
  if (stop) co_return;
  if (changed) {
    if (saveAfter) saveQuietly(context);
    index.caughtUp();
  }
}

// The object keys among the rows' pictures.
void addPictures(QStringList &paths, const QList<ShotRow> &rows) {
  for (const ShotRow &row : rows)
    for (const QString &path : referenceList(row))
      if (!path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char('/'))) paths.append(path);
}

// Brings the pictures `paths` into the cache, a few downloads at a time. Rows show as soon
// as they are stored: a row drawn before its picture is here fetches that one itself.
QCoro::Task<> prefetchPictures(QStringList paths, BackendClient &client) {
  paths.removeDuplicates();
  for (qsizetype start = 0; start < paths.size(); start += kPictureLoads) {
    std::vector<QCoro::Task<>> loads;
    for (qsizetype i = start; i < std::min(paths.size(), start + kPictureLoads); ++i)
      loads.push_back(resolveQuietly(paths.at(i), client));
    for (QCoro::Task<> &load : loads) co_await std::move(load);
  }
}

// Reads the project's listing, a first page and then the rest in key ranges, kLanes of them side by
// side (the first asked for before the first page is merged, the next one as a range is taken for
// its merge), and merges each as it arrives, in key order. The new rows are stored a slice a turn
// while the pull waits for a range not yet answered, so the store's writes fill the network's
// pauses instead of holding back the rows' drawing; what is left is stored once the rows are
// reported, and the catch-up mark only after that. Then it confirms
// by id the shots the listing lacked and deletes those the backend no longer has. Every read starts
// after the mark is taken: a row written by a transaction that ends during any of them is read
// again from the mark. Answers the failure, if any, and the pictures of the rows read, which the
// caller fetches once the read is over.
QCoro::Task<ReadOutcome> pullProjectShots(QPointer<Project> project, ModelContext &context, BackendClient &client) {
  if (!isLive(project)) co_return ReadOutcome{};
  const SyncSequence::PullWindow window;
  const QString projectID = project->remoteID().toString(QUuid::WithoutBraces).toUpper();
  const QUuid projectKey = project->remoteID();
  ReadLedger::Read read(shotReads(), projectKey);
  const QPointer<SyncInFlightEntry> entry = read.entry();
  QSet<QUuid> listed;
  QStringList pictures;
  quint64 mark = 0;
  QUuid user;
  std::exception_ptr failure;
  // One index for the whole pull: the pages' merges keep it current.
  ShotIndex index(project, context);
  LaneQueue ranges{client, projectID, entry, project};
  const quint64 waitsBefore = editorWaits();
  // The pages' rows are reported together once they are all merged (or the read stops).
  std::optional<ModelContext::ChangeBatch> batch(std::in_place, context);
  try {
    user = (co_await client.session()).user.id;
    mark = co_await takeReadMark(client);
    const QList<ShotRow> first = co_await readProjectPage(client, projectID, QString(), QString(), kPageSize, entry);
    if (first.size() == kPageSize) ranges.start(ShotPullPlan::rangesAfter(first.last().id));
    for (const ShotRow &row : first) listed.insert(row.id);
    addPictures(pictures, first);
    co_await mergePage(first, project, context, window.stamp(), client, true, &index, &*batch);
    while (ranges.taken < ranges.lanes.size() && isLive(project)) {
      // The network's pause: new rows are stored a slice a turn until the range is in.
      while (!ranges.lanes[ranges.taken].isReady() && storeSlice(context, index)) co_await yieldToEventLoop();
      const QList<ShotRow> rows = co_await std::move(ranges.lanes[ranges.taken++]);
      ranges.askMore();  // before this one is merged
      for (const ShotRow &row : rows) listed.insert(row.id);
      addPictures(pictures, rows);
      co_await mergePage(rows, project, context, window.stamp(), client, false, &index, &*batch);
      ++ranges.merged;
      ranges.askMore();
    }
    if (!isLive(project)) throw BackendError::cancelled();
    QStringList missing;
    for (const Shot *shot : project->liveShots())
      if (!listed.contains(shot->remoteID()) && !shot->hasUnsyncedChanges()) missing.append(lowerID(shot->remoteID()));
    QList<ShotRow> stillThere;
    if (!missing.isEmpty()) stillThere = co_await readLiveRows(client, missing);
    for (const ShotRow &row : std::as_const(stillThere)) listed.insert(row.id);
    addPictures(pictures, stillThere);
    // The merge's passes over every shot in a turn apart from the one above.
    co_await yieldToEventLoop();
    co_await mergeRows(rowSpan(stillThere), listed, project, context, window.stamp(), true, client, true, &index);
  } catch (...) {
    failure = std::current_exception();
  }
  batch.reset();
  // Ranges asked for before the pull stopped: their answers are not merged.
  ranges.stopped = true;
  while (ranges.taken < ranges.lanes.size()) {
    try {
      const QList<ShotRow> unused = co_await std::move(ranges.lanes[ranges.taken++]);
    } catch (...) {
    }
  }
  if (failure) co_return ReadOutcome{failure};
  // The rows' report goes out (and the views draw them) before the rest is stored, a slice a turn.
  if (isLive(project) && context.hasChanges()) {
    co_await yieldToEventLoop();
    co_await yieldToEventLoop();
  }
  while (isLive(project) && storeSlice(context, index)) co_await yieldToEventLoop();
  if (isLive(project)) {
    saveMerged(context, index);
    // A value left waiting for an open cell is read again after the editor closes.
    if (editorWaits() == waitsBefore) advanceCatchUpMark(context, user, projectKey, mark);
    read.succeed();
    QCoro::Task<> mending = mendShotOrder(project, context, client);
    co_await std::move(mending);
  }
  co_return ReadOutcome{nullptr, false, pictures};
}

}  // namespace pulling

std::function<bool(const QUuid &)> &isShotBeingEdited() {
  static std::function<bool(const QUuid &)> predicate = [](const QUuid &) { return false; };
  return predicate;
}

bool &needsRefreshAfterEdit() {
  static bool flag = false;
  return flag;
}

QString &columnBeingEdited() {
  static QString column;
  return column;
}

QString syncFieldOfColumn(const QString &columnID) {
  if (columnID.startsWith(QLatin1String("custom:"))) return QStringLiteral("custom_fields");
  return columnFields().value(columnID);
}

bool mergeFields(Shot *shot, const ShotRow &row) { return mergeFieldsInto(shot, row, true); }

bool holdsAnnouncedShot(ModelContext &context, const QJsonObject &record, bool removed) {
  QList<ShotRow> rows;
  try {
    rows = decodeRows<ShotRow>(QJsonArray{record});
  } catch (...) {
    return false;  // a row cut down to its keys (or unreadable) is read by the catch-up
  }
  if (rows.size() != 1) return false;
  const ShotRow &row = rows.first();
  if (PendingDeletes::contains(context, kShotKind, row.id)) return true;
  // Only the row's project's shots are looked at (the others' stay unread).
  const Project *project =
      context.fetchFirst<Project>([&row](const Project *p) { return p->remoteID() == row.project_id; });
  Shot *held = nullptr;
  if (project)
    for (Shot *s : project->liveShots())
      if (s->remoteID() == row.id) held = s;
  if (removed || record.value(QLatin1String("deleted_at")).isString()) return held == nullptr;
  return held && !mergeFieldsInto(held, row, false);
}

QCoro::Task<> mergeShots(QList<ShotRow> rows, QPointer<Project> project, ModelContext &context, quint64 requestStamp,
                         bool skipImagePrefetch, BackendClient &client) {
  QSet<QUuid> listed;
  for (const ShotRow &row : std::as_const(rows)) listed.insert(row.id);
  co_await mergeRows(rowSpan(rows), listed, project, context, requestStamp, skipImagePrefetch, client);
}

QList<ShotRow> decodeShotRows(const QByteArray &answer) {
  // The streaming reader where it reads as the document reader does (valid UTF-8 and no escaped
  // surrogates); the document reader otherwise and for an answer the streaming one refuses, so that
  // its rows or its error stand.
  if (answer.isValidUtf8() && !hasSurrogateEscape(answer)) {
    try {
      return ShotRowListReader::read(answer);
    } catch (const BackendError &) {
    }
  }
  return decodeRows<ShotRow>(BackendClient::parseJsonAnswer(answer));
}

QCoro::Task<> pullCustomColumns(QList<QPointer<Project>> projects, ModelContext &context, BackendClient &client) {
  QStringList ids;
  for (const QPointer<Project> &p : std::as_const(projects))
    if (p) ids.append(p->remoteID().toString(QUuid::WithoutBraces).toLower());
  if (ids.isEmpty()) co_return;

  QList<CustomColumnSync::Row> rows;
  try {
    for (qsizetype start = 0; start < ids.size(); start += kColumnChunk) {
      TableQuery query = client.from(QStringLiteral("projects"));
      query.select(QStringLiteral("id,custom_columns")).in(QStringLiteral("id"), ids.mid(start, kColumnChunk));
      const QJsonValue answer = co_await query.execute();
      rows.append(decodeRows<CustomColumnSync::Row>(answer));
    }
  } catch (...) {
    co_return;
  }
  QHash<QUuid, QList<ProjectCustomColumn>> byID;
  for (const auto &row : std::as_const(rows))
    if (!byID.contains(row.id)) byID.insert(row.id, row.custom_columns);
  bool changed = false;
  for (const QPointer<Project> &p : std::as_const(projects)) {
    if (!isLive(p) || !byID.contains(p->remoteID())) continue;
    const QList<ProjectCustomColumn> &columns = byID[p->remoteID()];
    if (p->customColumns() != columns) {
      p->setCustomColumns(columns);
      changed = true;
    }
  }
  if (changed) {
    try {
      context.save();
    } catch (...) {
    }
  }
}

QCoro::Task<> pullShots(QPointer<Project> project, ModelContext &context, bool reportStatus, bool skipImagePrefetch,
                        BackendClient &client) {
  if (!project) co_return;
  const QUuid key = project->remoteID();
  QCoro::Task<Joined> joining = shotReads().join(key);
  const Joined joined = co_await std::move(joining);
  if (joined == Joined::covered) co_return;
  if (joined == Joined::stale) {
    // The read joined had begun before this call: take what changed since, not the whole project.
    if (!isLive(project)) co_return;
    QList<QPointer<Project>> one;
    one.append(project);
    co_await catchUp(one, context, reportStatus, skipImagePrefetch, client);
    co_return;
  }
  if (!isLive(project)) co_return;
  const QStringList pictures = co_await runPullShots(project, context, reportStatus, client);
  if (!skipImagePrefetch) co_await prefetchPictures(pictures, client);
}

ReadLedger &shotReads() {
  static ReadLedger ledger;
  return ledger;
}

}  // namespace ShotSync
