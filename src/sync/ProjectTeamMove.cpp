/*
 * Moves a project into or out of a team by changing the local object first and then asking the
 * backend, putting the old values back when that fails. Both moves take a snapshot, run
 * setProjectTeam, then stamp updatedAt or restore the snapshot, and save the context either way.
 * The project is held through a guarded pointer and checked again after a wait, since it may be
 * gone by then. Moving in turns failures into ProjectTeamTransferError; moving out rethrows them
 * as they came.
 */
#include "sync/ProjectTeamMove.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Team.h"
#include "platform/Tr.h"
#include "sync/ProjectPull.h"

#include <QPointer>

QString ProjectTeamTransferError::errorDescription() const {
  switch (m_case) {
  case Case::alreadyBelongsToTeam:
    return qvtr("这个项目已经在团队里了。");
  case Case::projectNotFound:
    return qvtr("项目不存在或已被删除，请刷新项目列表。");
  case Case::notProjectOwner:
    return qvtr("只有项目所有者可以把个人项目转为团队项目。");
  case Case::notTeamMember:
    return qvtr("你已不在这个团队中，请刷新团队列表后重试。");
  case Case::unavailable:
    return qvtr("暂时无法转入，请检查网络后重试。");
  }
  return {};
}

namespace TeamSync {

namespace {

// The values a refused move puts back.
struct TeamPlacement {
  std::optional<QString> teamID;
  bool isPrivate = false;
  std::optional<QDateTime> teamLocalEditAt;
  std::optional<QDateTime> visibilityLocalEditAt;

  // Must be taken before setProjectTeam runs, which overwrites all four values.
  static TeamPlacement of(const Project *project) {
    return {project->teamID(), project->isPrivate(), project->teamLocalEditAt(), project->visibilityLocalEditAt()};
  }
  void restore(Project *project) const {
    project->setTeamID(teamID);
    // The snapshot keeps the visibility as a bool, so one of the two texts that setProjectTeam
    // writes is put back.
    project->setVisibilityRawValue(isPrivate ? QStringLiteral("private") : QStringLiteral("team"));
    project->setTeamLocalEditAt(teamLocalEditAt);
    project->setVisibilityLocalEditAt(visibilityLocalEditAt);
  }
};

// A failed save is swallowed so that it neither turns a finished move into an error nor replaces
// the backend failure about to be thrown.
void saveQuietly(ModelContext &context) {
  try {
    context.save();
  } catch (const std::exception &) {
    // The changes stay in the context until the next save.
  }
}

}  // namespace

QJsonObject SetProjectTeamParams::toJson() const {
  // All three keys are sent; no team goes out as an explicit null, not as an absent key.
  return {{QStringLiteral("p_project_id"), p_project_id},
          {QStringLiteral("p_team_id"), p_team_id ? QJsonValue(*p_team_id) : QJsonValue(QJsonValue::Null)},
          {QStringLiteral("p_visibility"), p_visibility}};
}

QCoro::Task<> setProjectTeam(Project *projectArg, std::optional<QUuid> teamID, bool isPrivate, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  // Waiting for the session comes before any local write: if it fails, or the project goes away
  // meanwhile, the old values are still in place.
  co_await client.session();
  if (!project || !project->isLive()) throw BackendError::cancelled();
  const std::optional<QString> teamText =
      teamID ? std::optional(SyncErrorText::upperUuid(*teamID)) : std::nullopt;
  const QString visibility = isPrivate ? QStringLiteral("private") : QStringLiteral("team");
  const QDateTime now = QDateTime::currentDateTimeUtc();
  project->setTeamID(teamText);
  project->setVisibilityRawValue(visibility);
  project->setTeamLocalEditAt(now);
  project->setVisibilityLocalEditAt(now);
  // The parameters are complete before the next wait, so the project is not touched after it.
  const SetProjectTeamParams params{SyncErrorText::upperUuid(project->remoteID()), teamText, visibility};
  co_await client.rpc(QStringLiteral("set_project_team"), params.toJson());
}

QCoro::Task<> moveProjectToTeam(Project *projectArg, Team *team, ModelContext &context, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  using Case = ProjectTeamTransferError::Case;
  if (!project || project->isDeleted()) throw ProjectTeamTransferError(Case::projectNotFound);
  if (project->hasTeam()) throw ProjectTeamTransferError(Case::alreadyBelongsToTeam);
  const TeamPlacement before = TeamPlacement::of(project);
  std::exception_ptr failure;
  try {
    // The team is read only here, before the first wait, so it need not outlive the operation.
    co_await setProjectTeam(project, team->remoteID(), false, client);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) {
    if (project && project->isLive()) project->setUpdatedAt(QDateTime::currentDateTimeUtc());
    saveQuietly(context);
    co_return;
  }
  if (project && project->isLive()) before.restore(project);
  saveQuietly(context);
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception &error) {
    throw projectTeamTransferError(error);
  }
}

QCoro::Task<> moveProjectOutOfTeam(Project *projectArg, ModelContext &context, bool pullAgain, BackendClient &client) {
  // Guarded: the object may go away with its store while the operation waits.
  const QPointer<Project> project(projectArg);
  if (!project || project->isDeleted() || !project->hasTeam()) co_return;
  const TeamPlacement before = TeamPlacement::of(project);
  std::exception_ptr failure;
  try {
    // With isPrivate false the visibility becomes "team" even though the team id is cleared.
    co_await setProjectTeam(project, std::nullopt, false, client);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (project && project->isLive()) before.restore(project);
    saveQuietly(context);
    std::rethrow_exception(failure);
  }
  if (project && project->isLive()) project->setUpdatedAt(QDateTime::currentDateTimeUtc());
  saveQuietly(context);
  // Runs outside the try, after the save: an exception from this pull would reach the caller with
  // the move left in place.
  if (pullAgain) co_await ProjectSync::pull(context, false, false, true, client);
}

ProjectTeamTransferError projectTeamTransferError(const std::exception &error) {
  using Case = ProjectTeamTransferError::Case;
  // An error that already has a case keeps it; the text matching below would lose it.
  if (const auto *own = dynamic_cast<const ProjectTeamTransferError *>(&error)) return *own;
  const QString text = SyncErrorText::lowerCombined(error);
  // The first match wins, and the patterns are lower case to suit the lowered text. A text with
  // "permission denied" gives notProjectOwner; one that matches nothing gives unavailable.
  if (text.contains(QLatin1String("project not found"))) return ProjectTeamTransferError(Case::projectNotFound);
  if (text.contains(QLatin1String("not a team member"))) return ProjectTeamTransferError(Case::notTeamMember);
  if (text.contains(QLatin1String("insufficient permission")) || text.contains(QLatin1String("permission denied")))
    return ProjectTeamTransferError(Case::notProjectOwner);
  return ProjectTeamTransferError(Case::unavailable);
}

}  // namespace TeamSync
