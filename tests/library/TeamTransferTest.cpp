// Moving a personal project into a team through the sheet, against the stand-in: success, and each
// refusal with its text while the project keeps its former values.
#include "LibraryTestSupport.h"
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"

#include "library/TeamTransferSheet.h"
#include "model/Team.h"
#include "sync/TeamSync.h"
#include "ui/DialogPrimaryButton.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

// A local copy of a team that exists on the stand-in.
Team *localTeam(ModelContext &context, const QUuid &id, const QString &name) {
  auto *team = context.insert(std::make_unique<Team>(id, name, std::nullopt, PermissionLevel::canEdit,
                                                     QStringLiteral("owner"), QDateTime::currentDateTimeUtc(),
                                                     std::nullopt));
  context.save();
  return team;
}

struct Outcome {
  QList<Team *> transferred;
  std::optional<QString> error;
};

// Picks `team` in a sheet over `teams` and confirms; waits for the end of the move.
Outcome move(Machine &m, Project *project, QList<Team *> teams, Team *team) {
  Outcome out;
  TeamTransferSheet sheet(m.context(), *m.client, project, teams,
                          {[] {}, [&out](Team *t) { out.transferred.append(t); }, [] {}});
  EXPECT_EQ(sheet.primaryTitle(), QStringLiteral("转入团队"));
  EXPECT_FALSE(sheet.primaryButton()->isEnabled());
  sheet.rows().at(teams.indexOf(team))->click();
  EXPECT_EQ(sheet.primaryTitle(), QStringLiteral("转入「%1」").arg(team->name()));
  EXPECT_TRUE(sheet.primaryButton()->isEnabled());
  sheet.primaryButton()->click();
  // Success leaves the sheet moving until the root view closes it.
  EXPECT_TRUE(waitUntil([&] { return !sheet.isMoving() || !out.transferred.isEmpty(); }, 15000));
  out.error = sheet.errorMessage();
  if (out.error) {
    EXPECT_EQ(sheet.selectedTeam(), team);  // the choice stays for a retry
  }
  return out;
}

TEST(TeamTransfer, MovesIntoTheUsersTeam) {
  auto owner = ProjectsTestSupport::newMember("transfer-ok");
  Project *project = ProjectsTestSupport::serverProject(*owner, QStringLiteral("转入"));
  const QUuid teamID = run(TeamSync::createTeam(QStringLiteral("剧组"), PermissionLevel::canEdit, *owner->client));
  Team *team = localTeam(owner->context(), teamID, QStringLiteral("剧组"));
  const Outcome out = move(*owner, project, {team}, team);
  EXPECT_FALSE(out.error);
  ASSERT_EQ(out.transferred.size(), 1);
  EXPECT_EQ(project->teamID(), teamID.toString(QUuid::WithoutBraces).toUpper());
  EXPECT_EQ(project->visibilityRawValue(), QStringLiteral("team"));
  EXPECT_FALSE(project->needsSync());
}

TEST(TeamTransfer, RefusalsShowTheirTextAndRestoreTheProject) {
  auto owner = ProjectsTestSupport::newMember("transfer-owner");
  auto other = ProjectsTestSupport::newMember("transfer-other");
  const QUuid foreignID = run(TeamSync::createTeam(QStringLiteral("别人的"), PermissionLevel::canEdit, *other->client));
  Team *foreign = localTeam(owner->context(), foreignID, QStringLiteral("别人的"));
  const QUuid ownID = run(TeamSync::createTeam(QStringLiteral("自己的"), PermissionLevel::viewOnly, *owner->client));
  Team *own = localTeam(owner->context(), ownID, QStringLiteral("自己的"));

  // Not a member of the team.
  Project *mine = ProjectsTestSupport::serverProject(*owner, QStringLiteral("我的"));
  mine->setVisibilityRawValue(QStringLiteral("private"));
  Outcome out = move(*owner, mine, {own, foreign}, foreign);
  EXPECT_EQ(out.error, QStringLiteral("你已不在这个团队中，请刷新团队列表后重试。"));
  EXPECT_TRUE(out.transferred.isEmpty());
  EXPECT_FALSE(mine->teamID());
  EXPECT_EQ(mine->visibilityRawValue(), QStringLiteral("private"));

  // Never pushed: the backend does not know the project.
  Project *local = addProject(owner->context(), QStringLiteral("本地"));
  local->setOwnerID(owner->userIDText());
  out = move(*owner, local, {own}, own);
  EXPECT_EQ(out.error, QStringLiteral("项目不存在或已被删除，请刷新项目列表。"));
  EXPECT_FALSE(local->teamID());

  // Already in a team (blank ids are no team): nothing is sent.
  Project *teamed = addProject(owner->context(), QStringLiteral("已在团队"));
  teamed->setTeamID(QStringLiteral("  "));
  teamed->setTeamID(foreignID.toString(QUuid::WithoutBraces).toUpper());
  out = move(*owner, teamed, {own}, own);
  EXPECT_EQ(out.error, QStringLiteral("这个项目已经在团队里了。"));

  // Another user's project, seen by a member: only the owner may move it.
  auto member = ProjectsTestSupport::newMember("transfer-member");
  Project *shared = ProjectsTestSupport::serverProject(*other, QStringLiteral("别人的项目"));
  Project *seen = mirror(*member, shared);
  const QUuid memberTeamID = run(TeamSync::createTeam(QStringLiteral("成员的"), PermissionLevel::canEdit, *member->client));
  Team *memberTeam = localTeam(member->context(), memberTeamID, QStringLiteral("成员的"));
  out = move(*member, seen, {memberTeam}, memberTeam);
  EXPECT_TRUE(out.error == QStringLiteral("只有项目所有者可以把个人项目转为团队项目。") ||
              out.error == QStringLiteral("项目不存在或已被删除，请刷新项目列表。"))
      << out.error.value_or(QString()).toStdString();
  EXPECT_FALSE(seen->teamID());
}

TEST(TeamTransfer, ReturnMovesOnlyOnceATeamIsChosen) {
  auto owner = signedOutMachine();
  Project *project = addProject(owner->context(), QStringLiteral("P"));
  Team *team = localTeam(owner->context(), QUuid::createUuid(), QStringLiteral("剧组"));
  TeamTransferSheet sheet(owner->context(), *owner->client, project, {team}, {[] {}, [](Team *) {}, [] {}});
  QTest::keyClick(&sheet, Qt::Key_Return);
  EXPECT_FALSE(sheet.isMoving());
  EXPECT_FALSE(sheet.errorMessage());
  sheet.rows().at(0)->click();
  QTest::keyClick(&sheet, Qt::Key_Enter, Qt::KeypadModifier);
  // Signed out, the move is refused after it started.
  EXPECT_TRUE(waitUntil([&] { return !sheet.isMoving() && sheet.errorMessage(); }, 15000));
  EXPECT_EQ(sheet.errorMessage(), QStringLiteral("暂时无法转入，请检查网络后重试。"));
  EXPECT_FALSE(project->teamID());
}

// The sheet grows with its list up to 620 high; only a longer list scrolls inside the body.
TEST(TeamTransfer, SheetGrowsWithTheListUpToItsLimit) {
  auto owner = signedOutMachine();
  Project *project = addProject(owner->context(), QStringLiteral("P"));
  QList<Team *> teams;
  int last = 0;
  for (int n : {1, 6, 30}) {
    while (teams.size() < n) teams << localTeam(owner->context(), QUuid::createUuid(), QStringLiteral("剧组"));
    TeamTransferSheet sheet(owner->context(), *owner->client, project, teams, {});
    const int height = sheet.hasHeightForWidth() ? sheet.heightForWidth(480) : sheet.sizeHint().height();
    EXPECT_GT(height, last) << n;
    EXPECT_LE(height, 620) << n;
    last = height;
  }
  EXPECT_EQ(last, 620);
}

TEST(TeamTransfer, WithoutTeamsTheSheetOffersToCreateOne) {
  auto owner = signedOutMachine();
  Project *project = addProject(owner->context(), QStringLiteral("P"));
  int asked = 0;
  TeamTransferSheet sheet(owner->context(), *owner->client, project, {}, {[] {}, [](Team *) {}, [&asked] { ++asked; }});
  EXPECT_FALSE(sheet.primaryButton());
  ASSERT_TRUE(sheet.createTeamButton());
  QTest::keyClick(&sheet, Qt::Key_Return);
  EXPECT_EQ(asked, 0);
  sheet.createTeamButton()->click();
  EXPECT_EQ(asked, 1);
}

}  // namespace
