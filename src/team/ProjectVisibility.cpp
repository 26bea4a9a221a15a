#include "team/ProjectVisibility.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "sync/ProjectTeamMove.h"
#include "sync/SyncErrorText.h"
#include "team/TeamTasks.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <qcoro/qcorotask.h>

namespace ProjectVisibility {

namespace {
QSet<QUuid> &inFlight() {
  static QSet<QUuid> ids;
  return ids;
}

QString visibilityText(bool isPrivate) { return isPrivate ? QStringLiteral("private") : QStringLiteral("team"); }
}  // namespace

bool isInFlight(const QUuid &projectID) { return inFlight().contains(projectID); }

bool apply(Project *project, bool makePrivate, ModelContext &context, std::function<void()> succeeded,
           std::function<void()> failed, BackendClient &client) {
  if (!project || !project->isLive()) return false;
  const QUuid teamID = QUuid::fromString(project->teamID().value_or(QString()));
  if (teamID.isNull()) return false;
  if (project->isPrivate() == makePrivate) return false;
  const QUuid id = project->remoteID();
  if (inFlight().contains(id)) return false;
  const bool wasPrivate = project->isPrivate();
  inFlight().insert(id);
  project->setVisibilityRawValue(visibilityText(makePrivate));
  project->setVisibilityLocalEditAt(QDateTime::currentDateTimeUtc());
  TeamTasks::saveQuietly(context, "ProjectVisibility.apply");

  [](QPointer<Project> guard, QUuid id, QUuid teamID, bool makePrivate, bool wasPrivate, QPointer<ModelContext> ctx,
     std::function<void()> succeeded, std::function<void()> failed, BackendClient &client) -> QCoro::Task<> {
    bool ok = true;
    try {
      std::optional<QUuid> team(teamID);
      co_await TeamSync::setProjectTeam(guard, team, makePrivate, client);
    } catch (const std::exception &e) {
      SyncErrorText::logError("ProjectVisibility.apply", e);
      ok = false;
    }
    inFlight().remove(id);
    if (ok) {
      if (succeeded) succeeded();
      co_return;
    }
    if (guard && guard->isLive() && guard->isPrivate() == makePrivate) {
      guard->setVisibilityRawValue(visibilityText(wasPrivate));
      guard->setVisibilityLocalEditAt(std::nullopt);
      if (ctx) TeamTasks::saveQuietly(*ctx, "ProjectVisibility.apply");
    }
    if (failed) failed();
  }(project, id, teamID, makePrivate, wasPrivate, &context, std::move(succeeded), std::move(failed), client);
  return true;
}

}  // namespace ProjectVisibility
