// The gear categories read as plain names in Simplified Chinese.
#include "TestEnv.h"
#include "model/GearCategory.h"
#include "platform/LanguagePreferences.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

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
