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
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// What the file on disk holds now.
QJsonObject onDisk(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace

TEST(PreferencesWrites, KeysSetTogetherGoToTheFileTogetherAfterTheDelay) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  Preferences prefs(path);
  prefs.setValue(QStringLiteral("mac.window.lastWasWorkspace"), true);
  prefs.setValue(QStringLiteral("app.language"), QStringLiteral("en"));
  prefs.remove(QStringLiteral("app.language"));
  prefs.setValue(QStringLiteral("mac.appearance"), QStringLiteral("dark"));
  EXPECT_TRUE(onDisk(path).isEmpty()) << "nothing is written while the caller's turn runs";
  EXPECT_TRUE(prefs.hasUnwritten());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prefs.hasUnwritten(); }, 5000));
  EXPECT_EQ(onDisk(path), (QJsonObject{{QStringLiteral("mac.window.lastWasWorkspace"), true},
                                       {QStringLiteral("mac.appearance"), QStringLiteral("dark")}}));
}

TEST(PreferencesWrites, AValueSetAgainUnchangedWritesNothing) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  Preferences prefs(path);
  prefs.setValue(QStringLiteral("mac.window.lastWasWorkspace"), true);
  prefs.setValue(QStringLiteral("count"), 3);
  prefs.sync();
  ASSERT_FALSE(prefs.hasUnwritten());
  const ino_t written = inode(path);
  ASSERT_NE(written, ino_t(0));
  prefs.setValue(QStringLiteral("mac.window.lastWasWorkspace"), true);
  prefs.setValue(QStringLiteral("count"), 3);
  prefs.remove(QStringLiteral("never.set"));
  EXPECT_FALSE(prefs.hasUnwritten());
  prefs.sync();
  EXPECT_EQ(inode(path), written);
  // Another kind is another value: the file keeps the kind it was given.
  prefs.setValue(QStringLiteral("count"), QStringLiteral("3"));
  EXPECT_TRUE(prefs.hasUnwritten());
  prefs.sync();
  EXPECT_EQ(onDisk(path).value(QStringLiteral("count")), QJsonValue(QStringLiteral("3")));
  EXPECT_NE(inode(path), written);
}

// The process killed once the value was written: by sync(), by the delay, by the application's
// quit; the file holds it, whole.
struct KillCase {
  const char *name;
  void (*afterSet)(Preferences &);
};

class PreferencesKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(PreferencesKilled, AWrittenValueSurvivesTheKill) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  {
    Preferences before(path);
    before.setValue(QStringLiteral("kept"), QStringLiteral("from before"));
  }
  EXPECT_EXIT(
      {
        Preferences prefs(path);
        prefs.setValue(QStringLiteral("app.language"), QStringLiteral("ja"));
        prefs.setValue(QStringLiteral("home.notificationsLastSeen"), 1735689600.5);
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
    ::testing::Values(KillCase{"sync", [](Preferences &p) { p.sync(); }},
                      KillCase{"delay",
                               [](Preferences &p) { QTest::qWaitFor([&] { return !p.hasUnwritten(); }, 5000); }},
                      KillCase{"quit",
                               [](Preferences &) {
                                 QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
                                 QCoreApplication::exec();
                               }}),
    [](const auto &info) { return std::string(info.param.name); });
