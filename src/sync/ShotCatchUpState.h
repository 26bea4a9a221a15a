#pragma once

// What a catch-up from a write mark asks besides the rows written since ("shot_catch_up_state"):
// per project the caller may read, the shots deleted since the mark and the count and digest of
// its live ids; and the same digest of the ids a store holds, to compare them. Internal to sync/.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class SyncInFlightEntry;

namespace ShotSync::pulling {

// A set of shot ids as the backend sums it up: how many, and the md5 (lowercase hex) of their
// lowercase texts in id order (byte order) joined by ",".
struct LiveIDs {
  qint64 count = 0;
  QByteArray digest;
  bool operator==(const LiveIDs &) const = default;
};

struct ProjectCatchUpState {
  LiveIDs live;
  QList<QUuid> removed;  // deleted by a transaction at or after the mark
};

// The state of each project among `projects` (lowercase ids) that the caller may read (the others
// are absent from the answer), the shots `except` left out of its count and digest; none from a
// backend without the procedure.
QCoro::Task<std::optional<QHash<QUuid, ProjectCatchUpState>>> readCatchUpState(BackendClient &client, QStringList projects,
                                                                 quint64 fromWrite, QStringList except = {},
                                                                 QPointer<SyncInFlightEntry> entry = {});

// The summary of `ids` (each once), as the backend makes it.
LiveIDs summarizeIDs(QList<QUuid> ids);

// The summaries of each project's ids, made on a worker thread.
QCoro::Task<QHash<QUuid, LiveIDs>> summarizeOffThread(QHash<QUuid, QList<QUuid>> idsByProject);

}  // namespace ShotSync::pulling
