/*
 * Checks the context menu from its size arithmetic up to its behaviour in a real window:
 * placement, submenus, closing, focus, accessibility and keyboard use. The controller turns a list
 * of entries into a root panel and at most one submenu panel at a time in these tests, each held
 * by a floating handle that is also tested by itself. A shared fixture supplies the window, the
 * controller and a log in which actions and close notifications leave their order. Clicks outside
 * close a panel in a deferred step, so those tests call settle() before they look at the result.
 */
#include "AccessibilityAudit.h"
#include "UiTestSupport.h"
#include "ui/ContextMenuController.h"
#include "ui/ContextMenuPanel.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/PopupLayer.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The entries have empty callbacks and one shared title, so only their number and the title's
// width affect the measured size.
QList<MenuEntry> plain(int count, const QString &title = QStringLiteral("项")) {
  QList<MenuEntry> entries;
  for (int i = 0; i < count; ++i) entries << MenuEntry::makeAction(title, {});
  return entries;
}

TEST(MenuSize, HeightsAndScrolling) {
  // Each action row takes 28 px and the panel adds 10: 14 rows give 14 * 28 + 10 = 402. Fifteen
  // would need 430, but the panel stops at 420 while contentHeight still reports the full 430, and
  // that difference makes it scroll.
  EXPECT_EQ(MenuEntry::panelSize(plain(14)).height(), 402);
  EXPECT_EQ(MenuEntry::panelSize(plain(15)).height(), 420);
  EXPECT_EQ(MenuEntry::contentHeight(plain(15)), 430);
  auto withDividers = plain(14);
  withDividers.insert(3, MenuEntry::makeDivider());
  withDividers.insert(8, MenuEntry::makeDivider());
  // A divider takes 9 px: 402 + 2 * 9 = 420. Content exactly as high as the limit still fits, so
  // this panel must not scroll.
  EXPECT_EQ(MenuEntry::contentHeight(withDividers), 420);
  EXPECT_FALSE(ContextMenuPanel(withDividers).scrolls());
  EXPECT_TRUE(ContextMenuPanel(plain(15)).scrolls());
  EXPECT_EQ(MenuEntry::panelSize({}).width(), 168);
}

TEST(MenuSize, WidthColumns) {
  // Widths are kept between 168 and 320: a short title is widened to the lower bound, and sixty
  // wide characters are cut to the upper one.
  EXPECT_EQ(MenuEntry::panelSize(plain(2, QStringLiteral("短"))).width(), 168);
  EXPECT_EQ(MenuEntry::panelSize(plain(1, QString(60, QChar(0x957F)))).width(), 320);

  const QString medium = QStringLiteral("一二三四五六七八九十");
  const int base = MenuEntry::panelSize(plain(1, medium)).width();
  // The sums below need a base above the minimum; a title narrower than 168 would hide part of an
  // added column in the clamping.
  ASSERT_GT(base, 168);
  auto checked = plain(2, medium);
  // Setting checked to false still reserves the 18 px mark column: what counts is that the entry
  // has a check state, not that it is on. One such entry widens the whole panel.
  checked[1].checked = false;
  EXPECT_EQ(MenuEntry::panelSize(checked).width(), base + 18);
  auto dotted = plain(2, medium);
  dotted[0].dot = QColor(Qt::red);
  EXPECT_EQ(MenuEntry::panelSize(dotted).width(), base + 16);
  auto withSub = plain(1, medium);
  withSub << MenuEntry::makeSubmenu(medium, plain(1));
  EXPECT_EQ(MenuEntry::panelSize(withSub).width(), base + 14);
  auto withDividerChecked = plain(1, medium);
  auto divider = MenuEntry::makeDivider();
  // Even a divider with a check state reserves the mark column, so the width scan does not skip
  // dividers.
  divider.checked = true;
  withDividerChecked << divider;
  EXPECT_EQ(MenuEntry::panelSize(withDividerChecked).width(), base + 18);
}

// Members are destroyed in reverse order: the controller goes before the window it was shown in,
// and the log, which the actions write through the fixture pointer, goes last.
struct MenuFixture : ::testing::Test {
  QStringList log;
  std::unique_ptr<QWidget> window = makeWindow();
  ContextMenuController controller;

  MenuEntry action(const QString &title) {
    // The title is captured by value because the callback runs long after the argument is gone.
    return MenuEntry::makeAction(title, [this, title] { log << title; });
  }
  QRect anchor() const { return QRect(window->mapToGlobal(QPoint(100, 100)), QSize(80, 24)); }
  // A 100 x 50 panel under anchor() in the window.
  FloatingMenuHandle::Options panelOptions() const {
    FloatingMenuHandle::Options options;
    options.anchor = anchor();
    options.size = QSize(100, 50);
    options.host = window.get();
    return options;
  }
  // QTest sends a click to the widget it is given without looking for a child under the point, so
  // the target is looked up here. Where no child lies at the point, childAt gives null and the
  // window itself takes the click.
  void clickGlobal(const QPoint &global) {
    QWidget *target = window->childAt(window->mapFromGlobal(global));
    if (!target) target = window.get();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
  }
};

TEST_F(MenuFixture, NothingOpensForEmptyListOrZeroAnchor) {
  controller.present({}, anchor(), false, 4, window.get());
  EXPECT_FALSE(controller.isOpen());
  // A default QRect has no size, so there is nothing to attach the menu to and it stays closed
  // despite a valid entry.
  controller.present({action("a")}, QRect(), false, 4, window.get());
  EXPECT_FALSE(controller.isOpen());
  controller.presentAtPoint({}, QPoint(10, 10), window.get());
  EXPECT_FALSE(controller.isOpen());
}

TEST_F(MenuFixture, OpensBelowAnchorAsFloatingPanel) {
  controller.present({action("a"), action("b")}, anchor(), false, 4, window.get());
  ASSERT_TRUE(controller.isOpen());
  EXPECT_TRUE(PopupLayer::isLevelVisible(PopupLayer::kFloatingLevel));
  const QRect frame = controller.root()->visibleFrame();
  // QRect::bottomLeft() is the last row of pixels inside the anchor, hence the extra 1 before the
  // gap of 4. In window coordinates the anchor covers y 100 to 123 and the menu starts at 128.
  EXPECT_EQ(frame.topLeft(), anchor().bottomLeft() + QPoint(0, 1 + 4));
  EXPECT_EQ(frame.size(), QSize(168, 10 + 2 * 28));
  controller.close();
  EXPECT_FALSE(PopupLayer::isLevelVisible(PopupLayer::kFloatingLevel));
}

TEST_F(MenuFixture, ActionClosesFirstThenRuns) {
  controller.present({action("a"), action("b")}, anchor(), false, 4, window.get());
  // The action must find the menu already closed, so that it can open something else without the
  // closing menu taking it down; the log therefore has closed before b.
  controller.onClosed = [this] { log << QStringLiteral("closed"); };
  controller.rootPanel()->clickRow(1);
  EXPECT_EQ(log, (QStringList{"closed", "b"}));
  EXPECT_FALSE(controller.isOpen());
}

TEST_F(MenuFixture, DisabledAndSubmenuEntriesIgnoreClicks) {
  auto disabled = action("d");
  disabled.disabled = true;
  controller.present({disabled, MenuEntry::makeSubmenu(QStringLiteral("更多"), {action("x")})}, anchor(), false, 4,
                     window.get());
  controller.rootPanel()->clickRow(0);
  // A submenu entry is opened by hovering or by key; clicking it neither closes the menu nor runs
  // anything.
  controller.rootPanel()->clickRow(1);
  EXPECT_TRUE(controller.isOpen());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(MenuFixture, SubmenuOpensOnHoverClosesOnPlainEntry) {
  controller.present({action("a"), MenuEntry::makeSubmenu(QStringLiteral("更多"), {action("x"), action("y")})},
                     anchor(), false, 4, window.get());
  ContextMenuPanel *panel = controller.rootPanel();
  panel->hoverRow(1);
  ASSERT_NE(controller.sub(), nullptr);
  FloatingMenuHandle *sub = controller.sub();
  const QRect row = panel->rowRect(1);
  // QRect::right() is the last column inside the row, so 1 leads to the row's edge and 10 is the
  // gap. The top lies 5 px above the row, half of the 10 px that a panel adds to its rows.
  EXPECT_EQ(sub->visibleFrame().left(), row.right() + 1 + 10);
  EXPECT_EQ(sub->visibleFrame().top(), row.top() - 5);
  panel->hoverRow(-1);  // the pointer travels into the submenu
  // Row -1 means the pointer is over no entry. The owner must keep its highlight and its submenu
  // then, or the submenu would vanish while the pointer crosses the gap.
  EXPECT_EQ(panel->hovered(), panel->entries()[1].id);
  panel->hoverRow(1);
  EXPECT_EQ(controller.sub(), sub);  // not rebuilt
  panel->hoverRow(0);
  EXPECT_EQ(controller.sub(), nullptr);
  EXPECT_FALSE(controller.subOwner().has_value());
}

TEST_F(MenuFixture, ActionInSubmenuClosesBoth) {
  controller.present({MenuEntry::makeSubmenu(QStringLiteral("更多"), {action("x")})}, anchor(), false, 4,
                     window.get());
  controller.onClosed = [this] { log << QStringLiteral("closed"); };
  controller.rootPanel()->hoverRow(0);
  ASSERT_NE(controller.subPanel(), nullptr);
  controller.subPanel()->clickRow(0);
  // Two panels close but a single closed is logged: the submenu does not notify separately, and
  // the action still runs last.
  EXPECT_EQ(log, (QStringList{"closed", "x"}));
  EXPECT_EQ(controller.sub(), nullptr);
  EXPECT_FALSE(controller.isOpen());
}

TEST_F(MenuFixture, OutsideClickClosesOnceKeepOpenFramesDoNot) {
  int closed = 0;
  controller.present({action("a")}, anchor(), false, 4, window.get());
  controller.onClosed = [&closed] { ++closed; };
  // These frames are in global coordinates, like the click: (610, 510) lies in the 40 px square
  // that starts at (600, 500), away from the menu itself.
  controller.keepOpenFrames = {QRect(window->mapToGlobal(QPoint(600, 500)), QSize(40, 40))};
  clickGlobal(window->mapToGlobal(QPoint(610, 510)));
  settle();
  EXPECT_TRUE(controller.isOpen());
  // Within 4 px of the content: still open.
  const QRect frame = controller.root()->visibleFrame();
  clickGlobal(frame.bottomLeft() + QPoint(2, 4));
  settle();
  EXPECT_TRUE(controller.isOpen());
  clickGlobal(window->mapToGlobal(QPoint(800, 40)));
  // The second click arrives while the close from the first is still waiting, and must not lead to
  // a second notification.
  clickGlobal(window->mapToGlobal(QPoint(810, 40)));
  settle();
  EXPECT_FALSE(controller.isOpen());
  EXPECT_EQ(closed, 1);
}

TEST_F(MenuFixture, OwnerCloseBeforeDeferredCloseRunsNothing) {
  bool notified = false;
  FloatingMenuHandle::Options options = panelOptions();
  FloatingMenuHandle handle(new QWidget, options, [&notified] { notified = true; });
  clickGlobal(window->mapToGlobal(QPoint(800, 40)));
  // The click above has only queued a close. Closing by hand with false must also cancel the
  // queued notification, so the callback stays silent after settle().
  handle.close(false);
  settle();
  EXPECT_FALSE(notified);
  handle.close(true);  // closed already
  EXPECT_FALSE(notified);
}

// The panel moves with its window: a click on its content where it now is keeps it open, one
// where it was before the move closes it.
TEST_F(MenuFixture, AClickIsJudgedWhereThePanelIsNow) {
  bool notified = false;
  FloatingMenuHandle::Options options = panelOptions();
  FloatingMenuHandle handle(new QWidget, options, [&notified] { notified = true; });
  // The point is kept in window coordinates, where it stays fixed as the window moves; only its
  // global position changes.
  const QPoint inContent = handle.panel()->mapTo(window.get(), QPoint(50, 25));
  const QPoint before = window->mapToGlobal(inContent);
  window->move(window->pos() + QPoint(300, 200));
  // A window move may take effect later, so wait until the global position really changes. The
  // shift of (300, 200) exceeds the 100 x 50 panel, which leaves the old point outside it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->mapToGlobal(inContent) != before; }));
  clickGlobal(window->mapToGlobal(inContent));
  settle();
  EXPECT_TRUE(handle.isOpen());
  EXPECT_TRUE(handle.keepsOpenAt(window->mapToGlobal(inContent)));
  EXPECT_FALSE(handle.keepsOpenAt(before));
  EXPECT_FALSE(notified);
}

TEST_F(MenuFixture, AClickInTheSubmenuAfterTheWindowMovedKeepsBothOpen) {
  controller.present({MenuEntry::makeSubmenu(QStringLiteral("更多"), {action("x")})}, anchor(), false, 4,
                     window.get());
  controller.rootPanel()->hoverRow(0);
  ASSERT_NE(controller.sub(), nullptr);
  // In the submenu's inset above its row, beyond the root's 4-px slop: only the link between the
  // two panels keeps the root open.
  const QPoint inSub = controller.sub()->panel()->mapTo(window.get(), QPoint(controller.sub()->panel()->width() - 6, 2));
  const QPoint before = window->mapToGlobal(inSub);
  window->move(window->pos() + QPoint(300, 200));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->mapToGlobal(inSub) != before; }));
  EXPECT_TRUE(controller.root()->keepsOpenAt(window->mapToGlobal(inSub)));
  // The link works both ways: a point in the root panel also keeps the submenu open, so neither
  // panel treats a click in the other as outside.
  EXPECT_TRUE(controller.sub()->keepsOpenAt(window->mapToGlobal(controller.rootPanel()->mapTo(window.get(), QPoint(6, 6)))));
  clickGlobal(window->mapToGlobal(inSub));
  settle();
  EXPECT_TRUE(controller.isOpen());
  EXPECT_NE(controller.sub(), nullptr);
}

TEST_F(MenuFixture, RightButtonClosesOtherButtonsDoNot) {
  bool notified = false;
  FloatingMenuHandle::Options options = panelOptions();
  FloatingMenuHandle handle(new QWidget, options, [&notified] { notified = true; });
  // A middle click at the same outside point comes first, to show that the button decides and not
  // the place.
  QTest::mouseClick(window.get(), Qt::MiddleButton, {}, QPoint(800, 40));
  settle();
  EXPECT_TRUE(handle.isOpen());
  QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(800, 40));
  settle();
  EXPECT_FALSE(handle.isOpen());
  EXPECT_TRUE(notified);
}

TEST_F(MenuFixture, KeyFocusOnlyWhenAsked) {
  auto *field = new QLineEdit(window.get());
  field->show();
  field->setFocus();
  FloatingMenuHandle::Options options = panelOptions();
  // The content could take the focus, so the field keeping it shows that opening without makeKey
  // leaves the focus alone.
  FloatingMenuHandle quiet(new QLineEdit, options);
  EXPECT_TRUE(field->hasFocus());
  options.makeKey = true;
  auto *input = new QLineEdit;
  FloatingMenuHandle key(input, options);
  EXPECT_TRUE(input->hasFocus());
}

TEST_F(MenuFixture, AFocusablePanelIsAPaneNamedAfterItsContent) {
  // Each content: how it is built, the panel's name.
  const struct {
    const char *what;
    std::function<QWidget *()> content;
    QString name;
  } cases[] = {
      {"named content",
       [] {
         auto *w = new QLineEdit;
         w->setAccessibleName(QStringLiteral("搜索成员"));
         return w;
       },
       QStringLiteral("搜索成员")},
      {"a title over a field",
       [] {
         auto *w = new QWidget;
         auto *v = new QVBoxLayout(w);
         v->addWidget(new QLabel(QStringLiteral("选择状态")));
         auto *field = new QLineEdit;
         field->setAccessibleName(QStringLiteral("状态"));
         v->addWidget(field);
         return w;
       },
       QStringLiteral("选择状态")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    FloatingMenuHandle::Options options;
    options.anchor = anchor();
    options.size = QSize(160, 80);
    options.host = window.get();
    options.makeKey = true;
    // The handle lives for one pass only, so the audit of the window below meets the panel of the
    // current case and not those of earlier ones.
    FloatingMenuHandle handle(c.content(), options);
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(handle.panel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->role(), QAccessible::Pane);
    EXPECT_EQ(panel->text(QAccessible::Name), c.name);
    // A pane, not a button: nothing to press.
    EXPECT_FALSE(panel->actionInterface() &&
                 panel->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    const QStringList findings = AccessibilityAudit::findings(window.get());
    // Only findings that mention the panel count; the full list is printed on failure to give the
    // context.
    EXPECT_TRUE(findings.filter(QStringLiteral("FloatingPanel")).isEmpty()) << findings.join(u'\n').toStdString();
  }
}

// Counts the Escape presses that are actually delivered to the focused widget, which tells a
// swallowed key from one that was passed on.
class EscapeCounter final : public QLineEdit {
public:
  int escapes = 0;

protected:
  void keyPressEvent(QKeyEvent *e) override {
    if (e->key() == Qt::Key_Escape) ++escapes;
    QLineEdit::keyPressEvent(e);
  }
};

TEST_F(MenuFixture, EscapeClosesAndIsSwallowedOnlyWhileOpen) {
  auto *field = new EscapeCounter;
  field->setParent(window.get());
  field->show();
  field->setFocus();
  controller.present({action("a")}, anchor(), false, 4, window.get());
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(controller.isOpen());
  // The menu takes the key before the field sees it, so the count stays 0; the second press finds
  // no menu and raises it to 1.
  EXPECT_EQ(field->escapes, 0);
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->escapes, 1);
}

TEST_F(MenuFixture, NewPresentReplacesAndNotifiesOnce) {
  int closed = 0;
  controller.present({action("a")}, anchor(), false, 4, window.get());
  controller.onClosed = [&closed] { ++closed; };
  controller.presentAtPoint({action("b")}, window->mapToGlobal(QPoint(300, 300)), window.get());
  // The count belongs to the replaced menu: opening the second one closes the first and reports
  // that once, while the new one stays open.
  EXPECT_EQ(closed, 1);
  ASSERT_TRUE(controller.isOpen());
  // A menu opened at a point starts 2 px below it, with its left edge at the point.
  EXPECT_EQ(controller.root()->visibleFrame().topLeft(), window->mapToGlobal(QPoint(300, 302)));
}

TEST_F(MenuFixture, RightClickCatcher) {
  auto *view = new QWidget(window.get());
  view->setGeometry(0, 0, 400, 400);
  view->show();
  QList<MenuEntry> entries;
  // The entries are asked for at each right click, so the same catcher opens nothing while the
  // list is empty and a menu once it has an entry.
  ContextMenuController *menu = ContextMenuController::attach(view, [&entries] { return entries; });
  QTest::mouseClick(view, Qt::RightButton, {}, QPoint(50, 50));
  EXPECT_FALSE(menu->isOpen());
  entries = {action("a")};
  QTest::mouseClick(view, Qt::RightButton, {}, QPoint(50, 50));
  ASSERT_TRUE(menu->isOpen());
  // Hiding the view closes its menu directly, with no settle() needed, so no menu is left over a
  // view that is gone.
  view->hide();
  EXPECT_FALSE(menu->isOpen());
}

}  // namespace

namespace {

// The open menu takes the keys of whatever has the focus.
TEST_F(MenuFixture, ArrowsReturnSubmenusAndTypeAheadDriveTheMenu) {
  auto *field = new QLineEdit(window.get());
  field->show();
  field->setFocus();
  auto disabled = action("skip");
  disabled.disabled = true;
  controller.present({action("Alpha"), MenuEntry::makeDivider(), disabled, action("Beta"),
                      MenuEntry::makeSubmenu(QStringLiteral("More"), {action("x"), action("y")}), action("Bravo")},
                     anchor(), false, 4, window.get());
  // Row indices count every entry, dividers and disabled ones too: Alpha 0, divider 1, skip 2,
  // Beta 3, More 4, Bravo 5.
  ContextMenuPanel *panel = controller.rootPanel();
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(panel->hoveredIndex(), 0);
  QTest::keyClick(field, Qt::Key_Down);  // over the divider and the disabled entry
  EXPECT_EQ(panel->hoveredIndex(), 3);
  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(panel->hoveredIndex(), 0);
  QTest::keyClick(field, Qt::Key_Up);  // wraps to the last entry
  EXPECT_EQ(panel->hoveredIndex(), 5);
  // Typed letters find the next entry by its title; nothing reaches the field meanwhile.
  QTest::keyClicks(field, QStringLiteral("b"));
  // The search ignores case, starts after the highlighted entry and wraps: from Bravo at 5 it
  // comes round to Beta at 3, although Bravo matches as well.
  EXPECT_EQ(panel->hoveredIndex(), 3);
  QTest::keyClicks(field, QStringLiteral("r"));  // "br": on from the highlighted entry
  EXPECT_EQ(panel->hoveredIndex(), 5);
  EXPECT_TRUE(field->text().isEmpty());
  // Right enters a submenu, Left leaves it, Return in it runs its action and closes both.
  QTest::keyClick(field, Qt::Key_Up);
  QTest::keyClick(field, Qt::Key_Right);
  ASSERT_NE(controller.subPanel(), nullptr);
  EXPECT_EQ(controller.subPanel()->hoveredIndex(), 0);
  QTest::keyClick(field, Qt::Key_Left);
  QTest::keyClick(field, Qt::Key_Down);
  // Left closed the submenu but kept the root highlight on More at 4, so Down moves on to 5.
  EXPECT_EQ(panel->hoveredIndex(), 5);
  QTest::keyClick(field, Qt::Key_Up);
  QTest::keyClick(field, Qt::Key_Return);  // Return on a submenu entry enters it too
  ASSERT_NE(controller.subPanel(), nullptr);
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(field, Qt::Key_Return);
  // Entering the submenu highlights x and Down moves to y. The single log entry also shows that
  // Return on More ran no action.
  EXPECT_EQ(log, QStringList{"y"});
  EXPECT_FALSE(controller.isOpen());
  // Closed, the keys are the field's again.
  QTest::keyClicks(field, QStringLiteral("b"));
  EXPECT_EQ(field->text(), QStringLiteral("b"));
}

}  // namespace
