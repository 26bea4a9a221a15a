// The field titles' translations match table headers written in those languages.
#include "LibraryTestSupport.h"
#include "TestEnv.h"

#include "import/StoryboardTableImport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// No test line selects a language, so fieldForHeader has to recognise Chinese, Japanese, Korean
// and English titles side by side.
TEST(Translations, TranslatedFieldTitlesMatchHeaders) {
  using StoryboardTableImport::Field;
  const struct {
    const char *header;
    Field field;
  } cases[] = {{"鏡號", Field::number},       {"カット番号", Field::number}, {"샷 번호", Field::number},
               {"Camera Movement", Field::movement}, {"画面内容", Field::content},  {"備註", Field::note},
               {"撮影場所", Field::scene},     {"Ignore", Field::ignore}};
  // fromUtf8 is needed because the headers hold non-ASCII bytes; streaming the header names the
  // failing row.
  for (const auto &c : cases)
    EXPECT_EQ(StoryboardTableImport::fieldForHeader(QString::fromUtf8(c.header)), c.field) << c.header;
}

}  // namespace
