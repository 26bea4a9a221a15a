/*
 * Exercises the rich text widgets: action row, colour panel, toolbar with its heading menu,
 * floating format bar and the editor's Markdown support. Bare widgets are clicked by object name
 * and checked by what they report back. The format bar tests follow the whole path: a selection
 * schedules the bar, ManualTimers runs out the delay, a button is clicked and the text is read
 * again. Theme, preferences and the editor support factory are shared between tests, so the tests
 * that change them reset them at the end. Where keyboard focus matters, the window is made active
 * first.
 */
#include "Pictures.h"
#include "richtext/MarkdownFormatBar.h"
#include "richtext/MarkdownToolbar.h"
#include "richtext/ScriptShotActions.h"
#include "richtext/TextColorPanel.h"
#include "richtext/MarkdownTextView.h"
#include "richtext/RichTextEditorSupport.h"
#include "richtext/RichTextViewStyle.h"
#include "ui/ContextMenuController.h"
#include "ui/ContextMenuPanel.h"
#include "ui/FloatingMenuHandle.h"
#include "platform/ManualTimers.h"
#include "platform/Preferences.h"
#include "richtext/AttributedText.h"
#include "richtext/ShotMarkdown.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/PlaceholderTextView.h"
#include "ui/Theme.h"

#include "AccessibilityAudit.h"
#include "BuildPaths.h"
#include "QtPrinters.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using F = MarkdownFormat;
using ShotTextColor::Change;

namespace {

// Searches the whole subtree by object name and returns null when nothing of type T has it. The
// names used here, such as "fill" or "font:blue", are therefore part of what the widgets must
// keep.
template <typename T = QAbstractButton>
T *child(QWidget *parent, const QString &name) {
  return parent->findChild<T *>(name);
}

// What a screen reader reads for a widget (its tip names a symbol button, describes a titled one).
QString spoken(QWidget *w, QAccessible::Text what = QAccessible::Name) {
  // Without an accessible interface the result is an empty string, so a missing one shows up as a
  // failed comparison and not as a crash.
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(what) : QString();
}

// The two inputs act separately: the shot number decides the title only, while the presence of a
// fill function decides the tip and whether the button is enabled. With number 12 and no function
// the title still names shot 12, but the button is disabled and its tip asks for a shot to be
// selected.
TEST(ScriptShotActions, FillButtonFollowsNumberAndFunction) {
  struct Case {
    std::optional<QString> number;
    bool hasFill;
    const char *title;
    const char *tip;
  };
  const Case cases[] = {
      {QStringLiteral("12"), true, "填入镜 12 台词", "填入台词"},
      {QStringLiteral("12"), false, "填入镜 12 台词", "先在分镜表选择镜头"},
      {std::nullopt, true, "填入台词", "填入台词"},
      {std::nullopt, false, "填入台词", "先在分镜表选择镜头"},
  };
  for (const Case &c : cases) {
    ScriptShotActions actions;
    actions.split = [](const QString &) {};
    // An unset function is how the action row learns that filling is unavailable.
    if (c.hasFill) actions.fill = [](const QString &) {};
    actions.shotNumber = c.number;
    EXPECT_EQ(actions.fillTitle(), s(c.title));
    EXPECT_EQ(actions.fillTooltip(), s(c.tip));
    // The row is made without a parent, so the test has to own it.
    std::unique_ptr<QWidget> row(ScriptShotActions::makeActionRow(actions, QStringLiteral("x")));
    EXPECT_EQ(child(row.get(), QStringLiteral("fill"))->isEnabled(), c.hasFill);
    EXPECT_EQ(spoken(child(row.get(), QStringLiteral("fill"))), s(c.title));
    EXPECT_EQ(spoken(child(row.get(), QStringLiteral("fill")), QAccessible::Description), s(c.tip));
  }
}

// The leading space and the trailing line break must reach both callbacks untrimmed.
TEST(ScriptShotActions, ButtonsPassTheSelectionAsItStands) {
  QString split, fill;
  ScriptShotActions actions;
  actions.split = [&](const QString &t) { split = t; };
  actions.fill = [&](const QString &t) { fill = t; };
  std::unique_ptr<QWidget> row(ScriptShotActions::makeActionRow(actions, QStringLiteral(" 台词\n")));
  child(row.get(), QStringLiteral("split"))->click();
  child(row.get(), QStringLiteral("fill"))->click();
  EXPECT_EQ(split, s(" 台词\n"));
  EXPECT_EQ(fill, s(" 台词\n"));
  EXPECT_EQ(row->size(), QSize(389, 30));
}

// Collects the object names of checked buttons. Sorting makes the result independent of the order
// in which the panel creates its tiles.
QStringList markedTiles(QWidget *panel) {
  QStringList marked;
  for (auto *b : panel->findChildren<QAbstractButton *>()) {
    if (b->isChecked()) marked << b->objectName();
  }
  marked.sort();
  return marked;
}

// A missing key marks the default tile of its group, so an uncoloured selection marks two tiles.
// The panel only reports picks through the callback; each click adds one Change.
TEST(TextColorPanel, MarksAndPicks) {
  std::vector<Change> picks;
  TextColorPanel plain(std::nullopt, std::nullopt, [&](const Change &c) { picks.push_back(c); });
  EXPECT_EQ(markedTiles(&plain), (QStringList{"background:default", "font:default"}));
  // Eight font tiles are the seven font keys plus the default, sixteen background tiles are the
  // fifteen background keys plus the default, and the reset button makes 25.
  EXPECT_EQ(plain.findChildren<QAbstractButton *>().size(), 8 + 8 + 8 + 1);
  EXPECT_EQ(plain.size(), QSize(258, 214));

  TextColorPanel coloured(QStringLiteral("red"), QStringLiteral("bg-yellow2"),
                             [&](const Change &c) { picks.push_back(c); });
  EXPECT_EQ(markedTiles(&coloured), (QStringList{"background:bg-yellow2", "font:red"}));
  EXPECT_EQ(spoken(child(&coloured, QStringLiteral("background:bg-purple2"))), s("紫色"));
  EXPECT_EQ(spoken(child(&coloured, QStringLiteral("background:default"))), s("默认"));
  EXPECT_EQ(spoken(child(&coloured, QStringLiteral("font:default"))), s("默认"));

  // The default background tile reports a background change without a key, which removes only the
  // background, while reset reports a change that clears both sorts.
  child(&coloured, QStringLiteral("font:blue"))->click();
  child(&coloured, QStringLiteral("background:default"))->click();
  child(&coloured, QStringLiteral("reset"))->click();
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0], Change::font(QStringLiteral("blue")));
  EXPECT_EQ(picks[1], Change::background(std::nullopt));
  EXPECT_EQ(picks[2], Change::resetAll());
  EXPECT_EQ(markedTiles(&coloured), (QStringList{"background:bg-yellow2", "font:red"}));  // a pick marks nothing
}

// Format buttons are named by the number of their MarkdownFormat value, so the test builds the
// name from the enumerator and does not depend on their order in the bar.
TEST(Toolbar, ButtonsReflectTheSelection) {
  std::vector<F> applied;
  MarkdownToolbar::Params params;
  params.active = {F::bold, F::heading2};
  params.apply = [&](F f) { applied.push_back(f); };
  MarkdownToolbar bar(params);
  bar.show();
  QApplication::processEvents();
  EXPECT_EQ(bar.size(), QSize(389, 36));
  auto *heading = child(&bar, QStringLiteral("heading"));
  EXPECT_EQ(spoken(heading), s("标题 1 / 正文"));
  EXPECT_EQ(spoken(child(&bar, QStringLiteral("format:%1").arg(int(F::strikethrough)))), s("删除线  Ctrl+Shift+X"));
  EXPECT_EQ(spoken(child(&bar, QStringLiteral("format:%1").arg(int(F::bullet)))), s("无序列表"));
  EXPECT_EQ(spoken(child(&bar, QStringLiteral("color"))), s("颜色"));
  child(&bar, QStringLiteral("format:%1").arg(int(F::quote)))->click();
  EXPECT_EQ(applied, std::vector<F>{F::quote});
  // The format row fills the bar exactly: the colour button ends at the right padding.
  auto *color = child(&bar, QStringLiteral("color"));
  // QRect::right() is left + width - 1, so 1 is added to get the true edge: 389 wide less 4 of
  // padding is 385.
  EXPECT_EQ(color->geometry().right() + 1, 389 - 4);

  // The label shows a level only for an active heading; body text and an empty set both give the
  // plain "H".
  EXPECT_EQ(MarkdownToolbar::headingLabel({F::heading2}), QStringLiteral("H2"));
  EXPECT_EQ(MarkdownToolbar::headingLabel({F::body}), QStringLiteral("H"));
  EXPECT_EQ(MarkdownToolbar::headingLabel({}), QStringLiteral("H"));
  EXPECT_EQ(MarkdownToolbar::heightFor(true), 67);

  // One action function is enough to bring in the action row, even with the other one and the shot
  // number unset. The height then equals heightFor(true), 67 in place of 36.
  params.shotActions = ScriptShotActions{[](const QString &) {}, {}, std::nullopt};
  MarkdownToolbar withActions(params);
  EXPECT_EQ(withActions.height(), 67);
  EXPECT_NE(child<QWidget>(&withActions, QStringLiteral("shotActions")), nullptr);
}

TEST(FormatBarPlacement, FollowsTheVisibleArea) {
  // The visible area spans y from 100 up to 500 and the bar is 36 high. A selection at y 300 has
  // 200 px above it, so the bar goes above; at y 110 there are only 10 px, so it goes below.
  const QRect visible(0, 100, 800, 400);
  // Fully visible with room above.
  auto p = MarkdownFormatBar::placement(QRect(300, 300, 100, 20), visible, 36);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->above);
  // The anchor has the width of the bar and is centred on the selection: the middle is 300 + 50 =
  // 350, and half of 389 rounds down to 194, which puts the left edge at 156.
  EXPECT_EQ(p->anchor, QRect(350 - 194, 300, 389, 20));
  // At the top edge: below.
  p = MarkdownFormatBar::placement(QRect(300, 110, 100, 20), visible, 36);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->above);
  // Scrolled out of view: none.
  EXPECT_FALSE(MarkdownFormatBar::placement(QRect(300, 20, 100, 20), visible, 36));
  // Partly visible: anchored to the visible part.
  p = MarkdownFormatBar::placement(QRect(300, 480, 100, 60), visible, 36);
  ASSERT_TRUE(p);
  // The selection runs from 480 to 540 but the visible area stops at 500, which leaves 20 px to
  // anchor to.
  EXPECT_EQ(p->anchor.top(), 480);
  EXPECT_EQ(p->anchor.height(), 20);
  // No visible area: above, rectangle kept.
  p = MarkdownFormatBar::placement(QRect(300, 10, 100, 20), std::nullopt, 36);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->above);
}

// Gives each test a focused editor in an active window and a format bar driven by hand-run timers.
// The member order matters on teardown: bar is declared last and so goes first, while the editor
// it points to still lives, and timers goes last. The editor belongs to window and is not deleted
// here.
class FormatBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    window.resize(900, 600);
    auto *layout = new QVBoxLayout(&window);
    edit = new QTextEdit(&window);
    layout->addWidget(edit);
    // Offsets used by the tests: the colour span starts at 11 with its "x" at 12 and ends at 29, "
    // second" ends at 36, and the five blank characters before "last" run from 36 to 41.
    edit->setPlainText(QStringLiteral("first line\n[x]{red bg-yellow} second\n\n  \nlast"));
    window.show();
    window.activateWindow();
    // Focus is only granted in an active window, and the bar is not shown for an editor without
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QApplication::processEvents();
    bar = std::make_unique<MarkdownFormatBar>(edit);
  }
  void select(int location, int length) { MarkdownTextView(edit).setSelection(location, length); }
  // bar() may be null when no bar is up, so it is checked before isOpen().
  bool barShown() const { return bar->bar() && bar->bar()->isOpen(); }
  // Runs a pending show.
  void settle() {
    timers.advance(RichTextViewStyle::formatBar().showDelayMs);
    QApplication::processEvents();
  }

  ManualTimers timers;
  QWidget window;
  QTextEdit *edit = nullptr;
  std::unique_ptr<MarkdownFormatBar> bar;
};

// Walks through the conditions for showing: a non-empty selection, selecting finished, the delay
// run out and isEnabled not refusing.
TEST_F(FormatBarTest, ShowsAfterTheDelayForASelectionOnly) {
  ASSERT_TRUE(edit->hasFocus());
  select(0, 0);
  bar->scheduleShow(false);
  settle();
  EXPECT_FALSE(barShown());  // a caret never shows the bar

  select(0, 5);
  bar->scheduleShow(true);
  EXPECT_FALSE(bar->isPending());  // still selecting: nothing scheduled
  bar->scheduleShow(false);
  timers.advance(50);
  bar->scheduleShow(false);  // restarts the delay
  EXPECT_TRUE(bar->isPending());
  // If the second call had not restarted the delay, the first one would run out within this step,
  // 50 ms having passed already. One more millisecond then completes the restarted delay.
  timers.advance(RichTextViewStyle::formatBar().showDelayMs - 1);
  EXPECT_FALSE(barShown());
  timers.advance(1);
  QApplication::processEvents();
  ASSERT_TRUE(barShown());
  EXPECT_EQ(bar->bar()->visibleFrame().size(), QSize(389, 36));

  bar->hide(true);
  EXPECT_FALSE(barShown());
  bar->isEnabled = [] { return false; };
  bar->scheduleShow(false);
  settle();
  EXPECT_FALSE(barShown());
}

// The callbacks alone do not bring up the action row; the selected text must also hold something
// visible. The bar's height tells the two forms apart, 36 without the row and 67 with it.
TEST_F(FormatBarTest, ActionRowOnlyForVisibleText) {
  QString split;
  ScriptShotActions actions;
  actions.split = [&](const QString &t) { split = t; };
  bar->shotActions = actions;
  select(36, 5);  // "\n\n  \n": line breaks and spaces only
  bar->scheduleShow(false);
  settle();
  ASSERT_TRUE(barShown());
  EXPECT_EQ(bar->bar()->visibleFrame().height(), 36);

  select(0, 5);
  bar->scheduleShow(false);
  settle();
  ASSERT_TRUE(barShown());
  EXPECT_EQ(bar->bar()->visibleFrame().height(), 67);
  child(bar->bar()->content(), QStringLiteral("split"))->click();
  EXPECT_EQ(split, QStringLiteral("first"));
  EXPECT_FALSE(barShown());  // the bar goes before the action runs
}

// The same call opens the panel and closes it again. The panel starts out with the keys found at
// the selection, here red and bg-yellow.
TEST_F(FormatBarTest, ColourPanelTogglesAndPicks) {
  select(12, 1);  // the "x" of the colour span
  bar->scheduleShow(false);
  settle();
  ASSERT_TRUE(barShown());
  const QRect button(bar->bar()->visibleFrame().topLeft(), QSize(40, 28));
  bar->toggleColorPanel(button);
  ASSERT_TRUE(bar->colorPanel());
  EXPECT_EQ(markedTiles(bar->colorPanel()->content()), (QStringList{"background:bg-yellow", "font:red"}));
  bar->toggleColorPanel(button);
  EXPECT_FALSE(bar->colorPanel());

  bar->toggleColorPanel(button);
  child(bar->colorPanel()->content(), QStringLiteral("font:blue"))->click();
  QApplication::processEvents();
  // After a pick the panel may be gone or merely closed, and both are accepted.
  EXPECT_FALSE(bar->colorPanel() && bar->colorPanel()->isOpen());
  // Only the font key is replaced; the background key stays in the span.
  EXPECT_EQ(MarkdownTextView(edit).text(), QStringLiteral("first line\n[x]{blue bg-yellow} second\n\n  \nlast"));

  bar->applyFormat(F::bold);
  // The selection still covers the "x" after the rewrite, so bold lands inside the brackets and
  // not around the span.
  EXPECT_TRUE(MarkdownTextView(edit).text().contains(QStringLiteral("**x**")));
  // A read-only editor must ignore formats even when applyFormat is called directly.
  edit->setReadOnly(true);
  const QString before = MarkdownTextView(edit).text();
  bar->applyFormat(F::italic);
  EXPECT_EQ(MarkdownTextView(edit).text(), before);
}

TEST_F(FormatBarTest, SelectionScrolledOutOfViewGetsNoBar) {
  // 200 lines of five characters put "end" at offset 1000, the place selected further down.
  edit->setPlainText(QString(QStringLiteral("line\n")).repeated(200) + QStringLiteral("end"));
  edit->setFocus();
  bar->visibleScreenRect = [this] { return MarkdownFormatBar::viewportRect(edit); };
  select(0, 4);  // the first line, in view
  bar->scheduleShow(false);
  settle();
  EXPECT_TRUE(barShown());
  MarkdownTextView(edit).setSelection(1000, 3);  // the end, then scroll back to the top
  // The view is set back to the top so that the selection at the end lies outside the viewport,
  // whatever scrolling the selection caused.
  edit->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  bar->scheduleShow(false);
  settle();
  EXPECT_FALSE(barShown());
}

// The selection itself would qualify; the lost focus alone keeps the bar away.
TEST_F(FormatBarTest, NoBarWithoutFocus) {
  select(0, 5);
  edit->clearFocus();
  bar->scheduleShow(false);
  settle();
  EXPECT_FALSE(barShown());
}

// Runs the same commands by menu and by key. install() comes ahead of the editor it has to
// support, and the empty factory at the end keeps that support out of later tests.
TEST(EditorSupport, FormatSubmenuAndShortcutsReachTheCommands) {
  RichTextEditorSupport::install();
  PlaceholderTextView::Config config;
  config.markdownFormatting = true;
  PlaceholderTextView view(config);
  view.setPlainText(QStringLiteral("word"));
  MarkdownTextView(&view).setSelection(0, 4);

  std::unique_ptr<QMenu> menu(view.buildContextMenu(QPoint(0, 0)));
  QMenu *format = nullptr;
  // The submenu is found by its visible title. Separators are left out of the titles, so 13 counts
  // commands only.
  for (QAction *a : menu->actions()) {
    if (a->menu() && a->text() == s("格式")) format = a->menu();
  }
  ASSERT_NE(format, nullptr);
  QStringList titles;
  for (QAction *a : format->actions()) {
    if (!a->isSeparator()) titles << a->text();
  }
  EXPECT_EQ(titles.size(), 13);
  EXPECT_EQ(titles.first(), s("粗体"));
  EXPECT_EQ(titles.last(), s("引用"));
  format->actions().first()->trigger();
  EXPECT_EQ(view.toPlainText(), QStringLiteral("**word**"));

  // The key event goes straight to handleShortcut, so neither a shown window nor focus is needed.
  QKeyEvent strike(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(view.markdownSupport(), nullptr);
  EXPECT_TRUE(view.markdownSupport()->handleShortcut(&strike));
  // Strikethrough lands inside the stars because the selection still covers just the word after
  // the bold command.
  EXPECT_EQ(view.toPlainText(), QStringLiteral("**~~word~~**"));
  while (view.document()->isUndoAvailable()) view.undo();
  // Both formats are undoable, and undoing to the end restores the plain text.
  EXPECT_EQ(view.toPlainText(), QStringLiteral("word"));
  MarkdownEditorSupport::setFactory({});
}

}  // namespace

namespace {

// The bar, the colour panel and rendered text drawn in both appearances into
// <build>/screenshots/richtext-light.png and -dark.png, for a person to look at; every control
// of the bar and the panel has an accessible name.
TEST(Gallery, RendersInBothAppearances) {
  const QString dir = BuildPaths::binaryDir() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  for (bool dark : {false, true}) {
    // The theme takes up the stored preference on refresh(), so the value has to be written first.
    // The assertion stops the run before a picture is saved under the wrong name.
    Preferences::standard().setValue(QStringLiteral("mac.appearance"),
                                     dark ? QStringLiteral("dark") : QStringLiteral("light"));
    Theme::instance().refresh();
    ASSERT_EQ(Theme::instance().isDark(), dark);
    QWidget page;
    page.resize(760, 420);
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, ThemeColors::windowBackground());
    page.setPalette(pal);
    MarkdownToolbar::Params params;
    params.active = {F::bold, F::heading2};
    params.colors = {QStringLiteral("red"), QStringLiteral("bg-yellow")};
    params.shotActions = ScriptShotActions{[](const QString &) {}, [](const QString &) {}, QStringLiteral("12")};
    (new MarkdownToolbar(params, &page))->move(20, 20);
    (new TextColorPanel(QStringLiteral("red"), QStringLiteral("bg-yellow2"), {}, &page))->move(20, 120);
    page.show();
    QApplication::processEvents();
    const QStringList nameless = AccessibilityAudit::findings(&page);
    EXPECT_TRUE(nameless.isEmpty()) << qPrintable(nameless.join(QLatin1Char('\n')));
    // A new QImage has undefined pixels; rendering the page, which fills its own background, gives
    // them all a value.
    QImage image(page.size(), QImage::Format_ARGB32);
    page.render(&image);
    QPainter painter(&image);
    // The text is painted straight onto the image, to the right of the widgets: the panel is 258
    // wide from x 20 and ends at 278, and the text starts at 320.
    auto text = ShotMarkdown::attributedString(
        s("# 第一场 内景\n- [x] 道具 **雨伞**\n> 旁白 *那天* [下雨]{blue bg-yellow}\n1. 镜头 `CU`\n---\n```\n代码 "
          "**x**\n```\n小林：~~来晚了~~ [链接](x)"),
        {qvFont(13), ThemeColors::textPrimary(), std::nullopt, false});
    auto doc = text->toDocument();
    doc->setTextWidth(400);
    painter.translate(320, 120);
    doc->drawContents(&painter);
    // Painting must be finished before the image is saved and its pixels are read.
    painter.end();
    const QString path = dir + (dark ? QStringLiteral("/richtext-dark.png") : QStringLiteral("/richtext-light.png"));
    ASSERT_TRUE(image.save(path));
    // Not blank: the surface of the bar differs from the page background.
    EXPECT_NE(image.pixelColor(200, 30), image.pixelColor(5, 5));
    // The rendered text area holds the text: ink, and the yellow of its highlighted run.
    const QImage textArea = image.copy(QRect(320, 120, 400, int(doc->size().height())));
    EXPECT_GT(Pictures::colourCount(textArea, 1), 16);
    bool yellow = false;
    for (int y = 0; y < textArea.height() && !yellow; ++y)
      for (int x = 0; x < textArea.width() && !yellow; ++x) {
        const QColor c = textArea.pixelColor(x, y);
        // Hue runs from 0 to 1, so this accepts 36 to 72 degrees. The saturation limit shuts out
        // pale, nearly grey pixels, and pure greys have a hue of -1. The loops stop at the first
        // match.
        yellow = c.hueF() > 0.1 && c.hueF() < 0.2 && c.saturationF() > 0.3;
      }
    EXPECT_TRUE(yellow) << "the highlighted run";
  }
  // Light is put back so that tests run later in the process do not start in the dark appearance.
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("light"));
  Theme::instance().refresh();
}

}  // namespace

namespace {

// The menu is reached through a static accessor, not through the bar, so a second press has to
// cope with a menu that is already open.
TEST(Toolbar, HeadingMenuOpensOnceAndAppliesThePick) {
  QWidget window;
  window.resize(700, 400);
  std::vector<F> applied;
  MarkdownToolbar::Params params;
  params.active = {F::heading2};
  params.apply = [&](F f) { applied.push_back(f); };
  auto *bar = new MarkdownToolbar(params, &window);
  bar->move(20, 20);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  auto *heading = child(bar, QStringLiteral("heading"));
  heading->click();
  ContextMenuController &menu = MarkdownToolbar::headingMenu();
  ASSERT_TRUE(menu.isOpen());
  const auto &entries = menu.rootPanel()->entries();
  ASSERT_EQ(entries.size(), 4);
  QStringList titles, shortcuts;
  for (const auto &e : entries) {
    titles << e.title;
    shortcuts << e.shortcut.value_or(QString());
  }
  // Body comes first, so the row index equals the heading level and also the digit in the
  // shortcut.
  EXPECT_EQ(titles, (QStringList{s("正文"), s("标题 1"), s("标题 2"), s("标题 3")}));
  EXPECT_EQ(shortcuts, (QStringList{"Ctrl+Alt+0", "Ctrl+Alt+1", "Ctrl+Alt+2", "Ctrl+Alt+3"}));
  EXPECT_EQ(entries[2].checked, std::optional<bool>(true));
  EXPECT_EQ(entries[1].checked, std::optional<bool>(false));
  // Below the button: its top 8 px under the button's bottom.
  const QRect buttonFrame(heading->mapToGlobal(QPoint(0, 0)), heading->size());
  // QRect::bottom() is top + height - 1, so 1 is added to reach the button's edge before the 8 px
  // gap.
  EXPECT_EQ(menu.root()->visibleFrame().top(), buttonFrame.bottom() + 1 + 8);

  ContextMenuPanel *panel = menu.rootPanel();
  heading->click();  // a second press leaves the open menu as it is
  EXPECT_TRUE(menu.isOpen());
  // An unchanged panel pointer shows that the menu was not closed and opened anew.
  EXPECT_EQ(menu.rootPanel(), panel);

  // Row 2 is the heading that is already checked; picking it must still call apply, once, and
  // close the menu.
  panel->clickRow(2);
  QApplication::processEvents();
  EXPECT_FALSE(menu.isOpen());
  EXPECT_EQ(applied, std::vector<F>{F::heading2});
}

}  // namespace

namespace {

// The kit's editor with its markdown support: a click on a bar button formats the selection,
// the editor keeps the keyboard, and the bar comes back for the new selection.
TEST(EditorSupport, FormatBarClicksKeepTheEditorFocused) {
  ManualTimers timers;
  RichTextEditorSupport::install();
  QWidget window;
  window.resize(700, 400);
  auto *layout = new QVBoxLayout(&window);
  PlaceholderTextView::Config config;
  config.markdownFormatting = true;
  auto *view = new PlaceholderTextView(config, &window);
  layout->addWidget(view);
  view->setPlainText(QStringLiteral("a word here"));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(view->hasFocus());

  MarkdownTextView(view).setSelection(2, 4);  // the editor schedules the bar itself
  // The cast has no run-time check. It holds because install() decides which support object this
  // editor gets.
  auto *support = static_cast<RichTextEditorSupport *>(view->markdownSupport());
  ASSERT_NE(support, nullptr);
  timers.advance(RichTextViewStyle::formatBar().showDelayMs);
  FloatingMenuHandle *bar = support->formatBar()->bar();
  ASSERT_TRUE(bar && bar->isOpen());
  auto *bold = child(bar->content(), QStringLiteral("format:%1").arg(int(F::bold)));
  ASSERT_NE(bold, nullptr);
  // A real mouse press is sent because click() skips the mouse events through which a widget could
  // take the focus.
  QTest::mouseClick(bold, Qt::LeftButton);
  EXPECT_EQ(view->toPlainText(), QStringLiteral("a **word** here"));
  EXPECT_TRUE(view->hasFocus());
  timers.advance(RichTextViewStyle::formatBar().showDelayMs);
  // The handle is fetched again after the format, as the earlier pointer may belong to a bar that
  // has gone.
  bar = support->formatBar()->bar();
  ASSERT_TRUE(bar && bar->isOpen());

  view->clearFocus();  // losing the keyboard takes the bar away
  QApplication::processEvents();
  EXPECT_FALSE(support->formatBar()->bar());
  MarkdownEditorSupport::setFactory({});
}

}  // namespace
