// Counts take the plural form their language asks for.
#include "TestEnv.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <gtest/gtest.h>

namespace {

// English says "1 shoot day" and "2 shoot days"; texts without plural forms, and languages
// without plurals, are unchanged by the count.
TEST(ScheduleTranslations, CountsTakeTheirPluralForm) {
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
  EXPECT_EQ(qvtr("%lld 镜", qint64(1)), qvtr("%lld 镜", qint64(2)).replace(QLatin1Char('2'), QLatin1Char('1')));
  LanguagePreferences::shared().setSelection(before);
  LanguagePreferences::shared().applyTranslations();
}

}  // namespace
