#include "editing/ShotRef.h"

#include "model/ModelContext.h"
#include "model/Shot.h"

namespace ShotRef {
namespace {

QHash<QUuid, QUuid> &replacements() {
  static QHash<QUuid, QUuid> map;
  return map;
}

}  // namespace

void recordReplacement(const QUuid &oldID, const QUuid &newID) {
  if (oldID.isNull() || oldID == newID) return;
  replacements().insert(oldID, newID);
}

QUuid currentID(const QUuid &id) {
  QUuid current = id;
  // Each rebuild adds one link; a chain never loops (every new id is fresh), but stay bounded.
  for (int hops = 0; hops < 100000; ++hops) {
    const auto it = replacements().constFind(current);
    if (it == replacements().constEnd()) break;
    current = it.value();
  }
  return current;
}

void clearReplacements() { replacements().clear(); }

Lookup::Lookup(ModelContext &context) {
  const QList<Shot *> shots = context.fetch<Shot>();
  m_byID.reserve(shots.size());
  for (Shot *s : shots) m_byID.insert(s->remoteID(), s);
}

Shot *Lookup::find(const QUuid &id) const {
  Shot *s = m_byID.value(currentID(id));
  return s && s->isLive() ? s : nullptr;
}

QList<QUuid> idsOf(const QList<Shot *> &shots) {
  QList<QUuid> ids;
  ids.reserve(shots.size());
  for (const Shot *s : shots) ids.append(s->remoteID());
  return ids;
}

}  // namespace ShotRef
