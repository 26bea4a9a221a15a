// A person signs in, creates a project, sees it in the main window, deletes it through the
// toolbar's confirmation, and sees a project made on another machine arrive without a restart:
// the whole application against the backend stand-in.
#include "Await.h"
#include "AuthTestSupport.h"

#include "app/AppCommands.h"
#include "app/QuorvaneApp.h"
#include "auth/AuthGate.h"
#include "auth/AuthService.h"
#include "auth/AuthWidgets.h"
#include "auth/LoginView.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "platform/Preferences.h"
#include "sync/ProjectSync.h"
#include "backend/RealtimeSync.h"
#include "ui/AlertCard.h"
#include "ui/GhostButton.h"
#include "ui/SheetPresenter.h"
#include "ui/TextField.h"
#include "workspace/AccountMenu.h"
#include "workspace/AccountWidgets.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"
#include "workspace/Sidebar.h"
#include "workspace/SidebarRows.h"
#include "workspace/WorkspaceRefresh.h"
#include "workspace/WorkspaceToolbar.h"

#include <QAction>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace authtest;
using Screen = AuthGate::Screen;

namespace {

// Stands in the new-project sheet's seat (the project library builds the real sheet): a name and
// a create button, creating the project the way that sheet does (saved, pushed, then handed to
// the root view).
class NewProjectStandIn final : public QWidget {
public:
  // The root view is kept by reference, so it must outlive this widget. The layout, the name field
  // and the button are children of the widget and go with it.
  explicit NewProjectStandIn(RootView &root) : m_root(root) {
    auto *column = new QVBoxLayout(this);
    name = new QLineEdit(this);
    name->setAccessibleName(QStringLiteral("项目名称"));
    column->addWidget(name);
    create = new QPushButton(QStringLiteral("创建"), this);
    column->addWidget(create);
    // Passing this widget as the context object ends the connection when the widget is destroyed,
    // so the handler can't run on a dead sheet.
    connect(create, &QPushButton::clicked, this, [this] {
      ModelContext &context = m_root.services().context;
      // The context takes the new project over from the unique_ptr; the steps below work on the
      // plain pointer that insert hands back.
      auto *project = context.insert(std::make_unique<Project>(name->text(), ProjectType::ad, ProjectOrientation::landscape,
                                                               QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
      // The owner is set before the save and the push, so both already see the project under the
      // signed-in user.
      project->setOwnerID(m_root.projects().currentUserText());
      context.save();
      ProjectSync::saveAndPush(project, m_root.services().client());
      // This comes last because it makes the project visible to the rest of the window: once the
      // sheet has closed, the test expects to find the project selected, saved and on its way to
      // the backend.
      m_root.projects().projectCreated(project);
    });
  }
  QLineEdit *name;
  QPushButton *create;

private:
  RootView &m_root;
};

// The field gets its text first and the handler is then called by hand with the same text, so
// whatever the handler reads from the field already matches.
void typeInto(AuthInputBox *box, const QString &text) {
  box->field()->setText(text);
  box->field()->onTextChanged(text);
}

// Searches one level deep: the entries directly in each of the bar's menus, not those of submenus.
// The text must match exactly, including any mnemonic sign or dots. The first match wins, and null
// means no entry has that title.
QAction *menuAction(QMainWindow *window, const QString &title) {
  for (QAction *menu : window->menuBar()->actions())
    for (QAction *a : menu->menu()->actions())
      if (a->text() == title) return a;
  return nullptr;
}

// Asks the database by SQL, so the answer does not rest on what the application believes. count(*)
// yields a row even when nothing matches, so a deleted project reads as the text "0", not as an
// empty string.
QString serverCount(const QUuid &id) {
  return queryValue("SELECT count(*) FROM projects WHERE id = $1", {id.toString(QUuid::WithoutBraces).toUtf8()});
}

// The stages build on each other and share one window. The library row's count follows them: "0"
// after sign-in, "1" after the creation, "0" after the deletion, "1" when the other machine's
// project arrives, and "0" for the second account.
TEST(WorkspaceJourney, SignInCreateSeeAndDeleteAProjectThenOneFromAnotherMachineArrives) {
  const QString email = uniqueEmail("desk");
  // The account must exist before its address is typed: a known address leads to the password
  // stage, while a new one is sent a code.
  ASSERT_FALSE(createAccount(email, QStringLiteral("journey-2")).isEmpty());
  auto prefs = makePreferences();
  Client c = makeClient();
  QuorvaneApp::Options options;
  // Null until the application asks the seat for its sheet. It is declared before the application
  // because the factory below writes to it by reference.
  NewProjectStandIn *sheet = nullptr;
  options.seats.newProject = [&sheet](RootView &root) -> QWidget * { return sheet = new NewProjectStandIn(root); };
  // Client and preferences are passed by reference from objects declared earlier; locals are
  // destroyed in reverse order, so both outlive the application.
  QuorvaneApp app(*c.client, *prefs, options);
  app.window()->resize(1100, 720);
  app.window()->show();
  AuthGate *gate = app.gate();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::signIn; }));

  // Sign in with the password.
  auto *login = qobject_cast<LoginView *>(gate->currentView());
  ASSERT_NE(login, nullptr);
  typeInto(login->emailBox(), email);
  login->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return login->stage() == LoginView::Stage::password; }));
  typeInto(login->passwordBox(), QStringLiteral("journey-2"));
  login->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::workspace; }));
  RootView *root = app.rootView();
  ASSERT_NE(root, nullptr);
  // Waits for the feed to run and the full refresh to end, so that the counts checked next are not
  // read halfway through a refresh.
  ASSERT_TRUE(waitFor([&] { return app.realtime().isRunning() && !root->refresh().isFullRefreshRunning(); }, 20000));
  Sidebar *sidebar = root->sidebar();
  EXPECT_TRUE(sidebar->homeRow()->isSelected());
  EXPECT_EQ(sidebar->libraryRow()->trailingText(), QStringLiteral("0"));
  EXPECT_EQ(app.window()->windowTitle(), QStringLiteral("Velmora分镜"));

  // Create a project from the menu's "新建项目".
  QAction *newProject = menuAction(app.window(), QStringLiteral("新建项目"));
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  // The pointer is tested first, since the factory may not have run yet when the wait begins.
  ASSERT_TRUE(waitFor([&] { return sheet && sheet->isVisible(); }));
  sheet->name->setText(QStringLiteral("第一部短片"));
  sheet->create->click();
  // The sheet counts as gone from here on, and its pointer is not used again.
  ASSERT_TRUE(waitFor([&] { return root->sheetPresenter()->isEmpty(); }));

  // It opens in the window: title row, sidebar section, window title, and it reaches the backend.
  Project *project = root->state().liveSelectedProject();
  ASSERT_NE(project, nullptr);
  // Copied now, because the server is asked about this id after the project itself has been
  // deleted.
  const QUuid id = project->remoteID();
  WorkspaceToolbar *toolbar = root->toolbar();
  EXPECT_EQ(toolbar->titleButton()->accessibleName(), QStringLiteral("第一部短片"));
  // isVisibleTo asks whether the button would show if the root view did, so the result does not
  // depend on the state of the window around it.
  EXPECT_TRUE(toolbar->deleteButton()->isVisibleTo(root));
  EXPECT_TRUE(sidebar->currentProjectSection()->isVisibleTo(sidebar));
  EXPECT_EQ(sidebar->libraryRow()->trailingText(), QStringLiteral("1"));
  EXPECT_EQ(app.window()->windowTitle(), QStringLiteral("第一部短片"));
  // The row must have reached the server before the deletion starts. Otherwise the later wait for
  // "0" could be met by a project that never got there.
  ASSERT_TRUE(waitFor([&] { return serverCount(id) == QStringLiteral("1") && !project->needsSync(); }));

  // Delete it through the toolbar's confirmation.
  toolbar->deleteButton()->click();
  // Guards the last() below, which needs a stack that is not empty.
  ASSERT_FALSE(root->sheetPresenter()->isEmpty());
  auto *card = qobject_cast<AlertCard *>(root->sheetPresenter()->stack().last().content.data());
  ASSERT_NE(card, nullptr);
  QAbstractButton *confirm = nullptr;
  // The button is picked by its label, so the card's other buttons and their order don't matter.
  for (QAbstractButton *b : card->findChildren<QAbstractButton *>())
    if (b->text() == QStringLiteral("删除项目")) confirm = b;
  ASSERT_NE(confirm, nullptr);
  confirm->click();
  // What the window shows is checked as soon as the click returns; the sidebar's count and the
  // server's row are waited for below. The project pointer is not used after this point, just its
  // id.
  EXPECT_TRUE(root->sheetPresenter()->isEmpty());
  EXPECT_EQ(root->state().selectedProject(), nullptr);
  EXPECT_FALSE(sidebar->currentProjectSection()->isVisibleTo(sidebar));
  EXPECT_TRUE(toolbar->visibleControls().isEmpty());
  ASSERT_TRUE(waitFor([&] { return sidebar->libraryRow()->trailingText() == QStringLiteral("0"); }));
  ASSERT_TRUE(waitFor([&] { return serverCount(id) == QStringLiteral("0"); }));

  // A project created on another machine of the same account arrives through the realtime feed.
  Client other = makeClient();
  // A second client on the same account plays the other machine. It calls the backend directly, so
  // the running application gets no local hint of the new project.
  await(other.client->signInWithPassword(email, QStringLiteral("journey-2")));
  const QUuid remote = QUuid::createUuid();
  await(other.client->rpc(QStringLiteral("upsert_project"),
                          QJsonObject{{QStringLiteral("p_id"), remote.toString(QUuid::WithoutBraces).toUpper()},
                                      {QStringLiteral("p_name"), QStringLiteral("另一台电脑上的项目")},
                                      {QStringLiteral("p_type"), QStringLiteral("ad")},
                                      {QStringLiteral("p_orientation"), QStringLiteral("portrait")},
                                      {QStringLiteral("p_client"), QString()},
                                      {QStringLiteral("p_shooting_date"), QJsonValue()}}));
  // The count was seen at "0" above, so a "1" here can come from nothing but the new project.
  ASSERT_TRUE(waitFor([&] { return sidebar->libraryRow()->trailingText() == QStringLiteral("1"); }, 20000));
  ASSERT_EQ(root->projects().workspaceProjects().size(), 1);
  EXPECT_EQ(root->projects().workspaceProjects().first()->name(), QStringLiteral("另一台电脑上的项目"));

  // Another account on this machine gets a window of its own, without the first one's projects.
  root->sidebar()->accountButton()->click();
  ASSERT_NE(root->accountMenu(), nullptr);
  root->accountMenu()->signOutRow()->click();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::signIn; }));
  // The feed has to stop with the sign-out; otherwise finding it running after the next sign-in
  // would not show that it was started again.
  EXPECT_TRUE(waitFor([&] { return !app.realtime().isRunning(); }));
  const QString second = uniqueEmail("desk2");
  ASSERT_FALSE(createAccount(second, QStringLiteral("journey-3")).isEmpty());
  // The view is fetched afresh, as the pointer from the first sign-in may no longer be the gate's
  // current view.
  login = qobject_cast<LoginView *>(gate->currentView());
  ASSERT_NE(login, nullptr);
  typeInto(login->emailBox(), second);
  login->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return login->stage() == LoginView::Stage::password; }));
  typeInto(login->passwordBox(), QStringLiteral("journey-3"));
  login->primaryButton()->click();
  ASSERT_TRUE(waitFor([&] { return gate->screen() == Screen::workspace && app.rootView(); }));
  RootView *secondRoot = app.rootView();
  // An empty list before the first full refresh would prove nothing, so one must have finished.
  // The first account still has a project on the server, which would show here as "1" if it leaked
  // across.
  ASSERT_TRUE(waitFor([&] { return secondRoot->refresh().fullRefreshesFinished() >= 1; }, 20000));
  EXPECT_TRUE(waitFor([&] { return app.realtime().isRunning(); }));  // started again for this user
  EXPECT_TRUE(secondRoot->state().projects().isEmpty());
  EXPECT_EQ(secondRoot->sidebar()->libraryRow()->trailingText(), QStringLiteral("0"));
}

}  // namespace
