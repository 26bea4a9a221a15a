// Every text of the schedule has its four translations, placeholders kept.
#include "TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> sourceKeys(const QStringList &files) {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re(qvtr\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  for (const QString &path : files) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const QString key = m.next().captured(1);
      if (key.contains(han)) keys.insert(key);
    }
  }
  return keys;
}

TEST(ScheduleTranslations, EveryTextHasAllFourLanguages) {
  QStringList files;
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/schedule"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) files.append(it.next());
  // The grouping's texts live in the model and are translated with the schedule's.
  for (const char *model : {"ShootingScheduleGroup.cpp", "ScheduleGrouping.cpp"})
    files.append(TestEnv::sourceDir() + QStringLiteral("/src/model/") + QString::fromLatin1(model));
  const QSet<QString> keys = sourceKeys(files);
  ASSERT_GT(keys.size(), 40);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    auto entries = TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/schedule_%1.ts").arg(QString::fromLatin1(lang)));
    entries.insert(TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/model_%1.ts").arg(QString::fromLatin1(lang))));
    for (const QString &key : keys) {
      EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
            << lang << ": " << key.toStdString();
    }
  }
}

}  // namespace
