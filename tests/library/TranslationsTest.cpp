// Every text of the library, home and import folders has a translation in the four languages, and
// the field titles' translations match table headers written in those languages.
#include "LibraryTestSupport.h"
#include "TestEnv.h"

#include "import/StoryboardTableImport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<QString> sourceKeys(const QString &folder) {
  QSet<QString> keys;
  static const QRegularExpression call(QStringLiteral(R"re((?:qvtr|QV_TR_NOOP)\("((?:[^"\\]|\\.)*)")re"));
  static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
  QDirIterator it(TestEnv::sourceDir() + QStringLiteral("/src/") + folder, {QStringLiteral("*.cpp")});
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

TEST(Translations, EveryTextHasAllFourLanguages) {
  for (const char *folder : {"library", "home", "import"}) {
    const QSet<QString> keys = sourceKeys(QString::fromLatin1(folder));
    ASSERT_GT(keys.size(), 20) << folder;
    for (const char *lang : {"zh_Hant", "en", "ja", "ko"}) {
      const auto entries = TestEnv::tsEntries(
          TestEnv::sourceDir() + QStringLiteral("/src/i18n/%1_%2.ts").arg(QString::fromLatin1(folder), QString::fromLatin1(lang)));
      for (const QString &key : keys) {
        EXPECT_FALSE(entries.value(key).isEmpty()) << folder << " " << lang << ": " << key.toStdString();
        for (const char *p : {"%@", "%lld"})
          EXPECT_EQ(key.count(QString::fromLatin1(p)), entries.value(key).count(QString::fromLatin1(p)))
              << lang << ": " << key.toStdString();
      }
    }
  }
}

TEST(Translations, TranslatedFieldTitlesMatchHeaders) {
  using StoryboardTableImport::Field;
  const struct {
    const char *header;
    Field field;
  } cases[] = {{"鏡號", Field::number},       {"カット番号", Field::number}, {"샷 번호", Field::number},
               {"Camera Movement", Field::movement}, {"画面内容", Field::content},  {"備註", Field::note},
               {"撮影場所", Field::scene},     {"Ignore", Field::ignore}};
  for (const auto &c : cases)
    EXPECT_EQ(StoryboardTableImport::fieldForHeader(QString::fromUtf8(c.header)), c.field) << c.header;
}

}  // namespace
