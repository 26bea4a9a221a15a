// The command palette as a person uses it: listed rows, thumbnails, pointer and keys, limits.
#include "AnimationClock.h"
#include "Pictures.h"
#include "PaletteSamples.h"

#include "palette/CommandPalette.h"
#include "ui/Motion.h"
#include "ui/TextField.h"

#include <QAccessible>
#include <QListWidget>
#include <QCursor>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CommandPaletteLogic::Command;
using CommandPaletteLogic::Group;

TEST(CommandPaletteView, ListsSearchesAndRunsFromThePointerAndKeys) {
  QStringList asked;
  CommandPalette::Inputs in = palettetest::sampleInputs(asked);
  bool hasProject = false;
  in.hasProject = [&hasProject] { return hasProject; };
  int closes = 0;
  in.close = [&closes] { ++closes; };
  QString ran;
  in.runCommand = [&ran](const QString &id) { ran = id; };
  CommandPalette palette(in);
  palette.resize(palette.sizeHint());
  palette.show();
  // An empty search (also ">" alone) lists every command and the recent projects under headings.
  for (const char *empty : {"", ">", "> "}) {
    palette.setQuery(QString::fromUtf8(empty));
    EXPECT_EQ(palette.listedRows(),
              (QStringList{QStringLiteral("# 当前项目快捷动作"), QStringLiteral("新建镜头"), QStringLiteral("# 全局动作"),
                           QStringLiteral("打开设置"), QStringLiteral("新建项目"), QStringLiteral("# 最近项目"),
                           QStringLiteral("夏日短片    ACME"), QStringLiteral("新建筑纪录片")}))
        << empty;
  }
  // A search lists no headings; shot titles are plain text ("镜头" when there is none).
  palette.setQuery(QStringLiteral("新建"));
  EXPECT_EQ(palette.listedRows(),
            (QStringList{QStringLiteral("新建镜头"), QStringLiteral("新建项目"), QStringLiteral("新建筑纪录片"),
                         QStringLiteral("特写 新建筑外立面    夏日短片 · 镜 1"), QStringLiteral("镜头    夏日短片 · 镜 2")}));
  EXPECT_EQ(asked, QStringList{QStringLiteral("s1 refs/s1.jpg")});  // only the shot with an image
  ASSERT_TRUE(Pictures::settle());  // the thumbnail arrives
  palette.setQuery(QStringLiteral("新建"));  // a new search reuses the loaded thumbnail
  EXPECT_EQ(asked.size(), 1);
  // The pointer moves the highlight; Return runs the highlighted row.
  QListWidget *list = palette.results();
  QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(list->currentRow(), 2);
  QTest::mouseMove(list->viewport(), list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(list->currentRow(), 1);
  // With a modifier held the keys are the field's; a held Return runs the row once.
  ran.clear();
  for (const Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    QTest::keyClick(palette.searchField(), Qt::Key_Down, held);
    QTest::keyClick(palette.searchField(), Qt::Key_Return, held);
  }
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(ran.isEmpty());
  QTest::keyClick(palette.searchField(), Qt::Key_Return, Qt::KeypadModifier);
  EXPECT_EQ(ran, QStringLiteral("newProject"));
  ran.clear();
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(palette.searchField(), &repeat);
  EXPECT_TRUE(ran.isEmpty());
  QTest::keyClick(palette.searchField(), Qt::Key_Return);
  EXPECT_EQ(ran, QStringLiteral("newProject"));
  // The clear button shows with any text and empties the field; "esc" closes.
  EXPECT_TRUE(palette.clearButton()->isVisible());
  palette.clearButton()->click();
  EXPECT_TRUE(palette.searchField()->text().isEmpty());
  EXPECT_FALSE(palette.clearButton()->isVisible());
  EXPECT_EQ(palette.closeButton()->toolTip(), QStringLiteral("关闭（Esc）"));
  palette.closeButton()->click();
  EXPECT_EQ(closes, 1);

  palette.setQuery(QStringLiteral(">shezhi"));
  EXPECT_EQ(palette.listedRows(), QStringList{QStringLiteral("打开设置")});
  palette.setQuery(QStringLiteral("zzz"));
  EXPECT_EQ(palette.listedRows(), QStringList{QStringLiteral("没有匹配的结果")});
  EXPECT_EQ(palette.searchField()->placeholderText(), QStringLiteral("搜索项目、镜头…"));  // no project open
  // The placeholder follows the open project.
  hasProject = true;
  palette.hide();
  palette.show();
  EXPECT_EQ(palette.searchField()->placeholderText(), QStringLiteral("搜镜头 / 项目，或输入 > 执行命令…"));
  EXPECT_TRUE(palette.searchField()->text().isEmpty());  // every showing starts empty
  EXPECT_NE(palette.listedRows(), QStringList{QStringLiteral("没有匹配的结果")});
}

// A screen reader reads the rows as list items and their press runs them, as Return would;
// headings and the empty message are only read.
TEST(CommandPaletteView, EveryRowOffersThePressThatRunsIt) {
  QStringList asked;
  CommandPalette::Inputs in = palettetest::sampleInputs(asked);
  QStringList ran;
  in.runCommand = [&ran](const QString &id) { ran << QStringLiteral("command ") + id; };
  in.openProject = [&ran](const QString &id) { ran << QStringLiteral("project ") + id; };
  CommandPalette palette(in);
  palette.resize(palette.sizeHint());
  palette.show();
  palette.setQuery(QString());
  QAccessibleInterface *list = QAccessible::queryAccessibleInterface(palette.results());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  const auto find = [list](const QString &name) -> QAccessibleInterface * {
    for (int i = 0; i < list->childCount(); ++i)
      if (QAccessibleInterface *child = list->child(i); child && child->text(QAccessible::Name) == name) return child;
    return nullptr;
  };
  const struct {
    const char *name;
    QAccessible::Role role;
    const char *runs;  // none: only read
  } rows[] = {{"# 当前项目快捷动作", QAccessible::Heading, nullptr},
              {"新建项目", QAccessible::ListItem, "command newProject"},
              {"夏日短片", QAccessible::ListItem, "project p1"},
              {"# 最近项目", QAccessible::Heading, nullptr}};
  for (const auto &row : rows) {
    QString name = QString::fromUtf8(row.name);
    if (name.startsWith(u'#')) name = name.mid(2);
    SCOPED_TRACE(name.toStdString());
    QAccessibleInterface *part = find(name);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->role(), row.role);
    ASSERT_NE(part->actionInterface(), nullptr);
    const QStringList actions = part->actionInterface()->actionNames();
    ran.clear();
    if (!row.runs) {
      EXPECT_TRUE(actions.isEmpty()) << actions.join(u',').toStdString();
      continue;
    }
    EXPECT_EQ(actions, QStringList{QAccessibleActionInterface::pressAction()});
    part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ran, QStringList{QString::fromUtf8(row.runs)});
    EXPECT_FALSE(part->rect().isEmpty());
  }
  palette.setQuery(QStringLiteral("zzz"));
  QAccessibleInterface *none = find(QStringLiteral("没有匹配的结果"));
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->actionInterface()->actionNames().isEmpty());
}

// One highlight slides from row to row on a spring and the list scrolls, eased, just enough to show
// the row; Return during the slide runs the row the keys reached.
TEST(CommandPaletteView, HighlightSlidesAndTheListScrollsToTheRowWhileKeysActAtOnce) {
  AnimationClock clock;
  QStringList asked;
  CommandPalette::Inputs in = palettetest::sampleInputs(asked);
  QString ran;
  in.runCommand = [&ran](const QString &id) { ran = id; };
  in.openProject = [&ran](const QString &id) { ran = id; };
  CommandPalette palette(in);
  palette.resize(580, 190);  // room for about two rows
  QCursor::setPos(-100, -100);  // keys only: no pointer over the rows as they scroll
  palette.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
  palette.setQuery(QStringLiteral("新建"));
  QListWidget *list = palette.results();
  QScrollBar *bar = list->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  MotionValue *top = Motion::find(&palette, "highlightTop");
  ASSERT_TRUE(top);
  const auto rowTop = [&](int row) { return list->visualItemRect(list->item(row)).top() + bar->value(); };
  EXPECT_EQ(top->value(), rowTop(0));  // a new list shows its first row highlighted, without motion
  EXPECT_FALSE(top->isRunning());
  const QImage rest = list->viewport()->grab().toImage();

  QTest::keyClick(palette.searchField(), Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(top->curve(), MotionCurve::spring(0.24, 0.86));
  EXPECT_EQ(top->target(), rowTop(1));
  clock.advance(48);
  EXPECT_GT(top->value(), rowTop(0));
  EXPECT_LT(top->value(), rowTop(1));
  EXPECT_NE(list->viewport()->grab().toImage(), rest);
  // Return mid-slide runs the row the highlight is headed for.
  QTest::keyClick(palette.searchField(), Qt::Key_Return);
  EXPECT_EQ(ran, QStringLiteral("newProject"));

  // Past the bottom: the list scrolls just enough, eased out over 0.12 s, and the highlight rides along.
  QTest::keyClick(palette.searchField(), Qt::Key_Down);
  QTest::keyClick(palette.searchField(), Qt::Key_Down);
  const int row = list->currentRow();
  const MotionValue *scroll = Motion::find(bar, "motion-scroll");
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->curve(), MotionCurve::easeOut(120));
  const QRect rect = list->visualItemRect(list->item(row));
  const int wanted = rect.bottom() + 1 + bar->value() - list->viewport()->height();
  EXPECT_EQ(scroll->target(), wanted);
  clock.advance(600);
  EXPECT_EQ(bar->value(), wanted);
  EXPECT_EQ(top->value(), rowTop(row));
  EXPECT_EQ(list->visualItemRect(list->item(row)).bottom() + 1, list->viewport()->height());
}

TEST(CommandPaletteView, SearchLimitsAndTheEmptyPalette) {
  // Limits of a search: 5 commands, 6 projects, 8 shots; ">" with text lists every matching command.
  CommandPalette::Inputs many;
  many.hasProject = [] { return true; };
  many.commands = [] {
    QVector<Command> list;
    for (int i = 0; i < 7; ++i) list.append({QStringLiteral("c%1").arg(i), Group::global, QStringLiteral("镜头命令 %1").arg(i), {}, false});
    return list;
  };
  auto items = [](const QString &prefix) {
    QVector<CommandPalette::Item> list;
    for (int i = 0; i < 10; ++i) {
      const QString title = QStringLiteral("%1镜头 %2").arg(prefix).arg(i);
      list.append({title, title, QString(), {title}});
    }
    return list;
  };
  many.projects = [items] { return items(QStringLiteral("项目")); };
  many.shots = [items] { return items(QStringLiteral("第")); };
  CommandPalette limited(many);
  EXPECT_EQ(limited.searchField()->placeholderText(), QStringLiteral("搜镜头 / 项目，或输入 > 执行命令…"));
  limited.setQuery(QStringLiteral("镜头"));
  EXPECT_EQ(limited.listedRows().size(), 5 + 6 + 8);
  limited.setQuery(QStringLiteral(">镜头"));
  EXPECT_EQ(limited.listedRows().size(), 7);
  // A line break is search text (it is not trimmed) without words: a search that everything
  // matches, under its limits and without headings.
  for (const QString &blank : {QStringLiteral("\u2028"), QStringLiteral(">\u2028")}) {
    limited.setQuery(blank);
    EXPECT_EQ(limited.listedRows().size(), blank.startsWith(u'>') ? 7 : 5 + 6 + 8) << blank.size();
    EXPECT_FALSE(limited.listedRows().join(u'\n').contains(QStringLiteral("# "))) << blank.size();
  }
  CommandPalette empty(CommandPalette::Inputs{});
  EXPECT_EQ(empty.listedRows(), QStringList{QStringLiteral("输入关键词搜命令、项目或镜头")});
}

}  // namespace
