// Teams across three clients through the team views: created with a cropped avatar, joined by
// link, members added and given roles, ownership transferred, refusals shown with their texts,
// left and dissolved; and a team project switched between private and team visibility.
#include "TeamTestSupport.h"

#include "backend/BackendClient.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "sync/ProjectTeamMove.h"
#include "sync/TeamSync.h"
#include "team/AvatarCache.h"
#include "team/AvatarImage.h"
#include "team/CreateTeamSheet.h"
#include "team/JoinProjectSheet.h"
#include "team/MembersPanel.h"
#include "team/ProjectVisibility.h"
#include "team/TeamMembersSheet.h"
#include "team/TeamSettingsSheet.h"
#include "ui/PrimaryButton.h"
#include "ui/SheetHeader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace TeamTestSupport;
using namespace ProjectsTestSupport;
using SyncTestSupport::run;
using SyncTestSupport::sql;

namespace {

// Pulls before it looks, so the answer is what the server tells this client and not an old local
// value. That makes it fit for polling inside waitFor. An empty string means the member was not
// found.
QString roleOf(Machine &m, const QUuid &teamID, const QString &userID) {
  run(TeamSync::pullTeams(m.context(), false, *m.client));
  TeamMember *member = memberOf(teamByID(m, teamID), userID);
  return member ? member->teamRoleRawValue() : QString();
}

// The roles carry from one step to the next, so the order matters. A goes from owner to admin; B
// from member to admin to owner; C from member to admin and then out of the team. B can dissolve
// the team at the end just because of the transfer before.
TEST(TeamFlow, CreateJoinRolesTransferLeaveAndDissolve) {
  auto a = newMember("tf-a");
  auto b = newMember("tf-b");
  auto c = newMember("tf-c");
  setNickname(*b, uniqueName("乙"));

  // A creates the team with a cropped avatar.
  CreateTeamSheet create(a->context(), *a->client);
  std::optional<QUuid> created;
  bool closed = false;
  create.onCreated = [&](const QUuid &id) { created = id; };
  create.onClose = [&] { closed = true; };
  // Three spaces count as no name at all. The next name keeps its outer spaces in the field, yet
  // the team is stored as "片场一组" without them.
  create.setName(QStringLiteral("   "));
  EXPECT_FALSE(create.canCreate());
  create.setName(QStringLiteral("  片场一组 "));
  create.setDefaultPermission(PermissionLevel::canEdit);
  // Wider than high on purpose of the check below: 1200 by 800 has to come out as a JPEG of 512 by
  // 512.
  QImage photo(1200, 800, QImage::Format_RGB32);
  photo.fill(QColor(200, 120, 40));
  create.useCroppedAvatar(photo);
  EXPECT_EQ(QImage::fromData(create.avatarJPEG()).size(), QSize(512, 512));
  create.submit();
  ASSERT_TRUE(waitFor([&] { return closed; }, 20000));
  ASSERT_TRUE(created.has_value());
  // No pull is needed here: when the sheet closes, the team is already in A's store with its level
  // and the path of its avatar.
  Team *team = teamByID(*a, *created);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->name(), QStringLiteral("片场一组"));
  EXPECT_EQ(team->defaultPermission(), PermissionLevel::canEdit);
  const QString avatar = team->avatarPath().value_or(QString());
  EXPECT_TRUE(avatar.startsWith(QStringLiteral("teams/") + created->toString(QUuid::WithoutBraces).toLower() + QLatin1Char('/')))
      << avatar.toStdString();
  // The picture just uploaded is in the memory cache already, so A's views can draw it without a
  // download.
  EXPECT_FALSE(AvatarCache::memoryImage(avatar).isNull());
  // B has not joined yet, so this also shows that the avatar can be fetched by somebody outside
  // the team.
  EXPECT_EQ(run(b->client->storageDownload(QStringLiteral("avatars"), avatar)).isEmpty(), false);

  // A's members sheet makes the link (the same one at every opening); B joins with it.
  TeamMembersSheet sheet(team, a->context(), *a->client);
  run(sheet.load());
  ASSERT_TRUE(sheet.inviteURL().has_value());
  TeamMembersSheet again(team, a->context(), *a->client);
  run(again.load());
  EXPECT_EQ(again.inviteURL(), sheet.inviteURL());
  sheet.copyInviteLink();
  const QString link = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(link.contains(QStringLiteral("/team-invite/")));
  {
    JoinProjectSheet join(b->context(), link, *b->client);
    QString joinedTeam;
    join.onJoinedTeam = [&](const QString &id) { joinedTeam = id; };
    join.show();
    EXPECT_EQ(join.linkText(), link);
    join.join();
    ASSERT_TRUE(waitFor([&] { return !joinedTeam.isEmpty(); }));
    // The id is handed on in upper case, whereas the avatar's path above uses lower case;
    // comparing the two directly would fail.
    EXPECT_EQ(joinedTeam, created->toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(join.feedback(), QStringLiteral("已加入团队"));
  }

  // A adds C by e-mail (the add form) and makes B an admin (the role menu).
  sheet.setAddInput(QStringLiteral("nobody-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("@x.com"));
  sheet.addMember();
  const auto addButton = [&sheet]() -> PrimaryButton * {
    // Rebuilds on every call, so the button belongs to the current state; a pointer from an
    // earlier call should not be kept.
    sheet.rebuildNow();
    PrimaryButton *shown = nullptr;  // the newest: the rows it replaced go later
    // The sheet is not shown in this test, so isVisible() would be false for all its children.
    // isVisibleTo() asks whether the button would be visible if the sheet were.
    for (auto *b : sheet.findChildren<PrimaryButton *>())
      if (b->label().text == QStringLiteral("添加") && b->isVisibleTo(&sheet)) shown = b;
    return shown;
  };
  // Nothing has waited since addMember(), so the add is still running when these lines look at the
  // button.
  ASSERT_TRUE(addButton());
  EXPECT_TRUE(addButton()->isBusy());  // its label is a spinner while the add runs
  EXPECT_FALSE(addButton()->isEnabled());
  ASSERT_TRUE(waitFor([&] { return !sheet.isAdding(); }));
  EXPECT_FALSE(addButton()->isBusy());
  EXPECT_EQ(sheet.errorMessage(), QStringLiteral("添加失败：找不到该用户或无权限"));
  sheet.setAddInput(QStringLiteral(" ") + c->email + QStringLiteral(" "));
  sheet.addMember();
  // Two things have to hold: the add has ended, and the new member is in A's own copy of the team.
  // The error of the failed add before must be gone by then.
  ASSERT_TRUE(waitFor([&] { return !sheet.isAdding() && memberOf(team, c->userIDText()); }));
  EXPECT_FALSE(sheet.errorMessage().has_value());
  // B joined through another client, so A's copy learns of B by this pull. Without it there might
  // be no row to pass to changeRole.
  run(TeamSync::pullMembers(team, a->context(), false, *a->client));
  sheet.changeRole(memberOf(team, b->userIDText()), TeamRole::admin);
  // Asked through B's client, which proves that the change reached the server and not just A's
  // copy.
  ASSERT_TRUE(waitFor([&] { return roleOf(*b, *created, b->userIDText()) == QLatin1String("admin"); }));
  sheet.rebuildNow();
  EXPECT_EQ(sheet.memberRows().size(), 3);
  EXPECT_EQ(sheet.headerCount(), QStringLiteral("共 3 人"));

  // B, an admin, is refused the transfer with its text; C, a member, sees no controls.
  Team *onB = teamByID(*b, *created);
  ASSERT_NE(onB, nullptr);
  {
    TeamMembersSheet bSheet(onB, b->context(), *b->client);
    run(bSheet.load());
    // The row comes from B's own store, which load() has filled; objects of A's store do not
    // belong in B's sheet.
    bSheet.transferOwnership(memberOf(onB, c->userIDText()));
    ASSERT_TRUE(waitFor([&] { return bSheet.actionErrorMessage().has_value(); }));
    EXPECT_EQ(*bSheet.actionErrorMessage(), QStringLiteral("只有团队所有者可以转让所有权。"));
  }
  // A added C, and C's client has not asked for its teams since, so the team first appears in C's
  // store here.
  run(TeamSync::pullTeams(c->context(), false, *c->client));
  Team *onC = teamByID(*c, *created);
  ASSERT_NE(onC, nullptr);
  {
    TeamMembersSheet cSheet(onC, c->context(), *c->client);
    run(cSheet.load());
    cSheet.rebuildNow();
    EXPECT_FALSE(cSheet.showsInviteSection());
    EXPECT_FALSE(cSheet.showsAddForm());
    EXPECT_FALSE(cSheet.inviteURL().has_value());
    // Kept open across the role change below, to see that it follows the new role by itself.
    TeamSettingsSheet cSettings(onC, c->context(), *c->client);
    EXPECT_FALSE(cSettings.hasPrimaryButton());
    EXPECT_EQ(cSettings.exitButtonTitle(), QStringLiteral("退出团队"));
    // A makes C an admin while C's sheet is open: after C's next pull it offers the form and save.
    sheet.changeRole(memberOf(team, c->userIDText()), TeamRole::admin);
    ASSERT_TRUE(waitFor([&] { return roleOf(*c, *created, c->userIDText()) == QLatin1String("admin"); }));
    // The pull updates the Team object that onC points to. The open settings are neither loaded
    // nor rebuilt by hand, yet must offer saving afterwards.
    run(TeamSync::pullTeams(c->context(), false, *c->client));
    EXPECT_TRUE(cSettings.hasPrimaryButton());
    EXPECT_NE(cSettings.avatarEditor(), nullptr);
    EXPECT_EQ(cSettings.exitButtonTitle(), QStringLiteral("退出团队"));
  }

  // A hands the team to B and becomes an admin.
  sheet.transferOwnership(memberOf(team, b->userIDText()));
  // Waits on A's local role. The next line asks through B, so both ends of the transfer are
  // checked: A is admin and B is owner.
  ASSERT_TRUE(waitFor([&] { return team->myRoleRawValue() == QLatin1String("admin"); }));
  EXPECT_EQ(roleOf(*b, *created, b->userIDText()), QStringLiteral("owner"));
  // The owner is sorted to the top. Both ids are put in lower case because their spelling may
  // differ in case.
  EXPECT_EQ(TeamMembersSheet::sortedMembers(team).first()->userID().toLower(), b->userIDText().toLower());

  // A renames the team in the settings; C leaves; B dissolves.
  {
    TeamSettingsSheet settings(team, a->context(), *a->client);
    EXPECT_EQ(settings.exitButtonTitle(), QStringLiteral("退出团队"));
    // The header's subtitle and the avatar's letter follow the saved name.
    const auto headerTexts = [&] {
      // Widgets given to deleteLater() remain children until their deferred deletion is handled.
      // Sending those events first keeps labels that were already replaced, with the old team
      // name, out of the result.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QStringList texts;
      for (SheetHeader *header : settings.findChildren<SheetHeader *>())
        for (QLabel *label : header->findChildren<QLabel *>()) texts << label->text();
      return texts;
    };
    // Held across the save on purpose: the same widget has to change its letter from "片" to "外".
    // The typed name starts with a space, so the letter must come from the trimmed name.
    auto *avatar = settings.avatarEditor()->findChild<AvatarImage *>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(headerTexts().contains(QStringLiteral("片场一组")));
    EXPECT_EQ(avatar->initial(), QStringLiteral("片"));
    settings.setEditName(QStringLiteral(" 外景二组 "));
    settings.save();
    ASSERT_TRUE(waitFor([&] { return settings.isSaved(); }));
    EXPECT_EQ(settings.primaryTitle(), QStringLiteral("已保存"));
    EXPECT_EQ(team->name(), QStringLiteral("外景二组"));
    EXPECT_TRUE(headerTexts().contains(QStringLiteral("外景二组")));
    EXPECT_FALSE(headerTexts().contains(QStringLiteral("片场一组")));
    EXPECT_EQ(avatar->initial(), QStringLiteral("外"));
    EXPECT_EQ(settings.editName(), QStringLiteral(" 外景二组 "));  // the field keeps what was typed
  }
  {
    TeamSettingsSheet cSettings(onC, c->context(), *c->client);
    bool gone = false;
    cSettings.onGone = [&] { gone = true; };
    // C is an admin by now but not the owner, so leaving is open to C. The team is gone from C's
    // store once onGone has run, without a further pull.
    cSettings.leave();
    ASSERT_TRUE(waitFor([&] { return gone; }));
    EXPECT_EQ(teamByID(*c, *created), nullptr);
  }
  run(TeamSync::pullTeams(b->context(), false, *b->client));
  // Looked up again after the pull instead of trusting the earlier pointer. The exit button now
  // offers to dissolve the team, because B is its owner; A and C were offered to leave.
  onB = teamByID(*b, *created);
  ASSERT_NE(onB, nullptr);
  TeamSettingsSheet bSettings(onB, b->context(), *b->client);
  EXPECT_EQ(bSettings.exitButtonTitle(), QStringLiteral("解散团队"));
  bool gone = false;
  bSettings.onGone = [&] { gone = true; };
  bSettings.dissolve();
  ASSERT_TRUE(waitFor([&] { return gone; }));
  // B dissolved the team on another client, so A's copy goes with this pull.
  run(TeamSync::pullTeams(a->context(), false, *a->client));
  EXPECT_EQ(teamByID(*a, *created), nullptr);
}

// Two halves: a switch that the server accepts, with a second one held off while it runs, and a
// switch that it refuses, after which the local value must return.
TEST(TeamFlow, VisibilitySwitchAndItsRefusal) {
  auto owner = newMember("vis-owner");
  auto member = newMember("vis-member");
  const QUuid teamID = run(TeamSync::createTeam(QStringLiteral("可见组"), PermissionLevel::viewOnly, *owner->client));
  run(TeamSync::pullTeams(owner->context(), false, *owner->client));
  Team *team = teamByID(*owner, teamID);
  ASSERT_NE(team, nullptr);
  run(TeamSync::addMember(team, member->email, QString(), TeamRole::member, owner->context(), *owner->client));
  Project *project = serverProject(*owner, QStringLiteral("团队项目"));
  run(TeamSync::moveProjectToTeam(project, team, owner->context(), *owner->client));

  MembersPanel panel(project, owner->context(), *owner->client);
  run(panel.load());
  panel.rebuildNow();
  EXPECT_TRUE(panel.showsVisibilitySection());
  EXPECT_EQ(panel.membersCaption(), QStringLiteral("包含团队成员与单独邀请成员"));
  EXPECT_EQ(panel.visibilitySubtitle(), QStringLiteral("属于团队「可见组」"));
  // True selects private. The project reads as private at once, while the server's answer is still
  // awaited.
  panel.selectVisibility(true);
  EXPECT_TRUE(panel.isVisibilityBusy());
  EXPECT_TRUE(project->isPrivate());
  // A second switch of the same project waits for the first (also from another place).
  EXPECT_TRUE(ProjectVisibility::isInFlight(project->remoteID()));
  // The result false says that nothing was started. The switch in progress is known by the
  // project's id and not by the panel, so a call from elsewhere is held off too.
  EXPECT_FALSE(ProjectVisibility::apply(project, false, owner->context(), {}, {}, *owner->client));
  ASSERT_TRUE(waitFor([&] { return !panel.isVisibilityBusy(); }));
  // The local copy was private from the first moment and proves nothing, so the database itself is
  // asked.
  EXPECT_EQ(sql(QStringLiteral("SELECT visibility FROM projects WHERE id = '%1'").arg(SyncTestSupport::lower(project->remoteID()))),
            QStringLiteral("private"));
  panel.rebuildNow();
  EXPECT_EQ(panel.membersCaption(), QStringLiteral("仅单独邀请的成员"));

  // A plain team member whose stale copy says "admin" is refused; the value comes back.
  run(TeamSync::pullTeams(member->context(), false, *member->client));
  Team *onMember = teamByID(*member, teamID);
  ASSERT_NE(onMember, nullptr);
  // The member's copy is built by hand: private, owned by somebody else, with an admin role that
  // the server does not know. The panel therefore starts the switch and the refusal comes from the
  // server.
  Project *mine = SyncTestSupport::mirror(*member, project);
  mine->setOwnerID(owner->userIDText());
  mine->setTeamID(project->teamID());
  mine->setVisibilityRawValue(QStringLiteral("private"));
  onMember->setMyRoleRawValue(QStringLiteral("admin"));
  MembersPanel stale(mine, member->context(), *member->client);
  // False selects the team's visibility. It shows at once and must be taken back to private when
  // the refusal arrives, together with the time of the local edit.
  stale.selectVisibility(false);
  EXPECT_FALSE(mine->isPrivate());
  ASSERT_TRUE(waitFor([&] { return stale.errorText().has_value(); }));
  EXPECT_EQ(*stale.errorText(), QStringLiteral("可见性修改失败"));
  EXPECT_TRUE(mine->isPrivate());
  EXPECT_FALSE(mine->visibilityLocalEditAt().has_value());
}

// Closing the create and join sheets while they work still hands the team on and closes them.
TEST(TeamFlow, SheetsClosedWhileWorkingStillHandTheTeamOn) {
  auto a = newMember("tf-gone-a");
  auto b = newMember("tf-gone-b");
  std::optional<QUuid> created;
  bool createClosed = false;
  auto *create = new CreateTeamSheet(a->context(), *a->client);
  create->onCreated = [&](const QUuid &id) { created = id; };
  create->onClose = [&] { createClosed = true; };
  create->setName(QStringLiteral("关掉也建好"));
  create->submit();
  // Deleted before any event could be handled, so the work is still under way. The callbacks run
  // after the sheet is gone; they touch just this test's local variables, which outlive the wait.
  delete create;
  ASSERT_TRUE(waitFor([&] { return createClosed; }, 20000));
  // Checked without another wait, so the id has to be handed on before the closing is reported;
  // the join below relies on the same order.
  ASSERT_TRUE(created.has_value());

  TeamMembersSheet members(teamByID(*a, *created), a->context(), *a->client);
  // The link to copy comes from this load; B's sheet gets it from the clipboard.
  run(members.load());
  members.copyInviteLink();
  const QString link = QGuiApplication::clipboard()->text();
  QString joinedTeam;
  bool joinClosed = false;
  auto *join = new JoinProjectSheet(b->context(), link, *b->client);
  join->onJoinedTeam = [&](const QString &id) { joinedTeam = id; };
  join->onClose = [&] { joinClosed = true; };
  join->show();
  join->join();
  // Again the sheet goes while its request is still running, and the team's id must reach the test
  // all the same.
  delete join;
  ASSERT_TRUE(waitFor([&] { return joinClosed; }, 20000));
  EXPECT_EQ(joinedTeam, created->toString(QUuid::WithoutBraces).toUpper());
  // The join also has to finish its local part without the sheet: the team is in B's store with no
  // pull made here.
  EXPECT_NE(teamByID(*b, *created), nullptr);
}

}  // namespace
