// Script text rules: counts and reading time, plain text, cues, tidy lines, merging, file bytes.
#include "script/ProjectScriptUtils.h"
#include "richtext/MarkdownPlainText.h"
#include "script/ScriptFileFormat.h"
#include "script/ScriptIO.h"
#include "script/ScriptMerge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

using ProjectScriptUtils::characterCount;

struct CountCase {
  const char *name;
  const char *text;
  qint64 count;
  qint64 seconds;
};

class CharacterCount : public testing::TestWithParam<CountCase> {};

TEST_P(CharacterCount, CountsIdeographsOneEachAndWordsAsOne) {
  const CountCase &c = GetParam();
  EXPECT_EQ(characterCount(QString::fromUtf8(c.text)), (ProjectScriptUtils::Count{c.count, c.seconds}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CharacterCount,
    testing::Values(CountCase{"empty", "", 0, 0}, CountCase{"chinese", "今天下雨了，我们在屋里拍。", 11, 3},
                    CountCase{"english", "The quick brown fox doesn't jump.", 6, 2},
                    CountCase{"mixed", "他说：hello, world! it’s 3点〇分。", 9, 3},
                    CountCase{"markupIgnored", "# 第一场\n**夜** [街](https://x.y) `code`", 6, 2},
                    CountCase{"kanaAndHangul", "こんにちは 안녕하세요", 2, 1},
                    CountCase{"extensionB", "\xF0\xA0\x80\x80\xF0\xA0\x80\x81 ok", 3, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Counts of edited texts come from the counts of their previous versions: whatever the edit
// (across fences, table rows and separators, line breaks, surrogate pairs), the count is the one
// of the text counted afresh.
TEST(CharacterCountOfEdits, EqualsTheCountAfreshOverRandomEdits) {
  static const char *pieces[] = {"```", "  ```js", "| 甲 | 乙 |", "|---|---|", "a | b", "| :--- | ---: |", "---",
                                 "# 第一场", "- [x] 完成", "今天下雨了", "the quick fox", "", "**粗** `x`", "|",
                                 "\n", "\n\n", "`", "-", " ", "中", "word", "\xF0\xA0\x80\x80", "||"};
  std::mt19937 random(71);
  auto piece = [&] { return QString::fromUtf8(pieces[random() % std::size(pieces)]); };
  auto lines = [&](int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << piece();
    return out.join(QLatin1Char('\n'));
  };
  QString texts[2] = {lines(300), lines(120)};
  for (int step = 0; step < 3000; ++step) {
    QString &text = texts[step % 7 == 0 ? 1 : 0];
    const qsizetype at = qsizetype(random() % quint32(text.size() + 1));
    const qsizetype removed = std::min<qsizetype>(text.size() - at, qsizetype(random() % (step % 50 == 0 ? 400 : 12)));
    QString inserted;
    for (int k = int(random() % 4); k > 0; --k) inserted += random() % 2 ? piece() : piece() + QLatin1Char('\n');
    text.replace(at, removed, inserted);
    ASSERT_EQ(characterCount(text).count, ProjectScriptUtils::characterCountAfresh(text))
        << "step " << step << ": " << qPrintable(text.left(200));
  }
}

TEST(PlainText, RemovesBlockAndInlineMarksKeepsFencesAndTables) {
  const QString in = QStringLiteral(
      "# 标题\n> 引 **粗** ~~删~~\n- [x] 完成\n1. \\*强调\\*\n---\n| 甲 | 乙 |\n| :--- | ---: |\n| 1 | 2 |\n```\n**原样**\n```");
  EXPECT_EQ(MarkdownPlainText::plainText(in),
            QStringLiteral("标题\n引 粗 删\n完成\n*强调*\n\n甲 乙\n1 2\n**原样**"));
  EXPECT_EQ(MarkdownPlainText::plainText(QStringLiteral(">")), QStringLiteral(">"));
  EXPECT_EQ(MarkdownPlainText::plainText(QStringLiteral("> ")), QString());
  EXPECT_EQ(MarkdownPlainText::plainText(QStringLiteral("```\n# 不闭合\n**粗**")), QStringLiteral("# 不闭合\n**粗**"));
}

TEST(TeleprompterRules, CuesAndTidyLines) {
  EXPECT_EQ(ProjectScriptUtils::stripBracketCues(QStringLiteral("（低声）你好  世界(笑)\n\n\n【停顿】再见")),
            QStringLiteral("你好 世界\n\n再见"));
  EXPECT_EQ(ProjectScriptUtils::stripBracketCues(QStringLiteral("（甲（乙）丙）")), QStringLiteral("丙）"));
  EXPECT_EQ(ProjectScriptUtils::tidyLines({"", "  ", "word \t", "", "", "  next", ""}), QStringLiteral("word\n\n  next"));
  const QList<VoiceoverSegment> segments{{QUuid::createUuid(), QStringLiteral("1"), QStringLiteral("你好")},
                                         {QUuid::createUuid(), QStringLiteral("2A"), QStringLiteral("**再见**")}};
  EXPECT_EQ(ProjectScriptUtils::voiceoverText(segments, QStringLiteral("镜头")),
            QStringLiteral("镜头 1\n你好\n\n镜头 2A\n再见"));
}

struct MergeCase {
  const char *name;
  const char *ours;
  const char *theirs;
  const char *merged;
};

class UnionMerge : public testing::TestWithParam<MergeCase> {};

TEST_P(UnionMerge, KeepsEveryLineOfBothSides) {
  const MergeCase &c = GetParam();
  EXPECT_EQ(ScriptMerge::mergeUnion(QString::fromUtf8(c.ours), QString::fromUtf8(c.theirs)), QString::fromUtf8(c.merged));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, UnionMerge,
    testing::Values(MergeCase{"same", "a\nb", "a\nb", "a\nb"},
                    MergeCase{"appendedByEach", "a\nb\nmine", "a\nb\ntheirs", "a\nb\ntheirs\nmine"},
                    MergeCase{"apartEdits", "mine\na\nb\nc", "a\nb\nc\ntheirs", "mine\na\nb\nc\ntheirs"},
                    MergeCase{"sameLineChanged", "a\nB mine\nc", "a\nB theirs\nc", "a\nB theirs\nB mine\nc"},
                    MergeCase{"oneSideEmpty", "", "x", "x\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Merge3, ReplaysTypingOntoAMergedText) {
  // Written "a\nb"; came back merged with another member's line; meanwhile "b" became "b2".
  EXPECT_EQ(ScriptMerge::merge3(QStringLiteral("a\nb"), QStringLiteral("a\nb2"), QStringLiteral("x\na\nb")),
            QStringLiteral("x\na\nb2"));
  EXPECT_EQ(ScriptMerge::merge3(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("z")), QStringLiteral("z"));
}

QByteArray utf16(const QString &text, QStringConverter::Encoding encoding, bool bom) {
  QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  return encoder.encode(text);
}

TEST(ScriptFiles, TextEncodingsDecodeOrFailNeverGarbage) {
  const QString text = QStringLiteral("第一场 日 外\nHello 世界");
  using Format = ScriptFormat;
  EXPECT_EQ(ScriptFileFormat::decodeText(text.toUtf8(), Format::md), text);
  EXPECT_EQ(ScriptFileFormat::decodeText("\xEF\xBB\xBF" + text.toUtf8(), Format::txt), text);
  EXPECT_EQ(ScriptFileFormat::decodeText(utf16(text, QStringConverter::Utf16LE, true), Format::txt), text);
  EXPECT_EQ(ScriptFileFormat::decodeText(utf16(text, QStringConverter::Utf16BE, true), Format::txt), text);
  const QString ascii = QStringLiteral("INT. ROOM - NIGHT\nShe waits.");
  EXPECT_EQ(ScriptFileFormat::decodeText(utf16(ascii, QStringConverter::Utf16LE, false), Format::txt), ascii);
  EXPECT_EQ(ScriptFileFormat::decodeText(utf16(ascii, QStringConverter::Utf16BE, false), Format::txt), ascii);

  // GB18030 bytes are neither UTF-8 nor UTF-16: refused, not decoded into garbage.
  const QByteArray gb("\xB5\xDA\xD2\xBB\xB3\xA1 \xC8\xD5 \xCD\xE2");
  for (const QByteArray &bad : {gb, QByteArray("abc\0def", 7)}) {
    try {
      ScriptFileFormat::decodeText(bad, Format::txt);
      ADD_FAILURE() << "decoded " << bad.toHex().toStdString();
    } catch (const ScriptFileError &error) {
      EXPECT_EQ(error.errorCase(), ScriptFileError::Case::invalidDocument);
    }
  }
  EXPECT_THROW(ScriptFileFormat::decodeText(QByteArray(ScriptFileFormat::kMaxTextBytes + 1, 'a'), Format::md),
               ScriptFileError);
  EXPECT_EQ(ScriptIO::importErrorMessage(std::make_exception_ptr(ScriptFileError(ScriptFileError::Case::tooLarge))),
            QStringLiteral("文件太大，无法导入。"));
}

// A name typed without the format's extension is saved with it; a name that has it keeps it.
TEST(ScriptFiles, SavedNamesGetTheFormatsExtension) {
  QTemporaryDir dir;
  QString typed;
  ScriptIO::setFileChooser({{}, [&](QWidget *, const QString &, ScriptFormat) -> std::optional<QString> {
                              return dir.filePath(typed);
                            }});
  struct Case {
    const char *typed;
    ScriptFormat format;
    const char *saved;
  };
  for (const Case &c : {Case{"第一集", ScriptFormat::md, "第一集.md"}, Case{"第一集.final", ScriptFormat::txt, "第一集.final.txt"},
                        Case{"稿.MD", ScriptFormat::md, "稿.MD"}, Case{"稿.markdown", ScriptFormat::md, "稿.markdown"},
                        Case{"稿.txt", ScriptFormat::docx, "稿.txt.docx"}, Case{"稿.docx", ScriptFormat::docx, "稿.docx"}}) {
    typed = QString::fromUtf8(c.typed);
    ASSERT_TRUE(ScriptIO::saveScriptFile(nullptr, QStringLiteral("x"), QByteArray("text"), c.format)) << c.typed;
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QString::fromUtf8(c.saved)))) << c.typed;
  }
}

TEST(ScriptFiles, MarkdownAndPlainTextRoundTrips) {
  QTemporaryDir dir;
  const QString markdown = QStringLiteral("# 第一场\n\n**林**：你来了。\n- 道具：伞\n\nShe smiles.");
  QString written;
  ScriptIO::setFileChooser({[&](QWidget *) -> std::optional<QString> { return written; },
                            [&](QWidget *, const QString &name, ScriptFormat) -> std::optional<QString> {
                              written = dir.filePath(name);
                              return written;
                            }});
  for (const ScriptFormat format : {ScriptFormat::md, ScriptFormat::txt}) {
    const ScriptFileFormat::ExportFile file = ScriptFileFormat::documentExport(QStringLiteral("第一集: 雨/夜"), markdown, format);
    EXPECT_EQ(file.fileName, QStringLiteral("第一集_ 雨_夜.") + ScriptFileFormat::extension(format));
    ASSERT_TRUE(ScriptIO::saveScriptFile(nullptr, file.fileName, file.bytes, format));
    const std::optional<ScriptIO::Imported> back = ScriptIO::pickImportFile(nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->title, QStringLiteral("第一集_ 雨_夜"));
    EXPECT_EQ(back->text, format == ScriptFormat::md ? markdown : MarkdownPlainText::plainText(markdown));
  }
  // CR LF arrives as LF; the title keeps inner dots; unknown extensions read as text.
  QFile crlf(dir.filePath(QStringLiteral("脚本.final.text")));
  ASSERT_TRUE(crlf.open(QIODevice::WriteOnly));
  crlf.write("a\r\nb\rc");
  crlf.close();
  const ScriptIO::Imported imported = ScriptIO::readImportFile(crlf.fileName());
  EXPECT_EQ(imported.title, QStringLiteral("脚本.final"));
  EXPECT_EQ(imported.text, QStringLiteral("a\nb\nc"));
  EXPECT_EQ(ScriptFileFormat::sanitizedFileName(QStringLiteral("  ..  "), QStringLiteral("script")),
            QStringLiteral("script"));
  // Without the Word codec the Word format is refused with its own message.
  if (!ScriptFileFormat::hasWordCodec()) {
    EXPECT_THROW(ScriptFileFormat::decodeText("PK", ScriptFormat::docx), ScriptFileError);
  }
}

}  // namespace
