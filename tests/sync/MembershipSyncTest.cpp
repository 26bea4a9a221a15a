/*
 * Exercises project membership from both sides: an owner adds, changes and removes members, and a
 * second machine pulls to see the result or tries what its level forbids. Each operation is
 * checked in the local Membership rows, in the requests sent, and in the error text or status it
 * leaves. Requests normally go through server procedures; intercepted 404 answers force the direct
 * table writes instead. The remaining cases cover pure rules, such as display names and error
 * matching, and what stays in the local store after lost access or a failed pull.
 */
#include "ProjectsTestSupport.h"
#include "backend/BackendClient.h"
#include "backend/SyncStatus.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "sync/MembershipSync.h"
#include "sync/ProjectPull.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ProjectsTestSupport;

namespace {

// Finds the member by user id in the project's local rows, ignoring letter case and skipping rows
// that are no longer live, so a removed member gives nullptr even if its row still exists. Nothing
// is fetched, so server-side changes show only after a pull.
Membership *memberOf(Project *project, const QString &userID) {
  for (Membership *m : project->members())
    if (m->isLive() && m->userID().compare(userID, Qt::CaseInsensitive) == 0) return m;
  return nullptr;
}

// Returns the text meant for the user, or an empty string when nothing was thrown. Other
// exceptions get the "other: " prefix, so they cannot pass for an expected message.
QString errorText(const std::function<void()> &body) {
  try {
    body();
  } catch (const SyncUserError &e) {
    return e.errorDescription();
  } catch (const std::exception &e) {
    return QStringLiteral("other: ") + QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace

// Adding by e-mail (typed with capitals) and by nickname; the lookup's refusals reach the caller
// with their messages.
TEST(MembershipSync, AddsByEmailOrNicknameAndRefusesSharedOrUnknownNames) {
  auto a = newMember("mem-a");
  auto b = newMember("mem-b");
  auto c = newMember("mem-c");
  auto d = newMember("mem-d");
  const QString cName = uniqueName("导演");
  setNickname(*c, cName);
  const QString shared = uniqueName("同名");
  setNickname(*d, shared);
  auto e = newMember("mem-e");
  // D and E now carry the same nickname, which makes a lookup by it ambiguous, while C's nickname
  // belongs to one user.
  setNickname(*e, shared);
  Project *project = serverProject(*a);

  // The address is padded and upper-cased, so this passes only if the text is trimmed and e-mail
  // matching ignores case.
  await(MembershipSync::addMember(project, QStringLiteral("  ") + b->email.toUpper() + QStringLiteral("\n"),
                                QStringLiteral("director"), PermissionLevel::canEdit, a->context(), *a->client));
  Membership *bm = memberOf(project, b->userIDText());
  // Fatal on purpose: the checks that follow dereference the pointer.
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->permission(), PermissionLevel::canEdit);
  EXPECT_EQ(bm->roleLabel(), QStringLiteral("director"));
  EXPECT_EQ(bm->userID(), b->userIDText());
  // No nickname: the part of the e-mail before "@".
  EXPECT_EQ(bm->displayName(), b->email.section(QLatin1Char('@'), 0, 0));

  await(MembershipSync::addMember(project, cName, std::nullopt, PermissionLevel::viewOnly, a->context(), *a->client));
  Membership *cm = memberOf(project, c->userIDText());
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->displayName(), cName);
  // No role was given, and the stored label is then "other", not an empty text.
  EXPECT_EQ(cm->roleLabel(), QStringLiteral("other"));

  EXPECT_EQ(errorText([&] {
              await(MembershipSync::addMember(project, shared, std::nullopt, PermissionLevel::viewOnly, a->context(),
                                            *a->client));
            }),
            QStringLiteral("有多个同名用户，请改用对方的邮箱添加"));
  // Nicknames match with exact case only.
  EXPECT_EQ(errorText([&] {
              await(MembershipSync::addMember(project, cName.toUpper(), std::nullopt, PermissionLevel::viewOnly,
                                            a->context(), *a->client));
            }),
            QStringLiteral("没有找到这个昵称或邮箱对应的注册用户"));

  // Blank text: nothing is sent.
  CallRecorder recorder(*a);
  await(MembershipSync::addMember(project, QStringLiteral(" \n "), std::nullopt, PermissionLevel::viewOnly, a->context(),
                                *a->client));
  // The recorder was attached just before this call, so the lookups made earlier in the test are
  // not in its list.
  EXPECT_TRUE(recorder.calls.isEmpty());
}

// Change level and role, then remove; the other machine sees the results, and a viewer may not
// change members (the refusal is the server's, not the fallback's).
TEST(MembershipSync, ChangesAndRemovesMembersAndViewersAreRefused) {
  auto a = newMember("mem-a");
  auto b = newMember("mem-b");
  auto c = newMember("mem-c");
  Project *project = serverProject(*a);
  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::viewOnly, a->context(), *a->client));
  await(MembershipSync::addMember(project, c->email, std::nullopt, PermissionLevel::viewOnly, a->context(), *a->client));

  Membership *bm = memberOf(project, b->userIDText());
  ASSERT_NE(bm, nullptr);
  // The role is typed as a padded Chinese label and has to come back as the stored key
  // "cinematographer", so it is trimmed and translated on the way.
  await(MembershipSync::updateMember(bm, QStringLiteral(" 摄影 "), PermissionLevel::canChangeStatus, project,
                                   a->context(), *a->client));
  EXPECT_EQ(bm->permission(), PermissionLevel::canChangeStatus);
  EXPECT_EQ(bm->roleLabel(), QStringLiteral("cinematographer"));

  // B, a status-level member, may not remove C.
  Project *onB = SyncTestSupport::addProject(b->context(), QStringLiteral("B 的副本"));
  onB->setRemoteID(project->remoteID());
  // B's copy must name A as owner, because an owner's permission is answered without asking the
  // server and B would then count as one.
  onB->setOwnerID(a->userIDText());
  onB->setNeedsSync(false);
  // Brings C's row into B's store; removeMember needs that local Membership object.
  await(MembershipSync::pullMembers(onB, b->context(), false, true, *b->client));
  EXPECT_EQ(await(MembershipSync::fetchPermission(onB, b->context(), *b->client)), PermissionLevel::canChangeStatus);
  Membership *cOnB = memberOf(onB, c->userIDText());
  ASSERT_NE(cOnB, nullptr);
  CallRecorder recorder(*b);
  try {
    await(MembershipSync::removeMember(cOnB, onB, b->context(), *b->client));
    // Reached only if the removal went through without an exception.
    ADD_FAILURE() << "a status-level member removed another member";
  } catch (const BackendError &error) {
    EXPECT_TRUE(error.description().contains(QLatin1String("permission denied"))) << error.what();
  }
  // One procedure call and no DELETE: a permission refusal must end the operation. The direct
  // table write is meant for absent procedures and must not become a second try after a refusal.
  EXPECT_EQ(recorder.count(QStringLiteral("remove_project_member")), 1);
  for (const auto &call : recorder.calls) EXPECT_NE(call.method, QByteArray("DELETE"));

  Membership *cm = memberOf(project, c->userIDText());
  ASSERT_NE(cm, nullptr);
  await(MembershipSync::removeMember(cm, project, a->context(), *a->client));
  // A's local row is gone right after the call, without a pull; B's copy follows only with its
  // next pull.
  EXPECT_EQ(memberOf(project, c->userIDText()), nullptr);
  await(MembershipSync::pullMembers(onB, b->context(), false, true, *b->client));
  EXPECT_EQ(memberOf(onB, c->userIDText()), nullptr);
  // The pull drops C alone, so B's own membership has to survive it.
  EXPECT_NE(memberOf(onB, b->userIDText()), nullptr);
}

// B, holding a shot it has not sent, is removed from A's project: B's next project pull keeps the
// project and its shot here and tells B once; a project with nothing unsent goes as before.
TEST(MembershipSync, ARemovedMemberIsToldAndKeepsUnsentWork) {
  auto a = newMember("gone-a");
  auto b = newMember("gone-b");
  Project *project = serverProject(*a);
  Project *other = serverProject(*a);
  for (Project *p : {project, other})
    await(MembershipSync::addMember(p, b->email, std::nullopt, PermissionLevel::canEdit, a->context(), *a->client));
  // B receives both projects while still a member; the later pulls can only show a loss of access
  // for projects that are already here.
  await(ProjectSync::pull(b->context(), false, false, true, *b->client));
  Project *onB = SyncTestSupport::projectByID(b->context(), project->remoteID());
  ASSERT_NE(onB, nullptr);
  ASSERT_NE(SyncTestSupport::projectByID(b->context(), other->remoteID()), nullptr);
  // This shot is the only difference between the two projects on B's machine, so it alone decides
  // which one is kept.
  Shot *unsent = SyncTestSupport::addShot(b->context(), onB, 1, QStringLiteral("B 还没发出的"), true);

  for (Project *p : {project, other})
    await(MembershipSync::removeMember(memberOf(p, b->userIDText()), p, a->context(), *a->client));
  // The spy starts after the first pull, so only messages posted once the access is gone are
  // counted.
  QSignalSpy bus(&AppBus::instance(), &AppBus::posted);
  await(ProjectSync::pull(b->context(), false, false, true, *b->client));
  // The second pull finds the same situation again and must not repeat the message.
  await(ProjectSync::pull(b->context(), false, false, true, *b->client));
  QStringList told;
  // as_const keeps the range loop from detaching the Qt list. Argument 0 of a post is the message
  // name, argument 2 a map holding the project's name.
  for (const QList<QVariant> &post : std::as_const(bus))
    if (post.at(0).toString() == ProjectSync::kProjectAccessLost)
      told.append(post.at(2).toMap().value(QStringLiteral("name")).toString());
  // Comparing the whole list checks three things at once: the kept project is announced, it is
  // announced once, and the other project goes without a message.
  EXPECT_EQ(told, QStringList{onB->name()});
  // The same pointer is expected, so the project was kept in place, not deleted and created again.
  EXPECT_EQ(SyncTestSupport::projectByID(b->context(), project->remoteID()), onB);
  EXPECT_TRUE(unsent->isLive());
  EXPECT_EQ(SyncTestSupport::projectByID(b->context(), other->remoteID()), nullptr);
}

// A backend without the member procedures: the same operations write "memberships" directly.
TEST(MembershipSync, FallsBackToTableWritesWhenProceduresAreMissing) {
  auto a = newMember("mem-a");
  auto b = newMember("mem-b");
  Project *project = serverProject(*a);
  CallRecorder recorder(*a);
  // Just the three member procedures are answered as unknown; the other requests, table writes
  // included, reach the real backend.
  recorder.intercept = [](const BackendRequest &request) -> std::optional<BackendResponse> {
    const QString path = request.url.path();
    for (const char *name : {"add_project_member", "update_project_member", "remove_project_member"})
      if (path.endsWith(QLatin1String("/rpc/") + QLatin1String(name)))
        return errorResponse(404, QStringLiteral("PGRST202"),
                             QStringLiteral("Could not find the function public.%1 in the schema cache")
                                 .arg(QLatin1String(name)));
    return std::nullopt;
  };

  await(MembershipSync::addMember(project, b->email, QStringLiteral("producer"), PermissionLevel::viewOnly, a->context(),
                                *a->client));
  Membership *bm = memberOf(project, b->userIDText());
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->roleLabel(), QStringLiteral("producer"));
  // Adding again overwrites the row through the upsert.
  await(MembershipSync::addMember(project, b->email, QStringLiteral("producer"), PermissionLevel::canEdit, a->context(),
                                *a->client));
  // The pointer from the first add shows the new level, so adding again updated the existing local
  // row instead of creating a second one.
  EXPECT_EQ(bm->permission(), PermissionLevel::canEdit);

  await(MembershipSync::updateMember(bm, QStringLiteral("producer"), PermissionLevel::canChangeStatus, project,
                                   a->context(), *a->client));
  EXPECT_EQ(bm->permission(), PermissionLevel::canChangeStatus);
  await(MembershipSync::removeMember(bm, project, a->context(), *a->client));
  EXPECT_EQ(memberOf(project, b->userIDText()), nullptr);

  int tableWrites = 0;
  // Reads of the table are left out by method, and the failed procedure calls by name, since those
  // do not start with "memberships".
  for (const auto &call : recorder.calls)
    if (call.procedure.startsWith(QLatin1String("memberships")) && call.method != "GET") ++tableWrites;
  // Two adds, one update and one removal make four writes, one for each operation.
  EXPECT_EQ(tableWrites, 4);
}

// The match decides whether an operation falls back to table writes, so it must not be too
// generous: a permission refusal stays a refusal. Unlike the invite check, which accepts
// "pgRST202", this one is case-sensitive.
TEST(MembershipSync, MissingProcedureTestMatchesItsPhrasesExactly) {
  struct Case {
    const char *name;
    QString message;
    bool missing;
  };
  const Case cases[] = {
      {"schema cache", QStringLiteral("Could not find the function public.x in the schema cache"), true},
      {"procedure name", QStringLiteral("failed: update_project_member"), true},
      {"upper-case phrase", QStringLiteral("SCHEMA CACHE"), false},
      {"permission", QStringLiteral("permission denied"), false},
  };
  for (const Case &c : cases) {
    // The same code and status go with each message, so the verdict can only come from the text.
    const BackendError error(BackendError::Kind::http, c.message, QStringLiteral("P0001"), 400);
    EXPECT_EQ(MembershipSync::isMissingMemberFunction(error), c.missing) << c.name;
  }
}

TEST(MembershipSync, PermissionForOwnerMemberAndSignedOut) {
  auto a = newMember("mem-a");
  Project *project = serverProject(*a);
  CallRecorder recorder(*a);
  // The owner's level is known locally, so no project_permission request may appear in the
  // recorder.
  EXPECT_EQ(await(MembershipSync::fetchPermission(project, a->context(), *a->client)), PermissionLevel::canEdit);
  EXPECT_EQ(recorder.count(QStringLiteral("project_permission")), 0);
  // The creator's own membership row arrives with the pull.
  EXPECT_NE(memberOf(project, a->userIDText()), nullptr);

  auto out = SyncTestSupport::signedOutMachine();
  Project *local = SyncTestSupport::addProject(out->context());
  // Without a signed-in user the answer falls to the lowest right instead of an error, even for a
  // project created on this machine.
  EXPECT_EQ(await(MembershipSync::fetchPermission(local, out->context(), *out->client)), PermissionLevel::viewOnly);
}

TEST(MembershipSync, DisplayNameRules) {
  struct Case {
    const char *name;
    std::optional<QString> nickname;
    std::optional<QString> email;
    std::optional<QString> fallback;
    bool hasProfile;
    QString expected;
  };
  const Case cases[] = {
      {"nickname trimmed", QStringLiteral("  小王 \n"), QStringLiteral("w@x.cn"), std::nullopt, true, QStringLiteral("小王")},
      {"成员 is no name", QStringLiteral("成员"), QStringLiteral("wang@x.cn"), std::nullopt, true, QStringLiteral("wang")},
      {"leading @", std::nullopt, QStringLiteral("@@li@x.cn"), std::nullopt, true, QStringLiteral("li")},
      {"no profile: fallback", std::nullopt, std::nullopt, QStringLiteral(" 老张 "), false, QStringLiteral("老张")},
      {"nothing", std::nullopt, std::nullopt, QStringLiteral("成员"), false, QStringLiteral("用户")},
  };
  for (const Case &c : cases) {
    std::optional<ProfileLookupRow> profile;
    // The profile stays unset when there is none, which differs from a profile whose nickname and
    // e-mail are empty.
    if (c.hasProfile) profile = ProfileLookupRow{QUuid::createUuid(), c.email, c.nickname, std::nullopt};
    EXPECT_EQ(MembershipSync::memberDisplayName(profile, c.fallback), c.expected) << c.name;
  }
}

TEST(MembershipSync, FailedPullLeavesMembersAndReports) {
  auto a = newMember("mem-a");
  Project *project = serverProject(*a);
  // A successful pull first stores the owner's own row, so the failing pull has a known member to
  // leave alone.
  await(MembershipSync::pullMembers(project, a->context(), false, true, *a->client));
  ASSERT_EQ(project->members().size(), 1);
  CallRecorder recorder(*a);
  recorder.intercept = [](const BackendRequest &request) -> std::optional<BackendResponse> {
    // Only the profile request fails, so the pull breaks off partway, with the other requests
    // still answered by the backend.
    if (request.url.path().endsWith(QLatin1String("/profiles")))
      return errorResponse(500, QStringLiteral("XX000"), QStringLiteral("boom"));
    return std::nullopt;
  };
  // The failure does not come out as an exception; it is reported through the shared status.
  await(MembershipSync::pullMembers(project, a->context(), true, true, *a->client));
  EXPECT_EQ(project->members().size(), 1);
  // The message is the fixed prefix plus the backend's own text, without the code or the HTTP
  // status.
  EXPECT_EQ(SyncStatus::shared().lastError(), QStringLiteral("成员拉取失败：boom"));
}

