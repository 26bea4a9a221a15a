// Every text of the images folder has its four translations, placeholders kept.
#include "TestEnv.h"

#include <gtest/gtest.h>

TEST(ImagesTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = TestEnv::sourceTextKeys(QStringLiteral("images"));
  ASSERT_GE(keys.size(), 5);
  const QStringList gaps = TestEnv::translationGaps(keys, {QStringLiteral("images")});
  EXPECT_TRUE(gaps.isEmpty()) << gaps.join(QLatin1Char('\n')).toStdString();
}
