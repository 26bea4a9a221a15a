/*
 * Builds the fixtures for workspace tests: a Session wired around one machine, a RootView shown on
 * top of it, and local projects, teams and memberships to fill its store. A test gets a Session
 * from signedIn or sessionFor, seeds data through the session's context, then passes the session
 * to showRootView. Each seeding helper saves the context before it returns.
 */
#include "WorkspaceTestSupport.h"

#include "TestEnv.h"
#include "auth/AuthService.h"
#include "backend/RealtimeClient.h"
#include "backend/RealtimeSync.h"
#include "backend/SyncConnectivity.h"
#include "backend/SyncStatus.h"
#include "model/Membership.h"
#include "model/Project.h"
#include "model/Team.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "workspace/RootView.h"

#include <QTest>
#include <gtest/gtest.h>

namespace WorkspaceTestSupport {

WorkspaceServices Session::services() {
  // The sync status comes from SyncStatus::shared() and not from the Session, so state a test
  // leaves there can reach another session.
  return WorkspaceServices{*auth, context(), *prefs, *realtime, *connectivity, SyncStatus::shared()};
}

std::unique_ptr<Session> sessionFor(std::unique_ptr<Machine> machine) {
  auto s = std::make_unique<Session>();
  // The machine moves in first because the auth service and the realtime feed below are built from
  // its client.
  s->machine = std::move(machine);
  s->prefs = std::make_unique<Preferences>(TestEnv::tempDir() + QStringLiteral("/preferences.json"));
  s->auth = std::make_unique<AuthService>(*s->machine->client, *s->prefs);
  s->realtime = std::make_unique<RealtimeSync>(s->machine->client->realtime(), Clock::system());
  s->connectivity = std::make_unique<SyncConnectivity>(false);
  AuthService *auth = s->auth.get();
  // A timeout is recorded as a failure but does not stop here: the session is still returned,
  // perhaps not signed in.
  EXPECT_TRUE(SyncTestSupport::waitUntil([auth] { return !auth->isLoading() && auth->isSignedIn(); }));
  return s;
}

std::unique_ptr<Session> signedIn(const char *tag) { return sessionFor(SyncTestSupport::newUser(tag)); }

std::unique_ptr<RootView> showRootView(Session &session, WorkspaceSeats seats, bool sync) {
  auto root = std::make_unique<RootView>(session.services(), std::move(seats));
  // Must precede show(), since it decides what showing the view starts.
  root->setSyncOnShow(sync);
  root->resize(1100, 720);
  root->show();
  root->activateWindow();
  (void)QTest::qWaitForWindowExposed(root.get());
  (void)QTest::qWaitForWindowActive(root.get());
  return root;
}

Project *localProject(ModelContext &context, const QString &name, const std::optional<QString> &ownerText,
                      const std::optional<QString> &teamID, bool isPrivate) {
  auto *project = context.insert(std::make_unique<Project>(name, ProjectType::ad, ProjectOrientation::landscape,
                                                           QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
  project->setOwnerID(ownerText);
  project->setTeamID(teamID);
  // Visibility depends on isPrivate alone: with the default arguments a project is "team" even
  // though its team id is empty.
  project->setVisibilityRawValue(isPrivate ? QStringLiteral("private") : QStringLiteral("team"));
  // Cleared after the setters, so the project is saved clean whatever they do to the flag.
  project->setNeedsSync(false);
  context.save();
  return project;
}

Team *localTeam(ModelContext &context, const QString &name, const QString &role, PermissionLevel defaultPermission) {
  auto *team = context.insert(std::make_unique<Team>(QUuid::createUuid(), name, std::nullopt, defaultPermission, role,
                                                     QDateTime::currentDateTimeUtc(), std::nullopt));
  context.save();
  return team;
}

void addMembership(ModelContext &context, Project *project, const QString &userText, PermissionLevel level) {
  // The user id is stored in upper case, so callers may pass either case.
  auto *member = context.insert(std::make_unique<Membership>(QUuid::createUuid(), userText.toUpper(), QStringLiteral("M"),
                                                             std::nullopt, RoleTag::other, std::nullopt, level,
                                                             QDateTime::currentDateTimeUtc()));
  member->setProject(project);
  context.save();
}

}  // namespace WorkspaceTestSupport
