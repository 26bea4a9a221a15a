// The journey of an invitation in the running window: the owner copies an invite link from the
// members panel, the second user's window offers it from the clipboard, the join sheet joins,
// the project arrives in the second user's library, the owner gives a role, and the project
// moves into the owner's team, which the member sees after a refresh.
#include "TeamTestSupport.h"
#include "WorkspaceTestSupport.h"

#include "backend/BackendClient.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/Team.h"
#include "sync/MembershipSync.h"
#include "sync/ProjectPull.h"
#include "sync/ProjectTeamMove.h"
#include "sync/TeamSync.h"
#include "team/JoinProjectSheet.h"
#include "team/MembersPanel.h"
#include "ui/DialogPrimaryButton.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/StandardSeats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace TeamTestSupport;
using SyncTestSupport::projectByID;
using SyncTestSupport::run;

TEST(TeamJourney, InviteByLinkJoinFromTheWindowRoleAndTeamMove) {
  auto owner = WorkspaceTestSupport::signedIn("jr-owner");
  auto guest = WorkspaceTestSupport::signedIn("jr-guest");
  Machine &a = *owner->machine;
  Project *project = ProjectsTestSupport::serverProject(a, QStringLiteral("旅程项目"));

  MembersPanel panel(project, a.context(), *a.client);
  run(panel.load());
  panel.copyInviteLink();
  ASSERT_TRUE(waitFor([&] { return panel.inviteURL().has_value(); }));
  const QString link = *panel.inviteURL();

  // The guest's window finds the link on the clipboard and opens the join sheet with it.
  auto root = WorkspaceTestSupport::showRootView(*guest, standardWorkspaceSeats(), false);
  QGuiApplication::clipboard()->setText(link);
  root->actions().checkClipboardForInviteLink();
  ASSERT_TRUE(waitFor([&] { return root->findChild<JoinProjectSheet *>() != nullptr; }));
  JoinProjectSheet *sheet = root->findChild<JoinProjectSheet *>();
  ASSERT_TRUE(waitFor([&] { return sheet->linkText() == link; }));
  QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return !root->state().flag(RootState::Flag::showJoinProject); }));
  ASSERT_TRUE(waitFor([&] { return projectByID(guest->context(), project->remoteID()) != nullptr; }));

  // The owner gives the guest a role and a level.
  run(MembershipSync::pullMembers(project, a.context(), false, true, *a.client));
  Membership *membership = nullptr;
  for (Membership *m : project->members())
    if (m->isLive() && m->userID().compare(guest->userText(), Qt::CaseInsensitive) == 0) membership = m;
  ASSERT_NE(membership, nullptr);
  panel.changeRole(membership, QStringLiteral("摄影"));
  panel.changePermission(membership, PermissionLevel::canEdit);
  Project *onGuest = projectByID(guest->context(), project->remoteID());
  ASSERT_TRUE(waitFor([&] {
    return run(MembershipSync::fetchPermission(onGuest, guest->context(), *guest->machine->client)) ==
           PermissionLevel::canEdit;
  }));

  // The owner moves the project into a team; the guest sees it there after a pull.
  const QUuid teamID = run(TeamSync::createTeam(QStringLiteral("旅程组"), PermissionLevel::viewOnly, *a.client));
  run(TeamSync::pullTeams(a.context(), false, *a.client));
  Team *team = a.context().fetchFirst<Team>([&](const Team *t) { return t->remoteID() == teamID; });
  ASSERT_NE(team, nullptr);
  run(TeamSync::moveProjectToTeam(project, team, a.context(), *a.client));
  run(ProjectSync::pull(guest->context(), false, false, true, *guest->machine->client));
  onGuest = projectByID(guest->context(), project->remoteID());
  ASSERT_NE(onGuest, nullptr);
  EXPECT_EQ(QUuid::fromString(onGuest->teamID().value_or(QString())), teamID);
  // The guest is not in the team: the project stays listed in their library, in the personal space.
  run(TeamSync::pullTeams(guest->context(), false, *guest->machine->client));
  EXPECT_TRUE(root->state().activeTeamID().isEmpty());
  EXPECT_TRUE(root->projects().workspaceProjects().contains(onGuest));
  EXPECT_EQ(root->projects().projectCount(QString()), root->projects().workspaceProjects().size());
}
