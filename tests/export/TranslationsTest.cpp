// Every text of the export folder has a translation in the four languages, with its placeholders.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> sourceKeys() {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression cjk(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/export"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const QString key = m.next().captured(1);
      if (key.contains(cjk)) keys.insert(key);
    }
  }
  return keys;
}

TEST(ExportTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = sourceKeys();
  ASSERT_GT(keys.size(), 60);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries = TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/export_%1.ts").arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) {
      EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
            << lang << ": " << key.toStdString();
    }
  }
}

}  // namespace
