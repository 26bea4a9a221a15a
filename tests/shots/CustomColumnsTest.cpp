// Custom columns of a project across two members against the stand-in: every operation reaches
// the other member, undo and redo push, a failed push rolls back only its change, and columns two
// members add at once both survive even when one write was based on an older list (F28).
#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/PermissionLevel.h"
#include "model/Project.h"
#include "platform/AppBus.h"
#include "shots/CustomColumnOperations.h"
#include "shots/CustomColumnPush.h"
#include "shots/ShotColumnLayout.h"
#include "sync/CustomColumnSync.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace SyncTestSupport;
using ProjectsTestSupport::CallRecorder;

namespace {

// One member's shot area as far as custom columns go.
struct Member {
  // Neither pointer is owned; the machine and its project must outlive this object, which is why
  // the tests create the team first.
  Machine *machine;
  Project *project;
  ShotColumnLayout layout = ShotColumnLayout::defaultLayout();
  QStringList failures;
  int denials = 0;
  bool canEdit = true;
  // The hooks passed to it capture this object's address, so a Member must stay where it was
  // created and not be moved.
  std::unique_ptr<CustomColumnOperations> ops;

  // The hooks stand in for the user interface: they hold the right to edit, count refusals,
  // collect messages and keep the layout.
  Member(Machine &m, Project *p, bool demo = false) : machine(&m), project(p) {
    CustomColumnOperations::Hooks hooks;
    hooks.canEdit = [this] { return canEdit; };
    hooks.denied = [this] { ++denials; };
    hooks.failed = [this](const QString &text) { failures.append(text); };
    hooks.layout = [this] { return layout; };
    // The layout is kept in normalised form, so later reads through the layout hook never see a
    // raw one.
    hooks.commitLayout = [this](const ShotColumnLayout &l) { layout = l.normalized(); };
    ops = std::make_unique<CustomColumnOperations>(p, m.context(), demo, *m.client, hooks);
  }
  // Waits for the pushes under way. The assertion ends only this helper on a timeout; the calling
  // test goes on with the failure recorded.
  void settle() { ASSERT_TRUE(waitUntil([this] { return !ops->isPushing(); })); }
  // Does by hand what a realtime refresh would start, so each test decides when a member learns of
  // the other's change.
  void pull() {
    run(ShotSync::pullCustomColumns({QPointer<Project>(project)}, machine->context(), *machine->client));
  }
  QStringList names() const {
    QStringList out;
    for (const auto &c : project->activeCustomColumns()) out.append(c.name);
    return out;
  }
};

// Reads the list from the backend and not from a local project. Deleted columns are stored there
// with a mark, so they have to be filtered out.
QStringList serverNames(Machine &m, const QUuid &project) {
  QStringList out;
  for (const auto &c : run(CustomColumnPush::fetch(project, *m.client)))
    if (!c.isDeleted()) out.append(c.name);
  return out;
}

// A creates the project on the server and adds B with the right to edit, and only then is the
// project mirrored to B's machine. The project pointers are set last and belong to those machines.
struct TwoMembers {
  std::unique_ptr<Machine> a = ProjectsTestSupport::newMember("cols-a");
  std::unique_ptr<Machine> b = ProjectsTestSupport::newMember("cols-b");
  Project *onA = nullptr;
  Project *onB = nullptr;
  TwoMembers() {
    onA = ProjectsTestSupport::serverProject(*a);
    run(MembershipSync::addMember(onA, b->email, QStringLiteral("director"), PermissionLevel::canEdit, a->context(),
                                  *a->client));
    onB = mirror(*b, onA);
  }
};

}  // namespace

TEST(CustomColumns, TwoMembersAddingAtOnceBothSurvive) {
  TwoMembers team;
  Member a(*team.a, team.onA);
  Member b(*team.b, team.onB);

  // B's list is stale (it never pulled A's column): its push still keeps A's column.
  a.ops->addCustomColumn(QStringLiteral("text"));
  a.settle();
  // B names its column from its own list, which is still empty, so both columns get the same name.
  // They stay apart by their ids.
  b.ops->addCustomColumn(QStringLiteral("select"));
  b.settle();
  EXPECT_EQ(serverNames(*team.a, team.onA->remoteID()), (QStringList{QStringLiteral("新列"), QStringLiteral("新列")}));
  EXPECT_EQ(b.project->activeCustomColumns().size(), 2);

  // Both read the stored list before either writes; A's write lands last, from the older list.
  {
    // Holds A's write after it has read the list and before it is sent, which makes the overlap
    // certain instead of a matter of timing.
    ExchangeGate gate(*team.a, ExchangeGate::Point::beforeSending,
                      pathEndsWith(QStringLiteral("/rpc/set_project_custom_columns")));
    a.ops->addCustomColumn(QStringLiteral("text"));
    // B must not start before this point. Otherwise its column could land before A reads the list,
    // and the older list would never be written.
    ASSERT_TRUE(gate.waitUntilHolding());
    b.ops->addCustomColumn(QStringLiteral("text"));
    // B has to finish while A is still held, so that A's write is the last to land.
    b.settle();
    gate.release();
    a.settle();
  }
  // A's write came from the list it read before B's: B's column is gone from the server for now.
  EXPECT_EQ(serverNames(*team.a, team.onA->remoteID()).size(), 3);
  // B learns of A's write (the realtime refresh pulls the columns) and writes its column back.
  b.pull();
  b.settle();
  a.pull();
  // Two columns from the first part and one from each member in the second. A's overlapping write
  // held only three: the two it had read and its own.
  EXPECT_EQ(serverNames(*team.a, team.onA->remoteID()).size(), 4);
  EXPECT_EQ(a.names().size(), 4);
  EXPECT_EQ(b.names().size(), 4);
  EXPECT_TRUE(a.failures.isEmpty()) << a.failures.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(b.failures.isEmpty()) << b.failures.join(QLatin1Char('\n')).toStdString();
}

TEST(CustomColumns, UnreadableLocalListIsNeverPushed) {
  TwoMembers team;
  Member a(*team.a, team.onA);
  a.ops->addCustomColumn(QStringLiteral("text"));
  a.settle();
  // Created after the first push, so any push it counts comes from the unreadable list.
  CallRecorder recorder(*team.a);
  // The JSON is cut off in the middle, so the columns in it cannot be told.
  team.onA->setCustomColumnsJSON(QStringLiteral("[{\"id\": 3"));
  a.ops->addCustomColumn(QStringLiteral("text"));
  a.ops->saveCustomColumns({}, QStringLiteral("删除列"));
  a.settle();
  EXPECT_EQ(recorder.count(QStringLiteral("set_project_custom_columns")), 0);
  // Each of the two operations is reported, the adding as well as the saving of an empty list.
  EXPECT_EQ(a.failures.size(), 2);
  // The server still has the good list. A push built on the unreadable one could have replaced it.
  EXPECT_EQ(serverNames(*team.a, team.onA->remoteID()), QStringList{QStringLiteral("新列")});
}

TEST(CustomColumns, OperationsReachTheOtherMemberWithUndo) {
  TwoMembers team;
  UndoHistory history;
  // The registrar is shared by the whole program and points to a local history, so it is reset
  // before the test ends.
  UndoRegistrar::shared().setHistory(&history);
  Member a(*team.a, team.onA);
  Member b(*team.b, team.onB);
  QSignalSpy bus(&AppBus::instance(), &AppBus::posted);

  a.ops->addCustomColumn(QStringLiteral("select"));
  // Closes the undo step. Without it, several operations could fall into one step, and a single
  // undo would revert more than the last of them.
  history.endGrouping();
  a.settle();
  ASSERT_EQ(a.project->activeCustomColumns().size(), 1);
  const ProjectCustomColumn added = a.project->activeCustomColumns().first();
  // A new select column has an empty list of options, not a missing one.
  EXPECT_EQ(added.options, QList<ProjectCustomColumn::Option>{});
  EXPECT_TRUE(a.layout.customVisible.contains(QStringLiteral("custom:") + added.id));
  bool renamePosted = false;
  // Adding a column also asks, through the bus, for its title to be edited. Other messages are
  // recorded too, so the loop looks for this one with this column's id.
  for (const auto &args : bus)
    renamePosted |= args.at(0).toString() == QStringLiteral("qv.table.renameColumn") &&
                    args.at(1).toString() == QStringLiteral("custom:") + added.id;
  EXPECT_TRUE(renamePosted);

  a.ops->renameCustomColumn(added.id, QStringLiteral("机位"));
  history.endGrouping();
  const auto red = a.ops->createCustomOption(added.id, QStringLiteral("  A机 \n"));
  ASSERT_TRUE(red);
  // The name is trimmed before the lookup, so "A机" finds the option made from "  A机 \n" and
  // returns its id instead of adding a second one.
  EXPECT_EQ(a.ops->createCustomOption(added.id, QStringLiteral("A机")), red);
  // 25 letters are cut to 20, as the name read on B's side shows.
  const auto longName = a.ops->createCustomOption(added.id, QString(25, QLatin1Char('x')));
  EXPECT_FALSE(a.ops->createCustomOption(added.id, QStringLiteral("   ")).has_value());
  history.endGrouping();
  a.settle();
  b.pull();
  ASSERT_EQ(b.project->activeCustomColumns().size(), 1);
  const auto onB = b.project->activeCustomColumns().first();
  EXPECT_EQ(onB.name, QStringLiteral("机位"));
  ASSERT_EQ(onB.options->size(), 2);
  EXPECT_EQ(onB.options->at(0).name, QStringLiteral("A机"));
  EXPECT_EQ(onB.options->at(0).id, *red);
  EXPECT_EQ(onB.options->at(1).name, QString(20, QLatin1Char('x')));
  EXPECT_EQ(onB.options->at(1).id, *longName);
  // The second option gets another colour without being told to.
  EXPECT_NE(onB.options->at(0).color, onB.options->at(1).color);

  // Editing the options.
  auto options = *onB.options;
  // The list is taken from B's copy and applied on A. That works because the option ids are the
  // same for both members.
  options[0].name = QStringLiteral("主机位");
  options.removeAt(1);
  a.ops->setCustomColumnOptions(added.id, options);
  history.endGrouping();
  a.settle();
  b.pull();
  EXPECT_EQ(b.project->activeCustomColumns().first().options, options);

  // Delete, undo, redo: each reaches the other member.
  a.ops->deleteCustomColumn(added.id);
  history.endGrouping();
  a.settle();
  b.pull();
  EXPECT_TRUE(b.project->activeCustomColumns().isEmpty());
  EXPECT_EQ(b.project->customColumns().size(), 1);  // kept, marked deleted
  EXPECT_EQ(history.undoActionName(), QStringLiteral("删除列"));
  // Undo removes only the deletion and goes through a push like any other change, so B sees the
  // column again under its changed name.
  history.undo();
  a.settle();
  b.pull();
  EXPECT_EQ(b.names(), QStringList{QStringLiteral("机位")});
  history.redo();
  a.settle();
  b.pull();
  EXPECT_TRUE(b.names().isEmpty());
  UndoRegistrar::shared().setHistory(nullptr);
}

// Runs through several situations on one project, so each part builds on the columns left by the
// one before.
TEST(CustomColumns, LimitsNamesRightsFailuresAndDemo) {
  TwoMembers team;
  Member a(*team.a, team.onA);
  // The adds do not wait for each other's push. Names and the limit are worked out from the local
  // list, which changes at once.
  for (int i = 0; i < 10; ++i) a.ops->addCustomColumn(QStringLiteral("text"));
  a.settle();
  QStringList expected{QStringLiteral("新列")};
  for (int i = 2; i <= 10; ++i) expected.append(QStringLiteral("新列 %1").arg(i));
  EXPECT_EQ(a.names(), expected);
  a.ops->addCustomColumn(QStringLiteral("text"));
  ASSERT_EQ(a.failures, QStringList{QStringLiteral("每个项目最多 10 个自定义列。")});
  const QString firstID = a.project->activeCustomColumns().first().id;
  // A deleted column no longer counts towards the limit: ten are active again while eleven are
  // kept.
  a.ops->deleteCustomColumn(firstID);
  a.ops->addCustomColumn(QStringLiteral("text"));
  a.settle();
  EXPECT_EQ(a.project->customColumns().size(), 11);
  // The name without a number was freed by the deletion and is used again, but for a new column
  // with an id of its own.
  EXPECT_EQ(a.names().last(), QStringLiteral("新列"));
  EXPECT_NE(a.project->activeCustomColumns().last().id, firstID);

  // Without the right: the no-permission alert, nothing stored; option creation refuses silently.
  a.canEdit = false;
  // The full list is compared, deleted columns included, so a change hidden from the active list
  // would be noticed as well.
  const auto before = a.project->customColumns();
  a.ops->renameCustomColumn(a.project->activeCustomColumns().first().id, QStringLiteral("改"));
  a.ops->addCustomColumn(QStringLiteral("text"));
  EXPECT_EQ(a.denials, 2);
  // No option is created and the count of denials stays at two: the caller learns of the refusal
  // from the empty result alone.
  EXPECT_FALSE(a.ops->createCustomOption(a.project->activeCustomColumns().first().id, QStringLiteral("x")));
  EXPECT_EQ(a.denials, 2);
  EXPECT_EQ(a.project->customColumns(), before);
  a.canEdit = true;

  // A failed push rolls back its own change and says why.
  CallRecorder recorder(*team.a);
  // Answers only the column push, with a refusal; an empty result lets every other call go through
  // to the backend.
  recorder.intercept = [](const BackendRequest &r) -> std::optional<BackendResponse> {
    if (r.url.path().endsWith(QLatin1String("set_project_custom_columns")))
      return ProjectsTestSupport::errorResponse(403, QStringLiteral("42501"), QStringLiteral("permission denied"));
    return std::nullopt;
  };
  a.failures.clear();
  const QString renamed = a.project->activeCustomColumns().first().id;
  a.ops->renameCustomColumn(renamed, QStringLiteral("失败"));
  // The change shows at once, before the backend has answered.
  EXPECT_EQ(a.names().first(), QStringLiteral("失败"));
  a.settle();
  // The first active column is "新列 2", because "新列" was deleted above and its successor stands
  // last.
  EXPECT_EQ(a.names().first(), QStringLiteral("新列 2"));
  ASSERT_EQ(a.failures.size(), 1);
  EXPECT_FALSE(a.failures.first().isEmpty());
  // A refused change is given up and must not wait as unsent, or it would be sent again later.
  EXPECT_TRUE(CustomColumnSync::unsentColumns(a.project->remoteID()).isEmpty());

  // The backend out of reach: the change stays here, marked unsent, and nothing is reported.
  recorder.intercept = [](const BackendRequest &r) -> std::optional<BackendResponse> {
    // Throwing a network error means that no answer came, unlike the refusal above, so the change
    // is kept instead of rolled back.
    if (r.url.path().endsWith(QLatin1String("set_project_custom_columns")))
      throw BackendError::fromNetwork(QNetworkReply::ConnectionRefusedError, QStringLiteral("offline"));
    return std::nullopt;
  };
  a.failures.clear();
  a.ops->renameCustomColumn(renamed, QStringLiteral("离线"));
  a.settle();
  EXPECT_EQ(a.names().first(), QStringLiteral("离线"));
  EXPECT_TRUE(a.failures.isEmpty());
  const QList<ProjectCustomColumn> unsent = CustomColumnSync::unsentColumns(a.project->remoteID());
  ASSERT_EQ(unsent.size(), 1);
  EXPECT_EQ(unsent.first().name, QStringLiteral("离线"));
  // Back: the next change of that column is sent with it, and nothing waits any more.
  recorder.intercept = nullptr;
  a.ops->renameCustomColumn(renamed, QStringLiteral("新列 2"));
  a.settle();
  EXPECT_TRUE(a.failures.isEmpty());
  EXPECT_TRUE(CustomColumnSync::unsentColumns(a.project->remoteID()).isEmpty());

  // Demo: stored and undoable, never pushed.
  recorder.intercept = nullptr;
  UndoHistory history;
  UndoRegistrar::shared().setHistory(&history);
  Project *demoProject = addProject(team.a->context(), QStringLiteral("示例"));
  Member demo(*team.a, demoProject, true);
  // The recorder has already counted the pushes above, so the demo part is compared with the count
  // at this moment and not with zero.
  const int sent = recorder.count(QStringLiteral("set_project_custom_columns"));
  demo.ops->addCustomColumn(QStringLiteral("text"));
  history.endGrouping();
  EXPECT_EQ(demo.names(), QStringList{QStringLiteral("新列")});
  history.undo();
  EXPECT_TRUE(demo.names().isEmpty());
  demo.settle();
  EXPECT_EQ(recorder.count(QStringLiteral("set_project_custom_columns")), sent);
  // The history is local to this test and must not stay registered after it.
  UndoRegistrar::shared().setHistory(nullptr);
}
