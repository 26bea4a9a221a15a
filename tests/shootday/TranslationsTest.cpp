// Every text of the shoot-day folder has its four translations with the same placeholders, and
// the gear categories read as plain names in Simplified Chinese.
#include "TestEnv.h"
#include "model/GearCategory.h"
#include "platform/LanguagePreferences.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> sourceKeys() {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/shootday"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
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

TEST(ShootDayTranslations, EveryTextHasAllFourLanguages) {
  const QSet<QString> keys = sourceKeys();
  ASSERT_GT(keys.size(), 100);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries = TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/shootday_%1.ts")
                                                                        .arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) {
      EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
            << lang << ": " << key.toStdString();
    }
  }
}

TEST(ShootDayTranslations, GearCategoriesReadPlainInSimplifiedChinese) {
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  EXPECT_EQ(displayName(GearCategory::camera), QStringLiteral("摄影"));
  EXPECT_EQ(displayName(GearCategory::other), QStringLiteral("其他"));
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  EXPECT_NE(displayName(GearCategory::camera), QStringLiteral("器材分类·摄影"));
  language.setSelection(AppLanguage::system);
  language.applyTranslations();
}

}  // namespace
