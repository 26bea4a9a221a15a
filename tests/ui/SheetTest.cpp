/*
 * Drives the sheet stack from both ends: directly through a SheetPresenter, and through requests
 * made on a view inside a window whose SheetHost shows what the presenter holds. A request puts an
 * entry under its own id into the stack when its flag turns true and takes it out when the flag
 * turns false; the tests then read the stack, the host's cards and backdrops, and the
 * application's focus widget. Alerts and popovers use the same window, so their effect on sheets
 * and on the keys can be seen. Two tests call the focus helpers on a plain form without a sheet,
 * and the last one compares pictures taken from a display server.
 */
#include "UiTestSupport.h"
#include "Pictures.h"
#include "TestDisplay.h"
#include "ui/AlertRequest.h"
#include "ui/ModalFocusScope.h"
#include "ui/PopoverAttachment.h"
#include "ui/PopupLayer.h"
#include "ui/SheetHost.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A new id goes to the end of the stack, so the last string is the sheet on top.
QStringList ids(const SheetPresenter &p) {
  QStringList out;
  for (const auto &e : p.stack()) out << e.id;
  return out;
}

// Each call makes a label of its own, without a parent, so two entries with the same id still
// differ by their content pointer. The other fields keep their defaults.
SheetPresenter::Entry entry(const QString &id) {
  SheetPresenter::Entry e;
  e.id = id;
  e.content = new QLabel(id);
  return e;
}

// Three new ids and one replacement make four changes; taking out "b" makes the fifth.
TEST(SheetStack, PresentReplacesInPlaceAndDismissRemovesAll) {
  SheetPresenter presenter;
  int changes = 0;
  QObject::connect(&presenter, &SheetPresenter::stackChanged, [&changes] { ++changes; });
  presenter.present(entry("a"));
  presenter.present(entry("b"));
  presenter.present(entry("c"));
  auto replacement = entry("b");
  // After a replacement the ids read the same as before, so the new content has to be told from
  // the old one by its pointer.
  QPointer<QWidget> replacementContent = replacement.content;
  presenter.present(replacement);
  EXPECT_EQ(ids(presenter), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(presenter.stack()[1].content, replacementContent);
  EXPECT_EQ(changes, 4);
  presenter.dismiss("b");
  EXPECT_EQ(ids(presenter), (QStringList{"a", "c"}));
  // An id that is not in the stack is ignored and sends no stackChanged, so the count stays at 5.
  presenter.dismiss("zzz");
  EXPECT_EQ(changes, 5);
}

// The order of the members matters: host and view are made with the window, and the host takes the
// presenter's address, so both must exist first. Destruction runs the other way, the presenter
// before the window.
struct SheetFixture : ::testing::Test {
  std::unique_ptr<QWidget> window = makeWindow();
  SheetPresenter presenter;
  SheetHost *host = new SheetHost(&presenter, window.get());
  QWidget *view = new QWidget(window.get());

  // The view has to be shown for a request on it to put up a sheet; a hidden view withdraws its
  // entry, as HiddenViewWithdrawsAndReturns checks.
  void SetUp() override { view->show(); }
  // The request starts without being presented, and the label does not exist until the callable
  // runs. The first flag lets a click on the backdrop close the sheet, the second leaves out card
  // and backdrop.
  SheetRequest *request(bool onBackdrop = false, bool chromeless = false) {
    return new SheetRequest(view, [] { return new QLabel(QStringLiteral("内容")); },
                               SheetRequest::Options{onBackdrop, chromeless});
  }
};

// The host's visibility follows the stack: it shows with the first entry and hides with the last
// one gone, without a call from the test.
TEST_F(SheetFixture, FlagPushesAndClears) {
  auto *r = request();
  r->setPresented(true);
  ASSERT_EQ(presenter.stack().size(), 1);
  EXPECT_TRUE(host->isVisible());
  EXPECT_EQ(r->id().size(), 36);
  r->setPresented(false);
  EXPECT_TRUE(presenter.isEmpty());
  EXPECT_FALSE(host->isVisible());
}

// A sheet coming over the window closes the popovers under it (their owners hear it, the keys go
// back to the opener); a popover opened from inside the sheet stays above it until a further sheet.
TEST_F(SheetFixture, ASheetClosesThePopoversUnderIt) {
  auto *opener = new QPushButton(QStringLiteral("同步"), window.get());
  opener->setGeometry(600, 40, 80, 24);
  opener->setFocusPolicy(Qt::StrongFocus);
  opener->show();
  // Takes any anchor, so the same kind of popover can hang from a button on the window and later
  // from a field inside the sheet. It comes back still closed.
  const auto makePopover = [](QWidget *anchor) {
    return new PopoverAttachment(anchor, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::trailing, [] {
      auto *w = new QPushButton(QStringLiteral("详情"));
      w->setFixedSize(160, 60);
      return w;
    });
  };
  PopoverAttachment *under = makePopover(opener);
  QList<bool> flags;
  // Set before the popover opens, yet the list ends up as {false}: the owner is not told of the
  // opening it asked for itself, just of the closing that the sheet caused.
  under->onPresentedChanged = [&flags](bool f) { flags << f; };
  // The opener has the focus first and the panel takes it afterwards. The sheet thus comes up
  // while the keys are in a popover that it closes, and the way back must lead past that popover
  // to the opener.
  opener->setFocus();
  under->setPresented(true);
  ASSERT_TRUE(under->controller()->isOpen());
  under->controller()->panel()->setFocus();

  // Made outside the callable so that the test can use it as an anchor below; the layout gives it
  // a parent when the content is built.
  auto *field = new QLineEdit;
  auto *first = new SheetRequest(view, [field] {
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(field);
    content->setFixedSize(300, 200);
    return content;
  }, SheetRequest::Options{});
  first->setPresented(true);
  EXPECT_FALSE(under->controller()->isOpen());
  EXPECT_EQ(flags, (QList<bool>{false}));
  // Asks about the popover level as a whole, not about this one popover.
  EXPECT_FALSE(PopupLayer::isLevelVisible(PopupLayer::kPopoverLevel));
  // The keys have moved into the sheet: the focus widget lies somewhere below its card.
  EXPECT_TRUE(host->cardFor(first->id())->isAncestorOf(QApplication::focusWidget()));

  PopoverAttachment *inSheet = makePopover(field);
  inSheet->setPresented(true);
  ASSERT_TRUE(inSheet->controller()->isOpen());
  // A copy and not a reference, since present() changes the list that a reference would point
  // into. It has the same id and the same content, so presenting it adds no sheet and the popover
  // above stays open.
  const SheetPresenter::Entry same = presenter.stack().constFirst();
  presenter.present(same);  // replaced in place
  EXPECT_TRUE(inSheet->controller()->isOpen());
  auto *second = request();
  second->setPresented(true);
  EXPECT_FALSE(inSheet->controller()->isOpen());
  // Closed from the top down: the focus first goes back into the lower sheet, and with that one
  // gone to the opener.
  second->setPresented(false);
  first->setPresented(false);
  EXPECT_EQ(QApplication::focusWidget(), opener);
}

// Both requests follow one flag, so the handler of either clears it and turns both off. That
// includes a setPresented(false) on the very request being dismissed, which has to be harmless.
// The click hits the second backdrop alone; the first sheet goes through the handler.
TEST_F(SheetFixture, TwoRequestsOnOneFlag) {
  bool flag = true;
  auto *first = request(true);
  auto *second = request(true);
  for (auto *r : {first, second}) {
    r->onDismissed = [&flag, first, second] {
      flag = false;
      first->setPresented(false);
      second->setPresented(false);
    };
    r->setPresented(flag);
  }
  EXPECT_EQ(ids(presenter), (QStringList{first->id(), second->id()}));
  // The point (5, 5) is near the corner, away from the card in the middle.
  QTest::mouseClick(host->backdropFor(second->id()), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(presenter.isEmpty());
}

// Options without onBackdrop bar the click but not the Escape key: the same request stays through
// the first and goes with the second. Its own flag is read both times, because a dismissal by the
// user has to reach the request and not just the stack.
TEST_F(SheetFixture, BackdropClickOnlyWhenAllowed) {
  auto *r = request(false);
  r->setPresented(true);
  QTest::mouseClick(host->backdropFor(r->id()), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(r->isPresented());
  auto *card = host->cardFor(r->id());
  ASSERT_NE(card, nullptr);
  card->setFocus();
  QTest::keyClick(card, Qt::Key_Escape);
  EXPECT_FALSE(r->isPresented());
  EXPECT_TRUE(presenter.isEmpty());
}

// A content of fixed size gets that size, also when a wrapped text inside it would need less
// height at its width (its footer would be cut off, and a click there would close the sheet).
TEST_F(SheetFixture, CardIsCentredWithContentSize) {
  for (const bool wrappedText : {false, true}) {
    SCOPED_TRACE(wrappedText);
    auto *r = new SheetRequest(view, [wrappedText] {
      auto *w = new QWidget;
      if (wrappedText) {
        auto *label = new QLabel(QStringLiteral("一段会换行的说明文字，放在固定大小的面板里。"));
        label->setWordWrap(true);
        (new QVBoxLayout(w))->addWidget(label);
      }
      w->setFixedSize(300, 200);
      return w;
    }, SheetRequest::Options{});
    r->setPresented(true);
    const auto &e = presenter.stack().constLast();
    ASSERT_TRUE(e.content);
    // Makes sure that the two rounds differ: a wrapping label in a layout gives the widget a
    // height that depends on its width, and without that the second round would repeat the first.
    ASSERT_EQ(e.content->hasHeightForWidth(), wrappedText);
    // The content's own position is relative to the card, so it is mapped to the window before the
    // centres are compared.
    const QRect inWindow(e.content->mapTo(window.get(), QPoint(0, 0)), e.content->size());
    EXPECT_EQ(inWindow.size(), QSize(300, 200));
    EXPECT_EQ(inWindow.center(), window->rect().center());
    // The card around it shows the whole content.
    EXPECT_TRUE(e.content->parentWidget()->rect().contains(e.content->geometry()));
    r->setPresented(false);
    // The sheet is down and its request gone before the next round, so constLast() then finds that
    // round's entry.
    delete r;
  }
}

// An alert with a long message keeps the alert's width, centred, with the height its wrapped text
// needs at that width: no empty half beside it, nothing cut off below.
TEST_F(SheetFixture, AlertWithALongMessageKeepsItsWidthAndWrappedHeight) {
  // A local of the test body, so it is destroyed before the fixture's view and window.
  AlertRequest alert(view);
  alert.present(QStringLiteral("发布此版本？"),
                QStringLiteral("将公开当前已同步的画面内容、台词、备注与全部参考图快照。不包含实拍记录。后续修改项目不会改变此版本。"),
                {{QStringLiteral("取消"), AlertAction::Role::cancel, {}}, {QStringLiteral("发布"), AlertAction::Role::normal, [] {}}});
  // Lets posted events such as layout requests run, so that the card is measured with its settled
  // size.
  QCoreApplication::processEvents();
  ASSERT_FALSE(presenter.stack().isEmpty());
  QWidget *card = presenter.stack().constLast().content;
  ASSERT_TRUE(card);
  // The expected width is the card's own maximum, so no pixel count has to be kept in step here.
  EXPECT_EQ(card->width(), card->maximumWidth());
  // More height than needed is accepted, less is not, as the last lines of the message would then
  // be lost.
  EXPECT_GE(card->height(), card->heightForWidth(card->width()));
  EXPECT_EQ(card->mapTo(window.get(), card->rect().center()).x(), window->rect().center().x());
}

// An item is compared by its identity string and not by its callable: "1" a second time keeps the
// widget, "2" swaps the content, and nullopt takes the entry out. The other sheet lies below so
// that the item's place, index 1, can be seen to stay the same.
TEST_F(SheetFixture, ItemIdentityRules) {
  // This constructor takes no callable; the content comes with each setItem().
  auto *r = new SheetRequest(view, SheetRequest::Options{});
  auto other = request();
  other->setPresented(true);
  r->setItem(QStringLiteral("1"), [] { return new QLabel(QStringLiteral("one")); });
  ASSERT_EQ(presenter.stack().size(), 2);
  QPointer<QWidget> first = presenter.stack()[1].content;
  r->setItem(QStringLiteral("1"), [] { return new QLabel(QStringLiteral("again")); });
  EXPECT_EQ(presenter.stack()[1].content, first);  // same identity: unchanged
  r->setItem(QStringLiteral("2"), [] { return new QLabel(QStringLiteral("two")); });
  ASSERT_EQ(presenter.stack().size(), 2);
  // The entry goes by the id of the request and not of the item, so "2" replaces "1" in place
  // instead of adding a third sheet.
  EXPECT_EQ(presenter.stack()[1].id, r->id());
  EXPECT_EQ(qobject_cast<QLabel *>(presenter.stack()[1].content.data())->text(), QStringLiteral("two"));
  EXPECT_FALSE(presenter.stack()[1].chromeless);
  r->setItem(std::nullopt);
  EXPECT_EQ(presenter.stack().size(), 1);
}

// Hiding the view empties the stack but leaves the request's flag true. That flag is what brings
// the sheet back with the view, without a second setPresented().
TEST_F(SheetFixture, HiddenViewWithdrawsAndReturns) {
  auto *r = request();
  r->setPresented(true);
  view->hide();
  EXPECT_TRUE(presenter.isEmpty());
  EXPECT_TRUE(r->isPresented());
  view->show();
  EXPECT_EQ(presenter.stack().size(), 1);
}

// macSheetDismiss() answers with a callable that is empty for a widget outside a sheet, even for
// the view that the request was made on. For the content it is filled, and calling it clears the
// request's flag.
TEST_F(SheetFixture, DismissActionReachesContentOnly) {
  auto *r = request();
  EXPECT_FALSE(macSheetDismiss(view));
  r->setPresented(true);
  QWidget *content = presenter.stack().constFirst().content;
  auto dismiss = macSheetDismiss(content);
  ASSERT_TRUE(dismiss);
  dismiss();
  EXPECT_FALSE(r->isPresented());
}

TEST_F(SheetFixture, ChromelessHasNoBackdrop) {
  auto *r = request(false, true);
  r->setPresented(true);
  EXPECT_EQ(host->backdropFor(r->id()), nullptr);
  // host->rect() starts at (0, 0), so the content must lie in the corner of its parent and have
  // the host's full size, with no margin left.
  EXPECT_EQ(presenter.stack().constFirst().content->geometry(), host->rect());
}

// No presenter has been set up for this widget, so there is no stack to push to. The request keeps
// its flag all the same, and the call does not fail.
TEST(SheetWithoutPresenter, NothingIsShown) {
  QWidget lonely;
  auto *r = new SheetRequest(&lonely, [] { return new QLabel; }, SheetRequest::Options{});
  r->setPresented(true);
  EXPECT_TRUE(r->isPresented());
}

// The log holds the order: onDismissed runs first, then the button's action, which already finds
// isPresented() false. An action can therefore rely on the alert being closed.
TEST_F(SheetFixture, AlertButtonsDismissBeforeAction) {
  AlertRequest alert(view);
  QStringList log;
  alert.onDismissed = [&log] { log << QStringLiteral("dismissed"); };
  alert.present(QStringLiteral("删除镜头？"), QStringLiteral("此操作不可撤销。"),
                {{QStringLiteral("取消"), AlertAction::Role::cancel, [&log] { log << QStringLiteral("cancel"); }},
                 {QStringLiteral("删除"), AlertAction::Role::destructive, [&log, &alert] {
                    log << QStringLiteral("delete");
                    log << (alert.isPresented() ? QStringLiteral("open") : QStringLiteral("closed"));
                  }}});
  ASSERT_EQ(presenter.stack().size(), 1);
  auto *card = qobject_cast<AlertCard *>(presenter.stack().constFirst().content.data());
  ASSERT_NE(card, nullptr);
  // The buttons keep the order of the actions passed to present(), so index 1 is the destructive
  // one.
  QTest::mouseClick(card->buttons()[1], Qt::LeftButton);
  EXPECT_EQ(log, (QStringList{"dismissed", "delete", "closed"}));
  EXPECT_TRUE(presenter.isEmpty());

  log.clear();
  alert.presentMessage(QStringLiteral("失败"), QStringLiteral("网络异常"), QStringLiteral("知道了"));
  // The key goes to the window and not to a button, and still closes the message. The log was
  // cleared and the message has no action of its own, so "dismissed" stands alone.
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(log, (QStringList{"dismissed"}));
  EXPECT_FALSE(alert.isPresented());
}

}  // namespace

namespace {

// A sheet is modal for the keys: it takes the focus to its first field, Tab goes round its own
// controls only, and closing it gives the focus back; a sheet over a sheet returns into it.
TEST_F(SheetFixture, FocusStaysInsideTheTopSheetAndComesBack) {
  auto *behind = new QLineEdit(view);
  behind->show();
  behind->setFocus();
  ASSERT_TRUE(behind->hasFocus());
  // Null until the callable has built the content.
  QPointer<QWidget> ok, first, second;
  auto *r = new SheetRequest(view, [&] {
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    ok = new QPushButton(QStringLiteral("好"), content);  // earlier in the focus order than the fields
    first = new QLineEdit(content);
    second = new QLineEdit(content);
    layout->addWidget(ok);
    layout->addWidget(first);
    layout->addWidget(second);
    return content;
  }, SheetRequest::Options{});
  r->setPresented(true);
  settle();
  EXPECT_TRUE(first->hasFocus());
  // Sends the key to whatever has the focus at that moment, so a row of calls walks on by itself.
  // Going back takes Key_Backtab together with Shift, the way Qt reports Shift+Tab.
  const auto tab = [](bool forward) {
    QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
  };
  // The order is ok, first, second. Forward from first gives second, then ok across the end, then
  // first; backward gives ok, then second across the start. Both directions thus pass the seam
  // once.
  tab(true);
  EXPECT_TRUE(second->hasFocus());
  tab(true);
  EXPECT_TRUE(ok->hasFocus());  // round, never to the field behind
  tab(true);
  EXPECT_TRUE(first->hasFocus());
  tab(false);
  EXPECT_TRUE(ok->hasFocus());
  tab(false);
  EXPECT_TRUE(second->hasFocus());

  // The upper sheet opens while second has the focus and not first, so the return to second shows
  // that the place was remembered and not merely chosen as the first field.
  auto *over = request();
  over->setPresented(true);
  settle();
  EXPECT_FALSE(second->hasFocus());
  over->setPresented(false);
  settle();
  EXPECT_TRUE(second->hasFocus());

  r->setPresented(false);
  settle();
  EXPECT_TRUE(behind->hasFocus());
}

// A chromeless sheet (a full-window review) keeps Tab among its own controls too.
TEST_F(SheetFixture, TabStaysInsideAChromelessSheet) {
  auto *behind = new QLineEdit(view);
  behind->show();
  QPointer<QWidget> one, two;
  auto *r = new SheetRequest(view, [&] {
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    one = new QPushButton(QStringLiteral("一"), content);
    two = new QPushButton(QStringLiteral("二"), content);
    layout->addWidget(one);
    layout->addWidget(two);
    return content;
  }, SheetRequest::Options{false, true});
  r->setPresented(true);
  settle();
  // Set by hand, so that the walk begins at a known button whatever the sheet chose on opening.
  one->setFocus(Qt::OtherFocusReason);
  // With two stops the second Tab already goes round the end: two, one, two.
  for (QWidget *expected : {two.data(), one.data(), two.data()}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), one.data());
  EXPECT_FALSE(behind->hasFocus());
}

// A sheet opened from something that went while it was open (a palette) gives the keys to the
// window's first control when it closes, not to nothing.
TEST_F(SheetFixture, TheKeysStayInTheWindowWhenWhatOpenedTheSheetWent) {
  // Made before the opener, which puts it earlier in the window's focus order; no layout is
  // involved.
  auto *first = new QLineEdit(view);
  auto *opener = new QLineEdit(view);
  first->show();
  opener->show();
  opener->setFocus();
  auto *r = new SheetRequest(view, [] { return new QPushButton(QStringLiteral("好")); }, SheetRequest::Options{});
  r->setPresented(true);
  settle();
  ASSERT_FALSE(opener->hasFocus());
  // Goes while the sheet is still up, so the widget that had the keys before no longer exists when
  // the sheet closes.
  delete opener;
  r->setPresented(false);
  settle();
  EXPECT_TRUE(presenter.stack().isEmpty());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(first->hasFocus());
}

}  // namespace

namespace {
// A form: a field, a scroll area that takes the keys itself and holds two buttons, a last button.
struct ScrolledForm {
  // The other pointers lead to widgets below this one, so deleting the panel leaves the whole
  // struct dangling.
  QWidget *panel;
  QLineEdit *field;
  QScrollArea *scroll;
  QPushButton *inner1, *inner2, *last;
};

// Each call gives a form of the same shape and texts, which is what lets a spot taken in one form
// be looked up in another.
ScrolledForm makeScrolledForm(QWidget *parent) {
  ScrolledForm f{};
  f.panel = new QWidget(parent);
  auto *column = new QVBoxLayout(f.panel);
  f.field = new QLineEdit;
  f.scroll = new QScrollArea;
  f.scroll->setFocusPolicy(Qt::StrongFocus);
  f.scroll->setProperty("qvScrollKeys", true);  // a stop of its own, whatever the style
  auto *inside = new QWidget;
  auto *insideColumn = new QVBoxLayout(inside);
  f.inner1 = new QPushButton(QStringLiteral("one"));
  f.inner2 = new QPushButton(QStringLiteral("two"));
  insideColumn->addWidget(f.inner1);
  insideColumn->addWidget(f.inner2);
  // The layout is on the widget before setWidget() is called, as Qt requires; set later, it would
  // leave the widget out of sight.
  f.scroll->setWidget(inside);
  f.scroll->setWidgetResizable(true);
  f.last = new QPushButton(QStringLiteral("last"));
  column->addWidget(f.field);
  column->addWidget(f.scroll);
  column->addWidget(f.last);
  // A child added to a window that is already visible stays hidden until it is shown, and a hidden
  // widget cannot take the focus.
  f.panel->show();
  return f;
}
}  // namespace

TEST(ModalFocus, TabGoesRoundTheStopsAlsoOutOfAScrollAreaHoldingThem) {
  auto window = makeWindow();
  ScrolledForm f = makeScrolledForm(window.get());
  settle();
  struct Case {
    QWidget *from;
    bool next;
    QWidget *to;
  };
  const Case cases[] = {
      {f.field, true, f.scroll}, {f.scroll, true, f.inner1}, {f.inner1, true, f.inner2}, {f.inner2, true, f.last},
      {f.last, true, f.field},   {f.inner2, false, f.inner1}, {f.inner1, false, f.scroll}, {f.field, false, f.last},
  };
  // Each row sets its own starting point, so no row depends on the one before. The scroll area is
  // a stop itself, then its buttons follow; the ends join, last to field forward and field to last
  // backward.
  for (const Case &c : cases) {
    c.from->setFocus();
    ASSERT_TRUE(ModalFocusScope::focusNextInside(f.panel, c.next));
    EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->metaObject()->className() << " " << c.next;
  }
}

// The form that a spot was read from is deleted before the spot is used, so the spot has to
// describe the control without needing the widget.
TEST(ModalFocus, ASpotOutlivesTheContentMadeAgain) {
  auto window = makeWindow();
  ScrolledForm old = makeScrolledForm(window.get());
  settle();
  old.inner2->setFocus();
  const ModalFocusScope::Spot spot = ModalFocusScope::spotOf(old.panel);
  delete old.panel;
  // The same control again, found by its kind and name where it now stands.
  ScrolledForm again = makeScrolledForm(window.get());
  // inner2 keeps its text "two" and is still found, although the button beside it, of the same
  // kind, now has another name.
  again.inner1->setText(QStringLiteral("new"));
  settle();
  EXPECT_EQ(ModalFocusScope::restoreSpot(again.panel, spot), again.inner2);
  EXPECT_EQ(QApplication::focusWidget(), again.inner2);
  // Gone: the control at its place takes the keys.
  const ModalFocusScope::Spot onLast = [&] {
    // The focus must be on last before the spot is read, so both steps sit in one lambda that is
    // called at once.
    again.last->setFocus();
    return ModalFocusScope::spotOf(again.panel);
  }();
  delete again.panel;
  ScrolledForm shorter = makeScrolledForm(window.get());
  // The form had five stops with last as the fifth. Four remain, so the fourth, inner2, is the one
  // expected to take the keys.
  delete shorter.last;
  settle();
  EXPECT_EQ(ModalFocusScope::restoreSpot(shorter.panel, onLast), shorter.inner2);
  // An empty spot restores nothing, though the form has controls that could take the focus.
  EXPECT_EQ(ModalFocusScope::restoreSpot(shorter.panel, {}), nullptr);
}

namespace {

// On a real display server (Weston, a bare X server): the popover shows under its anchor, a second
// one opened by the keys takes its place alone, and a sheet then stands alone over the window, as
// the server's own picture of the screen shows.
TEST(PopupsOnDisplay, OnePopoverUnderItsAnchorThenTheSheetAlone) {
  // Without a named display the test ends here, before it compares any picture.
  ASSERT_FALSE(TestDisplay::kind().isEmpty());
  const QColor fill = TestDisplay::kFill;
  QWidget window;
  // One known colour over the whole window lets the pictures tell bare window from popover.
  TestDisplay::paintFill(&window);
  window.resize(900, 600);
  SheetPresenter presenter;
  auto *host = new SheetHost(&presenter, &window);
  const auto button = [&window](const char *title, QPoint at) {
    auto *b = new QPushButton(QString::fromUtf8(title), &window);
    b->setGeometry(QRect(at, QSize(90, 28)));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
  };
  QPushButton *sync = button("同步", QPoint(760, 30));
  QPushButton *filter = button("筛选", QPoint(40, 30));
  const auto content = [] {
    auto *w = new QLabel(QStringLiteral("内容"));
    w->setFixedSize(220, 140);
    return w;
  };
  // Both popovers are declared after the window, so they are destroyed before the buttons they are
  // anchored to.
  PopoverAttachment first(sync, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::trailing, content);
  PopoverAttachment second(filter, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::leading, content);
  // The popover is also the context object, so the connection ends with it.
  QObject::connect(filter, &QPushButton::clicked, &second, [&second] { second.setPresented(true); });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QString kind = TestDisplay::label();

  first.setPresented(true);
  ASSERT_TRUE(Pictures::settle());
  QWidget *firstCard = first.controller()->panel();
  ASSERT_NE(firstCard, nullptr);
  const QRect firstRect(firstCard->mapTo(&window, QPoint(0, 0)), firstCard->size());
  // QRect::bottom() is the last row inside: the button starts at 30 and is 28 high, so bottom is
  // 57, the first free row is 58, and a gap of 6 puts the card at 64.
  EXPECT_EQ(firstRect.top(), sync->geometry().bottom() + 1 + 6);
  EXPECT_GT(TestDisplay::partShown(&window, firstCard, fill, QStringLiteral("popover-") + kind + QStringLiteral("-first")), 0.9);

  filter->setFocus();
  // Space presses and releases the focused button, so clicked() has opened the second popover by
  // the next line.
  QTest::keyClick(filter, Qt::Key_Space);
  ASSERT_TRUE(second.controller()->isOpen());
  EXPECT_FALSE(first.controller()->isOpen());
  ASSERT_TRUE(Pictures::settle());
  QWidget *secondCard = second.controller()->panel();
  EXPECT_GT(TestDisplay::partShown(&window, secondCard, fill, QStringLiteral("popover-") + kind + QStringLiteral("-second")), 0.9);
  // Where the first one was, the window shows again.
  QPoint origin;
  // Also fills in origin, the window's place in the picture, which is added to window coordinates
  // from here on.
  const QImage shot = TestDisplay::screenshotShowing(fill, &origin);
  // Nothing but the fill, in the size of the first card: a match at its old place means that the
  // card is gone from the screen.
  QImage plain(firstRect.size(), QImage::Format_RGB32);
  plain.fill(fill);
  EXPECT_GT(TestDisplay::shownShare(shot, plain, origin + firstRect.topLeft()), 0.9);

  auto *sheet = new SheetRequest(sync, [] {
    auto *w = new QLabel(QStringLiteral("表单"));
    // A label paints no background by itself; filled, it can be matched with its picture on the
    // screen.
    w->setAutoFillBackground(true);
    w->setFixedSize(360, 240);
    return w;
  }, SheetRequest::Options{});
  sheet->setPresented(true);
  EXPECT_FALSE(second.controller()->isOpen());
  ASSERT_TRUE(Pictures::settle());
  ASSERT_NE(host->cardFor(sheet->id()), nullptr);
  // The backdrop dims the fill: the window is where it was found before.
  QWidget *form = presenter.stack().constLast().content;
  const QImage withSheet = TestDisplay::screenshot().convertToFormat(QImage::Format_RGB32);
  Pictures::save(withSheet, QStringLiteral("sheet-") + kind);
  // grab() draws the form apart from the screen, so a match with the screen's picture means that
  // nothing lies over it.
  EXPECT_GT(TestDisplay::shownShare(withSheet, form->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                    origin + form->mapTo(&window, QPoint(0, 0))),
            0.9);
  sheet->setPresented(false);
}

}  // namespace
