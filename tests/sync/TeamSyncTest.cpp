#include "ProjectsTestSupport.h"
#include "backend/BackendClient.h"
#include "backend/SyncStatus.h"
#include "model/Project.h"
#include "model/Team.h"
#include "model/TeamMember.h"
#include "sync/InviteSync.h"
#include "sync/MembershipSync.h"
#include "sync/ProjectPull.h"
#include "sync/ProjectTeamMove.h"
#include "sync/TeamSync.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace ProjectsTestSupport;

namespace {

// Turns the outcome of `body` into one comparable string: the user's text for a SyncUserError,
// "other: " and the message for another exception, "no error" when it returns. A wrong kind of
// error thus fails the comparison and shows itself in the output.
QString userError(const std::function<void()> &body) {
  try {
    body();
  } catch (const SyncUserError &e) {
    return e.errorDescription();
  } catch (const std::exception &e) {
    return QStringLiteral("other: ") + QString::fromUtf8(e.what());
  }
  return QStringLiteral("no error");
}

// Asks the server with the session of `m`, not the local store, so an empty object means that this
// account does not see the project. Ids are compared as QUuid, which makes letter case irrelevant.
QJsonObject projectRow(Machine &m, const QUuid &id) {
  const QJsonValue rows = await(m.client->rpc(QStringLiteral("my_projects")));
  for (const QJsonValue &row : rows.toArray())
    if (QUuid::fromString(row.toObject().value(QLatin1String("id")).toString()) == id) return row.toObject();
  return {};
}

}  // namespace

// The life of a team on three machines: create, invite and accept, add by e-mail, roles, rename,
// transfer, leave, dissolve.
TEST(TeamSync, CreateInviteAcceptRolesTransferLeaveDissolve) {
  auto a = newMember("team-a");
  auto b = newMember("team-b");
  auto c = newMember("team-c");
  setNickname(*b, uniqueName("乙"));

  const QUuid teamID = await(TeamSync::createTeam(QStringLiteral("  制片组 \n"), PermissionLevel::canEdit, *a->client));
  // createTeam returns only the id; the Team object examined below comes from this pull.
  await(TeamSync::pullTeams(a->context(), true, *a->client));
  Team *team = teamByID(*a, teamID);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->name(), QStringLiteral("制片组"));
  EXPECT_EQ(team->defaultPermission(), PermissionLevel::canEdit);
  EXPECT_EQ(team->ownerID(), a->userIDText());
  EXPECT_EQ(team->myRoleRawValue(), QStringLiteral("owner"));
  ASSERT_EQ(team->members().size(), 1);

  // Invite B (an owner invite is sent as member); B joins and sees itself as member.
  CallRecorder recorder(*a);
  const auto invite = await(TeamSync::createInvite(team, TeamRole::owner, QStringLiteral("other"), std::nullopt, *a->client));
  // Looks at the request itself, which shows that the owner role was already lowered to member
  // before sending and not just in the answer.
  const QJsonObject sent = recorder.paramsOf(QStringLiteral("create_team_invite")).last();
  EXPECT_EQ(sent.value(QLatin1String("p_team_role")).toString(), QStringLiteral("member"));
  // The key must be present with an explicit null: a missing key would read as Undefined, which is
  // not equal to Null.
  EXPECT_EQ(sent.value(QLatin1String("p_expires_at")), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(invite.teamRole, TeamRole::member);
  EXPECT_TRUE(TeamSync::inviteURL(invite.token, *a->client).toString().endsWith(QStringLiteral("/team-invite/") + invite.token));
  // The leading space stands for a carelessly pasted token, which must still find the invite.
  EXPECT_EQ(await(TeamSync::acceptInvite(QStringLiteral(" ") + invite.token, *b->client)), teamID);
  await(TeamSync::pullTeams(b->context(), true, *b->client));
  Team *teamOnB = teamByID(*b, teamID);
  ASSERT_NE(teamOnB, nullptr);
  EXPECT_EQ(teamOnB->myRoleRawValue(), QStringLiteral("member"));
  // The bare text also shows that the refusal arrives as a SyncUserError; any other exception
  // would carry the "other: " prefix.
  EXPECT_EQ(userError([&] { await(TeamSync::acceptInvite(QStringLiteral("no-such-token"), *c->client)); }),
            QStringLiteral("invite not found or expired"));

  // A adds C by e-mail typed with capitals, as admin with a crew role.
  await(TeamSync::addMember(team, c->email.toUpper(), QStringLiteral("导演"), TeamRole::admin, a->context(), *a->client));
  TeamMember *cm = memberOf(team, c->userIDText());
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->teamRoleRawValue(), QStringLiteral("admin"));
  // The crew role is entered as a Chinese label but kept as the key "director".
  EXPECT_EQ(cm->roleLabel(), QStringLiteral("director"));
  // The prefix turns C's address into one that belongs to no account, so the lookup has to fail
  // with the text for an unknown nickname or e-mail.
  EXPECT_EQ(userError([&] {
              await(TeamSync::addMember(team, QStringLiteral("nobody-") + c->email, QString(), TeamRole::member,
                                        a->context(), *a->client));
            }),
            QStringLiteral("没有找到这个昵称或邮箱对应的注册用户"));

  // Rename: the local team follows; without a picture path the picture stays.
  team->setAvatarPath(QStringLiteral("teams/x/old.jpg"));
  // std::nullopt for the picture means "leave it": the parameter is missing from the request, as
  // checked below. An empty string, by contrast, clears the picture, see
  // TeamPicturesLiveUnderTheTeam.
  await(TeamSync::updateTeam(team, QStringLiteral(" 新名字 "), PermissionLevel::viewOnly, std::nullopt, *a->client));
  EXPECT_EQ(team->name(), QStringLiteral("新名字"));
  EXPECT_EQ(team->avatarPath(), QStringLiteral("teams/x/old.jpg"));
  EXPECT_FALSE(recorder.paramsOf(QStringLiteral("update_team")).last().contains(QLatin1String("p_avatar_path")));

  // B, a member, cannot transfer: refused locally without a request.
  TeamMember *aOnB = memberOf(teamOnB, a->userIDText());
  ASSERT_NE(aOnB, nullptr);
  // This recorder stays in use to the end of the test, so the later count of zero covers this
  // refusal and the repeated transfer together.
  CallRecorder bRecorder(*b);
  EXPECT_EQ(userError([&] { await(TeamSync::transferOwnership(teamOnB, aOnB, b->context(), *b->client)); }),
            QStringLiteral("只有团队所有者可以转让所有权。"));
  EXPECT_EQ(bRecorder.count(QStringLiteral("transfer_team_ownership")), 0);

  // A transfers to B: A becomes admin at once, B owner; the server agrees.
  TeamMember *bm = memberOf(team, b->userIDText());
  ASSERT_NE(bm, nullptr);
  await(TeamSync::transferOwnership(team, bm, a->context(), *a->client));
  // The test makes no pull of its own after the transfer, so these values are what
  // transferOwnership itself left in A's context.
  EXPECT_EQ(team->ownerID(), b->userIDText());
  EXPECT_EQ(team->myRoleRawValue(), QStringLiteral("admin"));
  EXPECT_EQ(memberOf(team, b->userIDText())->teamRoleRawValue(), QStringLiteral("owner"));
  EXPECT_EQ(memberOf(team, a->userIDText())->teamRoleRawValue(), QStringLiteral("admin"));
  // Transferring to the owner again sends nothing.
  await(TeamSync::pullTeams(b->context(), false, *b->client));
  // The pull before this line matters: with the old role in B's store, the next call would be
  // refused as coming from a non-owner and the case "already the owner" would not be tested.
  EXPECT_EQ(teamOnB->myRoleRawValue(), QStringLiteral("owner"));
  TeamMember *bOnB = memberOf(teamOnB, b->userIDText());
  await(TeamSync::transferOwnership(teamOnB, bOnB, b->context(), *b->client));
  EXPECT_EQ(bRecorder.count(QStringLiteral("transfer_team_ownership")), 0);

  // B removes C; A leaves; B dissolves; the pulls follow.
  TeamMember *cOnB = memberOf(teamOnB, c->userIDText());
  ASSERT_NE(cOnB, nullptr);
  await(TeamSync::removeMember(cOnB, teamOnB, b->context(), *b->client));
  EXPECT_EQ(memberOf(teamOnB, c->userIDText()), nullptr);
  // A can leave only because ownership went to B before; an owner's attempt is refused, as B's
  // shows below. leaveTeam gets no context, so the team stays in A's store until the next pull.
  await(TeamSync::leaveTeam(teamID, *a->client));
  await(TeamSync::pullTeams(a->context(), true, *a->client));
  EXPECT_EQ(teamByID(*a, teamID), nullptr);
  EXPECT_THROW(await(TeamSync::leaveTeam(teamID, *b->client)), BackendError);  // the owner stays
  // deleteTeam also works by id alone, and the pull that follows removes the local team.
  await(TeamSync::deleteTeam(teamID, *b->client));
  await(TeamSync::pullTeams(b->context(), true, *b->client));
  EXPECT_EQ(teamByID(*b, teamID), nullptr);
}

// A team project: moved in (team members see it), refused moves roll back with their messages,
// and moved out again.
TEST(TeamSync, MovesProjectsInAndOutWithRollbackOnRefusal) {
  auto a = newMember("move-a");
  auto b = newMember("move-b");
  const QUuid teamID = await(TeamSync::createTeam(QStringLiteral("团队"), PermissionLevel::canEdit, *a->client));
  await(TeamSync::pullTeams(a->context(), false, *a->client));
  Team *team = teamByID(*a, teamID);
  ASSERT_NE(team, nullptr);
  const auto invite = await(TeamSync::createInvite(team, TeamRole::member, QStringLiteral("other"), std::nullopt, *a->client));
  // B joins on the server only. B's own store gets the team from the pull further down, just
  // before the move that needs it.
  await(TeamSync::acceptInvite(invite.token, *b->client));

  Project *project = serverProject(*a, QStringLiteral("转入团队"));
  project->setTeamID(QStringLiteral("   "));  // blanks count as personal
  await(TeamSync::moveProjectToTeam(project, team, a->context(), *a->client));
  // The model keeps the id as upper-case text, so this comparison depends on case; the server's
  // value below is parsed to a QUuid first.
  EXPECT_EQ(project->teamID(), teamID.toString(QUuid::WithoutBraces).toUpper());
  EXPECT_EQ(project->visibilityRawValue(), QStringLiteral("team"));
  EXPECT_EQ(QUuid::fromString(projectRow(*a, project->remoteID()).value(QLatin1String("team_id")).toString()), teamID);
  EXPECT_FALSE(projectRow(*b, project->remoteID()).isEmpty());  // visible to the team
  EXPECT_EQ(userError([&] { await(TeamSync::moveProjectToTeam(project, team, a->context(), *a->client)); }),
            QStringLiteral("这个项目已经在团队里了。"));

  // B's own project into a team B is not in: refused, and B's project is personal again.
  const QUuid otherTeam = await(TeamSync::createTeam(QStringLiteral("别的团队"), PermissionLevel::viewOnly, *a->client));
  await(TeamSync::pullTeams(a->context(), false, *a->client));
  // B has no local row for a team it is not in, so A's Team object is lent to B's call.
  Team *foreign = teamByID(*a, otherTeam);
  ASSERT_NE(foreign, nullptr);
  Project *mine = serverProject(*b, QStringLiteral("B 的项目"));
  mine->setVisibilityRawValue(QStringLiteral("private"));
  const QDateTime earlier = QDateTime::currentDateTimeUtc().addSecs(-100);
  // A stamp 100 seconds old cannot be mistaken for one made during the move, so finding it
  // afterwards proves that the old value was put back.
  mine->setTeamLocalEditAt(earlier);
  EXPECT_EQ(userError([&] { await(TeamSync::moveProjectToTeam(mine, foreign, b->context(), *b->client)); }),
            QStringLiteral("你已不在这个团队中，请刷新团队列表后重试。"));
  // The rollback has to restore every field checked here, edit stamps included: the team stamp
  // returns to `earlier`, and the visibility stamp must be empty.
  EXPECT_FALSE(mine->hasTeam());
  EXPECT_EQ(mine->visibilityRawValue(), QStringLiteral("private"));
  EXPECT_EQ(mine->teamLocalEditAt(), earlier);
  EXPECT_FALSE(mine->visibilityLocalEditAt());

  // B, an editor of A's personal project and a member of the team, may not move it in.
  Project *personal = serverProject(*a, QStringLiteral("A 的个人项目"));
  await(MembershipSync::addMember(personal, b->email, std::nullopt, PermissionLevel::canEdit, a->context(), *a->client));
  await(TeamSync::pullTeams(b->context(), false, *b->client));
  // B needs both pulls: the one above for its Team object, this one for the project A has just
  // shared.
  await(ProjectSync::pull(b->context(), false, false, true, *b->client));
  Project *personalOnB = SyncTestSupport::projectByID(b->context(), personal->remoteID());
  Team *teamOnB = teamByID(*b, teamID);
  ASSERT_NE(personalOnB, nullptr);
  ASSERT_NE(teamOnB, nullptr);
  EXPECT_EQ(userError([&] { await(TeamSync::moveProjectToTeam(personalOnB, teamOnB, b->context(), *b->client)); }),
            QStringLiteral("只有项目所有者可以把个人项目转为团队项目。"));
  EXPECT_FALSE(personalOnB->hasTeam());
  // A personal project may come without team_id or with a null one; both pass. The row is read
  // through A, the owner.
  EXPECT_FALSE(projectRow(*a, personal->remoteID()).contains(QLatin1String("team_id")) &&
               !projectRow(*a, personal->remoteID()).value(QLatin1String("team_id")).isNull());

  // A deleted project is refused without a request.
  CallRecorder recorder(*b);
  b->context().deleteObject(mine);
  // `foreign` is still a team B does not belong to, yet the message is about the project: a
  // deleted project is noticed before membership plays a part.
  EXPECT_EQ(userError([&] { await(TeamSync::moveProjectToTeam(mine, foreign, b->context(), *b->client)); }),
            QStringLiteral("项目不存在或已被删除，请刷新项目列表。"));
  EXPECT_EQ(recorder.count(QStringLiteral("set_project_team")), 0);

  // Out of the team: personal with visibility "team", and the team member loses it.
  project->setVisibilityRawValue(QStringLiteral("private"));
  CallRecorder aRecorder(*a);
  // Visibility was "team" since the move in. Setting it to private first shows that the "team"
  // found afterwards was written by this move and is not left over.
  await(TeamSync::moveProjectOutOfTeam(project, a->context(), true, *a->client));
  const QJsonObject sent = aRecorder.paramsOf(QStringLiteral("set_project_team")).last();
  // Leaving a team is sent as an explicit null team id; an omitted parameter would not pass this
  // check.
  EXPECT_EQ(sent.value(QLatin1String("p_team_id")), QJsonValue(QJsonValue::Null));
  EXPECT_EQ(sent.value(QLatin1String("p_visibility")).toString(), QStringLiteral("team"));
  EXPECT_FALSE(project->hasTeam());
  EXPECT_EQ(project->visibilityRawValue(), QStringLiteral("team"));
  EXPECT_EQ(aRecorder.count(QStringLiteral("my_projects")), 1);  // pulled again
  // Asked through B's client, so this extra my_projects call does not touch A's recorder.
  EXPECT_TRUE(projectRow(*b, project->remoteID()).isEmpty());
  // A personal project: nothing to do.
  await(TeamSync::moveProjectOutOfTeam(project, a->context(), false, *a->client));
  // Still the one request of the first move, so the second call sent no set_project_team.
  EXPECT_EQ(aRecorder.count(QStringLiteral("set_project_team")), 1);
}

// Feeds each server message to both classifiers, since the same text can mean something definite
// for one operation and nothing for the other. "permission denied" gives notProjectOwner for a
// move but unavailable for a transfer, while "insufficient permission" is an ownership refusal for
// both. The rows in mixed and upper case require matching without regard to case.
TEST(TeamSync, ErrorClassifiers) {
  struct Case {
    const char *name;
    QString message;
    ProjectTeamTransferError::Case move;
    TeamOwnershipTransferError::Case transfer;
  };
  using M = ProjectTeamTransferError::Case;
  using T = TeamOwnershipTransferError::Case;
  const Case cases[] = {
      {"project not found", QStringLiteral("Project Not Found"), M::projectNotFound, T::unavailable},
      {"not a team member", QStringLiteral("target is not a team member"), M::notTeamMember, T::targetNotMember},
      {"permission denied", QStringLiteral("permission denied"), M::notProjectOwner, T::unavailable},
      {"insufficient", QStringLiteral("insufficient permission"), M::notProjectOwner, T::notOwner},
      {"only owner", QStringLiteral("ONLY TEAM OWNER can transfer"), M::unavailable, T::notOwner},
      {"team not found", QStringLiteral("team not found"), M::unavailable, T::targetNotMember},
      {"network", QStringLiteral("Connection refused"), M::unavailable, T::unavailable},
  };
  for (const Case &c : cases) {
    // Kind, code and status are the same for every row, so only the message can decide the result.
    const BackendError error(BackendError::Kind::http, c.message, QStringLiteral("P0001"), 400);
    EXPECT_EQ(TeamSync::projectTeamTransferError(error).errorCase(), c.move) << c.name;
    EXPECT_EQ(TeamSync::ownershipTransferError(error).errorCase(), c.transfer) << c.name;
  }
  // An error that matches no known refusal ends in the general text, which asks the user to check
  // the network and retry.
  EXPECT_EQ(TeamSync::projectTeamTransferError(BackendError::notSignedIn()).errorDescription(),
            QStringLiteral("暂时无法转入，请检查网络后重试。"));
}

TEST(TeamSync, DirectoryNamesAndFailedPullReports) {
  struct Case {
    const char *name;
    std::optional<QString> input;
    std::optional<QString> expected;
  };
  // The generic word 成员 ("member") counts as no name, just like blank input; a real name comes
  // back trimmed, so " 小李\n" becomes "小李".
  const Case cases[] = {{"absent", std::nullopt, std::nullopt},
                        {"blank", QStringLiteral(" \n"), std::nullopt},
                        {"成员", QStringLiteral("成员"), std::nullopt},
                        {"trimmed", QStringLiteral(" 小李\n"), QStringLiteral("小李")}};
  for (const Case &c : cases) EXPECT_EQ(TeamSync::memberDisplayName(c.input), c.expected) << c.name;

  auto out = SyncTestSupport::signedOutMachine();
  // Gives the failing pull something to lose: the team must still be there at the end, so a failed
  // pull may not be taken for an empty list of teams.
  out->context().insert(std::make_unique<Team>(QUuid::createUuid(), QStringLiteral("留着"), std::nullopt,
                                               PermissionLevel::viewOnly, QStringLiteral("owner"),
                                               QDateTime::currentDateTimeUtc(), std::nullopt));
  await(TeamSync::pullTeams(out->context(), true, *out->client));
  // The pull reports its failure through SyncStatus and does not throw. This has to be an ASSERT
  // because the next line dereferences the optional.
  ASSERT_TRUE(SyncStatus::shared().lastError());
  EXPECT_TRUE(SyncStatus::shared().lastError()->startsWith(QStringLiteral("团队拉取失败：")));
  EXPECT_EQ(out->context().fetch<Team>().size(), 1);
}

TEST(TeamSync, TeamPicturesLiveUnderTheTeam) {
  auto a = newMember("avatar-a");
  const QUuid teamID = await(TeamSync::createTeam(QStringLiteral("有头像"), PermissionLevel::viewOnly, *a->client));
  await(TeamSync::pullTeams(a->context(), false, *a->client));
  Team *team = teamByID(*a, teamID);
  ASSERT_NE(team, nullptr);
  QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
  jpeg.append(QByteArray(64, 'x'));
  const QString first = await(TeamSync::uploadTeamAvatar(team, jpeg, *a->client));
  const QString second = await(TeamSync::uploadTeamAvatar(team, jpeg, *a->client));
  // The same bytes uploaded twice must get different paths, so a new picture does not overwrite
  // the one in use.
  EXPECT_NE(first, second);
  // QUuid::toString writes lower-case digits, so the folder name is lower-case, unlike the
  // upper-case ids kept in the models.
  EXPECT_TRUE(first.startsWith(QStringLiteral("teams/") + teamID.toString(QUuid::WithoutBraces) + QLatin1Char('/')));
  await(TeamSync::updateTeam(team, team->name(), team->defaultPermission(), second, *a->client));
  EXPECT_EQ(team->avatarPath(), second);
  // The first picture is removed only after the team points to the second, so the team does not
  // refer to a deleted file in between.
  await(TeamSync::removeTeamAvatar(first, *a->client));
  // An empty path clears the picture, and the local value becomes an empty optional rather than an
  // empty string.
  await(TeamSync::updateTeam(team, team->name(), team->defaultPermission(), QString(), *a->client));
  EXPECT_FALSE(team->avatarPath());
  CallRecorder recorder(*a);
  int requests = 0;
  // Counts every request that passes the recorder, whatever its path, so zero means that a picture
  // path outside "teams/" is turned down before anything is sent.
  recorder.beforeSend = [&](const BackendRequest &) { ++requests; };
  await(TeamSync::removeTeamAvatar(QStringLiteral("someone/else.jpg"), *a->client));
  EXPECT_EQ(requests, 0);
}
