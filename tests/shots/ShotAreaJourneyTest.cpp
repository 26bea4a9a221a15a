// The shot area in the real main window against the stand-in: a user opens a project, adds a
// custom column from the columns picker, filters and sorts, and a second member sees the column;
// the column layout reaches the server copy.
#include "WorkspaceTestSupport.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/CustomColumnOperations.h"
#include "shots/CustomColumnPush.h"
#include "shots/ShotArea.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/ShotColumnsPicker.h"
#include "shots/ShotFilterPanel.h"
#include "shots/ShotProgressPill.h"
#include "shots/ShotTableLayoutSync.h"
#include "sync/MembershipSync.h"
#include "sync/ShotSync.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/StandardSeats.h"
#include "workspace/WorkspaceToolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace WorkspaceTestSupport;
using SyncTestSupport::run;
using SyncTestSupport::waitUntil;

TEST(ShotAreaJourney, ColumnsFilterAndASecondMember) {
  auto session = signedIn("area-journey");
  Project *project = ProjectsTestSupport::serverProject(*session->machine, QStringLiteral("旅程"));
  for (int i = 1; i <= 4; ++i) {
    Shot *shot = SyncTestSupport::addShot(session->context(), project, i, QStringLiteral("镜头 %1").arg(i), false);
    if (i % 2 == 0) shot->setStatus(ShotStatus::shot);
  }
  session->context().save();
  auto member = ProjectsTestSupport::newMember("area-journey-b");
  run(MembershipSync::addMember(project, member->email, QStringLiteral("director"), PermissionLevel::canEdit,
                                session->context(), *session->machine->client));

  auto root = showRootView(*session, standardWorkspaceSeats());
  root->state().setSelectedProject(project);
  root->state().setMode(AuthoringMode::table);
  QApplication::processEvents();
  auto *area = qobject_cast<ShotArea *>(root->detailContent());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->mode(), ShotAreaMode::table);
  EXPECT_TRUE(area->canEdit());
  // The window's progress pill counts the project's shots.
  auto *pill = qobject_cast<ShotProgressPill *>(root->toolbar()->progressPill());
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->summary(), (ShotProgressSummary{2, 2, 0, 0}));

  // The view tab switches the root view's mode, and back.
  area->toolbar()->findChild<QAbstractButton *>(QStringLiteral("tab-分镜板"))->click();
  EXPECT_EQ(root->state().mode(), AuthoringMode::board);
  area->switchMode(ShotAreaMode::table);
  EXPECT_EQ(root->state().mode(), AuthoringMode::table);

  // A text column from the columns picker: stored, shown, pushed.
  area->toolbar()->findChild<QAbstractButton *>(QStringLiteral("columns"))->click();
  QApplication::processEvents();
  ASSERT_NE(area->columnsPicker(), nullptr);
  auto *addText = area->columnsPicker()->findChild<QAbstractButton *>(QStringLiteral("add-text"));
  ASSERT_NE(addText, nullptr);
  addText->click();
  ASSERT_TRUE(waitUntil([&] { return !area->customColumns().isPushing(); }));
  ASSERT_EQ(project->activeCustomColumns().size(), 1);
  EXPECT_EQ(area->tableHost().customColumns().size(), 1);

  // Filter and sort from the panel.
  area->toolbar()->findChild<QAbstractButton *>(QStringLiteral("filter"))->click();
  QApplication::processEvents();
  ASSERT_NE(area->filterPanel(), nullptr);
  for (auto *chip : area->filterPanel()->findChildren<QAbstractButton *>())
    if (chip->accessibleName() == QStringLiteral("已拍")) {
      chip->click();
      break;
    }
  QApplication::processEvents();
  area->filterPanel()->findChild<QAbstractButton *>(QStringLiteral("sort-shotNumber"))->click();
  QApplication::processEvents();
  EXPECT_EQ(area->visibleShots().size(), 2);
  EXPECT_FALSE(area->filter().ascending);
  EXPECT_EQ(area->visibleShots().first()->order(), 4);

  // The second member sees the column; the layout (with the new column shown) is on the server.
  Project *onB = SyncTestSupport::mirror(*member, project);
  run(ShotSync::pullCustomColumns({QPointer<Project>(onB)}, member->context(), *member->client));
  ASSERT_EQ(onB->activeCustomColumns().size(), 1);
  EXPECT_EQ(onB->activeCustomColumns().first().name, QStringLiteral("新列"));
  ASSERT_TRUE(waitUntil([&] { return !area->layoutPersistence().isSaving() && !area->layoutPersistence().isLoading(); }));
  const auto server = run(ShotTableLayoutSync::fetch(project->remoteID(), *session->machine->client));
  ASSERT_TRUE(server);
  EXPECT_TRUE(server->visibleColumns.contains(QStringLiteral("custom:") + project->activeCustomColumns().first().id));
}
