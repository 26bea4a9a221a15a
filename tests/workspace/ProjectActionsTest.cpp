// Who may do what to a project, the toolbar that follows from it, the confirmations and the
// quick actions, and invite links found on the clipboard.
#include "WorkspaceTestSupport.h"

#include "TestEnv.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/Team.h"
#include "platform/HandledLinkMark.h"
#include "platform/Preferences.h"
#include "ui/GhostButton.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceToolbar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSet>
#include <QAbstractButton>
#include <gtest/gtest.h>

using Flag = RootState::Flag;
using Slot = RootState::ProjectSlot;
using namespace WorkspaceTestSupport;
using SyncTestSupport::waitUntil;

namespace {

QString idText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

class ProjectActionsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { session = signedIn("actions").release(); }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }
  void SetUp() override {
    session->prefs->remove(RootState::kActiveTeamKey);
    state = std::make_unique<RootState>(context(), *session->prefs);
    actions = std::make_unique<ProjectActions>(*state, toast, session->services(), seats);
  }
  ModelContext &context() { return session->context(); }
  QString me() const { return session->userText(); }
  QString stranger() const { return idText(QUuid::createUuid()); }

  static Session *session;
  WorkspaceSeats seats;
  Toast toast;
  std::unique_ptr<RootState> state;
  std::unique_ptr<ProjectActions> actions;
};
Session *ProjectActionsTest::session = nullptr;

TEST_F(ProjectActionsTest, LevelsAndRightsFollowOwnershipMembershipAndTeam) {
  Team *editors = localTeam(context(), QStringLiteral("编辑团队"), QStringLiteral("member"), PermissionLevel::canEdit);
  Team *managed = localTeam(context(), QStringLiteral("管理团队"), QStringLiteral("admin"), PermissionLevel::viewOnly);
  Team *odd = localTeam(context(), QStringLiteral("怪角色"), QStringLiteral("superuser"), PermissionLevel::canChangeStatus);
  struct Case {
    const char *name;
    Project *project;
    PermissionLevel level;
    ProjectMenuRights rights;  // canEdit, canStatus, canManageAccess, canManageVisibility, canRemoveFromTeam
  };
  Project *mine = localProject(context(), QStringLiteral("我的"), me());
  Project *viaMembership = localProject(context(), QStringLiteral("成员"), stranger());
  addMembership(context(), viaMembership, me(), PermissionLevel::projectAdmin);
  Project *privateTeam = localProject(context(), QStringLiteral("私密团队项目"), stranger(), idText(editors->remoteID()), true);
  Project *teamVisible = localProject(context(), QStringLiteral("团队项目"), stranger(), idText(editors->remoteID()));
  Project *managedTeam = localProject(context(), QStringLiteral("管理的团队项目"), stranger(), idText(managed->remoteID()));
  Project *oddRole = localProject(context(), QStringLiteral("怪角色项目"), stranger(), idText(odd->remoteID()));
  Project *leftTeam = localProject(context(), QStringLiteral("离开的团队"), stranger(), idText(QUuid::createUuid()));
  const std::vector<Case> cases = {
      {"owner without membership row", mine, PermissionLevel::canEdit, {true, true, true, true, false}},
      {"project admin by membership", viaMembership, PermissionLevel::projectAdmin, {true, true, true, true, false}},
      {"private team project without row", privateTeam, PermissionLevel::viewOnly, {false, false, false, false, false}},
      {"team-visible project: team default", teamVisible, PermissionLevel::canEdit, {true, true, false, false, false}},
      {"team admin manages visibility", managedTeam, PermissionLevel::viewOnly, {false, false, false, true, true}},
      {"unknown team role counts as member", oddRole, PermissionLevel::canChangeStatus, {false, true, false, false, false}},
      {"team the user left", leftTeam, PermissionLevel::viewOnly, {false, false, false, false, false}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(actions->myAccessLevel(c.project), c.level);
    EXPECT_EQ(actions->menuRights(c.project), std::optional<ProjectMenuRights>(c.rights));
  }

  // Workspaces: the personal space holds the projects without a team and those of teams the user
  // is not in (still opened from the library); a team its own.
  EXPECT_TRUE(actions->workspaceProjects().contains(mine));
  EXPECT_FALSE(actions->workspaceProjects().contains(teamVisible));
  EXPECT_TRUE(actions->workspaceProjects().contains(leftTeam));
  EXPECT_EQ(actions->projectCount(QString()), actions->workspaceProjects().size());
  state->setActiveTeamID(idText(editors->remoteID()));
  const QList<Project *> teamProjects = actions->workspaceProjects();
  EXPECT_EQ(QSet<Project *>(teamProjects.begin(), teamProjects.end()), (QSet<Project *>{teamVisible, privateTeam}));
  EXPECT_EQ(actions->projectCount(idText(editors->remoteID())), 2);
  EXPECT_EQ(actions->projectCount(idText(QUuid::createUuid())), 0);
  // A gone project has no menu.
  context().deleteObject(mine);
  EXPECT_EQ(actions->menuRights(mine), std::nullopt);
}

TEST_F(ProjectActionsTest, ToolbarEntriesFollowTheAccessLevel) {
  // Every destination built (empty pages), so only the rights decide.
  WorkspaceSeats all;
  const auto page = [](RootView &) -> QWidget * { return new QLabel(QStringLiteral("页面")); };
  all.share = [](RootView &, Project *, bool) -> QWidget * { return new QLabel(QStringLiteral("分享")); };
  all.editProject = [](RootView &, Project *, bool) -> QWidget * { return new QLabel(QStringLiteral("编辑")); };
  all.activity = [](RootView &, Project *) -> QWidget * { return new QLabel(QStringLiteral("动态")); };
  all.projectInfoCard = [](RootView &, Project *) -> QWidget * { return new QLabel(QStringLiteral("信息")); };
  all.home = page;
  all.progressPill = [](RootView &, Project *) -> QWidget * {
    auto *pill = new QLabel(QStringLiteral("进度"));
    pill->setAccessibleName(QStringLiteral("进度"));
    return pill;
  };
  SyncStatus::shared().setLastError(std::nullopt);  // a failure of another test says nothing here
  auto root = showRootView(*session, all);
  Team *team = localTeam(context(), QStringLiteral("团队"), QStringLiteral("member"), PermissionLevel::canEdit);
  Project *mine = localProject(context(), QStringLiteral("我的项目"), me());
  Project *theirs = localProject(context(), QStringLiteral("别人的项目"), stranger(), idText(team->remoteID()), true);
  addMembership(context(), theirs, me(), PermissionLevel::viewOnly);
  Project *personalPrivate = localProject(context(), QStringLiteral("个人私密"), me(), std::nullopt, true);
  WorkspaceToolbar *toolbar = root->toolbar();
  const QString back = QStringLiteral("返回项目库");
  const QString sync = QStringLiteral("已同步到云端");
  const QString lock = QStringLiteral("私密项目 · 点击管理可见范围");
  const QStringList trailing{QStringLiteral("打印分镜板（Ctrl+P）"), QStringLiteral("分享 / 交付：导出长图 / PDF / CSV，或生成客户查看链接"),
                             QStringLiteral("权限"), QStringLiteral("动态")};

  EXPECT_TRUE(toolbar->visibleControls().isEmpty());  // no project open
  root->state().setSelectedProject(mine);
  QCoreApplication::processEvents();
  EXPECT_EQ(toolbar->visibleControls(), QStringList({back, QStringLiteral("我的项目"), sync, QStringLiteral("删除项目")}) + trailing);
  EXPECT_EQ(toolbar->titleButton()->badge(), QStringLiteral("16:9"));
  {
    // Tab goes through the header with the delete button last.
    QStringList stops;
    QWidget *start = nullptr;
    for (QAbstractButton *b : toolbar->findChildren<QAbstractButton *>())
      if (b->accessibleName() == back) start = b;
    ASSERT_TRUE(start);
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
      if (toolbar->isAncestorOf(w) && w->isVisibleTo(toolbar) && (w->focusPolicy() & Qt::TabFocus) && !w->accessibleName().isEmpty())
        stops << w->accessibleName();
    ASSERT_FALSE(stops.isEmpty());
    EXPECT_EQ(stops.last(), QStringLiteral("删除项目")) << stops.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stops.count(QStringLiteral("删除项目")), 1);
  }

  // A viewer of someone else's private team project: no delete, but the lock.
  root->state().setSelectedProject(theirs);
  QCoreApplication::processEvents();
  EXPECT_EQ(toolbar->visibleControls(), QStringList({back, QStringLiteral("别人的项目"), lock, sync}) + trailing);

  // The progress pill counts shot, pending and reshoot shots, never only cancelled ones.
  Shot *cancelled = SyncTestSupport::addShot(context(), theirs, 1, QStringLiteral("取消的"), false);
  cancelled->setStatus(ShotStatus::cancelled);
  context().processPendingChanges();
  EXPECT_FALSE(toolbar->visibleControls().contains(QStringLiteral("进度")));
  SyncTestSupport::addShot(context(), theirs, 2, QStringLiteral("待拍"), false);
  context().processPendingChanges();
  EXPECT_EQ(toolbar->visibleControls().mid(2, 2), QStringList({QStringLiteral("进度"), lock}));

  // A personal project never shows the lock; an orientation that names none shows "16:9".
  personalPrivate->setOrientationRawValue(QStringLiteral("fisheye"));
  root->state().setSelectedProject(personalPrivate);
  QCoreApplication::processEvents();
  EXPECT_FALSE(toolbar->visibleControls().contains(lock));
  EXPECT_EQ(toolbar->titleButton()->badge(), QStringLiteral("16:9"));

  // Without their destinations, print, share, permissions and activity stay away.
  auto bare = showRootView(*session);
  bare->state().setSelectedProject(mine);
  QCoreApplication::processEvents();
  EXPECT_EQ(bare->toolbar()->visibleControls(), QStringList({back, QStringLiteral("我的项目"), sync, QStringLiteral("删除项目")}));
  EXPECT_FALSE(bare->toolbar()->titleButton()->isEnabled());

  // The back button closes the project and the shot; the landing page comes back.
  root->state().setLanding(Landing::library);
  toolbar->backButton()->click();
  EXPECT_EQ(root->state().selectedProject(), nullptr);
  EXPECT_EQ(root->state().landing(), Landing::library);
  EXPECT_TRUE(toolbar->visibleControls().isEmpty());
}

TEST_F(ProjectActionsTest, ProgressResetAndCompletionCountTheirShots) {
  QList<Shot *> given;
  ShotStatus givenStatus = ShotStatus::cancelled;
  QString givenUndo;
  seats.setStatusForShots = [&](const QList<Shot *> &shots, ShotStatus status, Project *, const QString &undo, ModelContext &) {
    given = shots;
    givenStatus = status;
    givenUndo = undo;
    return int(shots.size());
  };
  Project *project = localProject(context(), QStringLiteral("进度"), me());
  for (ShotStatus s : {ShotStatus::shot, ShotStatus::pending, ShotStatus::reshoot, ShotStatus::shot, ShotStatus::pending,
                       ShotStatus::cancelled, ShotStatus::pending, ShotStatus::shot, ShotStatus::reshoot, ShotStatus::pending}) {
    Shot *shot = SyncTestSupport::addShot(context(), project, project->shots().size() + 1, QStringLiteral("x"), false);
    shot->setStatus(s);
  }
  context().save();

  actions->requestResetProgress(project);
  ASSERT_EQ(state->project(Slot::pendingReset), project);
  ProjectActions::Alert reset = actions->resetProgressAlert(project);
  EXPECT_EQ(reset.title, QStringLiteral("重置拍摄进度？"));
  EXPECT_EQ(reset.message, QStringLiteral("将「进度」的 5 个已拍 / 需重拍镜头改回待拍。已取消的镜头不变，之后可按 Ctrl+Z 撤销。"));
  ASSERT_EQ(reset.actions.size(), 2);
  EXPECT_EQ(reset.actions[0].role, AlertAction::Role::cancel);
  EXPECT_EQ(reset.actions[1].title, QStringLiteral("重置"));
  EXPECT_EQ(reset.actions[1].role, AlertAction::Role::destructive);
  reset.actions[1].action();
  EXPECT_EQ(given.size(), 5);
  EXPECT_EQ(givenStatus, ShotStatus::pending);
  EXPECT_EQ(givenUndo, QStringLiteral("重置拍摄进度"));
  EXPECT_EQ(toast.message(), QStringLiteral("已重置：5 个镜头改回待拍"));

  ProjectActions::Alert complete = actions->completeProjectAlert(project);
  EXPECT_EQ(complete.message, QStringLiteral("将「进度」剩下的 6 个待拍 / 需重拍镜头标为已拍。已取消的镜头不变，之后可按 Ctrl+Z 撤销。"));
  EXPECT_EQ(complete.actions[1].title, QStringLiteral("全部标为已拍"));
  EXPECT_EQ(complete.actions[1].role, AlertAction::Role::normal);
  // Counted again at confirmation time.
  project->orderedShots().first()->setStatus(ShotStatus::pending);
  complete.actions[1].action();
  EXPECT_EQ(given.size(), 7);
  EXPECT_EQ(givenStatus, ShotStatus::shot);
  EXPECT_EQ(toast.message(), QStringLiteral("已完成项目：7 个镜头标为已拍"));

  // A viewer gets the error toast and no card.
  Project *viewed = localProject(context(), QStringLiteral("只读"), stranger());
  addMembership(context(), viewed, me(), PermissionLevel::viewOnly);
  actions->requestCompleteProject(viewed);
  EXPECT_EQ(state->project(Slot::pendingComplete), nullptr);
  EXPECT_EQ(toast.message(), QStringLiteral("你没有修改镜头状态的权限"));
  EXPECT_TRUE(toast.isError());

  // Without the status change built, the request offers nothing.
  WorkspaceSeats none;
  ProjectActions bare(*state, toast, session->services(), none);
  state->setProject(Slot::pendingReset, nullptr);
  bare.requestResetProgress(project);
  EXPECT_EQ(state->project(Slot::pendingReset), nullptr);
}

TEST_F(ProjectActionsTest, DeletingNeedsTheOwnerAndLeavingFailuresAreShown) {
  Project *theirs = localProject(context(), QStringLiteral("别人的"), stranger());
  addMembership(context(), theirs, me(), PermissionLevel::canEdit);
  state->setSelectedProject(theirs);
  ProjectActions::Alert alert = actions->deleteAlert(theirs, false);
  EXPECT_EQ(alert.message, QStringLiteral("将永久删除「别人的」及其全部镜头、参考图、评论、通告单等数据，无法撤销。"));
  EXPECT_EQ(alert.actions[1].title, QStringLiteral("删除"));
  EXPECT_EQ(actions->deleteAlert(theirs, true).actions[1].title, QStringLiteral("删除项目"));
  alert.actions[1].action();
  EXPECT_EQ(toast.message(), QStringLiteral("只有项目所有者可以删除整个项目"));
  EXPECT_TRUE(theirs->isLive());
  EXPECT_EQ(state->selectedProject(), theirs);

  // Leaving a project the backend refuses to let go (its owner cannot leave): the open project
  // closes at once, the failure is shown, the project stays.
  Project *owned = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("离不开的"));
  state->setSelectedProject(owned);
  state->setProject(Slot::pendingLeave, owned);
  actions->leaveAlert(owned).actions[1].action();
  EXPECT_EQ(state->selectedProject(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return toast.isError() && toast.message()->startsWith(QStringLiteral("退出项目失败：")); }));
  EXPECT_EQ(state->project(Slot::pendingLeave), nullptr);
  EXPECT_TRUE(owned->isLive());
}

TEST_F(ProjectActionsTest, ClientLinksAreCopiedAndMarkedOrTheirFailureShown) {
  Project *remote = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("客户链接"));
  QGuiApplication::clipboard()->setText(QStringLiteral("之前的内容"));
  await(actions->copyClientLink(remote));
  const QString link = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(link.contains(QStringLiteral("/invite/"))) << link.toStdString();
  EXPECT_EQ(toast.message(), QStringLiteral("已复制客户链接"));
  EXPECT_TRUE(HandledLinkMark::isHandled(*session->prefs, link));
  // The stored mark is a digest, never the link.
  EXPECT_EQ(session->prefs->stringValue(HandledLinkMark::kKey), HandledLinkMark::digest(link));
  EXPECT_FALSE(session->prefs->stringValue(HandledLinkMark::kKey)->contains(QStringLiteral("invite")));

  Project *unknown = localProject(context(), QStringLiteral("未同步"), me());
  QGuiApplication::clipboard()->setText(QStringLiteral("之前的内容"));
  await(actions->copyClientLink(unknown));
  EXPECT_EQ(toast.message(), QStringLiteral("链接生成失败"));
  EXPECT_TRUE(toast.isError());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("之前的内容"));
}

TEST(InviteLinksOnTheClipboard, OfferedOnceAndRememberedAsADigest) {
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/preferences.json"));
  const QString host = QStringLiteral("app.quorvane.test");
  const QString link = QStringLiteral("https://app.quorvane.test/invite/AbC123xyz");
  struct Case {
    const char *name;
    QString text;
    std::optional<QString> offered;
  };
  const std::vector<Case> cases = {
      {"a project invite", link, link},
      {"the same link again", link, std::nullopt},
      {"with spaces and a line break", QStringLiteral("  ") + link + QStringLiteral("\n"), std::nullopt},
      {"another letter case is a new link", QStringLiteral("https://APP.quorvane.test/invite/AbC123xyz"),
       QStringLiteral("https://APP.quorvane.test/invite/AbC123xyz")},
      {"a team invite", QStringLiteral("https://app.quorvane.test/team-invite/T0k3n"),
       QStringLiteral("https://app.quorvane.test/team-invite/T0k3n")},
      {"another host", QStringLiteral("https://elsewhere.test/invite/AbC"), std::nullopt},
      {"the host without an invite", QStringLiteral("https://app.quorvane.test/s/share"), std::nullopt},
      {"a sentence naming both", QStringLiteral("快来 app.quorvane.test 看 invite 吧"), QStringLiteral("快来 app.quorvane.test 看 invite 吧")},
      {"nothing", QString(), std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto offered = inviteLinkToOffer(c.text, host, prefs);
    EXPECT_EQ(offered, c.offered);
    if (offered) HandledLinkMark::remember(prefs, *offered);
  }
  EXPECT_EQ(prefs.stringValue(HandledLinkMark::kKey)->size(), 64);
  // A link the application copied itself is not offered back.
  rememberHandledInviteLink(QStringLiteral("https://app.quorvane.test/invite/mine"));
  EXPECT_EQ(inviteLinkToOffer(QStringLiteral("https://app.quorvane.test/invite/mine"), host, Preferences::standard()),
            std::nullopt);
  // No configured host offers nothing.
  EXPECT_EQ(inviteLinkToOffer(link + QStringLiteral("x"), QString(), prefs), std::nullopt);
}

TEST_F(ProjectActionsTest, ActivationOpensTheJoinSheetForACopiedLink) {
  WorkspaceSeats join;
  join.joinProject = [](RootView &, const QString &link) -> QWidget * { return new QLabel(link); };
  RootActions root(*state, *actions, toast, session->services(), join);
  const QString host = root.webHost();
  ASSERT_FALSE(host.isEmpty());
  const QString link = QStringLiteral("http://%1/invite/%2").arg(host, QUuid::createUuid().toString(QUuid::Id128));
  QGuiApplication::clipboard()->setText(link);
  root.applicationBecameActive();
  EXPECT_TRUE(state->flag(Flag::showJoinProject));
  EXPECT_EQ(state->clipboardInviteLink(), link);
  actions->joinClosed();
  EXPECT_EQ(state->clipboardInviteLink(), QString());
  root.applicationBecameActive();
  EXPECT_FALSE(state->flag(Flag::showJoinProject));

  // Without a join sheet the link is left unmarked for later.
  const QString later = link + QStringLiteral("2");
  QGuiApplication::clipboard()->setText(later);
  RootActions bare(*state, *actions, toast, session->services(), seats);
  bare.applicationBecameActive();
  EXPECT_FALSE(state->flag(Flag::showJoinProject));
  EXPECT_FALSE(HandledLinkMark::isHandled(*session->prefs, later));
}

}  // namespace
