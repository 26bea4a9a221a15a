// The catch-up by marks: the rows of projects merged before, written since their oldest mark,
// read in one listing and merged; a project never merged is pulled whole. Deleted rows show as ids
// the backend names as deleted since the mark (or, when the store and the backend's summary of the
// live ids differ, as ids a listing of them no longer holds) and are confirmed by a read by id.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/BackendTime.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/PendingDeletes.h"
#include "sync/ReadLedger.h"
#include "sync/ShotCatchUpState.h"
#include "sync/ShotSyncPullRows.h"
#include "sync/SyncSequence.h"
#include "sync/SyncValues.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <algorithm>

namespace ShotSync {

using namespace pulling;

namespace {

using SyncValues::isLive;
using SyncValues::lowerID;
using Joined = ReadLedger::Joined;

constexpr int kIDPageSize = 5000;
// A catch-up from a time mark (kept by older versions) re-reads this much before the newest
// change it saw: a write stamped before that change may commit after it.
constexpr qint64 kCatchUpOverlapMs = 2 * 60 * 1000;
// Reads of one catch-up at most, when local writes keep overtaking its reads.
constexpr int kCatchUpRounds = 3;
const char *const kCatchUpFailure = "镜头追赶失败：%@";

// One page of a listing: at most `pageSize` rows in id order after `after` (from the start when
// empty).
template <class Row>
using PageReader = std::function<QCoro::Task<QList<Row>>(QString after)>;

// Reads a whole listing page by page, each page after the last id read: a row that exists
// throughout is read exactly once, whatever others insert, delete or reorder meanwhile. With
// `lookahead` the reader asks for one row more than a page: the row past the page shows that
// another page follows (and is read again with it), so a listing whose size is a multiple of
// the page costs no empty page.
template <class Row>
QCoro::Task<QList<Row>> readAllByID(PageReader<Row> readPage, int pageSize = kPageSize, bool lookahead = false) {
  QList<Row> rows;
  QString after;
  bool more = true;
  while (more) {
    QList<Row> page = co_await readPage(after);
    if (lookahead) {
      more = page.size() > pageSize;
      if (more) page.resize(pageSize);
    } else {
      more = page.size() == pageSize;
    }
    rows.append(page);
    if (!page.isEmpty()) after = lowerID(page.last().id);
  }
  co_return rows;
}

// The "shots" rows of `projects` (every project the user may see when empty) written by a
// transaction at or after `fromWrite` when given, else changed at or after `since` when given.
QCoro::Task<QList<ShotRow>> readAllShotsPage(BackendClient &client, QStringList projects,
                                             std::optional<QDateTime> since, std::optional<quint64> fromWrite,
                                             QString after, QPointer<SyncInFlightEntry> entry) {
  TableQuery query = client.from(QStringLiteral("shots"));
  query.select(QStringLiteral("*")).order(QStringLiteral("id")).limit(kPageSize);
  if (!projects.isEmpty()) query.in(QStringLiteral("project_id"), projects);
  if (fromWrite) query.gte(QStringLiteral("write_xid"), QString::number(*fromWrite));
  else if (since) query.gte(QStringLiteral("updated_at"), formatBackendTimestamp(*since));
  if (!after.isEmpty()) query.gt(QStringLiteral("id"), after);
  QByteArray answer = co_await query.executeRaw();
  ReadLedger::markAnswered(entry);
  co_return co_await decodeOffThread(std::move(answer));
}

// One "shots" row's id and project.
struct ShotKey {
  QUuid id;
  QUuid project_id;
};

struct DecodedKeys {
  QList<ShotKey> keys;
  std::exception_ptr error;
};

// The ids (and projects, unless all are `only`'s) of a listing's answer.
QList<ShotKey> decodeShotKeys(const QByteArray &body, const QUuid &only) {
  const QJsonValue answer = BackendClient::parseJsonAnswer(body);
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("expected an array of rows"));
  QList<ShotKey> keys;
  const QJsonArray array = answer.toArray();
  keys.reserve(array.size());
  for (const QJsonValue &element : array) {
    const QUuid id = QUuid::fromString(element[QStringLiteral("id")].toString());
    const QUuid project = !only.isNull() ? only : QUuid::fromString(element[QStringLiteral("project_id")].toString());
    if (id.isNull() || project.isNull()) throw BackendError::decoding(QStringLiteral("expected a shot id"));
    keys.append(ShotKey{id, project});
  }
  return keys;
}

QCoro::Task<QList<ShotKey>> awaitDecodedKeys(QFuture<DecodedKeys> future) {
  DecodedKeys decoded = co_await future;
  if (decoded.error) std::rethrow_exception(decoded.error);
  co_return decoded.keys;
}

// Decodes a listing's answer on a worker thread. Not a coroutine: GCC 12 mishandles a coroutine
// parameter captured by a lambda in its body.
QCoro::Task<QList<ShotKey>> decodeKeysOffThread(QByteArray body, QUuid only) {
  QFuture<DecodedKeys> future = QtConcurrent::run([body = std::move(body), only] {
    DecodedKeys out;
    try {
      out.keys = decodeShotKeys(body, only);
    } catch (...) {
      out.error = std::current_exception();
    }
    return out;
  });
  return awaitDecodedKeys(std::move(future));
}

// A page of the ids of `projects`' shots (of every project the user may see when empty), one
// row past the page when there is one. For one project only the ids are asked for.
QCoro::Task<QList<ShotKey>> readShotKeysPage(BackendClient &client, QStringList projects, QString after,
                                             QPointer<SyncInFlightEntry> entry) {
  const bool oneProject = projects.size() == 1;
  const QUuid only = oneProject ? QUuid::fromString(projects.first()) : QUuid();
  TableQuery query = client.from(QStringLiteral("shots"));
  query.select(oneProject ? QStringLiteral("id") : QStringLiteral("id,project_id"))
      .order(QStringLiteral("id"))
      .limit(kIDPageSize + 1);
  if (!projects.isEmpty()) query.in(QStringLiteral("project_id"), projects);
  if (!after.isEmpty()) query.gt(QStringLiteral("id"), after);
  QByteArray answer = co_await query.executeRaw();
  ReadLedger::markAnswered(entry);
  co_return co_await decodeKeysOffThread(std::move(answer), only);
}

// --- Catch-up marks ------------------------------------------------------------------------------
// Per user and project, in the user's store: the backend's read mark taken before the last read
// whose rows are merged ("x:" and the oldest transaction then running: rows written by older ones
// are all merged), or, kept by older versions, the newest "updated_at" merged.

QString catchUpMarkKey(const QUuid &user, const QUuid &project) {
  return QStringLiteral("shotCatchUp:") + lowerID(user) + QLatin1Char(':') + lowerID(project);
}

const QLatin1String kWriteMarkPrefix("x:");

struct CatchUpMark {
  std::optional<quint64> write;  // the transaction mark
  std::optional<qint64> time;    // a time mark of an older version
};

std::optional<CatchUpMark> catchUpMark(ModelContext &context, const QUuid &user, const QUuid &project) {
  try {
    const QString value = context.metaValue(catchUpMarkKey(user, project));
    bool ok = false;
    if (value.startsWith(kWriteMarkPrefix)) {
      const quint64 write = value.mid(kWriteMarkPrefix.size()).toULongLong(&ok);
      if (ok) return CatchUpMark{write, std::nullopt};
    } else {
      const qint64 time = value.toLongLong(&ok);
      if (ok) return CatchUpMark{std::nullopt, time};
    }
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

namespace pulling {

void advanceCatchUpMark(ModelContext &context, const QUuid &user, const QUuid &project, quint64 write) {
  const std::optional<CatchUpMark> current = catchUpMark(context, user, project);
  if (current && current->write && *current->write >= write) return;
  try {
    // The mark goes in after the rows it covers: merged rows a failed save left in memory would
    // otherwise be skipped by every later read.
    context.save();
    context.setMetaValue(catchUpMarkKey(user, project), kWriteMarkPrefix + QString::number(write));
  } catch (...) {
  }
}

}  // namespace pulling

namespace {

// The rows of the marked `projects` written since the oldest mark (since the oldest time mark
// less an overlap when one holds only a time mark), merged. From a transaction mark the backend
// then tells, per project, the shots deleted since and the count and digest of its live ids: what
// the store will hold (its live shots and the rows read, less those deleted, shots with work here
// not yet sent left out) is checked against them, and only when they differ (a row the store lost
// or never got, a write racing the read, access lost) are all the ids listed. From a time mark
// the ids are listed first. Deleted rows show as ids the state names (or the listing no longer
// holds) and are confirmed by a read by id, as are listed rows not held here. Answers the
// failure, if any.
QCoro::Task<ReadOutcome> catchUpMarked(QList<QPointer<Project>> projects, ModelContext &context, QUuid user,
                                       CatchUpMark oldest, BackendClient &client) {
  // The store closes at sign-out or an account switch: nothing read after that reaches it.
  const QPointer<ModelContext> store(&context);
  const SyncSequence::PullWindow window;
  QList<QUuid> keys;
  for (const QPointer<Project> &project : std::as_const(projects))
    if (isLive(project)) keys.append(project->remoteID());
  ReadLedger::Read reading(shotReads(), keys);
  const QPointer<SyncInFlightEntry> entry = reading.entry();
  QHash<QUuid, QList<ShotRow>> groups;
  QHash<QUuid, QSet<QUuid>> listedByProject;
  QStringList pictures;
  quint64 mark = 0;
  std::exception_ptr failure;
  bool deferred = false;
  try {
    QStringList allIDs;
    for (const QPointer<Project> &project : std::as_const(projects))
      if (isLive(project)) allIDs.append(lowerID(project->remoteID()));
    // Rows of unlisted projects are not merged: read only the listed ones when they are few.
    QStringList projectIDs = allIDs;
    if (projectIDs.size() > kColumnChunk) projectIDs.clear();
    PageReader<ShotKey> keyPage = [&client, projectIDs, entry](QString after) {
      return readShotKeysPage(client, projectIDs, after, entry);
    };
    const std::optional<quint64> fromWrite = oldest.write;
    // Every live id listed (not only those the store and the rows read name).
    bool listedAll = !fromWrite;
    if (!fromWrite) {
      const QList<ShotKey> ids = co_await readAllByID(keyPage, kIDPageSize, true);
      for (const ShotKey &key : ids) listedByProject[key.project_id].insert(key.id);
    }
    mark = co_await readMark(client);
    // From here the reads may be older than a call: it reads again after this one.
    ReadLedger::markAnswered(entry);
    std::optional<QDateTime> since;
    if (oldest.time) since = QDateTime::fromMSecsSinceEpoch(*oldest.time - kCatchUpOverlapMs).toUTC();
    PageReader<ShotRow> page = [&client, projectIDs, since, fromWrite, entry](QString after) {
      return readAllShotsPage(client, projectIDs, since, fromWrite, after, entry);
    };
    const QList<ShotRow> rows = co_await readAllByID(std::move(page));
    QSet<QUuid> read;
    for (const ShotRow &row : rows) {
      groups[row.project_id].append(row);
      read.insert(row.id);
    }
    // Ids read that the backend no longer holds (their rows are dropped and read again by id).
    QSet<QUuid> gone;
    if (!store) throw BackendError::cancelled();
    if (fromWrite) {
      // Shots with work here the backend has not taken (unsent edits and deletions, new shots)
      // are left out of the comparison; the merge's own rules decide them.
      QSet<QUuid> pending;
      for (const QPointer<Project> &project : std::as_const(projects))
        if (isLive(project))
          for (const Shot *shot : project->liveShots())
            if (shot->hasUnsyncedChanges()) pending.insert(shot->remoteID());
      for (const QUuid &id : PendingDeletes::ids(context, PendingDeletes::kShot)) pending.insert(id);
      QStringList except;
      for (const QUuid &id : std::as_const(pending)) except.append(lowerID(id));
      // Read after the rows: a deletion it names wins over a row read before it.
      const std::optional<QHash<QUuid, ProjectCatchUpState>> answered =
          co_await readCatchUpState(client, allIDs, *fromWrite, except, entry);
      const QHash<QUuid, ProjectCatchUpState> states = answered.value_or(QHash<QUuid, ProjectCatchUpState>());
      QHash<QUuid, QList<QUuid>> expected;
      // A backend without the state is listed.
      bool differs = !answered;
      for (const QPointer<Project> &project : std::as_const(projects)) {
        if (!isLive(project)) continue;
        const QUuid projectID = project->remoteID();
        const auto state = states.constFind(projectID);
        // A project the backend does not answer for (no longer readable) is listed.
        if (state == states.constEnd()) differs = true;
        if (differs) break;
        const QSet<QUuid> removed(state->removed.cbegin(), state->removed.cend());
        QSet<QUuid> &listed = listedByProject[projectID];
        for (const Shot *shot : project->liveShots())
          if (!removed.contains(shot->remoteID())) listed.insert(shot->remoteID());
        for (const ShotRow &row : std::as_const(groups[projectID])) {
          if (removed.contains(row.id)) gone.insert(row.id);
          else listed.insert(row.id);
        }
        QList<QUuid> compared;
        for (const QUuid &id : std::as_const(listed))
          if (!pending.contains(id)) compared.append(id);
        expected.insert(projectID, compared);
      }
      if (!store) throw BackendError::cancelled();
      if (!differs) {
        const QHash<QUuid, LiveIDs> summaries = co_await summarizeOffThread(std::move(expected));
        for (auto it = summaries.cbegin(); it != summaries.cend() && !differs; ++it)
          differs = states.value(it.key()).live != it.value();
      }
      if (differs) {
        // Listed after the rows: a row read that the listing lacks went meanwhile.
        listedByProject.clear();
        gone.clear();
        listedAll = true;
        const QList<ShotKey> ids = co_await readAllByID(keyPage, kIDPageSize, true);
        for (const ShotKey &key : ids) listedByProject[key.project_id].insert(key.id);
        for (const ShotRow &row : rows)
          if (!listedByProject.value(row.project_id).contains(row.id)) gone.insert(row.id);
      }
      if (!gone.isEmpty()) {
        for (auto it = groups.begin(); it != groups.end(); ++it)
          it->removeIf([&gone](const ShotRow &row) { return gone.contains(row.id); });
        read.subtract(gone);
      }
    }
    QStringList wanted;
    for (const QUuid &id : std::as_const(gone)) wanted.append(lowerID(id));
    for (const QPointer<Project> &project : std::as_const(projects)) {
      if (!isLive(project)) continue;
      const QSet<QUuid> listed = listedByProject.value(project->remoteID());
      QSet<QUuid> held;
      for (const Shot *shot : project->liveShots()) {
        if (listedAll) held.insert(shot->remoteID());
        if (!listed.contains(shot->remoteID()) && !shot->hasUnsyncedChanges() && !gone.contains(shot->remoteID()))
          wanted.append(lowerID(shot->remoteID()));
      }
      // Otherwise every id listed is held or read.
      if (listedAll)
        for (const QUuid &id : listed)
          if (!held.contains(id) && !read.contains(id)) wanted.append(lowerID(id));
    }
    if (!store) throw BackendError::cancelled();
    if (!wanted.isEmpty()) {
      const QList<ShotRow> live = co_await readLiveRows(client, wanted);
      for (const ShotRow &row : live) {
        if (read.contains(row.id)) continue;
        groups[row.project_id].append(row);
        listedByProject[row.project_id].insert(row.id);
        read.insert(row.id);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure && !store) failure = std::make_exception_ptr(BackendError::cancelled());
  if (failure) co_return ReadOutcome{failure};
  for (qsizetype i = 0; i < projects.size(); ++i) {
    const QPointer<Project> project = projects.at(i);
    if (!store) co_return ReadOutcome{std::make_exception_ptr(BackendError::cancelled())};
    const QUuid projectID = isLive(project) ? project->remoteID() : QUuid();
    const quint64 waitsBefore = editorWaits();
    if (!projectID.isNull()) {
      const QList<ShotRow> group = groups.value(projectID);
      const QSet<QUuid> listed = listedByProject.value(projectID);
      addPictures(pictures, group);
      // The merge's passes over every shot in a turn apart from the comparison's above.
      co_await yieldToEventLoop();
      co_await mergeRows(rowSpan(group), listed, project, context, window.stamp(), true, client, true, nullptr, &deferred);
    }
    if (!store) co_return ReadOutcome{std::make_exception_ptr(BackendError::cancelled())};
    // Every row written before the mark is merged (a value waiting for an open cell is not, and is
    // read again from the older mark).
    if (!projectID.isNull() && isLive(project) && editorWaits() == waitsBefore)
      advanceCatchUpMark(context, user, projectID, mark);
    if (!projectID.isNull() && isLive(project)) reading.succeed(projectID);
    if (!projectID.isNull() && isLive(project)) {
      QCoro::Task<> mending = mendShotOrder(project, context, client);
      co_await std::move(mending);
    }
  }
  co_return ReadOutcome{nullptr, deferred, pictures};
}

}  // namespace

void askReadMarkAheadOfPulls(ModelContext &context, const QUuid &user, BackendClient &client) {
  bool pullsAhead = true;
  try {
    const QList<Project *> held = context.fetch<Project>();
    pullsAhead = std::none_of(held.begin(), held.end(), [](const Project *p) { return p->isLive(); }) ||
                 std::any_of(held.begin(), held.end(), [&](const Project *p) {
                   return p->isLive() && !catchUpMark(context, user, p->remoteID());
                 });
  } catch (...) {
  }
  if (pullsAhead) askReadMarkAhead(client);
}

QCoro::Task<> catchUp(QList<QPointer<Project>> projects, ModelContext &context, bool reportStatus,
                      bool skipImagePrefetch, BackendClient &client, std::optional<quint64> coveredSince,
                      bool announced) {
  if (reportStatus) SyncStatus::shared().beginOperation();
  const quint64 call = ReadLedger::now();
  // The store closes at sign-out or an account switch: the catch-up then ends without touching it.
  const QPointer<ModelContext> store(&context);
  const std::exception_ptr closed = std::make_exception_ptr(BackendError::cancelled());
  QUuid user;
  std::exception_ptr failure;
  try {
    user = (co_await client.session()).user.id;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure && !store) failure = closed;
  // A read of a project already under way stands for this one when it had no answer yet; one
  // already answered is waited for, and what changed since is read after it.
  QList<QPointer<Project>> wanted;
  for (qsizetype i = 0; i < projects.size() && !failure; ++i) {
    const QPointer<Project> project = projects.at(i);
    bool covered = false;
    if (coveredSince && isLive(project)) covered = co_await shotReads().covered(project->remoteID(), *coveredSince);
    if (!covered && isLive(project)) {
      QCoro::Task<Joined> joining = shotReads().join(project->remoteID(), !announced);
      const Joined joined = co_await std::move(joining);
      if (joined != Joined::covered && isLive(project)) wanted.append(project);
    }
    if (!store) failure = closed;
  }
  // Projects never merged here are pulled (the listing by pages, each merged as it arrives); the
  // others are caught up from their marks.
  // A project holding only a time mark makes the read one by time, once.
  QList<QPointer<Project>> marked, unmarked;
  CatchUpMark oldest;
  if (failure) wanted.clear();
  for (const QPointer<Project> &project : std::as_const(wanted)) {
    const std::optional<CatchUpMark> mark =
        isLive(project) ? catchUpMark(context, user, project->remoteID()) : std::nullopt;
    if (mark && mark->write && (!oldest.write || *mark->write < *oldest.write)) oldest.write = mark->write;
    if (mark && mark->time && (!oldest.time || *mark->time < *oldest.time)) oldest.time = mark->time;
    if (mark) marked.append(project);
    else if (isLive(project)) unmarked.append(project);
  }
  // Rows left alone because a local write of them ended after the read are read again (a few
  // rounds; a write's own answer carries its row too).
  int rounds = 0;
  bool again = !failure && !marked.isEmpty();
  if (oldest.time) oldest.write.reset();
  QStringList pictures;
  while (again) {
    QCoro::Task<ReadOutcome> reading = catchUpMarked(marked, context, user, oldest, client);
    const ReadOutcome outcome = co_await std::move(reading);
    failure = outcome.failure;
    pictures.append(outcome.pictures);
    ++rounds;
    again = !failure && outcome.deferred && rounds < kCatchUpRounds;
  }
  for (qsizetype i = 0; i < unmarked.size() && !failure; ++i) {
    const QPointer<Project> project = unmarked.at(i);
    // A read begun since this call that succeeded stands for this one.
    bool covered = true;
    if (isLive(project)) {
      QCoro::Task<bool> since = shotReads().covered(project->remoteID(), call);
      covered = co_await std::move(since);
    }
    if (!store) failure = closed;
    if (!failure && !covered && isLive(project)) {
      const ReadOutcome outcome = co_await pullProjectShots(project, context, client);
      failure = outcome.failure;
      pictures.append(outcome.pictures);
    }
  }
  if (!failure && !store) failure = closed;
  if (failure) {
    recordPullFailure(failure, kCatchUpFailure, reportStatus);
    co_return;
  }
  co_await pullCustomColumns(projects, context, client);
  recordPullSuccess(reportStatus);
  // Pictures follow the rows, outside any read registration, so a change announced meanwhile is
  // read at once.
  if (!skipImagePrefetch) co_await prefetchPictures(pictures, client);
}

}  // namespace ShotSync
