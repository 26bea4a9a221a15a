/*
 * Checks the command palette's text logic, the searchable fields and titles it builds from
 * projects and shots, and the shortcuts sheet. Most tests run a table of inputs and expected
 * results through a few pure functions: typed text is parsed, the query is split into tokens, and
 * the tokens are matched against optional field texts. The candidate tests feed real model objects
 * into the same matcher, so they depend on its folding rules too. The sheet tests compare the
 * static shortcut list with the widgets built from it. The last one switches the shared interface
 * language and has to put it back for the tests that follow.
 */
#include "palette/CommandPaletteLogic.h"

#include <gtest/gtest.h>

namespace {

using namespace CommandPaletteLogic;

// Spaces and tabs before a leading ">" are skipped, the ">" sets commandsOnly, and what is left is
// trimmed and lowercased: "  >  Theme " gives true and "theme". A ">" further in is plain text, so
// "a > b" stays whole. QString() equals any empty string, so the table does not tell null from
// empty.
TEST(CommandPaletteLogic, ParsesTheTypedText) {
  const struct {
    QString raw;
    bool commandsOnly;
    QString query;
  } cases[] = {
      {QString(), false, QString()},
      {QStringLiteral("   "), false, QString()},
      {QStringLiteral(">"), true, QString()},
      {QStringLiteral(">   "), true, QString()},
      {QStringLiteral("  >  Theme "), true, QStringLiteral("theme")},
      {QStringLiteral("\t>x"), true, QStringLiteral("x")},
      {QStringLiteral("a > b"), false, QStringLiteral("a > b")},
      // An ideographic space is not skipped before ">", but is trimmed.
      {QStringLiteral("\u3000>x"), false, QStringLiteral(">x")},
      {QStringLiteral("\u00A0Hello\u3000"), false, QStringLiteral("hello")},
      // Line breaks are not trimmed.
      {QStringLiteral("\nab"), false, QStringLiteral("\nab")},
  };
  for (const auto &c : cases) {
    const ParsedQuery q = parseQuery(c.raw);
    EXPECT_EQ(q.commandsOnly, c.commandsOnly) << c.raw.toStdString();
    EXPECT_EQ(q.query, c.query) << c.raw.toStdString();
  }
}

// Each token of the query has to be found in some field after case, width and accents are folded
// away. A token can also match as letters picked in order: "fjb" finds "fenjingbiao", while the
// two-letter "fj", the reordered "jingfen" and "镜新" do not. "ab1" needs a contiguous run, so
// "a_b_1" fails and "xab1y" passes.
TEST(CommandPaletteLogic, MatchesFoldedTokensAndAbbreviations) {
  using Fields = QVector<std::optional<QString>>;
  const struct {
    QString query;
    // A nullopt field stands for a value that is not set. It matches no token, but it does not
    // stop an empty query from matching or another field from satisfying the token.
    Fields fields;
    bool match;
  } cases[] = {
      {QString(), {}, true},
      {QStringLiteral("   "), {std::nullopt}, true},
      {QStringLiteral("x"), {}, false},
      {QStringLiteral("x"), {std::nullopt}, false},
      {QStringLiteral("fjb"), {QStringLiteral("fenjingbiao")}, true},
      {QStringLiteral("fj"), {QStringLiteral("fenjingbiao")}, false},
      {QStringLiteral("fen jing"), {QStringLiteral("fenjingbiao")}, true},
      {QStringLiteral("jingfen"), {QStringLiteral("fenjingbiao")}, false},
      {QStringLiteral("ab1"), {QStringLiteral("a_b_1")}, false},
      {QStringLiteral("ab1"), {QStringLiteral("xab1y")}, true},
      {QStringLiteral("ＳＨＥＺＨＩ"), {QStringLiteral("设置"), QStringLiteral("shezhi")}, true},
      {QStringLiteral("Ｔｈèｍｅ"), {QStringLiteral("THEME")}, true},
      {QStringLiteral("cafe"), {QStringLiteral("Café")}, true},
      // Canonically equivalent: composed query, decomposed field.
      {QStringLiteral("caf\u00E9"), {QStringLiteral("CAFE\u0301")}, true},
      {QStringLiteral("镜头 新建"), {QStringLiteral("新建镜头")}, true},
      {QStringLiteral("镜新"), {QStringLiteral("新建镜头")}, false},
      // Tokens may be satisfied by different fields, in any order.
      {QStringLiteral("theme 外观"), {QStringLiteral("切换外观"), QStringLiteral("theme")}, true},
      {QStringLiteral("theme\u3000dark"), {QStringLiteral("theme")}, false},
      {QStringLiteral("th\u3000the"), {QStringLiteral("theme")}, true},
      {QStringLiteral("shot"), {std::nullopt, QStringLiteral("Shots")}, true},
  };
  // Tokens are tested independently and may overlap in the text: "th" and "the" are both found at
  // the start of "theme".
  for (const auto &c : cases) {
    EXPECT_EQ(matches(c.query, c.fields), c.match) << c.query.toStdString();
  }
}

TEST(CommandPaletteLogic, FiltersAndOrdersCommands) {
  // The groups are interleaved and a global command comes first, so an expected order that starts
  // with a project command shows that the filter sorted the list.
  const QVector<Command> commands = {
      {QStringLiteral("g-new"), Group::global, QStringLiteral("新建项目"), {QStringLiteral("new project")}, false},
      {QStringLiteral("p-shot"), Group::project, QStringLiteral("新建镜头"), {QStringLiteral("new shot")}, false},
      {QStringLiteral("g-theme"), Group::global, QStringLiteral("Theme"), {QStringLiteral("appearance")}, false},
      {QStringLiteral("p-off"), Group::project, QStringLiteral("Theme off"), {}, true},
      {QStringLiteral("p-look"), Group::project, QStringLiteral("Look"), {QStringLiteral("theme")}, false},
      {QStringLiteral("p-del"), Group::project, QStringLiteral("删除镜头"), {}, false},
  };
  // Joining the ids makes one comparison check both which commands are kept and their order. No
  // result joins to an empty string, which equals QString().
  auto ids = [&](const QString &query) {
    QStringList out;
    for (const Command &c : filter(commands, query)) out.append(c.id);
    return out.join(u',');
  };
  // Empty: every enabled command, project group first, each in input order.
  EXPECT_EQ(ids(QString()), QStringLiteral("p-shot,p-look,p-del,g-new,g-theme"));
  // A label that begins with the query beats the group; keywords never place a command first.
  EXPECT_EQ(ids(QStringLiteral("theme")), QStringLiteral("g-theme,p-look"));
  // Two label prefixes: group, then input order.
  EXPECT_EQ(ids(QStringLiteral("新建")), QStringLiteral("p-shot,g-new"));
  // Neither label begins with the query, it only occurs inside them. Both commands are in the
  // project group, so input order decides.
  EXPECT_EQ(ids(QStringLiteral("镜头")), QStringLiteral("p-shot,p-del"));
  // A disabled command stays out even when the query equals its label.
  EXPECT_EQ(ids(QStringLiteral("theme off")), QString());
  // Here the query is found in the keywords alone, so no command gets the label-prefix advantage
  // and the group decides: p-shot goes before g-new although g-new comes first in the input.
  EXPECT_EQ(ids(QStringLiteral("new")), QStringLiteral("p-shot,g-new"));
}

}  // namespace

#include "model/Project.h"
#include "model/Shot.h"
#include "palette/PaletteCandidates.h"

namespace {

// Only content and dialogue vary. The fixed number "12A" and the tag "屋顶" are what the "屋顶 12a"
// case below searches for, so changing them here breaks that case.
Shot makeShot(const QString &content, const std::optional<QString> &dialogue = std::nullopt) {
  return Shot(1, QStringLiteral("12A"), QString(), QString(), std::nullopt, std::nullopt, std::nullopt, content, dialogue,
              std::nullopt, std::nullopt, std::nullopt, {QStringLiteral("屋顶")}, ShotStatus::pending, std::nullopt,
              QDateTime::currentDateTimeUtc(), false);
}

TEST(PaletteCandidates, FieldsFindRatiosCustomValuesAndOptionNames) {
  Project project(QStringLiteral("夏日"), ProjectType::ad, ProjectOrientation::landscape, QStringLiteral("ACME"),
                  std::nullopt, QDateTime::currentDateTimeUtc());
  using Column = ProjectCustomColumn;
  // The three columns cover free text, a choice whose option has an id and a name, and a column
  // flagged as deleted by its fourth value.
  project.setCustomColumns({Column{QStringLiteral("c-text"), QStringLiteral("机位"), QStringLiteral("text"), std::nullopt, std::nullopt},
                            Column{QStringLiteral("c-pick"), QStringLiteral("场地"), QStringLiteral("select"), std::nullopt,
                                   QList<Column::Option>{{QStringLiteral("o-1"), QStringLiteral("外景"), QStringLiteral("red")}}},
                            Column{QStringLiteral("c-gone"), QStringLiteral("旧列"), QStringLiteral("text"), true, std::nullopt}});
  Shot shot = makeShot(QStringLiteral("**特写**"));
  // Values are keyed by column id. For the select column the stored value is the option's id, so
  // "o-1" has to be looked up in the column before "外景" can be found.
  shot.setCustomFields({{QStringLiteral("c-text"), QStringLiteral("B机")},
                        {QStringLiteral("c-pick"), QStringLiteral("o-1")},
                        {QStringLiteral("c-gone"), QStringLiteral("删掉的值")}});
  // "o-9" is not among the column's options, so the lookup finds no name, and the raw id must not
  // be offered to the search in its place.
  Shot unknownOption = makeShot(QStringLiteral("远景"));
  unknownOption.setCustomFields({{QStringLiteral("c-pick"), QStringLiteral("o-9")}});
  const auto shotFields = PaletteCandidates::shotFields(shot, project.activeCustomColumns());
  const auto unknownFields = PaletteCandidates::shotFields(unknownOption, project.activeCustomColumns());
  Project portrait(QStringLiteral("竖屏"), ProjectType::mv, ProjectOrientation::portrait, QString(), std::nullopt,
                   QDateTime::currentDateTimeUtc());
  Project oddFrame(QStringLiteral("旧数据"), ProjectType::film, ProjectOrientation::cinema, QString(), std::nullopt,
                   QDateTime::currentDateTimeUtc());
  // Replaces the orientation given to the constructor with text that names no known one, as stored
  // data might hold. The case below expects such a project to be found by 16:9.
  oddFrame.setOrientationRawValue(QStringLiteral("ultraWide"));

  const struct {
    const char *label;
    QVector<std::optional<QString>> fields;
    QString query;
    bool match;
  } cases[] = {
      {"landscape by its ratio", PaletteCandidates::projectFields(project), QStringLiteral("16:9"), true},
      {"project by its type", PaletteCandidates::projectFields(project), QStringLiteral("广告"), true},
      {"portrait is not 16:9", PaletteCandidates::projectFields(portrait), QStringLiteral("16:9"), false},
      {"portrait by its ratio", PaletteCandidates::projectFields(portrait), QStringLiteral("9:16"), true},
      {"an unknown frame reads 16:9", PaletteCandidates::projectFields(oddFrame), QStringLiteral("16:9"), true},
      {"custom text value", shotFields, QStringLiteral("b机"), true},
      {"select option name", shotFields, QStringLiteral("外景"), true},
      {"stored option id is not searched", shotFields, QStringLiteral("o-1"), false},
      {"deleted column is not searched", shotFields, QStringLiteral("删掉"), false},
      {"unknown option names nothing", unknownFields, QStringLiteral("o-9"), false},
      {"tags and number still count", shotFields, QStringLiteral("屋顶 12a"), true},
  };
  // Going through the real matcher brings in its folding: "b机" finds the stored "B机", and "屋顶 12a"
  // is two tokens answered by two different fields.
  for (const auto &c : cases) EXPECT_EQ(CommandPaletteLogic::matches(c.query, c.fields), c.match) << c.label;
}

// The content comes first, then the dialogue, then the fixed word "镜头" when both are blank;
// content of spaces and line breaks counts as blank. Markup is removed only where it forms a pair
// or a heading, so a lone "*" stays as the title.
TEST(PaletteCandidates, ShotTitlesArePlainText) {
  const struct {
    QString content;
    std::optional<QString> dialogue;
    QString title;
  } cases[] = {
      {QStringLiteral("**特写**"), std::nullopt, QStringLiteral("特写")},
      {QStringLiteral("# 开场"), std::nullopt, QStringLiteral("开场")},
      {QStringLiteral("  ~~删~~ 留\n"), std::nullopt, QStringLiteral("删 留")},
      {QStringLiteral("*"), std::nullopt, QStringLiteral("*")},
      {QStringLiteral("2 号机位"), std::nullopt, QStringLiteral("2 号机位")},
      {QString(), QStringLiteral("台词"), QStringLiteral("台词")},
      {QString(), std::nullopt, QStringLiteral("镜头")},
      {QStringLiteral(" \n "), std::nullopt, QStringLiteral("镜头")},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(PaletteCandidates::shotTitle(PaletteCandidates::shotRawTitle(makeShot(c.content, c.dialogue))), c.title)
        << c.content.toStdString();
  }
}

}  // namespace

#include "palette/ShortcutsSheet.h"
#include "Pictures.h"
#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <QHash>


// A screen reader reads each row, a stop of the keys, as its action with its keys.
TEST(ShortcutsSheet, EveryActionIsReadWithItsKeys) {
  ShortcutsSheet sheet({});
  // Keyed by accessible name, so two rows with the same name would collapse into one entry and the
  // size check below would fail.
  QHash<QString, QString> rows;
  for (const QWidget *w : sheet.findChildren<QWidget *>())
    if (!w->accessibleDescription().isEmpty() && w->focusPolicy() & Qt::TabFocus) rows.insert(w->accessibleName(), w->accessibleDescription());
  ASSERT_EQ(rows.size(), ShortcutsSheet::shortcuts().size());
  // The list holds untranslated action texts and the widgets carry translated ones, hence qvtr for
  // the lookup. A missing row yields an empty string, which then fails the comparison.
  for (const ShortcutsSheet::Shortcut &s : ShortcutsSheet::shortcuts())
    EXPECT_EQ(rows.value(qvtr(s.action)), ShortcutsSheet::spokenKeys(s.keys)) << s.action;
  // Symbols become words and a modifier is joined to its key with "+". Separate arrow caps are
  // alternatives and are joined with " / ", while several arrows on one cap are read with spaces
  // between them.
  const struct {
    QStringList caps;
    const char *said;
  } cases[] = {
      {{QStringLiteral("⇧"), QStringLiteral("Ctrl"), QStringLiteral("N")}, "Shift+Ctrl+N"},
      {{QStringLiteral("Ctrl"), QStringLiteral("C / V")}, "Ctrl+C / V"},
      {{QStringLiteral("Alt"), QStringLiteral("↑ / ↓")}, "Alt+Up / Down"},
      {{QStringLiteral("↑"), QStringLiteral("↓")}, "Up / Down"},
      {{QStringLiteral("←↑↓→")}, "Left Up Down Right"},
      {{QStringLiteral("⌫")}, "Backspace"},
      {{QStringLiteral("Esc")}, "Esc"},
  };
  for (const auto &c : cases) EXPECT_EQ(ShortcutsSheet::spokenKeys(c.caps), QString::fromUtf8(c.said)) << c.said;
}

TEST(ShortcutsSheet, FiveGroupsInOrderWithTheirRows) {
  const QList<const char *> groups = ShortcutsSheet::groups();
  // Rows per group, in group order, 32 in all. Adding or moving a shortcut means changing the
  // matching number.
  const QList<int> expected{11, 8, 8, 3, 2};
  ASSERT_EQ(groups.size(), expected.size());
  QList<int> counts(groups.size(), 0);
  int last = 0;
  for (const ShortcutsSheet::Shortcut &s : ShortcutsSheet::shortcuts()) {
    // Group names are C strings, so they are compared by text and not by address. An unknown name
    // gives an index equal to groups.size().
    const int g = int(std::find_if(groups.begin(), groups.end(), [&](const char *n) { return qstrcmp(n, s.group) == 0; }) -
                      groups.begin());
    // Has to be an ASSERT: it leaves the test before an unknown group's index is used on counts
    // below.
    ASSERT_LT(g, groups.size()) << s.group;
    EXPECT_GE(g, last) << s.action;  // rows come group by group, in the groups' order
    last = g;
    ++counts[g];
    EXPECT_FALSE(s.keys.isEmpty()) << s.action;
  }
  EXPECT_EQ(counts, expected);
}

TEST(ShortcutsSheet, BoundRowsShowTheKeysTheirActionsAnswerTo) {
  const QKeySequence sidebar = ShortcutsSheet::binding("显示 / 隐藏侧边栏");
  EXPECT_EQ(sidebar, QKeySequence(Qt::CTRL | Qt::META | Qt::Key_S));
  int bound = 0;
  for (const ShortcutsSheet::Shortcut &s : ShortcutsSheet::shortcuts()) {
    // Rows without a binding carry caps written by hand, with no key sequence to compare them to.
    if (s.binding.isEmpty()) continue;
    ++bound;
    EXPECT_EQ(s.keys, ShortcutsSheet::keyCaps(s.binding)) << s.action;
  }
  // Keeps the loop above from passing merely because it skipped every row.
  EXPECT_GE(bound, 9);
  // The Meta modifier is shown as "Super", and in the redo row below the Shift cap comes before
  // Ctrl.
  EXPECT_EQ(ShortcutsSheet::keyCaps(sidebar), (QStringList{"Ctrl", "Super", "S"}));
  EXPECT_EQ(ShortcutsSheet::keyCaps(ShortcutsSheet::binding("重做")), (QStringList{"⇧", "Ctrl", "Z"}));
  EXPECT_TRUE(ShortcutsSheet::binding("没有这一行").isEmpty());
}

// The sheet in the English and the Chinese interface: the sidebar row names the keys that work.
class ShortcutsSheetPictures : public ::testing::TestWithParam<AppLanguage> {};

// The language object is shared by the whole process, so the selection is applied before the sheet
// is built. The inner block destroys the sheet before the language is switched back.
TEST_P(ShortcutsSheetPictures, SheetInTheLanguage) {
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(GetParam());
  language.applyTranslations();
  {
    ShortcutsSheet sheet({});
    sheet.adjustSize();
    sheet.show();
    const QString name = GetParam() == AppLanguage::english ? QStringLiteral("en") : QStringLiteral("zh");
    const ::Pictures::Picture picture = ::Pictures::take(sheet, QStringLiteral("shortcuts-sheet-") + name);
    // EXPECT and not ASSERT: a failed picture must still reach the lines that restore the
    // language, or later tests would run in the wrong one.
    EXPECT_TRUE(picture.saved);
    // A sheet that painted nothing would have very few colours, so this catches a blank picture
    // that was saved without error.
    EXPECT_GT(picture.colours, 10);
  }
  // Back to the interface every other test reads (its keys, no translator).
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
}

// The last argument names each run "en" or "zh" in the test's name, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Languages, ShortcutsSheetPictures, ::testing::Values(AppLanguage::english, AppLanguage::simplified),
                         [](const auto &info) { return info.param == AppLanguage::english ? std::string("en") : std::string("zh"); });

