// Every text of the import folder has its four translations, placeholders kept.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(ImportTranslations, EveryTextHasAllFourLanguages) {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/import"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const QString key = m.next().captured(1);
      if (key.contains(han)) keys.insert(key);
    }
  }
  ASSERT_GE(keys.size(), 50);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries =
        TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/import_%1.ts").arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) {
      const QString value = entries.value(key);
      EXPECT_FALSE(value.isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QLatin1String(p)), value.count(QLatin1String(p))) << lang << ": " << key.toStdString();
    }
  }
}
