// Teleprompter text rules and its .txt and .docx files.
#include "codec/ScriptDocxCodec.h"
#include "export/Teleprompter.h"
#include "script/ProjectScriptUtils.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char *name;
  const char *input;
  bool strip;
  const char *expected;
};

class TeleprompterText : public testing::TestWithParam<Case> {};

TEST_P(TeleprompterText, Derives) {
  const auto &c = GetParam();
  EXPECT_EQ(Teleprompter::documentText(QString::fromUtf8(c.input), c.strip), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Script, TeleprompterText,
    testing::Values(
        Case{"documentKeepsCues", "# 第一场\r\n\r\n**你好**（微笑）\r\n\r\n\r\n- 停顿后继续", false, "第一场\n\n你好（微笑）\n\n停顿后继续"},
        Case{"documentStripsCues", "# 第一场\r\n\r\n**你好**（微笑）\r\n\r\n\r\n- 停顿后继续", true, "第一场\n\n你好\n\n停顿后继续"},
        Case{"cueLineDropped", "A\n（停顿）\nB", true, "A\nB"},
        Case{"cueLineKept", "A\n（停顿）\nB", false, "A\n（停顿）\nB"},
        Case{"spacesCollapse", "你好 (停一拍) 世界", true, "你好 世界"},
        Case{"brokenCuesStay", "（停\n顿）\n（微笑", true, "（停\n顿）\n（微笑"},
        Case{"nestedSameKind", "(a(b)c)", true, "c)"},
        Case{"mixedKinds", "x\n【停顿（2 秒）】\ny", true, "x\ny"},
        Case{"indentKept", "第一行\n  缩进行", false, "第一行\n  缩进行"},
        Case{"indentTrimmed", "第一行\n  缩进行", true, "第一行\n缩进行"},
        Case{"carriageReturns", "A\rB", false, "A\nB"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Teleprompter, VoiceoverAndFiles) {
  QList<VoiceoverSegment> segments;
  for (const char *t : {"第一句", "（笑）", "第二句"}) segments.append({QUuid::createUuid(), QStringLiteral("1"), QString::fromUtf8(t)});
  EXPECT_EQ(Teleprompter::voiceoverText(segments, false), QStringLiteral("第一句\n\n（笑）\n\n第二句"));
  EXPECT_EQ(Teleprompter::voiceoverText(segments, true), QStringLiteral("第一句\n\n第二句"));
  EXPECT_EQ(Teleprompter::voiceoverText({}, true), QString());

  const QString text = QStringLiteral("第一句 한국어\n\nSecond ☀");
  const auto txt = Teleprompter::exportFile(QStringLiteral("第1场/夜:外"), text, false);
  ASSERT_TRUE(txt);
  EXPECT_EQ(txt->fileName, QStringLiteral("第1场_夜_外-提词纯文本.txt"));
  EXPECT_EQ(txt->bytes, text.toUtf8());
  const auto docx = Teleprompter::exportFile(QStringLiteral("..."), text, true);
  ASSERT_TRUE(docx);
  EXPECT_EQ(docx->fileName, QStringLiteral("script-提词纯文本.docx"));
  EXPECT_TRUE(docx->bytes.startsWith("PK"));
  // One paragraph per line, the empty line included, with the text intact.
  EXPECT_EQ(ScriptDocxCodec::decode(docx->bytes), text);
}

}  // namespace
