// Every text of the script folder has a translation in the four languages, with its placeholders.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(ScriptTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = TestEnv::sourceTextKeys(QStringLiteral("script"));
  ASSERT_GT(keys.size(), 60);
  const QStringList gaps = TestEnv::translationGaps(keys, {QStringLiteral("script")});
  EXPECT_TRUE(gaps.isEmpty()) << gaps.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
