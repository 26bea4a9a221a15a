// Every text of the table has a translation in the four languages, placeholders kept.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(Translations, EveryTableTextHasAllFourLanguages) {
  const QSet<QString> keys = TestEnv::sourceTextKeys(QStringLiteral("table"));
  ASSERT_GT(keys.size(), 30);
  const QStringList gaps = TestEnv::translationGaps(keys, {QStringLiteral("table")});
  EXPECT_TRUE(gaps.isEmpty()) << gaps.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
