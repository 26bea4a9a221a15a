// Every text of the settings window and the command palette has its four translations.
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(SettingsTranslations, EveryTextHasAllFourLanguages) {
  for (const char *folder : {"settings", "palette"}) {
    const QSet<QString> keys = TestEnv::sourceTextKeys(QString::fromLatin1(folder));
    ASSERT_GT(keys.size(), 10) << folder;
    const QStringList gaps = TestEnv::translationGaps(keys, {QString::fromLatin1(folder)});
    EXPECT_TRUE(gaps.isEmpty()) << folder << "\n" << gaps.join(QLatin1Char('\n')).toStdString();
  }
}
