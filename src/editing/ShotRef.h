#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>

class ModelContext;
class Shot;

// How undo steps find their shots: by remoteID in their context, never by holding the object. When
// the undo of a delete rebuilds a shot under a new remoteID it records the old id as replaced, so
// older steps that name the old id act on the rebuilt shot.
namespace ShotRef {

// Records that the shot `oldID` now lives on as `newID`.
void recordReplacement(const QUuid &oldID, const QUuid &newID);
// The id a shot has now (following replacements), or `id` itself.
QUuid currentID(const QUuid &id);
// Forgets every replacement (tests).
void clearReplacements();

// Live shots of a context by remoteID, read once for one handler.
class Lookup {
public:
  explicit Lookup(ModelContext &context);
  // The live shot that `id` names now, or null.
  Shot *find(const QUuid &id) const;

private:
  QHash<QUuid, Shot *> m_byID;
};

QList<QUuid> idsOf(const QList<Shot *> &shots);

}  // namespace ShotRef
