#pragma once

#include "model/PermissionLevel.h"
#include "ui/AlertCard.h"
#include "workspace/WorkspaceServices.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class Project;
class RootState;
class Team;
class Toast;
struct WorkspaceSeats;

// The rights a project's context menu offers, from the signed-in user's level, ownership and team
// role.
struct ProjectMenuRights {
  bool canEdit = false;
  bool canStatus = false;
  bool canManageAccess = false;
  bool canManageVisibility = false;
  bool canRemoveFromTeam = false;
  bool operator==(const ProjectMenuRights &) const = default;
};

// What the root view does to projects as a whole: which projects the active workspace holds, who
// may manage what, the quick actions (visibility, client link, attaching a new project to the
// team), the confirmations and actions of deleting, leaving and taking out of a team, the
// project sheets' callbacks, and resetting or completing the shooting progress. Failures reach
// the user as one error toast. Main thread only; the backend work runs in unheld tasks that check
// the root view is still there when they resume.
class ProjectActions final : public QObject {
  Q_OBJECT
public:
  ProjectActions(RootState &state, Toast &toast, WorkspaceServices services, const WorkspaceSeats &seats,
                 QObject *parent = nullptr);

  // Asks for a full refresh (the root view's refresh).
  std::function<void(bool deep)> requestFullRefresh;

  // The signed-in user's id, upper-case; none without a session.
  std::optional<QString> currentUserText() const;

  // --- Workspace projects and rights -------------------------------------------------------------
  // The active team's projects, or the personal space's (see inPersonalSpace).
  QList<Project *> workspaceProjects() const;
  // Projects with `workspaceID` as team (exact text), or of the personal space for "".
  int projectCount(const QString &workspaceID) const;
  // No team, or a team that is not one of the user's.
  bool inPersonalSpace(const Project *project) const;
  // The level every check uses: ownership, membership, else the team's default for a team-visible
  // project of a known team, else view only.
  PermissionLevel myAccessLevel(const Project *project) const;
  bool owns(const Project *project) const;
  bool canManageProjectAccess(const Project *project) const;
  bool canManageProjectTeam(const Project *project) const;
  bool canRemoveProjectFromTeam(const Project *project) const;
  // Nothing for a project that is gone.
  std::optional<ProjectMenuRights> menuRights(const Project *project) const;
  bool canEditProject(const Project *project) const;

  // --- Quick actions -----------------------------------------------------------------------------
  void toggleProjectVisibility(Project *project);
  // A view-only client invite expiring in 7 days, copied to the clipboard and marked handled.
  QCoro::Task<> copyClientLink(Project *project);
  // Saves and pushes a new project, then moves it into the team (three attempts, 0.6 s × n apart).
  QCoro::Task<> attachProjectToTeam(Project *project, QUuid teamID);

  // --- Confirmations -----------------------------------------------------------------------------
  void confirmDeleteProject(Project *project);
  void confirmLeaveProject(Project *project);
  void confirmRemoveProjectFromTeam(Project *project);

  // An alert card's content.
  struct Alert {
    QString title;
    QString message;
    QList<AlertAction> actions;
  };
  // "取消" then the destructive confirm button, which runs `perform` with the project.
  static QList<AlertAction> confirmAlertActions(const QString &confirmTitle, Project *project,
                                                std::function<void(Project *)> perform);
  // The deletion card of the toolbar ("删除项目") or of the landing pages ("删除").
  Alert deleteAlert(Project *project, bool fromToolbar);
  Alert leaveAlert(Project *project);
  Alert teamRemovalAlert(Project *project);

  // --- Shooting progress -------------------------------------------------------------------------
  void requestResetProgress(Project *project);
  void requestCompleteProject(Project *project);
  Alert resetProgressAlert(Project *project);
  Alert completeProjectAlert(Project *project);
  // Whether the status change can run here (the shot editing folder provides it).
  bool canChangeShotStatuses() const;

  // --- Callbacks of the project sheets -----------------------------------------------------------
  void projectCreated(Project *project);
  void teamTransferClosed();
  void teamTransferred(Team *team);
  void teamTransferAskedForNewTeam();
  void joinClosed();
  void joinedProject();
  void joinedTeam(const QString &teamID);
  void teamCreated(const QUuid &teamID);

private:
  void requestProgress(Project *project, bool complete);
  void changeProgress(Project *project, bool complete);
  BackendClient &client() const { return m_services.client(); }

  RootState &m_state;
  Toast &m_toast;
  WorkspaceServices m_services;
  const WorkspaceSeats &m_seats;
};
