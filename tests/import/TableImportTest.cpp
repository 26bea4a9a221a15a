// Storyboard tables: parsing within the limits, header matching, row checks and shot inputs.
#include "import/StoryboardTableImport.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace sti = StoryboardTableImport;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
using sti::Field;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// The message of the ImportError a call throws; empty when it does not throw.
template <class F>
QString errorOf(F &&call) {
  try {
    call();
  } catch (const sti::ImportError &e) {
    return e.message();
  }
  return {};
}

struct ParseCase {
  const char *name;
  QString text;
  QStringList headers;
  QList<QStringList> rows;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, GivesHeadersAndRows) {
  const ParseCase &c = GetParam();
  const sti::Table t = sti::parse(c.text);
  EXPECT_EQ(t.headers, c.headers);
  EXPECT_EQ(t.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTable,
    ::testing::Values(
        ParseCase{"tabs", u("镜号\t画面\n1\t远景, 街道"), {u("镜号"), u("画面")}, {{u("1"), u("远景, 街道")}}},
        ParseCase{"commas", u("a,b\n1,2"), {"a", "b"}, {{"1", "2"}}},
        ParseCase{"tabInsideQuotesOnFirstLine", u("\"a\tb\",c\n1,2"), {u("a\tb"), "c"}, {{"1", "2"}}},
        ParseCase{"tabOnlyOnSecondLine", u("a,b\n1\t2,3"), {"a", "b"}, {{u("1\t2"), "3"}}},
        ParseCase{"crlfAndCr", u("a,b\r\n1,2\r3,4"), {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        ParseCase{"leadingBom", u("\xEF\xBB\xBF\xEF\xBB\xBF" "a,b\n1,2\xEF\xBB\xBF"), {"a", "b"}, {{"1", "2"}}},
        ParseCase{"quotedKeepsDelimitersAndBreaks", u("a,b\n\" x,\ty\nz \",\"say \"\"hi\"\"\""), {"a", "b"},
                  {{u("x,\ty\nz"), u("say \"hi\"")}}},
        ParseCase{"spacesAfterClosingQuote", u("a,b\n\"q\"  ,2"), {"a", "b"}, {{"q", "2"}}},
        ParseCase{"quoteInsideUnquotedCell", u("a,b\nx\"y, \"z\""), {"a", "b"}, {{u("x\"y"), u("\"z\"")}}},
        ParseCase{"blankLinesDropped", u("\n , \t\na,b\n,\n1,2\n\n"), {"a", "b"}, {{"1", "2"}}},
        ParseCase{"shortRowKept", u("a,b,c\n1"), {"a", "b", "c"}, {{"1"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TableImport, ParseRefusesBadTextsWithTheirMessages) {
  const QString after = u("引号后的内容格式有误，请检查 CSV 文件。");
  const QString header = u("请包含第一行字段标题，以及至少一个镜头。");
  const struct {
    QString text;
    QString message;
  } cases[] = {
      {u("a,b\n\"q\"x,2"), after},
      {u("a,b\n\"q\"\"\"\"x\"y,2"), after},
      {u("a,b\n\"open,2"), u("有未闭合的双引号，请检查 CSV 文件。")},
      {u("a,b"), header},
      {QString(), header},
      {u("a,b\n1,2,3"), u("有行的列数超过标题行；含逗号或换行的 CSV 单元格需要用双引号包住。")},
  };
  for (const auto &c : cases) EXPECT_EQ(errorOf([&] { sti::parse(c.text); }), c.message) << c.text.toStdString();
}

TEST(TableImport, LimitsCountBytesColumnsCharactersAndRows) {
  // 2,000,000 UTF-8 bytes pass; one more is refused; the limit counts bytes, not characters.
  QString exact = u("a\n");
  for (int i = 0; i < 199; ++i) exact += QString(9999, QLatin1Char('x')) + u("\n");
  exact += QString(9998, QLatin1Char('x'));
  ASSERT_EQ(exact.toUtf8().size(), 2'000'000);
  EXPECT_EQ(errorOf([&] { sti::parse(exact); }), QString());
  EXPECT_EQ(errorOf([&] { sti::parse(exact + u("x")); }), u("内容过多，请分批导入（每次最多 1000 个镜头）。"));
  EXPECT_EQ(errorOf([&] { sti::parse(QString(700'000, QChar(0x4E00))); }),
            u("内容过多，请分批导入（每次最多 1000 个镜头）。"));

  QStringList cols64;
  for (int i = 0; i < 64; ++i) cols64 << QStringLiteral("c%1").arg(i);
  EXPECT_EQ(sti::parse(cols64.join(u',') + u("\nx")).headers.size(), 64);
  EXPECT_EQ(errorOf([&] { sti::parse(u("a\n1\n") + QString(64, QLatin1Char(','))); }), u("表格最多支持 64 列。"));

  const QString cell10000 = QString(9998, QLatin1Char('x'));
  EXPECT_EQ(errorOf([&] { sti::parse(u("a\n ") + cell10000 + u(" ")); }), QString());
  EXPECT_EQ(errorOf([&] { sti::parse(u("a\n  ") + cell10000 + u(" ")); }),
            u("单个单元格超过 10000 字，请精简后再导入。"));
  // A character is a grapheme: 10000 letters with combining marks still fit.
  QString marked;
  for (int i = 0; i < 10000; ++i) marked += u("e\xCC\x81");
  EXPECT_EQ(errorOf([&] { sti::parse(u("a\n") + marked); }), QString());

  QString rows = u("h");
  for (int i = 0; i < 1000; ++i) rows += u("\nr");
  EXPECT_EQ(sti::parse(rows).rows.size(), 1000);
  EXPECT_EQ(errorOf([&] { sti::parse(rows + u("\nr")); }), u("每次最多导入 1000 个镜头，请分批导入。"));
}

TEST(TableImport, DecodeTextAcceptsUnicodeAndRefusesLegacyEncodings) {
  const QString text = u("镜号,画面内容\n1,咖啡");
  EXPECT_EQ(sti::decodeText(text.toUtf8()), text);
  // A UTF-8 byte-order mark stays and parse drops it.
  const QString withBom = sti::decodeText(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
  EXPECT_EQ(sti::parse(withBom).headers.first(), u("镜号"));
  for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
    QStringEncoder enc(encoding, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(sti::decodeText(enc(text)), text);
  }
  // GB18030 bytes of the same table: refused with the message, never decoded into garbage.
  const QByteArray gb18030("\xBE\xB5\xBA\xC5,\xBB\xAD\xC3\xE6\xC4\xDA\xC8\xDD\n1,\xBF\xA7\xB7\xC8");
  const QString refusal = u("请将表格另存为 CSV UTF-8，或直接从 Excel 复制表格粘贴。暂不直接读取 .xlsx 文件。");
  EXPECT_EQ(errorOf([&] { sti::decodeText(gb18030); }), refusal);
  EXPECT_EQ(errorOf([&] { sti::decodeText(QByteArray("PK\x03\x04\x14\x00\x06\x00\xFF", 9)); }), refusal);
  EXPECT_EQ(errorOf([&] { sti::decodeText(QByteArray(2'000'001, 'a')); }),
            u("文件过大，请分批导入（每次不超过 2 MB / 1000 个镜头）。"));
}

TEST(TableImport, HeadersMatchTitlesAliasesAndTranslations) {
  const struct {
    const char *header;
    Field field;
  } cases[] = {
      {"Shot No.", Field::number}, {"SHOT_NO", Field::number},  {"镜头号", Field::number},
      {"时长（秒）", Field::duration}, {"时长(秒)", Field::duration}, {"参考图", Field::ignore},
      {"备注", Field::note},         {"  ", Field::ignore},       {"忽略", Field::ignore},
      {"Dialogue", Field::dialogue}, {"Shot size", Field::size},  {"镜头运动", Field::movement},
      {"Time of day", Field::time},  {"Location", Field::scene},  {"Tags", Field::tags},
      {"Focal Length", Field::focal},
  };
  for (const auto &c : cases) EXPECT_EQ(sti::fieldForHeader(u(c.header)), c.field) << c.header;
  EXPECT_EQ(sti::guessFields({u("备注"), u("画面"), u("备注")}),
            (QList<Field>{Field::note, Field::content, Field::note}));
  EXPECT_EQ(sti::normalizeHeader(u("Shot No.")), u("shotno"));
}

TEST(TableImport, MappingProblemsStopTheConversion) {
  const sti::Table t{{u("a"), u("b")}, {{u("1"), u("x")}}};
  const auto single = [&](const QList<Field> &mapping) {
    const sti::Conversion c = sti::makeShots(t, mapping);
    EXPECT_TRUE(c.rows.isEmpty());
    return c.problems;
  };
  EXPECT_EQ(single({Field::note, Field::note}), QStringList{u("同一个字段不能对应多列，请把重复的列设为忽略。")});
  EXPECT_EQ(single({Field::number, Field::note}), QStringList{u("请至少选择一列作为画面内容。")});
  EXPECT_EQ(single({Field::content}), QStringList{u("字段映射不完整。")});
}

TEST(TableImport, RowsGetNumbersAndEveryProblemNamesItsRow) {
  const sti::Table t{{u("镜号"), u("画面内容"), u("时长"), u("参考")},
                     {
                         {u(""), u("a"), u("90")},            // row 2: generated 01
                         {u(""), u(""), u(""), u("pic.jpg")}, // row 3: skipped, takes no number
                         {u("02"), u("b"), u("1:30")},        // row 4: explicit 02
                         {u(""), u("c"), u("三秒")},          // row 5: generated 03, bad duration
                         {u("03"), u("d")},                   // row 6: duplicate of generated 03
                         {u("1\n2"), u("e")},                 // row 7: line break
                         {QString(65, QLatin1Char('n')), u("f")},
                         {u("1"), u("g")},
                         {u("01"), u("h")},                   // same as the generated 01
                     }};
  const sti::Conversion c = sti::makeShots(t, sti::guessFields(t.headers));
  QStringList numbers;
  for (const sti::Row &r : c.rows) numbers << r.value(Field::number);
  EXPECT_EQ(numbers, (QStringList{u("01"), u("02"), u("03"), u("03"), u("1\n2"), QString(65, QLatin1Char('n')),
                                  u("1"), u("01")}));
  EXPECT_EQ(c.problems, (QStringList{
                            u("第 5 行：时长「三秒」无法识别，请使用秒数或分:秒。"),
                            u("第 6 行：镜号「03」重复。"),
                            u("第 7 行：镜号格式不正确。"),
                            u("第 8 行：镜号格式不正确。"),
                            u("第 10 行：镜号「01」重复。"),
                        }));
  EXPECT_FALSE(c.rows.first().values.contains(Field::ignore));

  const sti::Conversion empty = sti::makeShots(sti::Table{{u("画面")}, {{u("")}}}, {Field::content});
  EXPECT_EQ(empty.problems, QStringList{u("没有可导入的镜头。")});
}

TEST(TableImport, ShotInputTakesTheRowsValuesAndCleansTags) {
  sti::Row row;
  row.values = {{Field::number, u("7")}, {Field::content, u("咖啡")}, {Field::duration, u("1:30")},
                {Field::tags, u("a，b、A")}, {Field::focal, QString()}};
  const ShotInput input = row.makeShotInput();
  EXPECT_EQ(input.shotNumber, u("7"));
  EXPECT_EQ(input.content, u("咖啡"));
  EXPECT_EQ(input.durationText, u("1:30"));
  EXPECT_EQ(input.tags, (QStringList{u("a"), u("b")}));
  EXPECT_TRUE(input.focalLength.isEmpty());
  EXPECT_TRUE(input.takeNote.isEmpty());
  EXPECT_FALSE(input.customFields);
}

}  // namespace
