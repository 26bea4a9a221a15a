// Every text of the schedule has its four translations, placeholders kept; counts take the plural
// form their language asks for.
#include "TestEnv.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Scans the schedule sources for Chinese texts passed to qvtr and checks that each has a non-empty
// entry in four .ts languages, with as many %@ and %lld placeholders as the key. The first test
// takes its keys from sourceKeys and reads the .ts files through TestEnv. The second calls qvtr
// itself, so it has to switch the shared LanguagePreferences, apply each switch, and put the
// earlier selection back.
QSet<QString> sourceKeys(const QStringList &files) {
  QSet<QString> keys;
  // An escaped quote does not end the match, and escapes stay as written in the source.
  static const QRegularExpression call(QStringLiteral(R"re(qvtr\("((?:[^"\\]|\\.)*)")re"));
  // A literal without a character in this range is left out, so Latin or placeholder-only keys are
  // not checked.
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
  // With no keys the loops below would check nothing and pass.
  ASSERT_GT(keys.size(), 40);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    auto entries = TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/schedule_%1.ts").arg(QString::fromLatin1(lang)));
    // A key may be in either table, so both are merged before the lookup.
    entries.insert(TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/model_%1.ts").arg(QString::fromLatin1(lang))));
    for (const QString &key : keys) {
      EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
            << lang << ": " << key.toStdString();
    }
  }
}

// English says "1 shoot day" and "2 shoot days"; texts without plural forms, and languages
// without plurals, are unchanged by the count.
TEST(ScheduleTranslations, CountsTakeTheirPluralForm) {
  // The selection is shared by the whole process, so later tests would see a changed one.
  const AppLanguage before = LanguagePreferences::shared().selection();
  LanguagePreferences::shared().setSelection(AppLanguage::english);
  LanguagePreferences::shared().applyTranslations();
  struct Case {
    const char *key;
    qint64 n;
    const char *expected;
  };
  for (const Case &c : {Case{"%lld 个拍摄日", 1, "1 shoot day"}, Case{"%lld 个拍摄日", 2, "2 shoot days"},
                        Case{"%lld 个拍摄日", 0, "0 shoot days"}, Case{"%lld 镜", 1, "1 shot"},
                        Case{"%lld 镜", 12, "12 shots"}, Case{"%lld 分钟", 1, "1 min"}})
    EXPECT_EQ(qvtr(c.key, c.n), QString::fromUtf8(c.expected)) << c.key << " " << c.n;
  LanguagePreferences::shared().setSelection(AppLanguage::japanese);
  LanguagePreferences::shared().applyTranslations();
  // With a single form, the text for 2 with its digit changed to 1 must equal the text for 1.
  EXPECT_EQ(qvtr("%lld 镜", qint64(1)), qvtr("%lld 镜", qint64(2)).replace(QLatin1Char('2'), QLatin1Char('1')));
  LanguagePreferences::shared().setSelection(before);
  LanguagePreferences::shared().applyTranslations();
}

}  // namespace
