// The split engine over a table of scripts, draft editing and the plan of new shots.
#include "codec/ScriptBatchSplit.h"

#include <gtest/gtest.h>

namespace {

QStringList dialogues(const QList<ScriptShotDraft> &drafts) {
  QStringList out;
  for (const auto &d : drafts) out << d.dialogue;
  return out;
}

QStringList scenes(const QList<ScriptShotDraft> &drafts) {
  QStringList out;
  for (const auto &d : drafts) out << d.sceneTitle.value_or(QStringLiteral("-"));
  return out;
}

}  // namespace

TEST(ScriptSplit, WorkedExampleInEveryMode) {
  const QString text = QStringLiteral("# 第一场 客厅\n- 小明：你好！\n**小红**：早。\nINT. KITCHEN - DAY\n\n他走进来。");
  const auto heading = splitScriptText(text, ScriptSplitMode::headingAndParagraph, true);
  EXPECT_EQ(dialogues(heading), (QStringList{QStringLiteral("小明：你好！"), QStringLiteral("小红：早。"), QStringLiteral("他走进来。")}));
  EXPECT_EQ(scenes(heading), (QStringList{QStringLiteral("第一场 客厅"), QStringLiteral("第一场 客厅"), QStringLiteral("INT. KITCHEN - DAY")}));
  for (const auto &d : heading) EXPECT_EQ(d.estimatedDuration, 2.0);
  EXPECT_EQ(heading[0].id, QStringLiteral("draft-000001"));

  const auto paragraph = splitScriptText(text, ScriptSplitMode::paragraph, false);
  ASSERT_EQ(paragraph.size(), 5);
  EXPECT_EQ(paragraph[0].dialogue, QStringLiteral("# 第一场 客厅"));
  EXPECT_EQ(paragraph[3].dialogue, QStringLiteral("INT. KITCHEN - DAY"));
  EXPECT_FALSE(paragraph[0].sceneTitle.has_value());
  EXPECT_FALSE(paragraph[0].estimatedDuration.has_value());
}

// A scene heading, an action line and a line of speech in three languages. By paragraph every
// line is dialogue without a scene; by scene the Chinese and English headings set the scene, a
// "S#1." heading is an ordinary line.
TEST(ScriptSplit, HeadingActionAndSpeechInThreeLanguages) {
  struct Case {
    const char *text;
    bool headingIsScene;
  };
  for (const Case &c : {Case{"S#1. 골목길 / 새벽\n민지가 우산을 들고 걸어온다.\n민지: 오늘은 꼭 말해야 해.", false},
                        Case{"第1场 小巷 / 清晨\n敏智撑着伞走来。\n敏智：今天一定要说。", true},
                        Case{"INT. ALLEY - DAWN\nMinji walks in with an umbrella.\nMINJI: I have to say it today.", true}}) {
    const QStringList lines = QString::fromUtf8(c.text).split(QLatin1Char('\n'));
    const auto paragraph = splitScriptText(QString::fromUtf8(c.text), ScriptSplitMode::paragraph, true);
    ASSERT_EQ(paragraph.size(), 3) << c.text;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(paragraph[i].dialogue, lines[i]) << c.text;
      EXPECT_FALSE(paragraph[i].sceneTitle) << c.text;
    }
    const auto scenes = splitScriptText(QString::fromUtf8(c.text), ScriptSplitMode::headingAndParagraph, true);
    ASSERT_EQ(scenes.size(), c.headingIsScene ? 2 : 3) << c.text;
    EXPECT_EQ(scenes.last().sceneTitle, c.headingIsScene ? std::optional<QString>(lines[0]) : std::nullopt) << c.text;
  }
}

TEST(ScriptSplit, LinesAndMarks) {
  struct Case {
    const char *line;
    const char *cleaned;
  };
  const Case cases[] = {
      {"- **台词**", "台词"}, {"1. 开场", "开场"},    {"1.开场", "1.开场"},   {"12) text", "text"},
      {"> - 1. text", "text"}, {"---", ""},          {"***", ""},           {"> ___", ""},
      {"- - -", ""},           {"a*b", "a*b"},       {"a****b", "a****b"}, {"****", ""},      {"***x***", "x"},
      {"- [ ] task", "[ ] task"}, {"~~gone~~ `c`", "gone c"}, {"　全角空格　", "全角空格"},
  };
  for (const Case &c : cases) EXPECT_EQ(cleanScriptLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.cleaned)) << c.line;

  EXPECT_TRUE(splitScriptText(QString(), ScriptSplitMode::paragraph, true).isEmpty());
  EXPECT_TRUE(splitScriptText(QStringLiteral("\n \n---\n"), ScriptSplitMode::sentence, true).isEmpty());
  const auto abc = splitScriptText(QStringLiteral("a\r\nb\nc\rd\u2028e"), ScriptSplitMode::paragraph, false);
  EXPECT_EQ(dialogues(abc), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}));
  EXPECT_EQ(abc[2].id, QStringLiteral("draft-000003"));
}

TEST(ScriptSplit, ScenesInHeadingMode) {
  const QString text = QStringLiteral(
      "## 第一场 客厅\n甲\n#\n乙\n#### 文本\nScene 3: 夜\n丙\n第一场戏很好\n第二场\n丁\n场12 外景\n戊\nEXT. ROAD\n己");
  const auto drafts = splitScriptText(text, ScriptSplitMode::headingAndParagraph, false);
  EXPECT_EQ(dialogues(drafts), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("#### 文本"), QStringLiteral("丙"),
                                            QStringLiteral("第一场戏很好"), QStringLiteral("丁"), QStringLiteral("戊"), QStringLiteral("己")}));
  EXPECT_EQ(scenes(drafts), (QStringList{QStringLiteral("第一场 客厅"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("Scene 3: 夜"),
                                         QStringLiteral("Scene 3: 夜"), QStringLiteral("第二场"), QStringLiteral("场12 外景"), QStringLiteral("EXT. ROAD")}));
}

TEST(ScriptSplit, Sentences) {
  struct Case {
    const char *line;
    QStringList sentences;
  };
  const Case cases[] = {
      {"他说：“走吧！”然后离开。价格是3.5元", {QStringLiteral("他说：“走吧！”"), QStringLiteral("然后离开。"), QStringLiteral("价格是3.5元")}},
      {"Wait... what?!", {QStringLiteral("Wait..."), QStringLiteral("what?!")}},
      {"3.14 是圆周率。", {QStringLiteral("3.14 是圆周率。")}},
      {"好！！”他说", {QStringLiteral("好！！”"), QStringLiteral("他说")}},
      {"no terminator", {QStringLiteral("no terminator")}},
      {".leading. trailing.", {QStringLiteral("."), QStringLiteral("leading."), QStringLiteral("trailing.")}},
  };
  for (const Case &c : cases) EXPECT_EQ(splitSentences(QString::fromUtf8(c.line)), c.sentences) << c.line;
  // A very long paragraph splits without trouble.
  const QString longLine = QStringLiteral("这是一句话。").repeated(20000);
  EXPECT_EQ(splitScriptText(longLine, ScriptSplitMode::sentence, true).size(), 20000);
}

TEST(ScriptSplit, DurationsSummaryMergeAndPlan) {
  EXPECT_EQ(estimatedSpokenSeconds(QString()), 2);
  EXPECT_EQ(estimatedSpokenSeconds(QStringLiteral("你好")), 2);
  EXPECT_EQ(estimatedSpokenSeconds(QString(10, QChar(0x4E00))), 2);
  EXPECT_EQ(estimatedSpokenSeconds(QString(11, QChar(0x4E00))), 3);
  EXPECT_EQ(estimatedSpokenSeconds(QString(42, QChar(0x4E00))), 10);
  EXPECT_EQ(estimatedSpokenSeconds(QStringLiteral("one two three four five six seven eight nine ten")), 4);
  EXPECT_EQ(estimatedSpokenSeconds(QString(20, QChar(0x4E00)) + QStringLiteral(" a b c")), 6);

  auto drafts = splitScriptText(QStringLiteral("第一句。\n第二句\nHello\nworld\n好的\nOK"), ScriptSplitMode::paragraph, true);
  drafts = toggleDraftIncluded(drafts, QStringLiteral("draft-000002"));
  EXPECT_EQ(ScriptDraftSummary(drafts).selectedCount, 5);
  const auto merged = mergeDraftIntoPrevious(drafts, QStringLiteral("draft-000002"));
  EXPECT_EQ(merged[0].dialogue, QStringLiteral("第一句。第二句"));
  EXPECT_TRUE(merged[0].included);  // the upper draft's flag stays
  EXPECT_EQ(mergeDraftIntoPrevious(drafts, QStringLiteral("draft-000004"))[2].dialogue, QStringLiteral("Hello world"));
  EXPECT_EQ(mergeDraftIntoPrevious(drafts, QStringLiteral("draft-000006"))[4].dialogue, QStringLiteral("好的 OK"));
  EXPECT_EQ(mergeDraftIntoPrevious(drafts, QStringLiteral("draft-000001")), drafts);
  EXPECT_EQ(mergeDraftIntoPrevious(drafts, QStringLiteral("nope")), drafts);
  EXPECT_EQ(toggleDraftIncluded(drafts, QStringLiteral("nope")), drafts);

  auto three = splitScriptText(QStringLiteral("a\nb\n c \nd"), ScriptSplitMode::paragraph, false);
  three = toggleDraftIncluded(three, QStringLiteral("draft-000002"));
  const auto plan = ScriptBatchShotPlan::entries(three, {3, 7, 5});
  ASSERT_EQ(plan.size(), 3);
  EXPECT_EQ(plan[0].order, 8);
  EXPECT_EQ(plan[0].shotNumber, QStringLiteral("08"));
  EXPECT_EQ(plan[1].dialogue, QStringLiteral("c"));
  EXPECT_EQ(plan[2].shotNumber, QStringLiteral("10"));
  EXPECT_EQ(ScriptBatchShotPlan::entries(three, {}).first().shotNumber, QStringLiteral("01"));
  EXPECT_EQ(ScriptBatchShotPlan::entries(three, {122}).first().shotNumber, QStringLiteral("123"));
}
