// The gate's order of precedence and the window frame it asks for.
#include "Await.h"
#include "AuthTestSupport.h"

#include "auth/AuthService.h"
#include "auth/AuthGate.h"
#include "auth/AuthWindow.h"
#include "platform/Clock.h"
#include "platform/MemorySecretStore.h"
#include "platform/Preferences.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace authtest;
using Screen = AuthGate::Screen;

namespace {

// A secret store that answers after a pause, so the gate is seen while the account loads.
class SlowSecretStore final : public SecretStore {
public:
  // Suspends for 300 ms before it looks the key up, which leaves the caller in its loading state
  // for that long. The key is taken by value because the coroutine goes on after the call has
  // returned, when a referenced argument could be gone.
  QCoro::Task<std::optional<QByteArray>> read(QString key) override {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(300);
    co_await timer;
    co_return m_values.value(key) ? std::optional<QByteArray>(*m_values.value(key)) : std::nullopt;
  }
  QCoro::Task<bool> write(QString key, QByteArray value) override {
    m_values.insert(key, std::make_shared<QByteArray>(value));
    co_return true;
  }
  QCoro::Task<bool> remove(QString key) override {
    m_values.remove(key);
    co_return true;
  }

private:
  // The pointer separates a missing key from an empty value: value() gives a null pointer for a
  // key that was never written, and read() turns that into nullopt.
  QHash<QString, std::shared_ptr<QByteArray>> m_values;
};

TEST(Gate, ShowsScreensInOrderOfPrecedence) {
  auto prefs = makePreferences();
  SlowSecretStore secrets;
  // Must be a copy: the client it comes from is a temporary, destroyed at the end of this
  // statement.
  const DeploymentConfig config = makeClient().client->config();
  BackendClient client(config, &secrets, Clock::system());

  // Gets one entry for each workspace built, so its size shows when the gate builds one and its
  // entries show for whom.
  QList<QUuid> built;
  int signedOut = 0;
  AuthGate::Delegate delegate;
  delegate.makeWorkspace = [&built](AuthService &, const QUuid &uid) -> QWidget * {
    built.append(uid);
    return new QWidget;
  };
  delegate.signedOut = [&signedOut] { ++signedOut; };
  // Set before the gate exists, so the gate meets the flag on its first decision, while nobody is
  // signed in.
  prefs->setValue(QStringLiteral("mac.pendingProfileSetup"), true);
  AuthGate gate(client, *prefs, delegate);
  gate.resize(900, 600);
  gate.show();
  // Holds because the secret store takes 300 ms to answer.
  EXPECT_EQ(gate.screen(), Screen::loading);
  ASSERT_TRUE(waitFor([&] { return gate.screen() != Screen::loading; }));
  // Pending profile while signed out: still the sign-in view; the gate never clears the flag.
  EXPECT_EQ(gate.screen(), Screen::signIn);
  EXPECT_EQ(gate.minimumSize(), QSize(880, 580));

  const QString email = uniqueEmail("gate");
  createAccount(email, QStringLiteral("secret-1"));
  // Signs in on the client and not through gate.auth(), so the gate has to follow the change of
  // session by itself.
  await(client.signInWithPassword(email, QStringLiteral("secret-1")));
  ASSERT_TRUE(waitFor([&] { return gate.screen() == Screen::profileSetup; }));
  prefs->setValue(QStringLiteral("mac.pendingProfileSetup"), false);
  // No wait here: the change of the preference alone must switch the screen, before setValue
  // returns.
  ASSERT_EQ(gate.screen(), Screen::workspace);
  // One entry means that no workspace was built behind the profile form. It is an ASSERT because
  // first() needs an entry.
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first(), *gate.auth().userID());
  EXPECT_EQ(gate.minimumSize(), QSize(920, 600));

  // An interactive sign-in's signal is consumed by the workspace.
  gate.auth().setJustAuthenticated(true);
  ASSERT_TRUE(waitFor([&] { return !gate.auth().justAuthenticated(); }));

  // A recovery link replaces the workspace; ending recovery brings it back (built anew).
  gate.openURL(QUrl(QStringLiteral("quorvane://reset-password")));
  ASSERT_TRUE(waitFor([&] { return gate.screen() == Screen::setNewPassword; }));
  EXPECT_EQ(gate.minimumSize(), QSize(880, 580));
  gate.auth().setPasswordRecovery(false);
  // Checked without a wait, so ending recovery must switch the screen directly.
  EXPECT_EQ(gate.screen(), Screen::workspace);

  // Sign-out stops the feed once and shows the sign-in view; another user gets a new workspace.
  await(gate.auth().signOut());
  EXPECT_EQ(gate.screen(), Screen::signIn);
  // Still 1, so being signed out at the start did not count as a sign-out.
  EXPECT_EQ(signedOut, 1);
  const QString second = uniqueEmail("gate2");
  createAccount(second, QStringLiteral("secret-1"));
  await(client.signInWithPassword(second, QStringLiteral("secret-1")));
  // The pending flag is false by now, so the second account goes straight to the workspace without
  // the profile form.
  ASSERT_EQ(gate.screen(), Screen::workspace);
  // Uses last() because the return from recovery has added an entry of its own for the first user.
  EXPECT_EQ(built.last(), *gate.auth().userID());
  EXPECT_NE(built.last(), built.first());
  EXPECT_EQ(signedOut, 1);
}

// A stored frame and whether it counts as usable. A null stored means that the key is never
// written.
struct FrameCase {
  const char *name;
  const char *stored;
  bool valid;
};

class SavedFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SavedFrame, IsValidOnlyWhenReadableAndLargeEnough) {
  auto prefs = makePreferences();
  if (GetParam().stored) prefs->setValue(QStringLiteral("mac.workspace.windowFrame"), QString::fromLatin1(GetParam().stored));
  EXPECT_EQ(AuthWindow::savedWorkspaceFrame(*prefs).has_value(), GetParam().valid);
  // Without a stored mode, the last window counts as the workspace exactly when a frame is valid.
  EXPECT_EQ(AuthWindow::lastWasWorkspace(*prefs), GetParam().valid);
  prefs->setValue(QStringLiteral("mac.window.lastWasWorkspace"), QStringLiteral("yes"));
  EXPECT_EQ(AuthWindow::lastWasWorkspace(*prefs), GetParam().valid);  // not a Bool: missing
  prefs->setValue(QStringLiteral("mac.window.lastWasWorkspace"), false);
  // A real false wins even over a valid frame: for "Exact" the three answers are true, true and
  // false.
  EXPECT_FALSE(AuthWindow::lastWasWorkspace(*prefs));
}

// 920 by 600 is the smallest size accepted, so 919 wide or 599 high is one short. Only the size is
// judged: an origin of -300 is fine, as fitting the frame into the screen is done elsewhere.
INSTANTIATE_TEST_SUITE_P(Frames, SavedFrame,
                         ::testing::Values(FrameCase{"Missing", nullptr, false},
                                           FrameCase{"Exact", "{{10, 20}, {920, 600}}", true},
                                           FrameCase{"Large", "{{-300, 40}, {1280, 800}}", true},
                                           FrameCase{"TooNarrow", "{{0, 0}, {919, 800}}", false},
                                           FrameCase{"TooLow", "{{0, 0}, {1280, 599}}", false},
                                           FrameCase{"NotARect", "wide", false}),
                         [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

TEST(WindowFrame, SignInSizeThenSavedWorkspaceFrameFittedIntoTheScreen) {
  auto prefs = makePreferences();
  prefs->setValue(QStringLiteral("mac.workspace.windowFrame"), QStringLiteral("{{3000, 2000}, {1000, 700}}"));
  QMainWindow window;
  window.setGeometry(100, 100, 1200, 800);
  AuthWindow probe(&window, *prefs);
  // A fixed screen in place of the real one, so the expected numbers hold on any machine.
  probe.visibleFrameProvider = [] { return QRect(0, 0, 1440, 900); };
  probe.requestMode(false, true);
  probe.applyMode();
  EXPECT_EQ(window.geometry().size(), QSize(880, 600));
  // The window shrinks around its centre: from 1200 by 800 at (100, 100) to 880 by 600 at (260,
  // 200).
  EXPECT_EQ(window.geometry().center(), QRect(100, 100, 1200, 800).center());
  EXPECT_EQ(window.maximumSize(), QSize(880, 760));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(prefs->boolValue(QStringLiteral("mac.window.lastWasWorkspace")), std::optional<bool>(false));

  // The sign-in limit of 880 by 760 must be lifted on the way, or the window couldn't reach 1000
  // wide. The saved corner (3000, 2000) is pulled back to 1440 - 1000 = 440 and 900 - 700 = 200.
  probe.requestMode(true, true);
  probe.applyMode();
  // Off screen: moved inside at the same size.
  EXPECT_EQ(window.geometry(), QRect(440, 200, 1000, 700));
  EXPECT_EQ(window.minimumSize(), QSize(920, 600));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  // Moving the workspace window saves its frame at once.
  window.setGeometry(50, 60, 1100, 720);
  QCoreApplication::processEvents();
  probe.saveWorkspaceFrame();
  // The same form that savedWorkspaceFrame reads: origin first, then size.
  EXPECT_EQ(prefs->stringValue(QStringLiteral("mac.workspace.windowFrame")), QStringLiteral("{{50, 60}, {1100, 720}}"));
}

// Each write rewrites the preferences file: a start in the mode of the last one writes nothing.
TEST(WindowFrame, TheLastModeIsWrittenOnlyWhenItChanges) {
  auto prefs = makePreferences();
  const QString key = QStringLiteral("mac.window.lastWasWorkspace");
  prefs->setValue(key, true);
  QMainWindow window;
  window.setGeometry(0, 0, 1000, 700);
  AuthWindow probe(&window, *prefs);
  probe.visibleFrameProvider = [] { return QRect(0, 0, 1440, 900); };
  // Created after the setup write above, so it counts only what the window's mode changes write.
  QSignalSpy writes(prefs.get(), &Preferences::changed);
  probe.requestMode(true, true);
  probe.applyMode();
  EXPECT_EQ(writes.count(), 0);
  probe.requestMode(false, true);
  probe.applyMode();
  // Exactly one write, so the switch to sign-in stores nothing besides the mode. It is an ASSERT
  // because first() needs an entry.
  ASSERT_EQ(writes.count(), 1);
  EXPECT_EQ(writes.first().first().toString(), key);
  EXPECT_EQ(prefs->boolValue(key), std::optional<bool>(false));
}

TEST(WindowFrame, WorkspaceWithoutSavedFrameTakesTheDefaultSize) {
  auto prefs = makePreferences();
  QMainWindow window;
  window.setGeometry(0, 0, 880, 600);
  AuthWindow probe(&window, *prefs);
  probe.visibleFrameProvider = [] { return QRect(0, 0, 1440, 900); };
  probe.requestMode(true, true);
  probe.applyMode();
  // 48 less than the visible area in each direction. Centred, that leaves a margin of 24 on every
  // side.
  EXPECT_EQ(window.geometry().size(), QSize(1392, 852));
  EXPECT_EQ(window.geometry().center(), QRect(0, 0, 1440, 900).center());
}

}  // namespace
