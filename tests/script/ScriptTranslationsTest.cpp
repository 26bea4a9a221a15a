// Every text of the script folder has a translation in the four languages, with its placeholders.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> scriptKeys() {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re(qvtr\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/script"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = call.globalMatch(text); m.hasNext();) {
      const QString key = m.next().captured(1);
      if (key.contains(han)) keys.insert(key);
    }
  }
  return keys;
}

TEST(ScriptTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = scriptKeys();
  ASSERT_GT(keys.size(), 60);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries = TestEnv::tsEntries(TestEnv::sourceDir() +
                                            QStringLiteral("/src/i18n/script_%1.ts").arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) {
      EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
            << lang << ": " << key.toStdString();
    }
  }
}

}  // namespace
