// Pictures of the main window, empty and with projects, in the light and the dark appearance,
// rendered offscreen through the whole application and saved under the build folder
// (screenshots/); each must show the sidebar, the detail area and real content.
#include "Await.h"
#include "Pictures.h"
#include "AuthTestSupport.h"

#include "app/QuorvaneApp.h"
#include "auth/AuthGate.h"
#include "model/Project.h"
#include "platform/Preferences.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceRefresh.h"

#include <QImage>
#include <QJsonObject>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

// One picture boiled down to what the checks need: how many colours it has and one sampled pixel
// from each of the two areas.
struct WindowPicture {
  int distinctColours = 0;
  QColor sidebar;
  QColor detail;
};

// The window must settle before it is grabbed, or the picture could catch it half drawn. The check
// is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
WindowPicture takePicture(QWidget &window, const QString &name) {
  EXPECT_TRUE(Pictures::settle()) << name.toStdString();
  const Pictures::Picture picture = Pictures::save(window.grab().toImage(), name);
  const QImage &image = picture.image;
  WindowPicture result;
  result.distinctColours = picture.colours;
  // Points are counted in image pixels from the left and bottom edges. For an image of 1100 by 720
  // the sidebar is sampled at (150, 568) and the detail area at (1060, 680).
  result.sidebar = image.pixelColor(150, image.height() - 152);  // under the account menu's card when it is open
  result.detail = image.pixelColor(image.width() - 40, image.height() - 40);
  return result;
}

// Waits for the call to end, so the project is stored before the caller goes on. Each call makes a
// new id; an empty client name and a null shooting date are sent as such.
void addServerProject(BackendClient &client, const QString &name, const char *orientation, const QString &clientName) {
  await(client.rpc(QStringLiteral("upsert_project"),
                   QJsonObject{{QStringLiteral("p_id"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                               {QStringLiteral("p_name"), name},
                               {QStringLiteral("p_type"), QStringLiteral("film")},
                               {QStringLiteral("p_orientation"), QString::fromLatin1(orientation)},
                               {QStringLiteral("p_client"), clientName},
                               {QStringLiteral("p_shooting_date"), QJsonValue()}}));
}

class WorkspaceScreenshots : public ::testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    Theme::instance().install();
    Preferences::standard().setValue(RootState::kAppearanceKey, QString::fromLatin1(GetParam()));
    // The string_view compares the characters; a plain == on the parameter would compare two
    // pointers.
    dark = std::string_view(GetParam()) == "dark";
  }
  // The standard preferences outlive the test, so the appearance is put back to "system" even when
  // an assertion ended the test body early.
  void TearDown() override { Preferences::standard().setValue(RootState::kAppearanceKey, QStringLiteral("system")); }

  // The application signed in as a new account (after `prepare` ran with its client).
  void run(const char *shot, const std::function<void(BackendClient &)> &prepare,
           const std::function<void(RootView &)> &arrange) {
    // Each shot gets an account of its own, so projects added for one picture can't turn up in the
    // next.
    const QString email = uniqueEmail("shot");
    createAccount(email, QStringLiteral("picture-1"));
    Client c = makeClient();
    // Signing in before the application is built takes it to the workspace without the login view,
    // and projects added by prepare are there for its first refresh.
    await(c.client->signInWithPassword(email, QStringLiteral("picture-1")));
    if (prepare) prepare(*c.client);
    QuorvaneApp app(*c.client, Preferences::standard(), {});
    app.window()->resize(1100, 720);
    app.window()->show();
    ASSERT_TRUE(waitFor([&] { return app.rootView() != nullptr; }));
    RootView *root = app.rootView();
    // A failed ASSERT leaves just this function, so the test still goes on to its next shot.
    ASSERT_TRUE(waitFor([&] { return root->refresh().fullRefreshesFinished() >= 1; }, 20000));
    if (arrange) arrange(*root);
    const QString name = QStringLiteral("workspace-%1-%2").arg(QString::fromLatin1(shot), QString::fromLatin1(GetParam()));
    const WindowPicture picture = takePicture(*app.window(), name);
    EXPECT_GT(picture.distinctColours, 40) << name.toStdString();
    const bool menu = root->state().flag(RootState::Flag::showAccountMenu);
    // An open account menu covers the sampled sidebar point, so the colour expected there is the
    // card's instead of the sidebar's.
    EXPECT_EQ(picture.sidebar, ThemeColors::color(menu ? ThemeColors::Role::surface : ThemeColors::Role::fillSubtle, dark))
        << name.toStdString();
    // The landing pages show the window's background; an open project its shot table's card, or
    // the empty table's state over it.
    const QColor windowBackground = ThemeColors::color(ThemeColors::Role::windowBackground, dark);
    if (root->state().selectedProject())
      EXPECT_TRUE(picture.detail == windowBackground || picture.detail == ThemeColors::color(ThemeColors::Role::surface, dark))
          << name.toStdString();
    else
      EXPECT_EQ(picture.detail, windowBackground) << name.toStdString();
  }
  bool dark = false;
};

TEST_P(WorkspaceScreenshots, EmptyAndWithProjects) {
  // Empty functions test as false in run, so nothing is prepared or arranged for this shot. With
  // two appearances and three shots the suite saves six pictures, such as workspace-empty-light.
  run("empty", {}, {});
  run("projects",
      [](BackendClient &client) {
        addServerProject(client, QStringLiteral("夏日广告片"), "landscape", QStringLiteral("青柠汽水"));
        addServerProject(client, QStringLiteral("城市纪录短片"), "cinema", QString());
        addServerProject(client, QStringLiteral("竖屏剧第 3 集"), "portrait", QString());
      },
      [](RootView &root) {
        const QList<Project *> projects = root.state().projects();
        ASSERT_EQ(projects.size(), 3);
        // The project is looked up by name, so the order of the list doesn't matter.
        for (Project *p : projects)
          if (p->name() == QStringLiteral("夏日广告片")) root.state().setSelectedProject(p);
      });
  run("menu", {}, [](RootView &root) {
    root.state().setFlag(RootState::Flag::showAccountMenu, true);
    root.toast().show(QStringLiteral("已复制客户链接"), false);
  });
}

// The parameter itself becomes the suffix of the test's name, as in EmptyAndWithProjects/dark;
// gtest needs such suffixes to be unique and plain.
INSTANTIATE_TEST_SUITE_P(Appearances, WorkspaceScreenshots, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

}  // namespace
