// Every text of the embedded pages' native side has its four translations.
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(WebTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = TestEnv::sourceTextKeys(QStringLiteral("web"));
  ASSERT_GT(keys.size(), 1);
  const QStringList gaps = TestEnv::translationGaps(keys, {QStringLiteral("web")});
  EXPECT_TRUE(gaps.isEmpty()) << gaps.join(QLatin1Char('\n')).toStdString();
}
