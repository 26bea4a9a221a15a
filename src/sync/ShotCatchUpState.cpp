/*
 * Asks the backend for each project's count and digest of live shots and its removed ids, and
 * computes the same kind of summary from local ids. readCatchUpState sends the request and decodes
 * the answer strictly, while summarizeOffThread runs summarizeIDs on a worker thread. Both sides
 * give a LiveIDs value, which makes them comparable without exchanging the full id lists.
 */
#include "sync/ShotCatchUpState.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "sync/ReadLedger.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cstring>

namespace ShotSync::pulling {

namespace {

// The backend's uuid order: byte by byte, which is the order of the lowercase texts.
bool idBefore(const QUuid &a, const QUuid &b) {
  // The leading parts are compared as numbers because their bytes may lie reversed in memory: on a
  // little-endian machine memcmp would put 0x00000100 before 0x00000002.
  if (a.data1 != b.data1) return a.data1 < b.data1;
  if (a.data2 != b.data2) return a.data2 < b.data2;
  if (a.data3 != b.data3) return a.data3 < b.data3;
  return std::memcmp(a.data4, b.data4, sizeof a.data4) < 0;
}

QUuid stateID(const QJsonValue &value) {
  const QUuid id = QUuid::fromString(value.toString());
  if (id.isNull()) throw BackendError::decoding(QStringLiteral("expected a shot catch-up state"));
  return id;
}

QHash<QUuid, ProjectCatchUpState> decodeCatchUpState(const QJsonValue &answer) {
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("expected a shot catch-up state"));
  QHash<QUuid, ProjectCatchUpState> states;
  for (const QJsonValue &element : answer.toArray()) {
    const QJsonObject row = element.toObject();
    ProjectCatchUpState state;
    const QJsonValue count = row.value(QLatin1String("live_count"));
    bool ok = count.isDouble();
    // The count may come as a number or as text: 12 and "12" both give 12, while an empty text
    // clears `ok`. An element that is not an object has no count and fails the same way.
    state.live.count = ok ? qint64(count.toDouble()) : count.toString().toLongLong(&ok);
    state.live.digest = row.value(QLatin1String("live_digest")).toString().toLatin1();
    if (!ok || state.live.digest.isEmpty())
      throw BackendError::decoding(QStringLiteral("expected a shot catch-up state"));
    for (const QJsonValue &id : row.value(QLatin1String("removed")).toArray()) state.removed.append(stateID(id));
    states.insert(stateID(row.value(QLatin1String("project_id"))), state);
  }
  return states;
}

QCoro::Task<QHash<QUuid, LiveIDs>> awaitSummaries(QFuture<QHash<QUuid, LiveIDs>> future) {
  co_return co_await future;
}

}  // namespace

QCoro::Task<std::optional<QHash<QUuid, ProjectCatchUpState>>> readCatchUpState(BackendClient &client,
                                                                                QStringList projects,
                                                                                quint64 fromWrite, QStringList except,
                                                                                QPointer<SyncInFlightEntry> entry) {
  QJsonObject params;
  params.insert(QStringLiteral("p_projects"), QJsonArray::fromStringList(projects));
  // Sent as text because a JSON number read as a double is exact only up to 2^53; 9007199254740993
  // would turn into 9007199254740992.
  params.insert(QStringLiteral("p_from"), QString::number(fromWrite));
  if (!except.isEmpty()) params.insert(QStringLiteral("p_except"), QJsonArray::fromStringList(except));
  QJsonValue answer;
  bool missing = false;
  try {
    answer = co_await client.rpc(QStringLiteral("shot_catch_up_state"), params);
  } catch (const BackendError &error) {
    // Only a missing function becomes nullopt, which the caller can tell from an empty answer;
    // other errors go on to the caller.
    if (error.code() != QLatin1String("PGRST202")) throw;
    missing = true;
  }
  // Reached for a missing function too, since that is also an answer, and before decoding, which
  // may throw.
  ReadLedger::markAnswered(entry);
  if (missing) co_return std::nullopt;
  co_return decodeCatchUpState(answer);
}

// Hashes the sorted ids as lowercase text joined by commas, so the order they come in does not
// matter. The list is taken by value because it is sorted in place. An empty list gives count 0
// and the digest of no data.
LiveIDs summarizeIDs(QList<QUuid> ids) {
  std::sort(ids.begin(), ids.end(), idBefore);
  QCryptographicHash hash(QCryptographicHash::Md5);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (i > 0) hash.addData(QByteArrayView(",", 1));
    hash.addData(ids.at(i).toByteArray(QUuid::WithoutBraces));
  }
  return LiveIDs{ids.size(), hash.result().toHex()};
}

// Not a coroutine: GCC 12 mishandles a coroutine parameter captured by a lambda in its body.
QCoro::Task<QHash<QUuid, LiveIDs>> summarizeOffThread(QHash<QUuid, QList<QUuid>> idsByProject) {
  // The ids are moved into the lambda, so the worker shares no list with the calling thread.
  QFuture<QHash<QUuid, LiveIDs>> future = QtConcurrent::run([ids = std::move(idsByProject)] {
    QHash<QUuid, LiveIDs> out;
    for (auto it = ids.begin(); it != ids.end(); ++it) out.insert(it.key(), summarizeIDs(it.value()));
    return out;
  });
  return awaitSummaries(std::move(future));
}

}  // namespace ShotSync::pulling
