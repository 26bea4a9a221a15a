#include "workspace/StandardSeats.h"

#include "team/CreateTeamSheet.h"
#include "team/JoinProjectSheet.h"
#include "team/ProjectVisibility.h"
#include "team/TeamMembersSheet.h"
#include "team/TeamSettingsSheet.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"

#include <QPointer>

// Seats of members, teams and invitations.
void addTeamSeats(WorkspaceSeats &seats) {
  using Flag = RootState::Flag;

  seats.joinProject = [](RootView &root, const QString &initialLink) -> QWidget * {
    auto *sheet = new JoinProjectSheet(root.services().context, initialLink, root.services().client());
    QPointer<RootView> view(&root);
    sheet->onClose = [view] {
      if (view) view->projects().joinClosed();
    };
    sheet->onJoined = [view] {
      if (view) view->projects().joinedProject();
    };
    sheet->onJoinedTeam = [view](const QString &teamID) {
      if (view) view->projects().joinedTeam(teamID);
    };
    return sheet;
  };

  seats.createTeam = [](RootView &root) -> QWidget * {
    auto *sheet = new CreateTeamSheet(root.services().context, root.services().client());
    QPointer<RootView> view(&root);
    sheet->onClose = [view] {
      if (view) view->state().setFlag(Flag::showCreateTeam, false);
    };
    sheet->onCreated = [view](const QUuid &teamID) {
      if (view) view->projects().teamCreated(teamID);
    };
    return sheet;
  };

  seats.teamMembers = [](RootView &root, Team *team) -> QWidget * {
    auto *sheet = new TeamMembersSheet(team, root.services().context, root.services().client());
    QPointer<RootView> view(&root);
    sheet->onClose = [view] {
      if (view) view->state().setFlag(Flag::showTeamMembers, false);
    };
    return sheet;
  };

  seats.teamSettings = [](RootView &root, Team *team) -> QWidget * {
    auto *sheet = new TeamSettingsSheet(team, root.services().context, root.services().client());
    QPointer<RootView> view(&root);
    sheet->onClose = [view] {
      if (view) view->state().setFlag(Flag::showTeamSettings, false);
    };
    sheet->onGone = [view] {
      if (view) view->actions().teamGone();
    };
    return sheet;
  };

  seats.applyProjectVisibility = [](Project *project, bool makePrivate, ModelContext &context,
                                    std::function<void()> succeeded, std::function<void()> failed) {
    ProjectVisibility::apply(project, makePrivate, context, std::move(succeeded), std::move(failed));
  };
}
