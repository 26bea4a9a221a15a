#pragma once

#include "sync/SyncErrorText.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();
class ModelContext;
class Project;
class Team;

// A refused move of a personal project into a team, with its message for the user.
class ProjectTeamTransferError final : public SyncUserError {
public:
  enum class Case { alreadyBelongsToTeam, projectNotFound, notProjectOwner, notTeamMember, unavailable };
  explicit ProjectTeamTransferError(Case c) : m_case(c) {}
  Case errorCase() const { return m_case; }
  QString errorDescription() const override;

private:
  Case m_case;
};

// Moving projects into and out of teams: the project changes locally at once, then on the backend
// ("set_project_team"); the moves restore the former values when the backend refuses.
namespace TeamSync {

struct SetProjectTeamParams {
  QString p_project_id;
  std::optional<QString> p_team_id;  // JSON null for no team
  QString p_visibility;
  QJsonObject toJson() const;
};

// Writes team and visibility into the project (unsaved) and sends them. A failure is thrown and
// leaves the new local values in place.
QCoro::Task<> setProjectTeam(Project *project, std::optional<QUuid> teamID, bool isPrivate,
                             BackendClient &client = backendClient());
// Throws only ProjectTeamTransferError.
QCoro::Task<> moveProjectToTeam(Project *project, Team *team, ModelContext &context,
                                BackendClient &client = backendClient());
// Throws the backend's error unchanged; nothing for a project without a team.
QCoro::Task<> moveProjectOutOfTeam(Project *project, ModelContext &context, bool pullAgain,
                                   BackendClient &client = backendClient());
ProjectTeamTransferError projectTeamTransferError(const std::exception &error);

}  // namespace TeamSync
