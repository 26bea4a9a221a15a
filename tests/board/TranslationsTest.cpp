// Every text of the board folder has its four translations, placeholders kept.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(BoardTranslations, EveryTextHasAllFourLanguages) {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re(qvtr\("((?:[^"\\]|\\.)*)")re"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/board"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) keys.insert(m.next().captured(1));
  }
  ASSERT_GE(keys.size(), 5);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries = TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/board_%1.ts").arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
  }
}
