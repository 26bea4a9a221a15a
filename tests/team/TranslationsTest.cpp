// Every text of the members and team views has a translation in the four languages.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> teamSourceKeys() {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/team"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const QString key = m.next().captured(1);
      if (key.contains(han)) keys.insert(key);
    }
  }
  return keys;
}

TEST(TeamTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = teamSourceKeys();
  ASSERT_GT(keys.size(), 100);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries =
        TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/team_%1.ts").arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) {
      const QString text = entries.value(key);
      EXPECT_FALSE(text.isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), text.count(QString::fromLatin1(p))) << lang << ": " << key.toStdString();
    }
  }
}

}  // namespace
