// A new user meets the home page, creates a project from the library with the example storyboard,
// sees its card with the shot count, edits it, finds it on the home page, and deletes it after the
// confirmation: the whole application against the backend stand-in.
#include "AccessibilityAudit.h"
#include "Await.h"
#include "AuthTestSupport.h"

#include "app/QuorvaneApp.h"
#include "home/HomePage.h"
#include "library/ProjectCard.h"
#include "library/ProjectCardSnapshot.h"
#include "library/ProjectLibrary.h"
#include "library/ProjectSheet.h"
#include "model/Project.h"
#include "platform/Preferences.h"
#include "ui/AlertCard.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Sidebar.h"
#include "workspace/SidebarRows.h"
#include "workspace/WorkspaceRefresh.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

QString serverValue(const char *sql, const QUuid &id) {
  return queryValue(sql, {id.toString(QUuid::WithoutBraces).toUtf8()});
}

template <class T>
T *topSheet(RootView &root) {
  if (root.sheetPresenter()->isEmpty()) return nullptr;
  return qobject_cast<T *>(root.sheetPresenter()->stack().last().content.data());
}

// The entry of a card's menu with that title, run as a person choosing it.
bool choose(ProjectCard *card, const QString &title) {
  for (const MenuEntry &entry : card->menuEntries()) {
    if (entry.title == title && entry.action) {
      entry.action();
      return true;
    }
  }
  return false;
}

TEST(LibraryJourney, CreateFromTheLibrarySeeTheCardEditFindOnHomeAndDelete) {
  const QString email = uniqueEmail("library");
  ASSERT_FALSE(createAccount(email, QStringLiteral("library-1")).isEmpty());
  auto prefs = makePreferences();
  Client c = makeClient();
  await(c.client->signInWithPassword(email, QStringLiteral("library-1")));
  QuorvaneApp app(*c.client, *prefs, {});
  app.window()->resize(1100, 760);
  app.window()->show();
  ASSERT_TRUE(waitFor([&] { return app.rootView() != nullptr; }));
  RootView *root = app.rootView();
  ASSERT_TRUE(waitFor([&] { return root->refresh().fullRefreshesFinished() >= 1; }, 20000));

  // The home page greets the new user and offers to start.
  auto *home = qobject_cast<HomePage *>(root->detailContent());
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->greetingLine().endsWith(QStringLiteral(" 👋")));
  EXPECT_TRUE(home->showsEmptyState());

  // The library, empty; its new-project button opens the sheet.
  root->sidebar()->libraryRow()->click();
  ASSERT_TRUE(waitFor([&] { return qobject_cast<ProjectLibrary *>(root->detailContent()) != nullptr; }));
  auto *library = qobject_cast<ProjectLibrary *>(root->detailContent());
  EXPECT_TRUE(library->showsEmptyState());
  library->newProjectButton()->click();
  ProjectSheet *sheet = nullptr;
  ASSERT_TRUE(waitFor([&] { return (sheet = topSheet<ProjectSheet>(*root)) != nullptr; }));
  EXPECT_EQ(sheet->title(), QStringLiteral("新建项目"));
  sheet->exampleButton()->click();
  sheet->setName(QStringLiteral("咖啡短片"));
  ASSERT_TRUE(sheet->primaryButton()->isEnabled());
  sheet->primaryButton()->click();

  // The project opens and reaches the backend with its six shots.
  ASSERT_TRUE(waitFor([&] { return root->state().liveSelectedProject() != nullptr; }));
  Project *project = root->state().liveSelectedProject();
  EXPECT_EQ(project->name(), QStringLiteral("咖啡短片"));
  const QUuid id = project->remoteID();
  EXPECT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty(); }));
  ASSERT_TRUE(waitFor([&] {
    return serverValue("SELECT count(*) FROM shots WHERE project_id = $1 AND deleted_at IS NULL", id) == QStringLiteral("6");
  }, 20000));

  // Back in the library: its card with the counts.
  root->sidebar()->libraryRow()->click();
  ASSERT_TRUE(waitFor([&] {
    library = qobject_cast<ProjectLibrary *>(root->detailContent());
    return library && library->cards().size() == 1;
  }));
  ProjectCard *card = library->cards().first();
  const std::optional<ProjectCardSnapshot> snapshot = ProjectCardSnapshot::make(card->project());
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->shotCount, 6);
  EXPECT_EQ(snapshot->progressPercent, 0);
  EXPECT_EQ(library->summaryText(), QStringLiteral("只有你自己 · 1 个项目"));
  EXPECT_TRUE(AccessibilityAudit::findings(root).isEmpty()) << AccessibilityAudit::findings(root).join(QLatin1Char('\n')).toStdString();

  // Edit it from the card's menu.
  ASSERT_TRUE(choose(card, QStringLiteral("编辑项目")));
  ASSERT_TRUE(waitFor([&] { return (sheet = topSheet<ProjectSheet>(*root)) != nullptr; }));
  EXPECT_EQ(sheet->title(), QStringLiteral("编辑项目"));
  EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("咖啡短片"));
  sheet->setName(QStringLiteral("咖啡短片 · 终版"));
  sheet->primaryButton()->click();
  EXPECT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty(); }));
  EXPECT_EQ(project->name(), QStringLiteral("咖啡短片 · 终版"));
  ASSERT_TRUE(waitFor([&] { return serverValue("SELECT name FROM projects WHERE id = $1", id) == project->name(); }, 20000));

  // The home page lists it among the recent projects.
  root->sidebar()->homeRow()->click();
  ASSERT_TRUE(waitFor([&] { return qobject_cast<HomePage *>(root->detailContent()) != nullptr; }));
  home = qobject_cast<HomePage *>(root->detailContent());
  EXPECT_FALSE(home->showsEmptyState());
  EXPECT_EQ(home->recentProjectNames(), QStringList{QStringLiteral("咖啡短片 · 终版")});
  EXPECT_EQ(home->continueProjectName(), QStringLiteral("咖啡短片 · 终版"));
  EXPECT_TRUE(AccessibilityAudit::findings(root).isEmpty()) << AccessibilityAudit::findings(root).join(QLatin1Char('\n')).toStdString();

  // Delete it from the library after the confirmation.
  root->sidebar()->libraryRow()->click();
  ASSERT_TRUE(waitFor([&] {
    library = qobject_cast<ProjectLibrary *>(root->detailContent());
    return library && library->cards().size() == 1;
  }));
  ASSERT_TRUE(choose(library->cards().first(), QStringLiteral("删除项目")));
  AlertCard *alert = nullptr;
  ASSERT_TRUE(waitFor([&] { return (alert = topSheet<AlertCard>(*root)) != nullptr; }));
  EXPECT_TRUE(project->isLive());  // nothing happens before the confirmation
  QAbstractButton *confirm = nullptr;
  for (QAbstractButton *b : alert->findChildren<QAbstractButton *>())
    if (b->text() == QStringLiteral("删除")) confirm = b;
  ASSERT_NE(confirm, nullptr);
  confirm->click();
  ASSERT_TRUE(waitFor([&] {
    library = qobject_cast<ProjectLibrary *>(root->detailContent());
    return library && library->cards().isEmpty() && library->showsEmptyState();
  }));
  ASSERT_TRUE(waitFor([&] { return serverValue("SELECT count(*) FROM projects WHERE id = $1", id) == QStringLiteral("0"); }, 20000));
}

}  // namespace
