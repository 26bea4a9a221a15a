/*
 * Checks that Preferences keeps typed values in a JSON file and announces each set and remove. The
 * getters return an optional, which is empty if the key holds another kind of value. To prove that
 * a value came from disk, an earlier object or a plain QFile writes the file and is closed before
 * a new Preferences opens it.
 */
#include "TestEnv.h"
#include "platform/Preferences.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(Preferences, KeepsJsonKindsAcrossReopen) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  {
    Preferences prefs(path);
    prefs.setValue(QStringLiteral("mac.window.lastWasWorkspace"), true);
    prefs.setValue(QStringLiteral("home.notificationsLastSeen"), 1735689600.5);
    prefs.setValue(QStringLiteral("app.language"), QStringLiteral("en"));
    prefs.setValue(QStringLiteral("count"), 3);
  }
  Preferences prefs(path);
  EXPECT_EQ(prefs.boolValue(QStringLiteral("mac.window.lastWasWorkspace")), true);
  EXPECT_EQ(prefs.doubleValue(QStringLiteral("home.notificationsLastSeen")), 1735689600.5);
  EXPECT_EQ(prefs.stringValue(QStringLiteral("app.language")), QStringLiteral("en"));
  EXPECT_EQ(prefs.intValue(QStringLiteral("count")), 3);
  // A value of another kind counts as missing.
  EXPECT_FALSE(prefs.boolValue(QStringLiteral("app.language")).has_value());
  EXPECT_FALSE(prefs.stringValue(QStringLiteral("mac.window.lastWasWorkspace")).has_value());
  // 1735689600.5 has a fraction, so it is refused here and not cut down to an integer.
  EXPECT_FALSE(prefs.intValue(QStringLiteral("home.notificationsLastSeen")).has_value());
}

TEST(Preferences, StringTrueIsNotABool) {
  const QString path = TestEnv::tempDir() + QStringLiteral("/preferences.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"mac.window.lastWasWorkspace": "true", "mac.openInspectorOnAddShot": false})");
  file.close();
  Preferences prefs(path);
  EXPECT_FALSE(prefs.boolValue(QStringLiteral("mac.window.lastWasWorkspace")).has_value());
  // Compared as an optional, so a missing value would fail: empty is not equal to false.
  EXPECT_EQ(prefs.boolValue(QStringLiteral("mac.openInspectorOnAddShot")), false);
}

TEST(Preferences, EveryWriteIsAnnounced) {
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/p.json"));
  QSignalSpy spy(&prefs, &Preferences::changed);
  prefs.setValue(QStringLiteral("k"), 1);
  prefs.setValue(QStringLiteral("k"), 1);
  prefs.remove(QStringLiteral("k"));
  // The second set changes nothing and is announced all the same. ASSERT ends the test on a wrong
  // count, because at(2) below needs three entries.
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(2).at(0).toString(), QStringLiteral("k"));
  EXPECT_FALSE(prefs.contains(QStringLiteral("k")));
}
