// After work made offline is merged, a project's shots stand in places 1..n, one shot per place:
// members who deleted, added and renumbered apart can leave gaps and two shots in one place. The
// member who sent that work renumbers on its next merge, as a renumbering after a delete does, and
// sends it.
#include "sync/ShotSync.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "sync/SyncValues.h"

#include <QSet>
#include <algorithm>

namespace ShotSync {

namespace {

QSet<QUuid> &projectsToMend() {
  static QSet<QUuid> projects;
  return projects;
}

}  // namespace

void markShotOrderToMend(const QUuid &project) { projectsToMend().insert(project); }

bool takeShotOrderToMend(const QUuid &project) { return projectsToMend().remove(project); }

QList<QPointer<Shot>> mendShotPlaces(Project *project, ModelContext &context) {
  QList<QPointer<Shot>> changed;
  if (!project || !project->isLive()) return changed;
  QList<Shot *> shots = project->liveShots();
  // The same place for every member who sees the same rows: by place, then by id.
  std::sort(shots.begin(), shots.end(), [](const Shot *a, const Shot *b) {
    return a->order() != b->order() ? a->order() < b->order() : a->remoteID() < b->remoteID();
  });
  QList<Shot *> moved;
  for (qsizetype i = 0; i < shots.size(); ++i)
    if (shots.at(i)->order() != i + 1) moved.append(shots.at(i));
  if (moved.isEmpty()) return changed;
  // A cell open on one of them: the next merge mends.
  for (const Shot *s : std::as_const(moved))
    if (isShotBeingEdited()(s->remoteID())) return changed;
  for (qsizetype i = 0; i < shots.size(); ++i) {
    Shot *s = shots.at(i);
    const qint64 place = i + 1;
    if (s->order() == place) continue;
    s->setOrder(place);
    s->setShotNumber(QString::asprintf("%02lld", static_cast<long long>(place)));
    s->setUpdatedAt(QDateTime::currentDateTimeUtc());
    s->setNeedsSync(true);
    changed.append(s);
  }
  try {
    context.save();
  } catch (...) {
    // The push saves again and reports.
  }
  return changed;
}

QCoro::Task<> mendShotOrder(QPointer<Project> project, ModelContext &context, BackendClient &client) {
  if (!SyncValues::isLive(project) || !takeShotOrderToMend(project->remoteID())) co_return;
  const QList<QPointer<Shot>> changed = mendShotPlaces(project, context);
  for (qsizetype i = 0; i < changed.size(); ++i) {
    const QPointer<Shot> shot = changed.at(i);
    if (SyncValues::isLive(shot)) {
      QCoro::Task<> pushing = push(shot, &context, client);
      co_await std::move(pushing);
    }
  }
}

}  // namespace ShotSync
