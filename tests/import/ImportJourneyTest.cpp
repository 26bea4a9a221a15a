// A user of a beta build starts a project from a Word storyboard and then one from an Excel
// storyboard, both made in LibreOffice: the new-project sheet's "从飞书导入" opens the import
// sheet, the file is read with its pictures, and each new project reaches the backend with its
// shots and their reference images.
#include "Await.h"
#include "AuthTestSupport.h"
#include "TestEnv.h"

#include "app/QuorvaneApp.h"
#include "import/FeishuImportSheet.h"
#include "library/ProjectLibrary.h"
#include "library/ProjectSheet.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Preferences.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/SheetPresenter.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Sidebar.h"
#include "workspace/SidebarRows.h"
#include "workspace/WorkspaceRefresh.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

template <class T>
T *topSheet(RootView &root) {
  if (root.sheetPresenter()->isEmpty()) return nullptr;
  return qobject_cast<T *>(root.sheetPresenter()->stack().last().content.data());
}

}  // namespace

TEST(ImportJourney, NewProjectsFromLibreOfficeWordAndExcelStoryboardsWithPictures) {
  qputenv("QVReleaseChannel", "beta");
  const QString email = uniqueEmail("import");
  ASSERT_FALSE(createAccount(email, QStringLiteral("import-1")).isEmpty());
  auto prefs = makePreferences();
  Client c = makeClient();
  await(c.client->signInWithPassword(email, QStringLiteral("import-1")));
  QuorvaneApp app(*c.client, *prefs, {});
  app.window()->resize(1100, 760);
  app.window()->show();
  ASSERT_TRUE(waitFor([&] { return app.rootView() != nullptr; }));
  RootView *root = app.rootView();
  ASSERT_TRUE(waitFor([&] { return root->refresh().fullRefreshesFinished() >= 1; }, 20000));

  struct Case {
    const char *file;
    const char *title;
  } cases[] = {{"board.docx", "雨夜分镜"}, {"board.xlsx", "board"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    root->sidebar()->libraryRow()->click();
    ProjectLibrary *library = nullptr;
    ASSERT_TRUE(waitFor([&] { return (library = qobject_cast<ProjectLibrary *>(root->detailContent())) != nullptr; }));
    library->newProjectButton()->click();
    ProjectSheet *sheet = nullptr;
    ASSERT_TRUE(waitFor([&] { return (sheet = topSheet<ProjectSheet>(*root)) != nullptr; }));
    ASSERT_TRUE(sheet->feishuImportButton()->isVisible());
    sheet->feishuImportButton()->click();
    FeishuImportSheet *import = nullptr;
    ASSERT_TRUE(waitFor([&] { return (import = topSheet<FeishuImportSheet>(*root)) != nullptr; }));

    // The file route: the storyboard with merged cells and two pictures.
    import->importFile(TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/import/") + QString::fromLatin1(c.file));
    ASSERT_TRUE(waitFor([&] { return import->phase() == FeishuImportSheet::Phase::ready; }, 20000));
    EXPECT_EQ(import->previewLines().mid(0, 2), (QStringList{QString::fromUtf8(c.title), QStringLiteral("共 3 个镜头，2 张参考图。")}));
    const QString folder = import->folder();
    ASSERT_TRUE(QFileInfo(folder).isDir());
    import->primaryAction();
    ASSERT_TRUE(waitFor([&] { return topSheet<ProjectSheet>(*root) == sheet; }));
    EXPECT_EQ(sheet->importedRows().size(), 3);
    EXPECT_EQ(sheet->summaryText(), QStringLiteral("将创建 3 个镜头并添加 3 张参考图，创建后可继续编辑。"));
    EXPECT_EQ(sheet->form().name, QString::fromUtf8(c.title));
    sheet->primaryButton()->click();

    // The project, its shots and their pictures reach the backend; the import's folder goes.
    ASSERT_TRUE(waitFor([&] {
      return root->state().liveSelectedProject() && root->state().liveSelectedProject()->name() == QString::fromUtf8(c.title);
    }));
    Project *project = root->state().liveSelectedProject();
    const QByteArray id = project->remoteID().toString(QUuid::WithoutBraces).toUtf8();
    ASSERT_TRUE(waitFor([&] {
      return queryValue("SELECT count(*) FROM shots WHERE project_id = $1 AND deleted_at IS NULL", {id}) == QStringLiteral("3") &&
             queryValue("SELECT sum(cardinality(ref_image_paths)) FROM shots WHERE project_id = $1", {id}) == QStringLiteral("3");
    }, 30000));
    EXPECT_EQ(queryValue("SELECT count(*) FROM storage.objects WHERE bucket_id = 'shot-reference-images' AND name LIKE $1 || '/%'",
                         {id}),
              QStringLiteral("3"));
    const QList<Shot *> shots = project->orderedShots();
    ASSERT_EQ(shots.size(), 3);
    for (Shot *shot : shots) EXPECT_EQ(shot->referenceImageCount(), 1) << shot->shotNumber().toStdString();
    EXPECT_TRUE(waitFor([&] { return !QFileInfo::exists(folder); }, 10000));
  }
  qunsetenv("QVReleaseChannel");
}
