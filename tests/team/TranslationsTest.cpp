// Every text of the members and team views has a translation in the four languages.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(TeamTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = TestEnv::sourceTextKeys(QStringLiteral("team"));
  ASSERT_GT(keys.size(), 100);
  const QStringList gaps = TestEnv::translationGaps(keys, {QStringLiteral("team")});
  EXPECT_TRUE(gaps.isEmpty()) << gaps.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
