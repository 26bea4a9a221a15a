// The shot table as CSV: read back with a CSV reader, quoting, formulas neutralised.
#include "ExportTestSupport.h"
#include "export/BoardContent.h"
#include "export/ShotCsvExport.h"
#include "platform/LanguagePreferences.h"

#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

// Exports four shots whose cells are hard to carry in CSV and parses the bytes back, so quoting is
// judged by the cells recovered, not by the raw text. The other tests pin what a round trip can't
// show on its own: the tag separator for each language, the exact header of an empty export, and
// the quoting and apostrophe rules of a single field.
TEST(ShotCsv, ReadsBackToTheSameCells) {
  Fixture fx;
  ProjectCustomColumn text{QStringLiteral("c1"), QStringLiteral("道具,服装"), QStringLiteral("text"), std::nullopt, std::nullopt};
  ProjectCustomColumn select{QStringLiteral("c2"), QStringLiteral("机位"), QStringLiteral("select"), std::nullopt,
                             QList<ProjectCustomColumn::Option>{{QStringLiteral("o1"), QStringLiteral("A机"), QString()}}};
  // The true flag marks this column as deleted: it gets neither a header nor a cell, even though
  // the first shot still holds a value for c3.
  ProjectCustomColumn gone{QStringLiteral("c3"), QStringLiteral("已删"), QStringLiteral("text"), true, std::nullopt};
  fx.project->setCustomColumnsJSON(ProjectCustomColumn::encodeList({text, select, gone}));
  Shot *a = fx.addShot(QStringLiteral("a\"b\nc"), ShotStatus::shot, QStringLiteral("=HYPERLINK(\"x\")"), 90);
  a->setTags({QStringLiteral("夜景"), QStringLiteral("外景")});
  a->setCustomFieldsJSON(QStringLiteral(R"({"c1":"帽子","c2":"o1","c3":"x"})"));
  Shot *b = fx.addShot(kJapanese + kEmoji, ShotStatus::pending, std::nullopt, 7.5);
  // An option id that the select column doesn't list gives an empty cell; the raw id is not
  // written out.
  b->setCustomFieldsJSON(QStringLiteral(R"({"c2":"removed-option"})"));
  Shot *c = fx.addShot(QStringLiteral("cr\ronly"));
  // Custom fields that don't parse as JSON must still leave the row at full width, with its custom
  // cells present.
  c->setCustomFieldsJSON(QStringLiteral("not json"));
  Shot *d = fx.addShot(QStringLiteral("The **lantern** in [rain]{red}\n- *slow*"));
  d->setNote(QStringLiteral("3:17 <stopped>. ~~cut~~"));

  const QByteArray bytes = ShotCsvExport::exportShotsCSV(*fx.project, {a, b, c, d});
  // The UTF-8 byte order mark comes first; spreadsheet programs such as Excel use it to recognise
  // the encoding.
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_FALSE(bytes.endsWith("\r\n"));
  const auto rows = ShotCsvExport::parseCsv(QString::fromUtf8(bytes));
  ASSERT_EQ(rows.size(), 5);
  // 13 fixed columns plus the two live custom ones make 15, in the header as in each shot's row.
  for (const QStringList &row : rows) EXPECT_EQ(row.size(), 15);
  EXPECT_EQ(rows[0].mid(13), (QStringList{"道具,服装", "机位"}));
  EXPECT_EQ(rows[1][0], QStringLiteral("1"));
  EXPECT_EQ(rows[1][6], QStringLiteral("90"));
  EXPECT_EQ(rows[1][8], QStringLiteral("a\"b\nc"));
  EXPECT_EQ(rows[1][9], QStringLiteral("'=HYPERLINK(\"x\")"));  // neutralised, not run
  EXPECT_EQ(rows[1][12], QStringLiteral("夜景、外景"));
  EXPECT_EQ(rows[1].mid(13), (QStringList{"帽子", "A机"}));
  EXPECT_EQ(rows[2][6], QStringLiteral("7.5"));
  EXPECT_EQ(rows[2][8], kJapanese + kEmoji);
  EXPECT_EQ(rows[2].mid(13), (QStringList{"", ""}));
  EXPECT_EQ(rows[3][8], QStringLiteral("cr\ronly"));  // quoted, so the CR stays inside its cell
  EXPECT_EQ(rows[3][6], QString());
  // Plain text, no markup.
  EXPECT_EQ(rows[4][8], QStringLiteral("The lantern in rain\nslow"));
  EXPECT_EQ(rows[4][10], QStringLiteral("3:17 <stopped>. cut"));
}

// Tags are joined with the app language's list separator: "、" in Chinese, ", " in English.
TEST(ShotCsv, TagsJoinInTheAppLanguage) {
  LanguagePreferences &language = LanguagePreferences::shared();
  // The tags themselves are not translated, so 外景 stays as it is under English and only the
  // separator changes.
  const QStringList tags{QStringLiteral("外景"), QStringLiteral("Night")};
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  EXPECT_EQ(joinedTags(tags), QStringLiteral("外景、Night"));
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  EXPECT_EQ(joinedTags(tags), QStringLiteral("外景, Night"));
  // Left in the keys' own language: once translations are installed, every later selection
  // installs its own, and the other tests read the Chinese texts.
  language.setSelection(AppLanguage::simplified);
}

TEST(ShotCsv, EmptyListIsTheHeaderOnly) {
  Fixture fx;
  const QByteArray bytes = ShotCsvExport::exportShotsCSV(*fx.project, {});
  // mid(3) drops the three bytes of the byte order mark. Comparing the whole remainder also shows
  // that no line break follows the header.
  EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), QStringLiteral("镜号,景别,运镜,焦段,场景时段,拍摄场景,时长(秒),状态,画面内容,台词,拍摄备注,实拍记录,标签"));
}

TEST(ShotCsv, FieldRules) {
  struct Case { const char *in; const char *out; };
  // The apostrophe goes in before quoting: =1,2 becomes '=1,2, whose comma then puts quotes around
  // the whole, apostrophe included. A minus counts as a formula in -1, but a lone dash or a dash
  // and space, as in a list item, is left alone.
  for (const Case c : {Case{"plain", "plain"}, Case{"a,b", "\"a,b\""}, Case{"+1", "'+1"}, Case{"@x", "'@x"},
                       Case{"-1", "'-1"}, Case{"- item", "- item"}, Case{"-", "-"}, Case{"\tx", "'\tx"},
                       Case{"=1,2", "\"'=1,2\""}, Case{"", ""}})
    EXPECT_EQ(ShotCsvExport::csvField(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
