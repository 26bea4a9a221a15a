// Every text of the collaboration views has a translation in the four languages, placeholders kept,
// and the field labels of the activity feed are among them.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> collabKeys() {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression label(QStringLiteral(R"re(\{QStringLiteral\("[a-z_]+"\), "((?:[^"\\]|\\.)*)"\})re"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/collab"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (const auto *re : {&call, &label}) {
      auto m = re->globalMatch(text);
      while (m.hasNext()) keys.insert(m.next().captured(1));
    }
  }
  return keys;
}

TEST(CollabTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = collabKeys();
  ASSERT_GT(keys.size(), 120);
  EXPECT_TRUE(keys.contains(QStringLiteral("备注/机位")));
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries =
        TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/collab_%1.ts").arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) {
      EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
            << lang << ": " << key.toStdString();
    }
  }
}

}  // namespace
