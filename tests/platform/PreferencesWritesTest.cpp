/*
 * Checks when Preferences puts values in its file and that they outlast the process. setValue()
 * and remove() have written by the time they return; setValueSoon() holds a value until the event
 * loop has run for a while, sync() is called, the application quits or another write takes it
 * along. The tests read the file directly and compare its inode to see whether it was replaced.
 * The last test kills a child process and reads the file from the parent.
 */
#include "TestEnv.h"
#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The file's inode: every write makes a new file and renames it over the old.
ino_t inode(const QString &path) {
  // The word struct is needed, as the function stat hides the type of the same name. 0 stands for
  // a file that cannot be examined, so a caller rules it out before comparing.
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// What the file on disk holds now.
QJsonObject onDisk(const QString &path) {
  QFile file(path);
  // A file that does not exist yet reads as an empty object, just like one without a JSON object
  // in it.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace

TEST(PreferencesWrites, StateHeldForLaterGoesToTheFileTogetherAndAChangeGoesAtOnce) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  Preferences prefs(path);
  prefs.setValueSoon(QStringLiteral("mac.window.lastWasWorkspace"), true);
  prefs.setValueSoon(QStringLiteral("mac.loginArt.last"), QStringLiteral("stage-left"));
  EXPECT_TRUE(onDisk(path).isEmpty()) << "nothing is written while the caller's turn runs";
  EXPECT_TRUE(prefs.hasUnwritten());
  // Waits by running the event loop, which the delayed write needs; a plain sleep would leave the
  // values held.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prefs.hasUnwritten(); }, 5000));
  EXPECT_EQ(onDisk(path), (QJsonObject{{QStringLiteral("mac.window.lastWasWorkspace"), true},
                                       {QStringLiteral("mac.loginArt.last"), QStringLiteral("stage-left")}}));

  // A change is in the file when the call returns, and takes held state with it.
  prefs.setValueSoon(QStringLiteral("mac.loginArt.last"), QStringLiteral("stage-right"));
  prefs.setValue(QStringLiteral("app.language"), QStringLiteral("en"));
  EXPECT_FALSE(prefs.hasUnwritten());
  EXPECT_EQ(onDisk(path).value(QStringLiteral("app.language")), QJsonValue(QStringLiteral("en")));
  EXPECT_EQ(onDisk(path).value(QStringLiteral("mac.loginArt.last")), QJsonValue(QStringLiteral("stage-right")));
  prefs.remove(QStringLiteral("app.language"));
  EXPECT_FALSE(onDisk(path).contains(QStringLiteral("app.language")));
}

TEST(PreferencesWrites, AValueSetAgainUnchangedWritesNothing) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  Preferences prefs(path);
  prefs.setValueSoon(QStringLiteral("mac.window.lastWasWorkspace"), true);
  // Writes count and takes the held value with it, so the file is complete before its inode is
  // noted.
  prefs.setValue(QStringLiteral("count"), 3);
  ASSERT_FALSE(prefs.hasUnwritten());
  const ino_t written = inode(path);
  ASSERT_NE(written, ino_t(0));
  prefs.setValueSoon(QStringLiteral("mac.window.lastWasWorkspace"), true);
  prefs.setValue(QStringLiteral("count"), 3);
  prefs.remove(QStringLiteral("never.set"));
  EXPECT_FALSE(prefs.hasUnwritten());
  prefs.sync();
  EXPECT_EQ(inode(path), written);
  // Another kind is another value: the file keeps the kind it was given.
  prefs.setValue(QStringLiteral("count"), QStringLiteral("3"));
  EXPECT_EQ(onDisk(path).value(QStringLiteral("count")), QJsonValue(QStringLiteral("3")));
  EXPECT_NE(inode(path), written);
}

// The process killed once the value was written: at once, by sync(), by the delay, by the
// application's quit; the file holds it, whole.
struct KillCase {
  const char *name;
  bool soon;  // held by setValueSoon()
  // Runs between the set and the kill. It must bring held values to the file, and may do nothing
  // where setValue() was used.
  void (*afterSet)(Preferences &);
};

class PreferencesKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(PreferencesKilled, AWrittenValueSurvivesTheKill) {
  // The child is forked at the statement below and keeps path as it is. The threadsafe style would
  // run the test body anew in a second process, with its own call of tempDir().
  GTEST_FLAG_SET(death_test_style, "fast");
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  {
    // An older value from an object already gone: it must still be there after the child's writes
    // have replaced the file.
    Preferences before(path);
    before.setValue(QStringLiteral("kept"), QStringLiteral("from before"));
  }
  // SIGKILL cannot be caught: the destructor of prefs does not run and nothing is flushed on the
  // way out, so the parent finds just what had already reached the file.
  EXPECT_EXIT(
      {
        Preferences prefs(path);
        const auto set = GetParam().soon ? &Preferences::setValueSoon : &Preferences::setValue;
        (prefs.*set)(QStringLiteral("app.language"), QStringLiteral("ja"));
        (prefs.*set)(QStringLiteral("home.notificationsLastSeen"), 1735689600.5);
        GetParam().afterSet(prefs);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  Preferences after(path);
  EXPECT_EQ(after.stringValue(QStringLiteral("app.language")), QStringLiteral("ja"));
  EXPECT_EQ(after.doubleValue(QStringLiteral("home.notificationsLastSeen")), 1735689600.5);
  EXPECT_EQ(after.stringValue(QStringLiteral("kept")), QStringLiteral("from before"));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, PreferencesKilled,
    ::testing::Values(KillCase{"atOnce", false, [](Preferences &) {}},
                      KillCase{"sync", true, [](Preferences &p) { p.sync(); }},
                      KillCase{"delay", true,
                               [](Preferences &p) { QTest::qWaitFor([&] { return !p.hasUnwritten(); }, 5000); }},
                      KillCase{"quit", true,
                               [](Preferences &) {
                                 // Queued, because quit() has no effect before exec() runs. The
                                 // loop then handles it and returns, and the kill comes after
                                 // that.
                                 QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
                                 QCoreApplication::exec();
                               }}),
    [](const auto &info) { return std::string(info.param.name); });
