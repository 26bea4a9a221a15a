// Script files in and out: text decoding never yields garbage, names are safe, exports carry
// the right bytes, and script text merges into a dialogue by one line break.
#include "codec/ScriptDocxCodec.h"
#include "codec/ScriptFormat.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace ScriptFormats;

namespace {

ScriptDocxError::Kind decodeFailure(const QByteArray &bytes, ScriptFormat format = ScriptFormat::txt) {
  try {
    decodeText(bytes, format);
  } catch (const ScriptDocxError &e) {
    return e.kind();
  }
  return ScriptDocxError::Kind::unsupportedFormat;
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString &text, bool bom) {
  QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  return encoder.encode(text);
}

}  // namespace

TEST(ScriptFormat, TextFilesDecodeOnlyWhenTheEncodingIsClear) {
  const QString text = QStringLiteral("第一场\r\n小明：你好 Hello");
  EXPECT_EQ(decodeText(text.toUtf8(), ScriptFormat::md), text);
  EXPECT_EQ(decodeText("\xEF\xBB\xBF" + text.toUtf8(), ScriptFormat::txt), text);
  EXPECT_EQ(decodeText(encoded(QStringConverter::Utf16LE, text, true), ScriptFormat::txt), text);
  EXPECT_EQ(decodeText(encoded(QStringConverter::Utf16BE, text, true), ScriptFormat::txt), text);
  const QString latin = QStringLiteral("INT. HOUSE - NIGHT\nHello there.");
  EXPECT_EQ(decodeText(encoded(QStringConverter::Utf16LE, latin, false), ScriptFormat::txt), latin);
  EXPECT_EQ(decodeText(encoded(QStringConverter::Utf16BE, latin, false), ScriptFormat::txt), latin);

  // GB18030 text is not UTF-8 and has no UTF-16 signs: refused, never read as UTF-16 garbage.
  const QByteArray gb = QByteArray::fromHex("b5dad2bbb3a1a3bad0a1c3f7a3bac4e3bac3");  // 第一场：小明：你好
  EXPECT_EQ(decodeFailure(gb), ScriptDocxError::Kind::invalidDocument);
  EXPECT_EQ(decodeFailure(QByteArray("\xFF\xFE\x00\xD8", 4)), ScriptDocxError::Kind::invalidDocument);
  // A stray NUL in otherwise valid UTF-8, with no UTF-16 pattern: not text.
  EXPECT_EQ(decodeFailure(QByteArray("abc\0def", 7)), ScriptDocxError::Kind::invalidDocument);

  EXPECT_NO_THROW(decodeText(QByteArray(maxTextFileBytes, 'a'), ScriptFormat::txt));
  EXPECT_EQ(decodeFailure(QByteArray(maxTextFileBytes + 1, 'a')), ScriptDocxError::Kind::tooLarge);
  EXPECT_EQ(decodeText(ScriptDocxCodec::encodeMarkdown(QStringLiteral("# 标题")), ScriptFormat::docx), QStringLiteral("# 标题"));
  EXPECT_EQ(forImportedFileName(QStringLiteral("a.MARKDOWN")), ScriptFormat::md);
  EXPECT_EQ(forImportedFileName(QStringLiteral("a.Docx")), ScriptFormat::docx);
  EXPECT_EQ(forImportedFileName(QStringLiteral("a.fountain")), ScriptFormat::txt);
}

TEST(ScriptFormat, FileNamesAndExports) {
  EXPECT_EQ(documentExport(QStringLiteral("a/b:c"), QStringLiteral("# x"), QStringLiteral("x"), ScriptFormat::md).fileName,
            QStringLiteral("a_b_c.md"));
  EXPECT_EQ(documentExport(QStringLiteral("  ...  "), QStringLiteral("# x"), QStringLiteral("x"), ScriptFormat::txt).fileName,
            QStringLiteral("script.txt"));
  EXPECT_EQ(documentExport(QStringLiteral("t"), QStringLiteral("# x"), QStringLiteral("x"), ScriptFormat::txt).bytes, QByteArray("x"));
  EXPECT_EQ(sanitizedFileName(QString(100, QChar(0x5267)), QStringLiteral("f")).size(), 80);
  EXPECT_EQ(sanitizedFileName(QStringLiteral("..\\..\x01/etc"), QStringLiteral("f")), QStringLiteral("_..__etc"));
  // Emoji count as one character each.
  EXPECT_EQ(sanitizedFileName(QString::fromUtf8("🎬").repeated(90), QStringLiteral("f")), QString::fromUtf8("🎬").repeated(80));

  const auto word = teleprompterExport(QStringLiteral("采访"), QStringLiteral("一\n二"), true, QStringLiteral("提词"));
  EXPECT_EQ(word.fileName, QStringLiteral("采访-提词.docx"));
  EXPECT_EQ(ScriptDocxCodec::decode(word.bytes), QStringLiteral("一\n二"));
  EXPECT_EQ(teleprompterExport(QStringLiteral("采访"), QStringLiteral("x"), false, QString()).fileName, QStringLiteral("采访.txt"));
  // File names stay within the file system's 255 bytes, cut at whole characters.
  const QString longTitle = QString(79, QChar(0x5267)) + QString::fromUtf8("👍🏽");
  const QString wordName = teleprompterExport(longTitle, QStringLiteral("x"), true, QStringLiteral("提词纯文本")).fileName;
  EXPECT_LE(wordName.toUtf8().size(), 255);
  EXPECT_TRUE(wordName.endsWith(QStringLiteral("-提词纯文本.docx")));
  EXPECT_TRUE(longTitle.startsWith(wordName.chopped(QStringLiteral("-提词纯文本.docx").size())));
  const QString emojiName = documentExport(QString::fromUtf8("🎬").repeated(90), QString(), QString(), ScriptFormat::md).fileName;
  EXPECT_EQ(emojiName, QString::fromUtf8("🎬").repeated(63) + QStringLiteral(".md"));
  const auto voice = voiceoverExport(QStringLiteral("v"), QStringLiteral("**a**"), QStringLiteral("01 a"), ScriptFormat::docx);
  EXPECT_EQ(ScriptDocxCodec::decode(voice.bytes), QStringLiteral("**a**"));
}

TEST(ScriptFormat, MergedDialogue) {
  struct Case {
    std::optional<QString> existing;
    const char *insert;
    const char *result;
  };
  const Case cases[] = {
      {std::nullopt, "  台词  ", "台词"},
      {QStringLiteral("第一句\n "), "第二句", "第一句\n第二句"},
      {QStringLiteral("A"), "\n\r\n", "A"},
      {QStringLiteral("  A \t\n\n"), "B\r\nC", "  A\nB\nC"},
      {QStringLiteral(" \n"), "x", "x"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(mergedDialogue(c.existing, QString::fromUtf8(c.insert)), QString::fromUtf8(c.result)) << c.insert;
}
