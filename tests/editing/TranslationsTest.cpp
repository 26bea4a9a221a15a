// Undo names and the seconds unit follow the application language.
#include "EditingTestSupport.h"
#include "TestEnv.h"

#include "editing/ShotEdits.h"
#include "editing/ShotFieldBinding.h"
#include "model/Project.h"
#include "platform/LanguagePreferences.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// LanguagePreferences is shared, so the language set last stays in force for later code in the
// same process. Each setSelection is followed by applyTranslations before anything is read.
TEST(Translations, UndoNamesAndTheSecondsUnitFollowTheLanguage) {
  editingtest::EditingFixture f;
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  ShotEdits::addShot(f.project, f.context());
  EXPECT_EQ(f.history().undoActionName(), QStringLiteral("Add Shot"));
  // The same function reads 12 s under English and 12秒 under simplified Chinese, both as 12.0.
  EXPECT_EQ(parseDurationText(QStringLiteral("12 s")), 12.0);
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  EXPECT_EQ(parseDurationText(QStringLiteral("12秒")), 12.0);
  EXPECT_EQ(ShotEdits::scriptSplitUndoName(), QStringLiteral("从脚本拆镜"));
}
