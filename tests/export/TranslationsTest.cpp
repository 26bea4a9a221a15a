// Every text of the exports has its four translations, placeholders kept.
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(ExportTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = TestEnv::sourceTextKeys(QStringLiteral("export"));
  ASSERT_GT(keys.size(), 60);
  const QStringList gaps = TestEnv::translationGaps(keys, {QStringLiteral("export")});
  EXPECT_TRUE(gaps.isEmpty()) << gaps.join(QLatin1Char('\n')).toStdString();
}
