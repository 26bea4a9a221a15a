// The application entry: default window size, opened links, menu commands, single instance and
// the per-user store.
#include "Await.h"
#include "DamagedPage.h"
#include "FullDisk.h"
#include "AuthTestSupport.h"
#include "LanguageGuard.h"

#include "app/AppCommands.h"
#include "auth/AuthGate.h"
#include "auth/LoginView.h"
#include "app/QuorvaneApp.h"
#include "app/SingleInstance.h"
#include "app/UserStoreHost.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/StoreError.h"
#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "sync/ProjectSync.h"
#include "workspace/RootView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>
#include <unistd.h>
#include <sqlite3.h>

using namespace authtest;

namespace {

struct SizeCase {
  const char *name;
  std::optional<bool> lastWasWorkspace;
  const char *frame;
  QSize expected;
};

class DefaultWindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DefaultWindowSize, FollowsTheLastWindowAndTheSavedFrame) {
  auto prefs = makePreferences();
  if (GetParam().lastWasWorkspace) prefs->setValue(QStringLiteral("mac.window.lastWasWorkspace"), *GetParam().lastWasWorkspace);
  if (GetParam().frame) prefs->setValue(QStringLiteral("mac.workspace.windowFrame"), QString::fromLatin1(GetParam().frame));
  EXPECT_EQ(QuorvaneApp::defaultWindowSize(*prefs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultWindowSize,
    ::testing::Values(SizeCase{"Nothing", std::nullopt, nullptr, QSize(880, 600)},
                      SizeCase{"SignInLastWithFrame", false, "{{0, 0}, {1280, 800}}", QSize(880, 600)},
                      SizeCase{"UnknownWithFrame", std::nullopt, "{{0, 0}, {1280, 800}}", QSize(1280, 800)},
                      SizeCase{"WorkspaceWithoutFrame", true, nullptr, QSize(880, 600)},
                      SizeCase{"TooNarrow", true, "{{0, 0}, {919, 800}}", QSize(880, 600)},
                      SizeCase{"TooLow", true, "{{0, 0}, {1280, 599}}", QSize(880, 600)},
                      SizeCase{"Smallest", true, "{{0, 0}, {920, 600}}", QSize(920, 600)}),
    [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

TEST(OpenedLinks, OnlyResetPasswordLinksAreTaken) {
  EXPECT_TRUE(QuorvaneApp::isRecoveryLink(QUrl(QStringLiteral("quorvane://reset-password?code=abc"))));
  EXPECT_TRUE(QuorvaneApp::isRecoveryLink(QUrl(QStringLiteral("quorvane://reset-password#access_token=a"))));
  EXPECT_FALSE(QuorvaneApp::isRecoveryLink(QUrl(QStringLiteral("quorvane://login#access_token=a&refresh_token=b"))));
  EXPECT_FALSE(QuorvaneApp::isRecoveryLink(QUrl(QStringLiteral("https://reset-password/"))));
  EXPECT_FALSE(QuorvaneApp::isRecoveryLink(QUrl(QStringLiteral("quorvane:reset-password"))));
}

TEST(MenuCommands, PostTheirNotifications) {
  QMainWindow window;
  AppCommands commands(&window);
  QList<QPair<QString, QVariant>> posted;
  QObject receiver;
  QObject::connect(&AppBus::instance(), &AppBus::posted, &receiver,
                   [&posted](const QString &name, const QVariant &object, const QVariantMap &) { posted.append({name, object}); });
  QHash<QString, QAction *> byTitle;
  for (QAction *menu : window.menuBar()->actions()) {
    for (QAction *a : menu->menu()->actions()) byTitle.insert(a->text(), a);
  }
  struct Expect {
    const char *title;
    QKeySequence keys;
    const char *name;
    QVariant object;
  };
  const Expect expected[] = {
      {"新建项目", QKeySequence(Qt::CTRL | Qt::Key_N), "qvNewProject", {}},
      {"加镜头", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), "qvAddShot", {}},
      {"打印分镜板…", QKeySequence(Qt::CTRL | Qt::Key_P), "qvPrintBoard", {}},
      {"刷新", QKeySequence(Qt::CTRL | Qt::Key_R), "qvRefresh", QStringLiteral("user")},
      {"回到项目库", QKeySequence(Qt::CTRL | Qt::Key_0), "qvLibrary", {}},
      {"完成项目…", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), "qvCompleteProject", {}},
      {"重置拍摄进度…", QKeySequence(), "qvResetProgress", {}},
      {"键盘快捷键", QKeySequence(Qt::CTRL | Qt::Key_Slash), "qvShortcuts", {}},
      {"设置", QKeySequence(Qt::CTRL | Qt::Key_Comma), "qvOpenSettings", {}},
      {"分镜表", QKeySequence(Qt::CTRL | Qt::Key_2), "qvSelectView", 1},
      {"灵感板", QKeySequence(Qt::CTRL | Qt::Key_6), "qvSelectView", 5},
  };
  for (const Expect &e : expected) {
    QAction *a = byTitle.value(QString::fromUtf8(e.title));
    ASSERT_NE(a, nullptr) << e.title;
    EXPECT_EQ(a->shortcut(), e.keys) << e.title;
    posted.clear();
    a->trigger();
    ASSERT_EQ(posted.size(), 1) << e.title;
    EXPECT_EQ(posted.first().first, QString::fromLatin1(e.name));
    EXPECT_EQ(posted.first().second, e.object) << e.title;
  }
  EXPECT_FALSE(commands.checkForUpdates()->isEnabled());
}

// Quit and settings sit in the application menu and answer their keys from the window.
TEST(MenuCommands, QuitAndSettingsAnswerTheirKeys) {
  QMainWindow window;
  AppCommands commands(&window);
  int quits = 0;
  commands.quit = [&quits] { ++quits; };
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(commands.appMenu()->actions().contains(commands.quitAction()));
  EXPECT_EQ(commands.quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  QStringList posted;
  QObject receiver;
  QObject::connect(&AppBus::instance(), &AppBus::posted, &receiver,
                   [&posted](const QString &name, const QVariant &, const QVariantMap &) { posted << name; });
  QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
  EXPECT_EQ(posted, QStringList{QStringLiteral("qvOpenSettings")});
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quits, 1);
}

// Without a pointer: F10 opens the first menu, and Alt with a menu's letter opens that menu, in a
// language with and one without Latin letters.
TEST(MenuCommands, F10AndAltLettersOpenTheMenus) {
  struct Case {
    AppLanguage language;
    const char *file, *help;
  };
  for (const Case &c : {Case{AppLanguage::korean, "파일(&F)", "도움말(&H)"}, Case{AppLanguage::english, "&File", "&Help"}}) {
    LanguageGuard guard(c.language);
    QMainWindow window;
    AppCommands commands(&window);
    window.setCentralWidget(new QWidget);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenuBar *bar = window.menuBar();
    const QList<QAction *> menus = bar->actions();
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[1]->text(), QString::fromUtf8(c.file));
    EXPECT_EQ(menus[4]->text(), QString::fromUtf8(c.help));

    QTest::keyClick(&window, Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), menus[0]);
    EXPECT_TRUE(menus[0]->menu()->isVisible());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_FALSE(menus[0]->menu()->isVisible());

    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(menus[4]->menu()->isVisible()) << c.help;
    menus[4]->menu()->close();
  }
}

TEST(SingleInstanceTest, ASecondProcessHandsItsLinkToTheFirst) {
  const QString name = QStringLiteral("quorvane-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  SingleInstance first(name);
  SingleInstance second(name);
  EXPECT_FALSE(second.forwardToRunningInstance({QStringLiteral("x")}, 200));  // nobody listens yet
  ASSERT_TRUE(first.listen());
  QSignalSpy received(&first, &SingleInstance::argumentsReceived);
  const QStringList arguments{QStringLiteral("quorvane://reset-password?code=abc")};
  // The forwarding side blocks; let the listener run in between.
  ASSERT_TRUE(second.forwardToRunningInstance(arguments));
  ASSERT_TRUE(waitFor([&] { return received.count() == 1; }, 3000));
  EXPECT_EQ(received.at(0).at(0).toStringList(), arguments);
}

// The running instance is found only from the same user, display and home; a socket in the
// runtime folder when there is one.
TEST(SingleInstanceTest, TheSocketIsKeyedByUserDisplayAndHome) {
  QTemporaryDir runtime;
  const auto env = [&runtime](const char *display, const char *home, bool withRuntime) {
    QProcessEnvironment e;
    e.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    e.insert(QStringLiteral("HOME"), QString::fromLatin1(home));
    if (withRuntime) e.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    return e;
  };
  const QString base = SingleInstance::serverNameFor(env(":0", "/home/a", true), 1000);
  EXPECT_TRUE(base.startsWith(runtime.path() + QLatin1Char('/'))) << base.toStdString();
  EXPECT_EQ(SingleInstance::serverNameFor(env(":0", "/home/a", true), 1000), base);
  struct Case {
    const char *name;
    QString other;
  };
  const std::vector<Case> cases = {
      {"another display", SingleInstance::serverNameFor(env(":1", "/home/a", true), 1000)},
      {"another home", SingleInstance::serverNameFor(env(":0", "/srv/b", true), 1000)},
      {"another user", SingleInstance::serverNameFor(env(":0", "/home/a", true), 1001)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.other, base);
  }
  // Without a runtime folder: a plain name in the temporary folder, still keyed the same way.
  const QString plain = SingleInstance::serverNameFor(env(":0", "/home/a", false), 1000);
  EXPECT_FALSE(plain.contains(QLatin1Char('/')));
  EXPECT_NE(plain, SingleInstance::serverNameFor(env(":1", "/home/a", false), 1000));

  // An instance of one display does not take the arguments of another display's process.
  SingleInstance first(base);
  ASSERT_TRUE(first.listen());
  SingleInstance elsewhere(cases[0].other);
  EXPECT_FALSE(elsewhere.forwardToRunningInstance({QStringLiteral("x")}, 200));
  SingleInstance same(base);
  EXPECT_TRUE(same.forwardToRunningInstance({QStringLiteral("x")}, 1000));
}

// A start on another display (its own socket) finds the data's lock held and hands its link to the
// holder through the socket the lock names; once the holder ends, the lock is free again.
TEST(SingleInstanceTest, AStartOnAnotherDisplayHandsOverThroughTheDataLock) {
  QTemporaryDir data;
  const auto name = [] { return QStringLiteral("quorvane-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128)); };
  const QStringList arguments{QStringLiteral("quorvane://reset-password?code=abc")};
  {
    SingleInstance first(name());
    ASSERT_TRUE(first.takeDataLock(data.path()));
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);
    SingleInstance otherDisplay(name());
    EXPECT_FALSE(otherDisplay.forwardToRunningInstance(arguments, 200)) << "nobody on its own display";
    EXPECT_FALSE(otherDisplay.takeDataLock(data.path()));
    ASSERT_TRUE(otherDisplay.forwardToLockHolder(arguments, data.path()));
    ASSERT_TRUE(waitFor([&] { return received.count() == 1; }, 3000));
    EXPECT_EQ(received.at(0).at(0).toStringList(), arguments);
  }
  SingleInstance next(name());
  EXPECT_TRUE(next.takeDataLock(data.path()));
}

// Builds that locked the data with Qt's lock file and this one keep out of each other's way: a held
// Qt lock keeps this start out, a file left by a process that has ended is taken over, and the
// holder it then names keeps a Qt lock out.
TEST(SingleInstanceTest, ALockOfEarlierBuildsIsRespectedBothWays) {
  QTemporaryDir data;
  const QString path = data.path() + QStringLiteral("/instance.lock");
  const QString name = QStringLiteral("quorvane-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  {
    QLockFile earlier(path);
    ASSERT_TRUE(earlier.tryLock(0));
    SingleInstance start(name);
    EXPECT_FALSE(start.takeDataLock(data.path()));
  }
  {
    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("999999999\nquorvane\n" + QSysInfo::machineHostName().toUtf8() + '\n');
  }
  SingleInstance start(name);
  ASSERT_TRUE(start.takeDataLock(data.path()));
  QLockFile later(path);
  later.setStaleLockTime(0);
  EXPECT_FALSE(later.tryLock(0));
  EXPECT_EQ(later.error(), QLockFile::LockFailedError);
}

TEST(UserStores, OneFilePerUserAFailedOpenLeavesTheFileAloneAndADamagedOneIsKeptAside) {
  UserStoreHost host;
  const QUuid a = QUuid::createUuid();
  const QUuid b = QUuid::createUuid();
  host.switchTo(a);
  ASSERT_NE(host.store(), nullptr);
  const QString fileA = host.store()->filePath();
  EXPECT_TRUE(fileA.endsWith(a.toString(QUuid::WithoutBraces).toLower() + QStringLiteral(".sqlite")));
  host.switchTo(b);
  ASSERT_NE(host.store(), nullptr);
  EXPECT_NE(host.store()->filePath(), fileA);
  host.switchTo(std::nullopt);
  EXPECT_EQ(host.store(), nullptr);
  EXPECT_TRUE(QFile::exists(fileA));  // A's store waits for A's return

  // A store of a newer version: reported in plain words, not deleted or rewritten.
  const QUuid c = QUuid::createUuid();
  const QString newer = ModelStore::fileForUser(c.toString(QUuid::WithoutBraces));
  {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(newer.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE qv_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "INSERT INTO qv_meta VALUES ('schema_version', '9.0.0');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const auto bytesOf = [](const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray newerBytes = bytesOf(newer);
  QString failure;
  host.onOpenFailure = [&failure](const StoreError &error) { failure = error.userText(); };
  host.switchTo(c);
  EXPECT_EQ(host.store(), nullptr);
  EXPECT_EQ(failure, StoreError::userText(StoreError::Problem::newerVersion));
  EXPECT_FALSE(failure.contains(newer));
  EXPECT_EQ(bytesOf(newer), newerBytes);

  // A damaged file: kept aside under a dated name, and a new store opened in its place.
  const QUuid d = QUuid::createUuid();
  const QString damaged = ModelStore::fileForUser(d.toString(QUuid::WithoutBraces));
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database, just bytes that must survive");
  }
  failure.clear();
  host.switchTo(d);
  ASSERT_NE(host.store(), nullptr);
  EXPECT_TRUE(failure.isEmpty());
  ASSERT_TRUE(host.store()->recovery().has_value());
  EXPECT_EQ(bytesOf(QFileInfo(damaged).absolutePath() + QLatin1Char('/') + host.store()->recovery()->keptAs),
            QByteArray("this is not a database, just bytes that must survive"));

  // Account deletion removes that user's store.
  host.switchTo(a);
  host.removeStoreOf(a);
  EXPECT_EQ(host.store(), nullptr);
  EXPECT_FALSE(QFile::exists(fileA));
}

// A store in a folder that cannot be written: offered read-only; taken, it shows its rows, its
// saves fail as "cannot be written", and file and folder stay as they were; declined, the failure
// is reported.
TEST(UserStores, AStoreInAFolderThatCannotBeWrittenOpensReadOnlyWhenChosen) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("store"));
  FullDisk disk(folder);
  const QString path = folder + QStringLiteral("/user.sqlite");
  {
    auto store = ModelStore::open(path);
    store->mainContext().insert(std::make_unique<Project>(QStringLiteral("只读"), ProjectType::ad, ProjectOrientation::landscape,
                                                          QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
    store->mainContext().save();
  }
  const QStringList files = QDir(folder).entryList(QDir::Files);
  disk.setReadOnly(true);
  for (const bool take : {false, true}) {
    SCOPED_TRACE(take ? "taken" : "declined");
    UserStoreHost host;
    host.setOpener([path](const QString &) { return ModelStore::open(path); });
    host.setReadOnlyOpener([path](const QString &) { return ModelStore::openReadOnly(path); });
    QList<StoreError::Problem> offered, failed;
    host.offerReadOnly = [&](const StoreError &e) {
      offered << e.problem();
      return take;
    };
    host.onOpenFailure = [&](const StoreError &e) { failed << e.problem(); };
    host.switchTo(QUuid::createUuid());
    EXPECT_EQ(offered, QList<StoreError::Problem>{StoreError::Problem::cannotWrite});
    if (!take) {
      EXPECT_EQ(host.store(), nullptr);
      EXPECT_EQ(failed, QList<StoreError::Problem>{StoreError::Problem::cannotWrite});
      continue;
    }
    ASSERT_NE(host.store(), nullptr);
    ModelContext &context = host.store()->mainContext();
    ASSERT_EQ(context.fetch<Project>().size(), 1);
    context.fetch<Project>().first()->setName(QStringLiteral("改名"));
    EXPECT_THROW(context.save(), StoreError);
    EXPECT_EQ(context.saveProblem(), StoreError::Problem::cannotWrite);
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
}

// What the store's context holds unsaved (a pull's rows between its saves) is in the file once the
// host closes the store, by a change of user or by its own end (the app's quit).
TEST(UserStores, ClosingTheStoreSavesWhatItsContextHolds) {
  for (const bool byQuit : {false, true}) {
    SCOPED_TRACE(byQuit ? "host ended" : "user changed");
    const QUuid user = QUuid::createUuid();
    QString file;
    {
      UserStoreHost host;
      host.switchTo(user);
      ASSERT_NE(host.store(), nullptr);
      file = host.store()->filePath();
      host.store()->mainContext().insert(std::make_unique<Project>(QStringLiteral("拉来的"), ProjectType::ad,
                                                                   ProjectOrientation::landscape, QString(), std::nullopt,
                                                                   QDateTime::currentDateTimeUtc()));
      if (!byQuit) host.switchTo(QUuid::createUuid());
    }
    std::unique_ptr<ModelStore> reopened = ModelStore::open(file);
    const QList<Project *> projects = reopened->mainContext().fetch<Project>();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects.first()->name(), QStringLiteral("拉来的"));
  }
}

// A deleted account leaves no preference behind that names it or a project it owned; what
// belongs to other accounts and to projects of others stays.
TEST(UserStores, AccountDeletionRemovesThePreferencesOfTheUserAndTheirProjects) {
  QTemporaryDir dir;
  Preferences prefs(dir.filePath(QStringLiteral("preferences.json")));
  UserStoreHost host;
  host.setPreferences(&prefs);
  const QUuid gone = QUuid::createUuid();
  const QString goneLower = gone.toString(QUuid::WithoutBraces).toLower();
  const QString goneUpper = goneLower.toUpper();
  const QString otherUpper = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  host.switchTo(gone);
  ASSERT_NE(host.store(), nullptr);
  ModelContext &context = host.store()->mainContext();
  const auto addProject = [&context](const QString &owner) {
    auto *p = context.insert(std::make_unique<Project>(QStringLiteral("P"), ProjectType::ad, ProjectOrientation::landscape,
                                                      QString(), std::nullopt, QDateTime::currentDateTimeUtc()));
    p->setOwnerID(owner);
    return p->remoteID().toString(QUuid::WithoutBraces);
  };
  const QString ownedUpper = addProject(goneUpper).toUpper();
  const QString othersUpper = addProject(otherUpper).toUpper();
  context.save();
  const QStringList removed{QStringLiteral("gearKits.") + goneLower,
                            QStringLiteral("mac.shotTable.layout.v1.%1.%2").arg(goneLower, ownedUpper.toLower()),
                            QStringLiteral("mac.script.selected.") + ownedUpper,
                            QStringLiteral("shootingSchedule.sceneOrder.") + ownedUpper,
                            QStringLiteral("mac.shotTable.columnWidths.") + ownedUpper.toLower()};
  const QStringList kept{QStringLiteral("gearKits.") + otherUpper.toLower(), QStringLiteral("mac.script.selected.") + othersUpper,
                         QStringLiteral("mac.appearance")};
  for (const QString &key : removed + kept) prefs.setValue(key, QStringLiteral("x"));
  host.switchTo(std::nullopt);  // signed out by the deletion before the store goes

  host.removeStoreOf(gone);
  for (const QString &key : removed) EXPECT_FALSE(prefs.contains(key)) << key.toStdString();
  for (const QString &key : kept) EXPECT_TRUE(prefs.contains(key)) << key.toStdString();
  EXPECT_FALSE(QFile::exists(ModelStore::fileForUser(goneLower)));
}

}  // namespace

namespace {

TEST(StoreFailure, IsReportedAtSignInAndTheWorkspaceStaysWithoutAStore) {
  auto prefs = makePreferences();
  Client c = makeClient();
  QuorvaneApp::Options options;
  options.storeOpener = [](const QString &) -> std::unique_ptr<ModelStore> {
    throw StoreError(QStringLiteral("file is not a database"), 26);
  };
  QuorvaneApp app(*c.client, *prefs, options);
  QStringList failures;
  app.onStoreFailure = [&failures](const StoreError &error) { failures.append(error.message()); };
  const QString email = uniqueEmail("storefail");
  createAccount(email, QStringLiteral("secret-1"));
  await(c.client->signInWithPassword(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(waitFor([&] { return !failures.isEmpty(); }));
  EXPECT_EQ(failures.first(), QStringLiteral("file is not a database"));
  EXPECT_EQ(app.stores().store(), nullptr);
  // Reported once, however often the session changes afterwards.
  await(c.client->refreshSession());
  QCoreApplication::processEvents();
  EXPECT_EQ(failures.size(), 1);
}

// A store whose saves fail is told once, in plain words with what is at risk; closing the window
// with changes the store could not take asks first: cancelling keeps the window, trying again
// saves once there is room, and only then does the window close.
TEST(StoreFailure, AFullDiskIsToldOnceAndClosingWithUnsavedChangesAsksFirst) {
  QTemporaryDir dir;
  FullDisk disk(dir.path());
  auto prefs = makePreferences();
  Client c = makeClient();
  QuorvaneApp::Options options;
  const QString path = dir.filePath(QStringLiteral("store.sqlite"));
  options.storeOpener = [path](const QString &) { return ModelStore::open(path); };
  QuorvaneApp app(*c.client, *prefs, options);
  QStringList told, risks, asked;
  app.onSaveProblem = [&](const QString &what, const QString &risk) {
    told.append(what);
    risks.append(risk);
  };
  std::function<QuorvaneApp::QuitChoice()> answer;
  app.askBeforeQuit = [&](const QString &what) {
    asked.append(what);
    return answer();
  };
  const QString email = uniqueEmail("fulldisk");
  createAccount(email, QStringLiteral("secret-1"));
  await(c.client->signInWithPassword(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(waitFor([&] { return app.stores().store() != nullptr; }));
  app.window()->show();
  ModelContext &context = app.stores().store()->mainContext();

  disk.setFull(true);
  Project *project = context.insert(std::make_unique<Project>(QStringLiteral("写不进去"), ProjectType::ad,
                                                              ProjectOrientation::landscape, QString(), std::nullopt,
                                                              QDateTime::currentDateTimeUtc()));
  project->setNeedsSync(true);
  for (int i = 0; i < 2; ++i) EXPECT_THROW(context.save(), StoreError);
  const QString diskFull = StoreError::userText(StoreError::Problem::diskFull);
  EXPECT_EQ(told, QStringList{diskFull});
  ASSERT_EQ(risks.size(), 1);
  EXPECT_FALSE(risks.first().isEmpty());

  answer = [] { return QuorvaneApp::QuitChoice::stay; };
  EXPECT_FALSE(app.window()->close());
  EXPECT_TRUE(app.window()->isVisible());
  EXPECT_EQ(asked, QStringList{diskFull});

  int tries = 0;
  answer = [&] {
    if (++tries == 2) disk.setFull(false);  // room made after the second question
    return QuorvaneApp::QuitChoice::retry;
  };
  EXPECT_TRUE(app.window()->close());
  EXPECT_EQ(asked.size(), 3);
  EXPECT_FALSE(context.hasChanges());
  const auto named = [](const Project *p) { return p->name() == QStringLiteral("写不进去"); };
  EXPECT_NE(ModelStore::open(path)->mainContext().fetchFirst<Project>(named), nullptr);
}

// Signing in on a damaged store tells the user what happened to the file (by its new name, no
// folder) and that the data comes back from the server.
TEST(StoreFailure, ADamagedStoreIsToldByTheNameItIsKeptUnder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("store.sqlite"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x5a'));
  }
  auto prefs = makePreferences();
  Client c = makeClient();
  QuorvaneApp::Options options;
  options.storeOpener = [path](const QString &) { return ModelStore::openRecovering(path); };
  QuorvaneApp app(*c.client, *prefs, options);
  QStringList told;
  app.onStoreRecovered = [&told](const QString &what, const QString &detail) { told << what << detail; };
  const QString email = uniqueEmail("damaged");
  createAccount(email, QStringLiteral("secret-1"));
  await(c.client->signInWithPassword(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
  ASSERT_NE(app.stores().store(), nullptr);
  const QString keptAs = app.stores().store()->recovery()->keptAs;
  EXPECT_TRUE(told.first().contains(keptAs)) << told.first().toStdString();
  EXPECT_FALSE(told.join(QLatin1Char(' ')).contains(dir.path()));
  EXPECT_TRUE(QFile::exists(dir.filePath(keptAs)));
}

// A project of the account (password "secret-1") made on the server from another client; its id.
QString serverProject(const QString &email, const QString &name) {
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  Client owner = makeClient();
  await(owner.client->signInWithPassword(email, QStringLiteral("secret-1")));
  await(owner.client->rpcRaw(QStringLiteral("upsert_project"),
                             {{QStringLiteral("p_id"), id}, {QStringLiteral("p_name"), name},
                              {QStringLiteral("p_type"), QStringLiteral("film")}, {QStringLiteral("p_orientation"), QStringLiteral("landscape")},
                              {QStringLiteral("p_client"), QString()}, {QStringLiteral("p_shooting_date"), QJsonValue()}}));
  return id;
}

// Shows the app's window and signs the account in (password "secret-1").
void showAndSignIn(QuorvaneApp &app, BackendClient &client, const QString &email) {
  app.window()->resize(1280, 800);
  app.window()->show();
  await(client.signInWithPassword(email, QStringLiteral("secret-1")));
}

// The project of that id in the app's open store, if any.
Project *storeProject(QuorvaneApp &app, const QString &id) {
  ModelStore *store = app.stores().store();
  return store ? store->mainContext().fetchFirst<Project>([&](const Project *p) { return p->remoteID() == QUuid(id); }) : nullptr;
}

QString serverProjectName(const QString &id) {
  return queryValue("SELECT name FROM public.projects WHERE id = $1::uuid", {id.toUtf8()});
}

// A store that turns out damaged while the app runs (a page of its file overwritten behind it) is
// made anew at the next safe point: the file kept aside under a dated name, the user told, and a new
// workspace on a new store that has the server's project again.
TEST(StoreFailure, AStoreDamagedWhileTheAppRunsIsMadeAnewAtTheNextSafePoint) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("store.sqlite"));
  auto prefs = makePreferences();
  Client c = makeClient();
  const QString email = uniqueEmail("damagedlive");
  createAccount(email, QStringLiteral("secret-1"));
  const QString projectID = serverProject(email, QStringLiteral("服务器上的项目"));
  ModelStore::open(path).reset();  // made and closed: its pages are in the file, not a journal
  QuorvaneApp::Options options;
  options.storeOpener = [path](const QString &) { return ModelStore::openRecovering(path); };
  options.storeCheckInterval = std::chrono::milliseconds(50);
  QuorvaneApp app(*c.client, *prefs, options);
  QStringList told;
  app.onStoreRecovered = [&told](const QString &what, const QString &detail) { told << what << detail; };
  app.onSaveProblem = [](const QString &, const QString &) {};
  showAndSignIn(app, *c.client, email);
  const auto hasProject = [&] { return storeProject(app, projectID) != nullptr; };
  ASSERT_TRUE(waitFor([&] { return app.rootView() && hasProject(); }, 30000));
  QPointer<RootView> before = app.rootView();
  ASSERT_FALSE(app.stores().store()->recovery().has_value());

  // One page of the file overwritten while the store is open.
  ASSERT_TRUE(DamagedPage::overwrite(path, "team"));

  ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 30000)) << "found at the next check and told";
  ModelStore *store = app.stores().store();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->recovery().has_value());
  const QString keptAs = store->recovery()->keptAs;
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^store\\.damaged-\\d{8}-\\d{6}\\.sqlite$")).match(keptAs).hasMatch())
      << keptAs.toStdString();
  EXPECT_TRUE(told.first().contains(keptAs)) << told.first().toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath(keptAs)));
  // A new workspace on the new store, which has the server's project back.
  ASSERT_TRUE(waitFor([&] { return !before && app.rootView(); }));
  ASSERT_TRUE(waitFor(hasProject, 30000));
  EXPECT_TRUE(ModelStore::checkIntegrity(path));
  EXPECT_FALSE(store->foundDamaged());
}

// Saves that find the store damaged while the app runs: the edit still goes to the server, and once
// it is there the store is made anew with it.
TEST(StoreFailure, SavesThatFindTheStoreDamagedLeadToANewStoreOnceTheEditIsSent) {
  QTemporaryDir dir;
  FullDisk disk(dir.path());
  const QString path = dir.filePath(QStringLiteral("store.sqlite"));
  auto prefs = makePreferences();
  Client c = makeClient();
  const QString email = uniqueEmail("malformed");
  createAccount(email, QStringLiteral("secret-1"));
  const QString projectID = serverProject(email, QStringLiteral("存不进去之前"));
  QuorvaneApp::Options options;
  options.storeOpener = [path](const QString &) { return ModelStore::openRecovering(path); };
  QuorvaneApp app(*c.client, *prefs, options);
  QStringList problems, told;
  app.onSaveProblem = [&](const QString &what, const QString &) { problems << what; };
  app.onStoreRecovered = [&](const QString &what, const QString &) { told << what; };
  showAndSignIn(app, *c.client, email);
  const auto project = [&] { return storeProject(app, projectID); };
  ASSERT_TRUE(waitFor([&] { return app.rootView() && project(); }, 30000));
  const auto serverName = [&] { return serverProjectName(projectID); };

  // The save meets a malformed file; the disk is sound again before anything else runs.
  ModelContext &context = app.stores().store()->mainContext();
  QPointer<Project> edited = project();
  edited->setName(QStringLiteral("存不进去时的改名"));
  edited->setNeedsSync(true);
  disk.failWith(SQLITE_CORRUPT);
  EXPECT_THROW(context.save(), StoreError);
  disk.failWith(0);
  EXPECT_EQ(problems, QStringList{StoreError::userText(StoreError::Problem::damaged)});
  EXPECT_TRUE(app.stores().store()->foundDamaged());
  EXPECT_TRUE(told.isEmpty()) << "not while the edit waits for the server";

  QCoro::Task<> push = ProjectSync::push(edited, *c.client);
  await(std::move(push));
  EXPECT_EQ(serverName(), QStringLiteral("存不进去时的改名"));
  ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 30000)) << "made anew once the edit was sent";
  ASSERT_NE(app.stores().store(), nullptr);
  ASSERT_TRUE(app.stores().store()->recovery().has_value());
  EXPECT_TRUE(QFile::exists(dir.filePath(app.stores().store()->recovery()->keptAs)));
  ASSERT_TRUE(waitFor([&] { return project() && project()->name() == QStringLiteral("存不进去时的改名"); }, 30000));
}

// Sessions deleted on the server while the app runs: the next call to the backend finds it out,
// the sign-in page says the session ended with the address filled in, and the edit made meanwhile
// stays on this computer and reaches the server after signing in again.
TEST(EndedSession, TheUserIsAskedToSignInAndTheUnsyncedEditGoesOutAfter) {
  auto prefs = makePreferences();
  Client c = makeClient();
  const QString email = uniqueEmail("revoked");
  const QString uid = createAccount(email, QStringLiteral("secret-1"));
  const QString projectID = serverProject(email, QStringLiteral("撤销之前"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("store.sqlite"));
  QuorvaneApp::Options options;
  options.storeOpener = [path](const QString &) { return ModelStore::open(path); };
  QuorvaneApp app(*c.client, *prefs, options);
  showAndSignIn(app, *c.client, email);
  const auto project = [&] { return storeProject(app, projectID); };
  ASSERT_TRUE(waitFor([&] { return app.rootView() && project(); }, 30000));
  const auto serverName = [&] { return serverProjectName(projectID); };

  ASSERT_TRUE(execSql("DELETE FROM auth.sessions WHERE user_id = $1::uuid", {uid.toUtf8()}));
  QPointer<Project> edited = project();
  edited->setName(QStringLiteral("撤销之后的改名"));
  QCoro::Task<> push = ProjectSync::saveAndPush(edited, *c.client);
  await(std::move(push));
  // Told at once, not when the token would have expired.
  ASSERT_TRUE(waitFor([&] { return app.gate()->screen() == AuthGate::Screen::signIn; }));
  auto *login = qobject_cast<LoginView *>(app.gate()->currentView());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->email(), email);
  EXPECT_EQ(login->shownMessage(),
            QStringLiteral("登录已失效，请重新登录。这台电脑上还没有同步的改动都已保留，登录后会继续同步。"));
  EXPECT_EQ(serverName(), QStringLiteral("撤销之前"));

  await(c.client->signInWithPassword(email, QStringLiteral("secret-1")));
  EXPECT_TRUE(waitFor([&] { return serverName() == QStringLiteral("撤销之后的改名"); }, 30000)) << "sent after signing in";
}

}  // namespace
