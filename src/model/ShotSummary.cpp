/*
 * Answers two questions about a project's live shots: what its card shows, and whether anything
 * waits for a push. Both entry points turn away a null or no longer live project first, then
 * choose between the store's rows and the shot objects. A StoreError from the store is logged and
 * the objects answer in its place, so callers see no exception of that type from the store.
 */
#include "model/ShotSummary.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"

#include <algorithm>
#include <numeric>

namespace {

ShotSummary fromObjects(const Project *project, const ShotSummary::Enough &enough) {
  ShotSummary out;
  const QList<Shot *> shots = project->liveShots();
  for (const Shot *shot : shots) {
    ++out.total;
    ++out.byStatus[static_cast<size_t>(shot->status())];
    // An invalid QDateTime orders before every valid one, so the first dated shot replaces the
    // initial value and an undated shot never does.
    if (shot->updatedAt() > out.newestUpdate) out.newestUpdate = shot->updatedAt();
  }
  // By order, then by position, so the result does not depend on the sort's stability.
  QList<qsizetype> index(shots.size());
  // Indexes are sorted instead of the shots, which leaves the position at hand as the tie-break:
  // orders 2, 1, 1 give the indexes 1, 2, 0.
  std::iota(index.begin(), index.end(), 0);
  std::sort(index.begin(), index.end(), [&shots](qsizetype a, qsizetype b) {
    return shots.at(a)->order() != shots.at(b)->order() ? shots.at(a)->order() < shots.at(b)->order() : a < b;
  });
  for (const qsizetype i : index) {
    const std::optional<QString> path = shots.at(i)->primaryRefImagePath();
    // A shot without a picture adds no cover, and `enough` is not asked again for it.
    if (!path) continue;
    out.covers.append({*path, shots.at(i)->remoteID()});
    if (enough && enough(out.covers)) break;
  }
  return out;
}

}  // namespace

ShotSummary ShotSummary::of(const Project *project, const Enough &enough) {
  if (!project || !project->isLive()) return {};
  ModelContext *context = project->context();
  if (!project->persistentID() || context->hasUnsavedShotsOf(project)) return fromObjects(project, enough);
  try {
    return context->storedShotSummary(project->persistentID(), enough);
  } catch (const StoreError &error) {
    qWarning("ShotSummary.of error: %s", error.what());
    return fromObjects(project, enough);
  }
}

bool ShotSummary::hasShotsToPush(const Project *project) {
  if (!project || !project->isLive()) return false;
  ModelContext *context = project->context();
  // Once the shots are loaded as objects, they are asked directly, even when nothing is unsaved.
  if (project->persistentID() && !project->shotsLoaded() && !context->hasUnsavedShotsOf(project)) {
    try {
      return context->storedShotsToPush(project->persistentID());
    } catch (const StoreError &error) {
      qWarning("ShotSummary.hasShotsToPush error: %s", error.what());
    }
  }
  const QList<Shot *> shots = project->liveShots();
  return std::any_of(shots.cbegin(), shots.cend(), [](const Shot *s) { return s->needsSync() || s->pendingStatusToken(); });
}
