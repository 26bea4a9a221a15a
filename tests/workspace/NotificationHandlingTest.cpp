// The app-wide notifications the root view answers, one row per case.
#include "WorkspaceTestSupport.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "sync/ProjectPull.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootNotifications.h"
#include "workspace/RootState.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceRefresh.h"

#include <QSet>
#include <gtest/gtest.h>

using Flag = RootState::Flag;
using Slot = RootState::ProjectSlot;
using namespace WorkspaceTestSupport;

namespace {

struct Root {
  explicit Root(Session &s, WorkspaceSeats seatsIn = {}) : seats(std::move(seatsIn)) {
    state = std::make_unique<RootState>(s.context(), *s.prefs);
    projects = std::make_unique<ProjectActions>(*state, toast, s.services(), seats);
    refresh = std::make_unique<WorkspaceRefresh>(*state, s.services());
    notifications = std::make_unique<RootNotifications>(*state, *projects, *refresh, toast);
  }
  WorkspaceSeats seats;
  Toast toast;
  std::unique_ptr<RootState> state;
  std::unique_ptr<ProjectActions> projects;
  std::unique_ptr<WorkspaceRefresh> refresh;
  std::unique_ptr<RootNotifications> notifications;
};

void post(const char *name, const QVariant &object = {}, const QVariantMap &info = {}) {
  AppBus::instance().post(QString::fromLatin1(name), object, info);
}

class NotificationHandling : public ::testing::Test {
protected:
  static void SetUpTestSuite() { session = signedIn("notify").release(); }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }
  void SetUp() override {
    WorkspaceSeats seats;
    seats.setStatusForShots = [this](const QList<Shot *> &shots, ShotStatus status, Project *, const QString &undo,
                                     ModelContext &) {
      changed = shots.size();
      changedTo = status;
      undoName = undo;
      return int(shots.size());
    };
    root = std::make_unique<Root>(*session, seats);
    open = localProject(session->context(), QStringLiteral("打开的项目"), session->userText());
    other = localProject(session->context(), QStringLiteral("另一个项目"), session->userText());
    for (ShotStatus s : {ShotStatus::shot, ShotStatus::pending}) {
      Shot *shot = SyncTestSupport::addShot(session->context(), other, other->shots().size() + 1, QStringLiteral("x"), false);
      shot->setStatus(s);
    }
    session->context().save();
    root->state->setSelectedProject(open);
  }
  RootState &state() { return *root->state; }

  static Session *session;
  std::unique_ptr<Root> root;
  Project *open = nullptr;
  Project *other = nullptr;
  qsizetype changed = -1;
  ShotStatus changedTo = ShotStatus::cancelled;
  QString undoName;
};
Session *NotificationHandling::session = nullptr;

TEST_F(NotificationHandling, SheetsModesAndToasts) {
  struct Case {
    const char *name;
    const char *notification;
    QVariant object;
    QVariantMap info;
    std::function<void(RootState &)> before;
    std::function<bool(RootState &, Toast &)> expect;
  };
  const auto noToast = [](Toast &t) { return !t.message().has_value(); };
  const std::vector<Case> cases = {
      {"new project opens its sheet", "qvNewProject", {}, {}, {}, [](RootState &s, Toast &) { return s.flag(Flag::showNewProject); }},
      {"shortcuts open their sheet", "qvShortcuts", {}, {}, {}, [](RootState &s, Toast &) { return s.flag(Flag::showShortcuts); }},
      {"library closes the project, landing kept", "qvLibrary", {}, {}, [](RootState &s) { s.setLanding(Landing::home); },
       [](RootState &s, Toast &) { return !s.selectedProject() && s.landing() == Landing::home; }},
      {"print opens the share sheet to print", "qvPrintBoard", {}, {}, {},
       [](RootState &s, Toast &) { return s.flag(Flag::showBoardPrint); }},
      {"print while sharing does nothing", "qvPrintBoard", {}, {}, [](RootState &s) { s.setFlag(Flag::showShare, true); },
       [](RootState &s, Toast &) { return !s.flag(Flag::showBoardPrint); }},
      {"print without a project does nothing", "qvPrintBoard", {}, {}, [](RootState &s) { s.setSelectedProject(nullptr); },
       [](RootState &s, Toast &) { return !s.flag(Flag::showBoardPrint); }},
      {"view 2 is the board", "qvSelectView", 2, {}, {}, [](RootState &s, Toast &) { return s.mode() == AuthoringMode::board; }},
      {"view 5 as a long", "qvSelectView", qlonglong(5), {}, {},
       [](RootState &s, Toast &) { return s.mode() == AuthoringMode::ideaBoard; }},
      {"view 6 is no view", "qvSelectView", 6, {}, {}, [](RootState &s, Toast &) { return s.mode() == AuthoringMode::table; }},
      {"view -1 is no view", "qvSelectView", -1, {}, {}, [](RootState &s, Toast &) { return s.mode() == AuthoringMode::table; }},
      {"view as text is no view", "qvSelectView", QStringLiteral("2"), {}, {},
       [](RootState &s, Toast &) { return s.mode() == AuthoringMode::table; }},
      {"view without a project does nothing", "qvSelectView", 2, {}, [](RootState &s) { s.setSelectedProject(nullptr); },
       [](RootState &s, Toast &) { return s.mode() == AuthoringMode::table; }},
      {"toast with a message", "qvToast", {}, {{QStringLiteral("message"), QStringLiteral("已保存")}}, {},
       [](RootState &, Toast &t) { return t.message() == QStringLiteral("已保存") && !t.isError(); }},
      {"error toast", "qvToast", {}, {{QStringLiteral("message"), QStringLiteral("失败")}, {QStringLiteral("isError"), true}}, {},
       [](RootState &, Toast &t) { return t.message() == QStringLiteral("失败") && t.isError(); }},
      {"toast without a message shows nothing", "qvToast", {}, {{QStringLiteral("isError"), true}}, {},
       [noToast](RootState &, Toast &t) { return noToast(t); }},
      {"toast with a number shows nothing", "qvToast", {}, {{QStringLiteral("message"), 3}}, {},
       [noToast](RootState &, Toast &t) { return noToast(t); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.before) c.before(state());
    post(c.notification, c.object, c.info);
    EXPECT_TRUE(c.expect(state(), root->toast));
  }
}

TEST_F(NotificationHandling, AnnouncedDeletionsDropTheirProjects) {
  state().setProject(Slot::pendingDelete, other);
  post("qvLocalProjectsWillDelete", QVariant::fromValue(QSet<QUuid>{open->remoteID()}));
  EXPECT_EQ(state().selectedProject(), nullptr);
  EXPECT_EQ(state().project(Slot::pendingDelete), other);
  post("qvLocalProjectsWillDelete", QStringLiteral("anything else"));
  EXPECT_EQ(state().project(Slot::pendingDelete), other);
}

TEST_F(NotificationHandling, ProgressRequestsActOnThePostedProjectElseTheOpenOne) {
  // The posted project wins over the open one; the open project has no shots.
  post("qvResetProgress", QVariant::fromValue(other));
  EXPECT_EQ(state().project(Slot::pendingReset), other);
  post("qvCompleteProject");
  EXPECT_EQ(state().project(Slot::pendingComplete), nullptr);
  EXPECT_EQ(root->toast.message(), QStringLiteral("这个项目已经全部拍完"));
  post("qvResetProgress");
  EXPECT_EQ(root->toast.message(), QStringLiteral("这个项目的镜头都还是待拍"));
  EXPECT_FALSE(root->toast.isError());
}

TEST_F(NotificationHandling, RefreshAsksForTheCatchUpOnlyWhenTheUserAsked) {
  struct Case {
    QVariant object;
    bool deep;
  };
  const Case cases[] = {{QStringLiteral("user"), true},   {QStringLiteral("User"), false}, {QStringLiteral("auto"), false},
                        {7, false},                       {QVariant(), false}};
  // One recorder for the whole test: the client keeps calling the transport it was given.
  static ProjectsTestSupport::CallRecorder *calls = new ProjectsTestSupport::CallRecorder(*session->machine);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.object.toString().toStdString());
    const int loads = calls->count(QStringLiteral("my_notifications_v2"));
    const int started = root->refresh->fullRefreshesStarted();
    post("qvRefresh", c.object);
    ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return root->refresh->fullRefreshesFinished() > started; }));
    EXPECT_EQ(root->refresh->lastRunWasDeep(), c.deep);
    // The notifications are reloaded too.
    ASSERT_TRUE(SyncTestSupport::waitUntil([&] { return calls->count(QStringLiteral("my_notifications_v2")) > loads; }));
  }
}

}  // namespace
