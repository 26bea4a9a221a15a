// Every text of the editing folder has its four translations with the same placeholders, and undo
// names follow the application language.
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

namespace {

QSet<QString> sourceKeys() {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re(qvtr\("((?:[^"\\]|\\.)*)")re"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/editing"), {QStringLiteral("*.cpp")});
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    auto m = call.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) keys.insert(m.next().captured(1));
  }
  return keys;
}

}  // namespace

TEST(Translations, EveryEditingTextHasAllFourLanguages) {
  const QSet<QString> keys = sourceKeys();
  ASSERT_GT(keys.size(), 25);
  for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
    const auto entries =
        TestEnv::tsEntries(TestEnv::sourceDir() + QStringLiteral("/src/i18n/editing_%1.ts").arg(QString::fromLatin1(lang)));
    for (const QString &key : keys) {
      EXPECT_FALSE(entries.value(key).isEmpty()) << lang << ": " << key.toStdString();
      for (const char *p : {"%@", "%lld"})
        EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
            << lang << ": " << key.toStdString();
    }
  }
}

TEST(Translations, UndoNamesAndTheSecondsUnitFollowTheLanguage) {
  editingtest::EditingFixture f;
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  ShotEdits::addShot(f.project, f.context());
  EXPECT_EQ(f.history().undoActionName(), QStringLiteral("Add Shot"));
  EXPECT_EQ(parseDurationText(QStringLiteral("12 s")), 12.0);
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  EXPECT_EQ(parseDurationText(QStringLiteral("12秒")), 12.0);
  EXPECT_EQ(ShotEdits::scriptSplitUndoName(), QStringLiteral("从脚本拆镜"));
}
