/*
 * Tests how server state is merged into the local store: whole pulls against a backend with one or
 * two users, and the row and script merges on their own with hand-made rows. The common rule is
 * that work not yet sent wins, whether it sits in the project, its shots or its script, while
 * clean data follows the server. Script pushes are covered too, since their pending marks decide
 * what a later pull may overwrite. SyncStatus and AppBus are shared by the whole process, so the
 * tests compare with values taken beforehand or reset them first.
 */
#include "ProjectsTestSupport.h"
#include "backend/BackendClient.h"
#include "backend/ProjectRow.h"
#include "backend/SyncStatus.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "sync/MembershipSync.h"
#include "sync/ProjectPull.h"
#include "sync/ProjectScriptSync.h"
#include "sync/ProjectSync.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ProjectsTestSupport;

namespace {

// A row with only its basic columns set. Visibility, team, dates and script stay absent, so a test
// that needs one of them sets it itself.
ProjectRow baseRow() {
  ProjectRow row;
  row.id = QUuid::createUuid();
  row.owner_id = QUuid::createUuid();
  row.name = QStringLiteral("服务器名");
  row.type = QStringLiteral("mv");
  row.orientation = QStringLiteral("portrait");
  return row;
}

std::unique_ptr<ModelStore> memoryStore() { return ModelStore::openInMemory(); }

}  // namespace

// B pulls a project A shared with it; B's dirty local project stays, a clean one the server no
// longer lists goes after one announcement, an ownerless one stays, and one with a shot waiting
// for its push stays.
TEST(ProjectPull, BringsSharedProjectsAndRemovesOnlyCleanVanishedOnes) {
  auto a = newMember("pull-a");
  auto b = newMember("pull-b");
  Project *shared = serverProject(*a, QStringLiteral("A 的项目"));
  await(MembershipSync::addMember(shared, b->email, QStringLiteral("director"), PermissionLevel::canEdit, a->context(),
                                  *a->client));

  ModelContext &ctx = b->context();
  Project *dirty = SyncTestSupport::addProject(ctx, QStringLiteral("本地新建"));  // never pushed: needsSync
  Project *clean = SyncTestSupport::addProject(ctx, QStringLiteral("已被移除"));
  clean->setOwnerID(a->userIDText());
  clean->setNeedsSync(false);
  Project *ownerless = SyncTestSupport::addProject(ctx, QStringLiteral("无主"));
  // An owner made only of spaces counts as no owner, so this project must survive although it is
  // clean and not listed.
  ownerless->setOwnerID(QStringLiteral("  "));
  ownerless->setNeedsSync(false);
  Project *withShotWork = SyncTestSupport::addProject(ctx, QStringLiteral("镜头待推送"));
  withShotWork->setOwnerID(a->userIDText());
  // The project itself is clean, so the unsent shot added next is the one thing that can keep it.
  withShotWork->setNeedsSync(false);
  SyncTestSupport::addShot(ctx, withShotWork, 1, QStringLiteral("未推送"), true);
  Project *pendingScript = SyncTestSupport::addProject(ctx, QStringLiteral("脚本待推送"));
  pendingScript->setOwnerID(a->userIDText());
  pendingScript->setNeedsSync(false);
  // Here too the project is clean: only the pending script mark protects it from removal.
  pendingScript->setPendingScriptRevision(QUuid::createUuid());
  pendingScript->setPendingScriptOwnerID(b->userID());
  ctx.save();
  // The id is copied now because the pull deletes this object; later checks look it up by id and
  // don't touch the pointer.
  const QUuid cleanID = clean->remoteID();

  QList<QSet<QUuid>> announcements;
  bool liveWhenAnnounced = false;
  QObject receiver;
  AppBus::instance().observe(QStringLiteral("qvLocalProjectsWillDelete"), &receiver,
                             [&](const QVariant &object, const QVariantMap &) {
                               announcements.append(object.value<QSet<QUuid>>());
                               // Looks the project up while the announcement is being delivered,
                               // which shows whether listeners can still reach it before it goes.
                               liveWhenAnnounced = SyncTestSupport::projectByID(ctx, cleanID) != nullptr;
                             });
  SyncStatus &status = SyncStatus::shared();
  // The counter is shared by the process, so the test expects it to return to this value, not to
  // zero.
  const int running = status.activeOperations();
  // Cleared so that a value found after the pull must have been set by that pull.
  status.setLastSuccessAt(std::nullopt);

  await(ProjectSync::pull(ctx, true, false, true, *b->client));

  EXPECT_EQ(status.activeOperations(), running);
  EXPECT_TRUE(status.lastSuccessAt());
  // Stops the test here on an empty list, since first() below needs an element.
  ASSERT_EQ(announcements.size(), 1);
  EXPECT_EQ(announcements.first(), QSet<QUuid>{cleanID});
  EXPECT_TRUE(liveWhenAnnounced);  // announced before the deletion
  EXPECT_EQ(SyncTestSupport::projectByID(ctx, cleanID), nullptr);
  EXPECT_TRUE(dirty->isLive());
  EXPECT_TRUE(ownerless->isLive());
  EXPECT_TRUE(withShotWork->isLive());
  EXPECT_TRUE(pendingScript->isLive());

  Project *pulled = SyncTestSupport::projectByID(ctx, shared->remoteID());
  ASSERT_NE(pulled, nullptr);
  EXPECT_EQ(pulled->name(), QStringLiteral("A 的项目"));
  EXPECT_EQ(pulled->ownerID(), a->userIDText());
  EXPECT_EQ(pulled->type(), ProjectType::ad);
  EXPECT_EQ(pulled->client(), QStringLiteral("客户"));
  EXPECT_FALSE(pulled->needsSync());
  EXPECT_EQ(pulled->members().size(), 2);  // the creator and B

  // A second pull with nothing gone announces nothing.
  await(ProjectSync::pull(ctx, false, false, true, *b->client));
  EXPECT_EQ(announcements.size(), 1);
}

// A project made here and pushed while a pull waits for its answers is missing from that pull's
// listing: it stays, with its shots (they were taken away with it).
TEST(ProjectPull, AProjectPushedWhileThePullRunsStays) {
  auto b = newMember("pull-new");
  ModelContext &ctx = b->context();
  // A first complete pull, so that the gated one below starts from a settled store.
  await(ProjectSync::pull(ctx, false, false, true, *b->client));
  // The gate holds the listing after the backend has answered it. The answer therefore predates
  // the project made below, yet the merge runs only after that project has been pushed.
  SyncTestSupport::ExchangeGate gate(*b, SyncTestSupport::ExchangeGate::Point::afterAnswer,
                                     SyncTestSupport::pathEndsWith(QStringLiteral("/rpc/my_projects")));
  // A QCoro task starts running when it is called, so the pull is already under way before it is
  // awaited.
  QCoro::Task<> pulling = ProjectSync::pull(ctx, false, false, true, *b->client);
  ASSERT_TRUE(gate.waitUntilHolding());
  Project *made = SyncTestSupport::addProject(ctx, QStringLiteral("导入的新项目"));
  made->setOwnerID(b->userIDText());
  SyncTestSupport::addShot(ctx, made, 1, QStringLiteral("第一镜"), true);
  ctx.save();
  // The gate matches only the my_projects path, so this push gets through on the same client while
  // the pull is held.
  await(ProjectSync::saveAndPush(made, *b->client));
  // With the project clean, and its shot made clean below, no dirty mark can explain why it
  // survives the pull.
  ASSERT_FALSE(made->needsSync());
  made->liveShots().first()->setNeedsSync(false);  // as its own push leaves it
  ctx.save();
  const QUuid id = made->remoteID();
  // Must come before the await, which would otherwise wait for an answer that is still held.
  gate.release();
  await(std::move(pulling));
  Project *kept = SyncTestSupport::projectByID(ctx, id);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->liveShots().size(), 1);
}

TEST(ProjectPull, SignedOutPullChangesNothingAndReports) {
  auto out = SyncTestSupport::signedOutMachine();
  Project *local = SyncTestSupport::addProject(out->context());
  // An owner and a clean state make this project one that a successful listing without it would
  // remove. It must stay, because a failed listing is not an empty one.
  local->setOwnerID(QStringLiteral("A"));
  local->setNeedsSync(false);
  SyncStatus &status = SyncStatus::shared();
  const int running = status.activeOperations();
  await(ProjectSync::pull(out->context(), true, false, true, *out->client));
  EXPECT_EQ(status.activeOperations(), running);
  // The pull does not throw when signed out; it returns normally and leaves its message in the
  // shared status.
  ASSERT_TRUE(status.lastError());
  EXPECT_TRUE(status.lastError()->startsWith(QStringLiteral("拉取失败："))) << status.lastError()->toStdString();
  EXPECT_TRUE(local->isLive());
}

TEST(ProjectPull, ApplyRowWritesServerFieldsWithLocalEditGuards) {
  auto store = memoryStore();
  ModelContext &ctx = store->mainContext();
  Project *p = SyncTestSupport::addProject(ctx, QStringLiteral("本地"));
  const QDateTime before = p->updatedAt();

  ProjectRow row = baseRow();
  row.type = QStringLiteral("Film");  // not a raw value: keeps the type
  // Visibility is matched without regard to case and stored in lower case, as the check for
  // "private" below shows.
  row.visibility = QStringLiteral("PRIVATE");
  row.team_id = QUuid::createUuid();
  // Unreadable text clears the shooting date. A date is set on the project below so that the
  // clearing can be seen.
  row.shooting_date = QStringLiteral("not a date");
  row.updated_at = QStringLiteral("2025-03-01T01:30:00.123Z");
  p->setShootingDate(QDateTime::currentDateTimeUtc());
  ProjectSync::applyRow(p, row);
  EXPECT_EQ(p->remoteID(), row.id);
  // Ids are kept as upper-case text without braces, whatever case QUuid prints, so comparisons
  // with stored owners need the same form.
  EXPECT_EQ(p->ownerID(), row.owner_id->toString(QUuid::WithoutBraces).toUpper());
  EXPECT_EQ(p->type(), ProjectType::ad);
  EXPECT_EQ(p->orientationRawValue(), QStringLiteral("portrait"));
  // The row carries no client, which is stored as an empty text.
  EXPECT_EQ(p->client(), QString());
  EXPECT_FALSE(p->shootingDate());
  EXPECT_EQ(p->visibilityRawValue(), QStringLiteral("private"));
  EXPECT_EQ(p->teamID(), row.team_id->toString(QUuid::WithoutBraces).toUpper());
  EXPECT_EQ(p->updatedAt(), QDateTime::fromString(QStringLiteral("2025-03-01T01:30:00.123Z"), Qt::ISODateWithMs));
  EXPECT_NE(p->updatedAt(), before);

  // Team edits younger than 15 s and visibility edits younger than 8 s survive; older ones do not.
  struct Case {
    const char *name;
    int teamAgeSec;
    int visibilityAgeSec;
    bool teamKept;
    bool visibilityKept;
  };
  // In "between", a team edit 10 s old is inside its 15 s window and stays, while a visibility
  // edit 9 s old is past its 8 s window and gives way to the row. The two guards work
  // independently.
  const Case cases[] = {{"fresh", 10, 5, true, true}, {"between", 10, 9, true, false}, {"old", 20, 20, false, false}};
  for (const Case &c : cases) {
    // Both fields are reset for each case, since the previous one may have replaced them with the
    // row's values.
    p->setTeamID(QStringLiteral("LOCAL"));
    p->setVisibilityRawValue(QStringLiteral("team"));
    p->setTeamLocalEditAt(QDateTime::currentDateTimeUtc().addSecs(-c.teamAgeSec));
    p->setVisibilityLocalEditAt(QDateTime::currentDateTimeUtc().addSecs(-c.visibilityAgeSec));
    // Unlike the shooting date, an update time that cannot be read leaves the stored one as it
    // was.
    row.updated_at = QStringLiteral("garbage");
    const QDateTime updated = p->updatedAt();
    ProjectSync::applyRow(p, row);
    EXPECT_EQ(p->teamID() == QStringLiteral("LOCAL"), c.teamKept) << c.name;
    EXPECT_EQ(p->visibilityRawValue() == QStringLiteral("team"), c.visibilityKept) << c.name;
    EXPECT_EQ(p->updatedAt(), updated) << c.name;
  }
  // No visibility in the row leaves it alone; "public" reads as team.
  row.visibility.reset();
  // Without an edit time the guard is off, so "private" survives below only because the row has no
  // visibility.
  p->setVisibilityLocalEditAt(std::nullopt);
  p->setVisibilityRawValue(QStringLiteral("private"));
  ProjectSync::applyRow(p, row);
  EXPECT_EQ(p->visibilityRawValue(), QStringLiteral("private"));
  row.visibility = QStringLiteral("public");
  ProjectSync::applyRow(p, row);
  EXPECT_EQ(p->visibilityRawValue(), QStringLiteral("team"));
}

// The server's script replaces the local one only if the row has a text, no local edit is pending,
// and the row is newer or the local text has no time of its own.
TEST(ProjectPull, ApplyScriptKeepsPendingAndNewerLocalText) {
  auto store = memoryStore();
  Project *p = SyncTestSupport::addProject(store->mainContext());
  const QDateTime t1 = QDateTime::fromString(QStringLiteral("2025-03-01T01:30:00.000Z"), Qt::ISODateWithMs);
  struct Case {
    const char *name;
    std::optional<QDateTime> local;
    std::optional<QString> serverText;
    std::optional<QString> serverTime;
    bool pending;
    QString expected;
  };
  // With a local time of 01:30:00.000, an equal server time keeps the local text and one a
  // millisecond later replaces it. A pending edit wins even over a server text a day newer. A
  // local time also beats a row without one.
  const Case cases[] = {
      {"no text in row", std::nullopt, std::nullopt, QStringLiteral("2025-03-01T01:30:00.000Z"), false, QStringLiteral("本地")},
      {"pending edit wins", std::nullopt, QStringLiteral("服务器"), QStringLiteral("2025-03-02T01:30:00.000Z"), true,
       QStringLiteral("本地")},
      {"same time keeps", t1, QStringLiteral("服务器"), QStringLiteral("2025-03-01T01:30:00.000Z"), false, QStringLiteral("本地")},
      {"later replaces", t1, QStringLiteral("服务器"), QStringLiteral("2025-03-01T01:30:00.001Z"), false, QStringLiteral("服务器")},
      {"local time, none on server", t1, QStringLiteral("服务器"), std::nullopt, false, QStringLiteral("本地")},
      {"no times, differs", std::nullopt, QStringLiteral("服务器"), std::nullopt, false, QStringLiteral("服务器")},
  };
  for (const Case &c : cases) {
    // All cases share one project, so the text, its time and the pending mark are set anew each
    // time.
    p->setScriptContent(QStringLiteral("本地"));
    p->setScriptUpdatedAt(c.local);
    p->setPendingScriptRevision(c.pending ? std::optional(QUuid::createUuid()) : std::nullopt);
    ProjectRow row = baseRow();
    row.script_content = c.serverText;
    row.script_updated_at = c.serverTime;
    ProjectSync::applyScript(p, row);
    EXPECT_EQ(p->scriptContent(), c.expected) << c.name;
  }
}

// The project's own script text: sent by the user who wrote it, confirmed with the backend's time,
// pulled by the other machine.
TEST(ProjectScriptSync, SendsPendingTextOnceAndOtherMachinePullsIt) {
  auto a = newMember("script-a");
  auto b = newMember("script-b");
  Project *project = serverProject(*a);
  await(MembershipSync::addMember(project, b->email, std::nullopt, PermissionLevel::canEdit, a->context(), *a->client));

  CallRecorder recorder(*a);
  await(ProjectSync::pushScript(project, *a->client));  // nothing pending
  EXPECT_EQ(recorder.count(QStringLiteral("update_project_script")), 0);

  // Someone else's pending edit is not sent.
  project->setScriptContent(QStringLiteral("第一场"));
  // The revision identifies one edit: a push clears the mark only if it still names the edit that
  // was sent. The owner id says which account may send it.
  project->setPendingScriptRevision(QUuid::createUuid());
  project->setPendingScriptOwnerID(b->userID());
  // A wrong account is reported by an exception, before any request is made, as the count of 0
  // below confirms.
  try {
    await(ProjectSync::pushScript(project, *a->client));
    ADD_FAILURE() << "sent another user's edit";
  } catch (const ScriptSyncError &e) {
    EXPECT_EQ(e.errorDescription(), QStringLiteral("请使用编辑脚本时的账号重试。"));
  }
  EXPECT_EQ(recorder.count(QStringLiteral("update_project_script")), 0);

  // A newer edit during the request is sent at once by the same push; two callers share one run.
  project->setPendingScriptOwnerID(a->userID());
  int sends = 0;
  recorder.beforeSend = [&](const BackendRequest &request) {
    if (!request.url.path().endsWith(QLatin1String("update_project_script"))) return;
    // Only the first send makes a newer edit. Doing so on every send would give the push something
    // new to send each time, and it would not end.
    if (++sends == 1) {
      project->setScriptContent(QStringLiteral("第一场（改）"));
      project->setPendingScriptRevision(QUuid::createUuid());
    }
  };
  bool secondDone = false;
  // This lambda is a coroutine that reads its captures through the closure, so the closure is a
  // named local that outlives the task, not a temporary.
  auto second = [&]() -> QCoro::Task<> {
    co_await ProjectSync::pushScript(project, *a->client);
    secondDone = true;
  };
  // Both calls are started before either is awaited, so the second finds the first still running
  // and joins it.
  auto first = ProjectSync::pushScript(project, *a->client);
  auto joined = second();
  await(std::move(first));
  SyncTestSupport::waitUntil([&] { return secondDone; });
  EXPECT_TRUE(secondDone);
  const auto sent = recorder.paramsOf(QStringLiteral("update_project_script"));
  // Two sends are the first text and the edit made during its request. A second run for the joined
  // caller is not among them.
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent.last().value(QLatin1String("p_content")).toString(), QStringLiteral("第一场（改）"));
  // The second send matched the current revision, so both parts of the pending mark are gone and
  // the backend's time is stored.
  EXPECT_FALSE(project->pendingScriptRevision());
  EXPECT_FALSE(project->pendingScriptOwnerID());
  ASSERT_TRUE(project->scriptUpdatedAt());

  await(ProjectSync::pull(b->context(), false, false, true, *b->client));
  Project *onB = SyncTestSupport::projectByID(b->context(), project->remoteID());
  ASSERT_NE(onB, nullptr);
  EXPECT_EQ(onB->scriptContent(), QStringLiteral("第一场（改）"));
  // Both machines hold the same backend time, so a later pull sees equal times and keeps the text.
  EXPECT_EQ(onB->scriptUpdatedAt(), project->scriptUpdatedAt());
}

TEST(ProjectScriptSync, UnreadableSaveTimeKeepsTheMark) {
  auto a = newMember("script-a");
  Project *project = serverProject(*a);
  CallRecorder recorder(*a);
  // Returning no value lets other requests go on to the backend; only the script save gets the
  // made-up answer.
  recorder.intercept = [](const BackendRequest &request) -> std::optional<BackendResponse> {
    if (!request.url.path().endsWith(QLatin1String("update_project_script"))) return std::nullopt;
    BackendResponse response;
    response.status = 200;
    // The body is a valid JSON string but not a time, so the request succeeds and only reading the
    // time fails.
    response.body = "\"yesterday\"";
    return response;
  };
  project->setScriptContent(QStringLiteral("文本"));
  const QUuid revision = QUuid::createUuid();
  project->setPendingScriptRevision(revision);
  project->setPendingScriptOwnerID(a->userID());
  try {
    await(ProjectSync::pushScript(project, *a->client));
    ADD_FAILURE() << "an unreadable time was accepted";
  } catch (const ScriptSyncError &e) {
    EXPECT_EQ(e.errorDescription(), QStringLiteral("脚本保存时间无效，请重试。"));
  }
  // The same revision is still pending, so the text counts as unsent and a retry can send it.
  EXPECT_EQ(project->pendingScriptRevision(), revision);
  EXPECT_FALSE(project->scriptUpdatedAt());
  // The in-flight entry must be removed on the error path too, or later callers would join a push
  // that has already ended.
  EXPECT_TRUE(ProjectSync::scriptPushesInFlight().isEmpty());
}

// Shots follow the pull: without catch-up only projects that hold no shots are pulled; with it,
// one catch-up pass reads the table "shots" for the projects merged before.
TEST(ProjectPull, ShotsFollowOnlyForProjectsWithoutShotsUnlessCatchingUp) {
  auto a = newMember("pull-shots-a");
  Project *empty = serverProject(*a, QStringLiteral("无镜头"));
  Project *withShots = serverProject(*a, QStringLiteral("有镜头"));
  // The shot is already clean, so it marks the project as having shots without adding anything to
  // push.
  SyncTestSupport::addShot(a->context(), withShots, 1, QStringLiteral("本地镜头"), false);
  CallRecorder recorder(*a);
  QStringList shotReads;
  // Notes each shot read by its route: the listing of one project through the function, or the
  // table "shots" used by catch-up.
  recorder.beforeSend = [&](const BackendRequest &request) {
    const QString text = request.url.toString();
    if (text.contains(QLatin1String("rpc/project_shots"))) shotReads.append(QStringLiteral("project_shots"));
    if (text.contains(QLatin1String("/rest/v1/shots"))) shotReads.append(QStringLiteral("shots"));
  };
  await(ProjectSync::pull(a->context(), false, false, true, *a->client));
  // One listing for the project without shots; the project that has a shot is not read at all.
  EXPECT_EQ(shotReads, QStringList{QStringLiteral("project_shots")});
  EXPECT_TRUE(empty->isLive());

  // With catch-up: the project merged before is read from "shots" since its mark; the one never
  // merged here is pulled by its listing. Once both are merged, only "shots" is read.
  shotReads.clear();
  await(ProjectSync::pull(a->context(), false, true, true, *a->client));
  // This one listing is for the project with the local shot, which the first pull skipped. The
  // empty project was merged then, so catch-up covers it.
  EXPECT_EQ(shotReads.count(QStringLiteral("project_shots")), 1);
  EXPECT_TRUE(shotReads.contains(QStringLiteral("shots")));
  shotReads.clear();
  await(ProjectSync::pull(a->context(), false, true, true, *a->client));
  EXPECT_FALSE(shotReads.contains(QStringLiteral("project_shots")));
  EXPECT_TRUE(shotReads.contains(QStringLiteral("shots")));
}
