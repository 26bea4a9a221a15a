/*
 * Runs the invite, share link, leave and delete operations as several signed-in members and checks
 * what each of them can then reach on the server. A project made by A is the common object: one
 * member changes it, and another member's my_projects answer shows whether access was gained or
 * lost. Refusals are compared as text, taken either from the thrown error or, for deletions, from
 * the process-wide SyncStatus. CallRecorder keeps the requests a machine sends, and its intercept
 * hook can answer chosen ones itself, which is how backend outages and absent procedures are
 * staged.
 */
#include "ProjectsTestSupport.h"
#include "backend/BackendClient.h"
#include "backend/SyncStatus.h"
#include "model/Project.h"
#include "sync/InviteSync.h"
#include "sync/LeaveProjectSync.h"
#include "sync/MembershipSync.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectDelete.h"
#include "sync/ProjectPull.h"
#include "sync/ShareLinkSync.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace ProjectsTestSupport;

namespace {

// Folds every outcome into one string, so a single EXPECT_EQ checks both error type and text. An
// exception of another type gets a prefix and so cannot equal an expected message, while a normal
// return gives "no error". Handlers are tried in order, so the specific one stands first.
QString inviteError(const std::function<void()> &body) {
  try {
    body();
  } catch (const InviteSyncError &e) {
    return e.errorDescription();
  } catch (const std::exception &e) {
    return QStringLiteral("not an InviteSyncError: ") + QString::fromUtf8(e.what());
  }
  return QStringLiteral("no error");
}

// Asks the server rather than the local store, so the result reflects the access this machine's
// user has now. Ids are compared as QUuid, which ignores letter case and braces. A row without a
// readable id parses to the null QUuid, so callers must pass a non-null id.
bool listsProject(Machine &machine, const QUuid &id) {
  const QJsonValue rows = await(machine.client->rpc(QStringLiteral("my_projects")));
  for (const QJsonValue &row : rows.toArray())
    if (QUuid::fromString(row.toObject().value(QLatin1String("id")).toString()) == id) return true;
  return false;
}

}  // namespace

// Create (with and without expiry), list, accept on another machine, revoke; revoked and expired
// tokens are refused with the backend's reason.
TEST(InviteSync, CreateListAcceptRevokeAndExpire) {
  auto a = newMember("inv-a");
  auto b = newMember("inv-b");
  auto c = newMember("inv-c");
  Project *project = serverProject(*a);
  CallRecorder recorder(*a);

  const auto open = await(InviteSync::createInvite(project, PermissionLevel::canEdit, RoleTag::director, std::nullopt,
                                                   *a->client));
  // An open-ended invite has to send the key with an explicit null. Had the key been left out,
  // value() would return Undefined, which is not equal to Null.
  EXPECT_EQ(recorder.paramsOf(QStringLiteral("create_project_invite")).last().value(QLatin1String("p_expires_at")),
            QJsonValue(QJsonValue::Null));
  EXPECT_EQ(open.permission, PermissionLevel::canEdit);
  EXPECT_EQ(open.role, RoleTag::director);
  EXPECT_FALSE(open.expiresAt);
  EXPECT_GE(open.token.size(), 12);
  // The configured origin may end in a slash. One is cut off here, so joining it with "/invite/"
  // gives a single slash in either case.
  EXPECT_EQ(InviteSync::inviteURL(open.token, *a->client).toString(),
            a->client->config().webOrigin.toString().chopped(a->client->config().webOrigin.toString().endsWith('/') ? 1 : 0) +
                QStringLiteral("/invite/") + open.token);

  const QDateTime inAWeek = QDateTime::currentDateTimeUtc().addDays(7);
  const auto weekly =
      await(InviteSync::createInvite(project, PermissionLevel::viewOnly, RoleTag::other, inAWeek, *a->client));
  // Two create calls are recorded by now, so last() reads the weekly invite's parameters.
  const QString sentExpiry =
      recorder.paramsOf(QStringLiteral("create_project_invite")).last().value(QLatin1String("p_expires_at")).toString();
  EXPECT_TRUE(sentExpiry.endsWith(QLatin1Char('Z')));
  // section('.', 1) is everything after the first dot: a time ending in "05.123Z" leaves "123Z",
  // three millisecond digits and the zone letter, so 4 characters.
  EXPECT_EQ(sentExpiry.section(QLatin1Char('.'), 1).size(), 4) << sentExpiry.toStdString();  // "mmmZ"
  ASSERT_TRUE(weekly.expiresAt);
  // msecsTo is signed, so abs accepts one millisecond of rounding in either direction.
  EXPECT_LE(std::abs(weekly.expiresAt->msecsTo(inAWeek)), 1);

  auto invites = await(InviteSync::listInvites(project, *a->client));
  ASSERT_EQ(invites.size(), 2);
  for (const auto &invite : invites) EXPECT_TRUE(invite.isActive());

  // B joins with a padded token and then sees the project.
  const QUuid joined = await(InviteSync::acceptInvite(QStringLiteral("  ") + open.token + QStringLiteral("\n"), *b->client));
  EXPECT_EQ(joined, project->remoteID());
  EXPECT_TRUE(listsProject(*b, project->remoteID()));

  // Revoked: listed as inactive and refused to C.
  QUuid weeklyID;
  // Revoking goes by id, not token, so the id is looked up in the list fetched above.
  for (const auto &invite : invites)
    if (invite.token == weekly.token) weeklyID = invite.id;
  await(InviteSync::revokeInvite(weeklyID, *a->client));
  // The entries fetched earlier are copies from before the revocation, so the list has to be read
  // again.
  invites = await(InviteSync::listInvites(project, *a->client));
  for (const auto &invite : invites) {
    if (invite.id == weeklyID) {
      EXPECT_FALSE(invite.isActive());
    }
  }
  // The weekly invite still has days to run, so only the revocation can cause this refusal.
  const QString refused = inviteError([&] { await(InviteSync::acceptInvite(weekly.token, *c->client)); });
  EXPECT_TRUE(refused.contains(QLatin1String("invite not found or expired"))) << refused.toStdString();

  // Expired: the backend refuses the token.
  const auto soon = await(InviteSync::createInvite(project, PermissionLevel::viewOnly, RoleTag::other,
                                                   QDateTime::currentDateTimeUtc().addSecs(1), *a->client));
  // Creation gets an expiry in the future, then the row is moved one minute into the past. No
  // sleep is needed, and now() is the database's own clock, so a difference from the test
  // machine's clock does not matter.
  SyncTestSupport::sql(QStringLiteral("UPDATE public.project_invites SET expires_at = now() - interval '1 minute' "
                                      "WHERE token = '%1'").arg(soon.token));
  // Any refusal text passes here; only an accepted token yields "no error".
  EXPECT_NE(inviteError([&] { await(InviteSync::acceptInvite(soon.token, *c->client)); }), QStringLiteral("no error"));
  EXPECT_FALSE(listsProject(*c, project->remoteID()));
}

// A member without the right to manage people gets the permission message; a missing procedure
// gets the setup message; an empty answer its own.
TEST(InviteSync, RefusalsReachTheUserWithTheirMessages) {
  auto a = newMember("inv-a");
  auto b = newMember("inv-b");
  Project *project = serverProject(*a);
  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::viewOnly, a->context(), *a->client));
  Project *onB = SyncTestSupport::addProject(b->context());
  // B's local project takes over the server id, so the request concerns A's project, where B is
  // only a viewer.
  onB->setRemoteID(project->remoteID());
  EXPECT_EQ(inviteError([&] {
              await(InviteSync::createInvite(onB, PermissionLevel::canEdit, RoleTag::other, std::nullopt, *b->client));
            }),
            QStringLiteral("无法生成邀请链接：需要项目所有者或可编辑权限，且该项目需已同步到云端。"));

  CallRecorder recorder(*a);
  // Returning nullopt lets a request go on to the backend; a returned response takes its place.
  recorder.intercept = [](const BackendRequest &request) -> std::optional<BackendResponse> {
    if (!request.url.path().endsWith(QLatin1String("create_project_invite"))) return std::nullopt;
    // The permission in the body picks the answer: the viewOnly call sends "viewer" and gets a
    // successful but empty list, the canEdit call falls through to PostgREST's code for an unknown
    // function.
    if (request.body.contains("viewer")) {
      BackendResponse empty;
      empty.status = 200;
      empty.body = "[]";
      return empty;
    }
    return errorResponse(404, QStringLiteral("PGRST202"), QStringLiteral("Could not find the function"));
  };
  EXPECT_EQ(inviteError([&] {
              await(InviteSync::createInvite(project, PermissionLevel::viewOnly, RoleTag::other, std::nullopt, *a->client));
            }),
            QStringLiteral("没有生成邀请链接，请稍后重试"));
  EXPECT_EQ(inviteError([&] {
              await(InviteSync::createInvite(project, PermissionLevel::canEdit, RoleTag::other, std::nullopt, *a->client));
            }),
            QStringLiteral("邀请链接服务还没配置完成。请先在 Supabase 执行 invite_links.sql。"));

  struct Case {
    const char *name;
    QString message;
    InviteSyncError::Case expected;
  };
  const Case cases[] = {
      {"pgrst202 any case", QStringLiteral("pgRST202"), InviteSyncError::Case::backendNotReady},
      {"does not exist", QStringLiteral("relation x does not exist"), InviteSyncError::Case::backendNotReady},
      {"other", QStringLiteral("invite not found or expired"), InviteSyncError::Case::underlying},
  };
  for (const Case &c : cases) {
    // Code and status are the same for each case, so only the message text can decide the
    // classification.
    const BackendError error(BackendError::Kind::http, c.message, QStringLiteral("P0001"), 400);
    EXPECT_EQ(InviteSync::errorMessage(error).errorCase(), c.expected) << c.name;
  }
  // An error that is already an InviteSyncError must keep its text instead of being wrapped a
  // second time.
  const InviteSyncError own(InviteSyncError::Case::underlying, QStringLiteral("原文"));
  EXPECT_EQ(InviteSync::errorMessage(own).errorDescription(), QStringLiteral("原文"));
}

TEST(InviteSync, ActivityOfManagedInvites) {
  // One fixed instant serves both as expiry base and as the time asked about, so the
  // one-millisecond boundary below does not depend on how fast the test runs.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  InviteSync::ManagedInvite invite;
  EXPECT_TRUE(invite.isActive(now));
  // The expiry is exclusive: an invite ending exactly at now is already inactive, one ending a
  // millisecond later is still active.
  invite.expiresAt = now;
  EXPECT_FALSE(invite.isActive(now));
  invite.expiresAt = now.addMSecs(1);
  EXPECT_TRUE(invite.isActive(now));
  // The expiry still lies ahead here, so revokedAt alone has to turn the invite off.
  invite.revokedAt = now.addDays(-1);
  EXPECT_FALSE(invite.isActive(now));
}

// The public link: none at first, switched on and off (the token stays); managing it is refused
// to a viewer.
TEST(ShareLinkSync, SwitchesTheLinkAndRefusesViewers) {
  auto a = newMember("share-a");
  auto b = newMember("share-b");
  Project *project = serverProject(*a);
  // A project whose link was never switched on has no status at all, unlike one switched off,
  // which still reports its token below.
  EXPECT_FALSE(await(ShareLinkSync::fetchStatus(project, *a->client)));
  const auto on = await(ShareLinkSync::setEnabled(project, true, *a->client));
  ASSERT_TRUE(on);
  EXPECT_TRUE(on->enabled);
  EXPECT_TRUE(ShareLinkSync::shareURL(on->token, *a->client).toString().endsWith(QStringLiteral("/s/") + on->token));
  const auto off = await(ShareLinkSync::setEnabled(project, false, *a->client));
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->enabled);
  EXPECT_EQ(off->token, on->token);
  EXPECT_EQ(await(ShareLinkSync::fetchStatus(project, *a->client))->token, on->token);

  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::viewOnly, a->context(), *a->client));
  Project *onB = SyncTestSupport::addProject(b->context());
  onB->setRemoteID(project->remoteID());
  try {
    await(ShareLinkSync::setEnabled(onB, true, *b->client));
    // Reached only when the call returns normally. An exception other than BackendError leaves the
    // test body, and GoogleTest reports that as a failure too.
    ADD_FAILURE() << "a viewer switched the public link";
  } catch (const BackendError &error) {
    EXPECT_TRUE(error.description().contains(QLatin1String("permission"))) << error.what();
  }

  // A row without a token does not decode.
  EXPECT_THROW(ShareLinkSync::ShareStatus::fromJson(QJsonObject{{QStringLiteral("token"), QJsonValue()},
                                                               {QStringLiteral("enabled"), true}}),
               BackendError);
}

TEST(LeaveProjectSync, MemberLeavesAndOwnerCannot) {
  auto a = newMember("leave-a");
  auto b = newMember("leave-b");
  Project *project = serverProject(*a);
  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::canEdit, a->context(), *a->client));
  // Without this check, the negative one after leaving would also hold if B had never been added.
  ASSERT_TRUE(listsProject(*b, project->remoteID()));
  await(LeaveProjectSync::leave(project->remoteID(), *b->client));
  EXPECT_FALSE(listsProject(*b, project->remoteID()));
  // The owner's attempt throws and must change nothing, so A still lists the project afterwards.
  EXPECT_THROW(await(LeaveProjectSync::leave(project->remoteID(), *a->client)), BackendError);
  EXPECT_TRUE(listsProject(*a, project->remoteID()));
}

// Deleting reports through the sync status: a refusal (not the owner) and a signed-out call show
// "项目删除失败：…", the count of running operations comes back, the owner's deletion succeeds.
TEST(ProjectDelete, ReportsFailuresAndDeletesForTheOwner) {
  auto a = newMember("del-a");
  auto b = newMember("del-b");
  Project *project = serverProject(*a);
  // The id is copied now because the local object is deleted further down, while the id is needed
  // to the end.
  const QUuid id = project->remoteID();
  // B gets projectAdmin, so the refusal below shows that even this level does not replace
  // ownership.
  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::projectAdmin, a->context(), *a->client));
  SyncStatus &status = SyncStatus::shared();
  // SyncStatus outlives single tests, so the count is compared with its value at the start, not
  // with zero.
  const int running = status.activeOperations();

  // deleteProject does not throw on a refusal; the outcome has to be read from the status.
  await(ProjectSync::deleteProject(id, &b->context(), *b->client));
  EXPECT_EQ(status.activeOperations(), running);
  ASSERT_TRUE(status.lastError());
  EXPECT_TRUE(status.lastError()->startsWith(QStringLiteral("项目删除失败："))) << status.lastError()->toStdString();
  EXPECT_TRUE(listsProject(*a, id));

  auto out = SyncTestSupport::signedOutMachine();
  // Cleared so that the message left by B's refusal cannot satisfy the next check.
  status.setLastError(std::nullopt);
  await(ProjectSync::deleteProject(id, &out->context(), *out->client));
  EXPECT_EQ(status.activeOperations(), running);
  ASSERT_TRUE(status.lastError());
  EXPECT_TRUE(status.lastError()->startsWith(QStringLiteral("项目删除失败：")));

  // The owner's deletion fails while the backend is unreachable: it stays pending, the pull does
  // not bring the project back, and the retry sends it until the backend confirms.
  bool offline = true;
  CallRecorder recorder(*a);
  recorder.intercept = [&](const BackendRequest &request) -> std::optional<BackendResponse> {
    // Only the delete call fails, so listsProject and the pull still reach the server during the
    // simulated outage. The flag is captured by reference, so changing it later ends the outage.
    if (offline && request.url.path().endsWith(QLatin1String("/rpc/delete_project")))
      return errorResponse(503, QStringLiteral("503"), QStringLiteral("Service Unavailable"));
    return std::nullopt;
  };
  a->context().deleteObject(project);
  // The pending mark is recorded before the save, so the local deletion and the mark are stored
  // together. The mark is what keeps the later pull from restoring the project.
  PendingDeletes::record(a->context(), PendingDeletes::kProject, id, id);
  a->context().save();
  await(ProjectSync::deleteProject(id, &a->context(), *a->client));
  EXPECT_EQ(status.activeOperations(), running);
  EXPECT_TRUE(listsProject(*a, id));
  EXPECT_TRUE(PendingDeletes::contains(a->context(), PendingDeletes::kProject, id));
  await(ProjectSync::pull(a->context(), false, false, true, *a->client));
  EXPECT_EQ(SyncTestSupport::projectByID(a->context(), id), nullptr);
  // The result is the number of deletions still waiting: 1 during the outage, 0 once the backend
  // has confirmed.
  EXPECT_EQ(await(ProjectSync::retryPendingDeletes(a->context(), *a->client)), 1);

  offline = false;
  EXPECT_EQ(await(ProjectSync::retryPendingDeletes(a->context(), *a->client)), 0);
  EXPECT_FALSE(PendingDeletes::contains(a->context(), PendingDeletes::kProject, id));
  // Three attempts: the first deletion, the retry during the outage and the retry after it.
  // Intercepted calls count as well.
  EXPECT_EQ(recorder.count(QStringLiteral("delete_project")), 3);
  EXPECT_FALSE(listsProject(*a, id));
  EXPECT_FALSE(listsProject(*b, id));
  // Deleting what is already gone succeeds.
  await(ProjectSync::deleteProject(id, &a->context(), *a->client));
  EXPECT_FALSE(PendingDeletes::contains(a->context(), PendingDeletes::kProject, id));
}
