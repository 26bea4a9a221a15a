/*
 * Drives the kit's widgets with simulated clicks, keys and hover events, and checks wording,
 * sizes, callbacks and what is left open afterwards. The chip, popover and tip tests use fixtures
 * that build a fresh window and record what the callbacks report. The language preference, the
 * link opener and the hover tip panel are shared by the whole process, so tests that replace them
 * have to put them back or clear them. Hover delays run on manual timers, while focus and window
 * activation are waited for.
 */
#include "UiTestSupport.h"
#include "platform/LanguagePreferences.h"
#include "platform/ManualTimers.h"
#include "ui/FileDialogs.h"
#include "ui/FloatingMenuHandle.h"
#include "ui/HoverTip.h"
#include "ui/HoverTipPanel.h"
#include "ui/PopoverAttachment.h"
#include "ui/SurfaceShadow.h"
#include "ui/PrimaryButton.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsLinkRow.h"
#include "ui/SettingsPicker.h"
#include "ui/SettingsSegmented.h"
#include "ui/StatusChip.h"
#include "ui/StatusPicker.h"
#include "ui/PermissionDeniedMessage.h"
#include "ui/PopupLayer.h"
#include "ui/StatusChipButton.h"
#include "ui/Tokens.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Declared like the model's permission levels.
using Level = PermissionLevel;

// The expected sentences are Chinese, so the language is chosen first instead of relying on what
// an earlier test left.
TEST(PermissionDenied, WordsTheLevelAndObject) {
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  EXPECT_EQ(permissionDeniedMessage(QStringLiteral("镜头内容"), Level::viewOnly),
            QStringLiteral("你在这个项目里是「仅查看」权限，可以浏览但不能新增或修改镜头内容。如需编辑，请联系项目所有者调整权限。"));
  EXPECT_EQ(permissionDeniedMessage(QStringLiteral("通告单"), Level::canChangeStatus),
            QStringLiteral("你在这个项目里是「可改状态」权限，可以修改镜头拍摄状态，但不能新增或修改通告单。如需编辑，请联系项目所有者调整权限。"));
  // Levels that already allow editing have no missing right to name, so they get the general retry
  // text and the object is left out of it.
  for (Level l : {Level::canEdit, Level::projectAdmin})
    EXPECT_EQ(permissionDeniedMessage(QStringLiteral("任何"), l), QStringLiteral("当前操作无法完成，请刷新权限后重试。"));
  // An empty object must leave a complete sentence, with the full stop directly after the verb.
  EXPECT_EQ(permissionDeniedMessage(QString(), Level::viewOnly),
            QStringLiteral("你在这个项目里是「仅查看」权限，可以浏览但不能新增或修改。如需编辑，请联系项目所有者调整权限。"));
}

TEST(PermissionDenied, TranslatedWithObjectInserted) {
  LanguagePreferences::shared().setSelection(AppLanguage::english);
  LanguagePreferences::shared().applyTranslations();
  // The text is taken while English is active; the language is put back before the checks, so
  // later tests start in Chinese whatever the outcome here.
  const QString text = permissionDeniedMessage(QStringLiteral("shot content"), Level::viewOnly);
  LanguagePreferences::shared().setSelection(AppLanguage::simplified);
  LanguagePreferences::shared().applyTranslations();
  EXPECT_TRUE(text.startsWith(QStringLiteral("You have view-only access"))) << qPrintable(text);
  EXPECT_TRUE(text.contains(QStringLiteral("shot content")));
  // Finding the Chinese level name here would mean the source sentence was returned untranslated.
  EXPECT_FALSE(text.contains(QStringLiteral("仅查看")));
}

TEST(StatusChip, SizesAndMixedStatus) {
  StatusChip sm(ShotStatus::reshoot, StatusChip::Size::sm);
  StatusChip md(ShotStatus::reshoot, StatusChip::Size::md);
  EXPECT_EQ(sm.sizeHint().height(), 20);
  EXPECT_EQ(md.sizeHint().height(), 24);
  // No status stands for a selection whose shots differ, and the chip then shows its own wording
  // for that.
  StatusChip mixed(std::nullopt, StatusChip::Size::sm);
  EXPECT_EQ(mixed.text(), QStringLiteral("多种状态"));
  EXPECT_EQ(shotStatusColor(ShotStatus::reshoot), QColor(0x47, 0x91, 0xFF));
  EXPECT_EQ(shotStatusFromRaw(QStringLiteral("cancelled")), ShotStatus::cancelled);
  // Raw values are matched by exact case; an unknown one gives an empty optional and not a default
  // status.
  EXPECT_FALSE(shotStatusFromRaw(QStringLiteral("Cancelled")));
}

// The chip is a child of the window and its callback appends to picks. Members are destroyed in
// reverse order, so declaring picks before the window keeps the list alive until the chip is gone.
struct ChipFixture : ::testing::Test {
  QList<ShotStatus> picks;
  std::unique_ptr<QWidget> window = makeWindow();
  StatusChipButton *chip = nullptr;
  // Each test calls this first, because chip is null until then and the menu's side is fixed at
  // construction.
  void make(bool above) {
    chip = new StatusChipButton(ShotStatus::shot, StatusChip::Size::md, above,
                                [this](ShotStatus s) { picks << s; }, window.get());
    chip->move(300, 300);
    chip->resize(chip->sizeHint());
    chip->show();
  }
};

TEST_F(ChipFixture, PickCallsFirstThenCloses) {
  make(false);
  QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(chip->isMenuOpen());
  const QRect frame = chip->menuHandle()->visibleFrame();
  EXPECT_EQ(frame.size(), QSize(124, 136));
  // The menu opens 6 px under the chip's lower edge; opening above leaves 8 px instead, as the
  // next test checks.
  EXPECT_EQ(frame.top(), chip->mapToGlobal(QPoint(0, chip->height())).y() + 6);
  auto *picker = qobject_cast<StatusPicker *>(chip->menuHandle()->content());
  ASSERT_NE(picker, nullptr);
  // Row 1 is the status the chip already has. Picking it must still reach the callback and close
  // the menu, so callers cannot take a pick to mean a change.
  picker->clickRow(1);  // the current status still counts
  EXPECT_EQ(picks, (QList<ShotStatus>{ShotStatus::shot}));
  EXPECT_FALSE(chip->isMenuOpen());
  EXPECT_EQ(chip->status(), ShotStatus::shot);
}

TEST_F(ChipFixture, TapTogglesAndOutsideClickClosesWithoutPick) {
  make(true);
  QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(chip->isMenuOpen());
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge before
  // measuring the 8 px gap.
  EXPECT_EQ(chip->menuHandle()->visibleFrame().bottom() + 1, chip->mapToGlobal(QPoint(0, 0)).y() - 8);
  // A click on the chip while its menu is open has to end closed, not closed as an outside click
  // and then opened again by the chip.
  QTest::mouseClick(chip, Qt::LeftButton);
  settle();
  EXPECT_FALSE(chip->isMenuOpen());
  QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(chip->isMenuOpen());
  // The point lies clear of both the chip at 300, 300 and the menu above it, so this is a true
  // outside click. It must not count as a pick, and the next chip click must open the menu again
  // at once.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 20));
  settle();
  EXPECT_FALSE(chip->isMenuOpen());
  EXPECT_TRUE(picks.isEmpty());
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_TRUE(chip->isMenuOpen());
}

TEST(Buttons, PrimaryAndSettingsLooks) {
  auto window = makeWindow(300, 200);
  PrimaryButton primary(ButtonLabel{QStringLiteral("继续")}, window.get());
  // Disabling must not fade the button as a whole: its opacity stays at 1.
  primary.setEnabled(false);
  EXPECT_DOUBLE_EQ(primary.currentOpacity(), 1.0);
  EXPECT_FALSE(primary.labelHovered());
  // With both flags set the accent look wins over the danger colour; the destructive flag colours
  // the text just when the button is not prominent, as the next button shows.
  SettingsButton both(QStringLiteral("删除"), {}, true, true, window.get());
  EXPECT_EQ(both.foreground(), ThemeColors::onAccent());
  EXPECT_EQ(both.background(), ThemeColors::accent());
  SettingsButton destructive(QStringLiteral("删除"), {}, false, true, window.get());
  EXPECT_EQ(destructive.foreground(), ThemeColors::danger());
  EXPECT_EQ(destructive.sizeHint().height(), 28);
}

TEST(SettingsControls, PickerListAndSelection) {
  auto window = makeWindow();
  // The initial value 9 matches none of the options, so the title is empty until something is
  // picked. The list is as wide as the 140 passed here.
  SettingsPicker picker({{1, QStringLiteral("一")}, {2, QStringLiteral("二")}, {3, QStringLiteral("三")}}, 9, 140,
                           window.get());
  picker.move(50, 50);
  picker.resize(picker.sizeHint());
  picker.show();
  EXPECT_EQ(picker.currentTitle(), QString());
  EXPECT_EQ(picker.menuSize(), QSize(140, 98));
  QVariant written;
  picker.onSelectionChanged = [&written](const QVariant &v) { written = v; };
  QTest::mouseClick(&picker, Qt::LeftButton);
  ASSERT_TRUE(picker.isOpen());
  picker.pick(2);
  EXPECT_EQ(written, QVariant(2));
  EXPECT_EQ(picker.currentTitle(), QStringLiteral("二"));
  EXPECT_FALSE(picker.isOpen());
  QTest::mouseClick(&picker, Qt::LeftButton);
  QTest::mouseClick(&picker, Qt::LeftButton);  // the face closes an open list
  settle();
  EXPECT_FALSE(picker.isOpen());

  SettingsSegmented segmented({{QStringLiteral("light"), QStringLiteral("浅色")},
                                  {QStringLiteral("dark"), QStringLiteral("深色")}},
                                 QStringLiteral("light"), window.get());
  segmented.show();
  QVariant chosen;
  segmented.onSelectionChanged = [&chosen](const QVariant &v) { chosen = v; };
  QTest::mouseClick(&segmented, Qt::LeftButton, {}, segmented.segmentRect(1).center());
  EXPECT_EQ(chosen, QVariant(QStringLiteral("dark")));
  // The pill slides to the chosen segment, so its rectangle is waited for; the choice itself is
  // reported at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return segmented.pillRect() == QRectF(segmented.segmentRect(1)); }, 1000));
}

TEST(SettingsControls, LinkRowOpensOnlyWebAddresses) {
  QList<QUrl> opened;
  // The opener is replaced so that no browser starts. The lambda refers to the local list, so it
  // must be cleared before the test returns.
  SettingsLinkRow::setUrlOpener([&opened](const QUrl &u) { opened << u; });
  SettingsLinkRow good(QStringLiteral("隐私政策"), {}, {}, QStringLiteral("https://example.org/privacy"));
  SettingsLinkRow bad(QStringLiteral("坏"), {}, {}, QStringLiteral("not a url"));
  // A well-formed address is not enough: the file scheme is refused, and the opener must not be
  // called for it.
  SettingsLinkRow file(QStringLiteral("文件"), {}, {}, QStringLiteral("file:///etc/passwd"));
  EXPECT_TRUE(good.open());
  EXPECT_FALSE(bad.open());
  EXPECT_FALSE(file.open());
  EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/privacy"))}));
  SettingsLinkRow::setUrlOpener({});
}

// The window is declared before the anchor because the anchor's initialiser uses it as parent. The
// flags list records what the popover tells its owner.
struct PopoverFixture : ::testing::Test {
  std::unique_ptr<QWidget> window = makeWindow();
  QWidget *anchor = new QWidget(window.get());
  QList<bool> flags;
  PopoverAttachment *popover = nullptr;
  void SetUp() override {
    anchor->setGeometry(400, 100, 80, 24);
    anchor->show();
    // The content comes from a function, so the popover can build it when it opens. The label's
    // fixed 200 by 120 is the card size the placement test expects.
    popover = new PopoverAttachment(anchor, PopoverAttachment::Edge::bottom,
                                       PopoverAttachment::Alignment::trailing, [] {
                                         auto *w = new QLabel(QStringLiteral("内容"));
                                         w->setFixedSize(200, 120);
                                         return w;
                                       });
    popover->onPresentedChanged = [this](bool f) { flags << f; };
  }
};

TEST_F(PopoverFixture, PlacedUnderAnchorAndClosedByOutsideClick) {
  popover->setPresented(true);
  auto *controller = popover->controller();
  ASSERT_TRUE(controller->isOpen());
  EXPECT_TRUE(PopupLayer::isLevelVisible(PopupLayer::kPopoverLevel));
  const QRect card = controller->cardFrame();
  EXPECT_EQ(card.size(), QSize(200, 120));
  // Trailing alignment matches right edges. In window coordinates the anchor spans x 400 to 479,
  // so the 200 px card spans 280 to 479, and its top is 100 + 24 + 6 = 130.
  EXPECT_EQ(card.right(), anchor->mapToGlobal(QPoint(anchor->width() - 1, 0)).x());
  EXPECT_EQ(card.top(), anchor->mapToGlobal(QPoint(0, anchor->height())).y() + 6);
  // A press on the anchor is not an outside click. Otherwise an anchor that toggles its popover
  // would find it closed already and open it again.
  QTest::mouseClick(anchor, Qt::LeftButton, {}, QPoint(5, 5));  // the anchor itself decides
  EXPECT_TRUE(controller->isOpen());
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(700, 500));
  EXPECT_FALSE(controller->isOpen());
  // One entry, not two: the owner hears of the closing it did not ask for, but not of its own
  // opening.
  EXPECT_EQ(flags, (QList<bool>{false}));
  EXPECT_FALSE(popover->isPresented());
}

TEST_F(PopoverFixture, OwnerCloseAndEscape) {
  popover->setPresented(true);
  popover->setPresented(false);
  EXPECT_FALSE(popover->controller()->isOpen());
  EXPECT_TRUE(flags.isEmpty());  // no notification for the owner's own close
  // Opened again to contrast the two ways out: Escape comes from the user, so this time the owner
  // is told.
  popover->setPresented(true);
  QWidget *card = popover->controller()->panel();
  ASSERT_NE(card, nullptr);
  card->setFocus();
  QTest::keyClick(card, Qt::Key_Escape);
  EXPECT_FALSE(popover->controller()->isOpen());
  EXPECT_EQ(flags, (QList<bool>{false}));
}

// Every way out takes the shadow off the window at once, before the card's fade or any deferred
// delete has run.
TEST_F(PopoverFixture, ShadowLeavesWithTheCard) {
  // Looks for a visible shadow, not an existing one, because a hidden widget may still be waiting
  // for deletion.
  const auto shadowShown = [this] {
    const auto shadows = window->findChildren<SurfaceShadow *>();
    return std::any_of(shadows.begin(), shadows.end(), [](SurfaceShadow *s) { return s->isVisible(); });
  };
  // The panel is looked up when the step runs, not when the list is built, since each round opens
  // the popover anew.
  const std::function<void()> closes[] = {
      [this] { popover->setPresented(false); },
      [this] { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(700, 500)); },
      [this] { QTest::keyClick(popover->controller()->panel(), Qt::Key_Escape); },
  };
  for (const auto &close : closes) {
    popover->setPresented(true);
    ASSERT_TRUE(shadowShown());
    popover->controller()->panel()->setFocus();
    // Nothing runs the event loop between this and the checks, so a shadow that left with a later
    // event or at the end of a fade would fail here.
    close();
    EXPECT_FALSE(popover->controller()->isOpen());
    EXPECT_FALSE(shadowShown());
  }
}

// Presented and open can differ: the flag holds the owner's wish, while the controller tells
// whether a card is on screen. A hidden anchor changes just the latter.
TEST_F(PopoverFixture, HidingTheAnchorClosesKeepingTheFlag) {
  popover->setPresented(true);
  anchor->hide();
  EXPECT_FALSE(popover->controller()->isOpen());
  EXPECT_TRUE(popover->isPresented());
}

// New content in place of the old keeps the keys on the same control, also while another window is
// active (the old content goes later, and with it the control that had them).
TEST_F(PopoverFixture, NewContentKeepsTheKeysOnTheSameControl) {
  // Each call builds new buttons with the same captions, so the old and new content share no
  // widgets and a kept focus must have been moved across.
  const auto content = [] {
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    for (const char *name : {"一", "二", "三"}) {
      auto *b = new QPushButton(QString::fromUtf8(name));
      b->setFocusPolicy(Qt::StrongFocus);
      layout->addWidget(b);
    }
    return w;
  };
  for (const bool elsewhere : {false, true}) {
    popover->setPresented(true);
    PopoverController *controller = popover->controller();
    controller->updateContent(content());
    // Searches the controller's current content on each call, so after the second update it finds
    // the new button and not the one being replaced. It gives null if no caption matches.
    const auto button = [&](const char *name) {
      for (QPushButton *b : controller->content()->findChildren<QPushButton *>())
        if (b->text() == QString::fromUtf8(name)) return b;
      return static_cast<QPushButton *>(nullptr);
    };
    button("二")->setFocus();
    // Asks the window for its own focus widget, which it remembers while inactive;
    // QApplication::focusWidget() would follow the other window in the second round.
    ASSERT_EQ(window->focusWidget(), button("二"));
    std::unique_ptr<QWidget> other;
    if (elsewhere) {
      other = makeWindow(100, 100);
      ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    }
    controller->updateContent(content());
    // Forces the old content's deferred deletion now. If the focus were still on the old button,
    // it would be lost here and the next check would see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->focusWidget(), button("二")) << "another window active: " << elsewhere;
    other.reset();
    popover->setPresented(false);
  }
}

// One popover at a time: a second one opened by the keys or by a screen reader's press closes the
// first (its owner hears it), while one opened from inside an open popover keeps that one.
TEST_F(PopoverFixture, ASecondPopoverClosesTheFirstUnlessOpenedFromIt) {
  auto *opener = new QPushButton(QStringLiteral("筛选"), window.get());
  opener->setGeometry(100, 100, 80, 24);
  opener->setFocusPolicy(Qt::StrongFocus);
  opener->show();
  // Filled in by the second popover's content function, so it stays null until that popover first
  // opens and then points into the latest content.
  QPushButton *inner = nullptr;
  PopoverAttachment second(opener, PopoverAttachment::Edge::bottom, PopoverAttachment::Alignment::leading, [&inner] {
    auto *w = new QWidget;
    w->setFixedSize(160, 80);
    inner = new QPushButton(QStringLiteral("颜色"), w);
    inner->setGeometry(10, 10, 60, 24);
    return w;
  });
  QList<bool> secondFlags;
  second.onPresentedChanged = [&secondFlags](bool f) { secondFlags << f; };
  QObject::connect(opener, &QPushButton::clicked, [&second] { second.setPresented(!second.isPresented()); });

  // Neither way sends a mouse press, so the first popover cannot be closed by outside-click
  // handling; opening the second has to do it.
  const std::function<void()> presses[] = {
      [opener] {
        opener->setFocus();
        QTest::keyClick(opener, Qt::Key_Space);
      },
      [opener] {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(opener);
        ASSERT_TRUE(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      },
  };
  for (const auto &press : presses) {
    // Cleared for each round, so the check below proves one notification per press and not a
    // total.
    flags.clear();
    popover->setPresented(true);
    ASSERT_TRUE(popover->controller()->isOpen());
    press();
    ASSERT_TRUE(QTest::qWaitFor([&second] { return second.controller()->isOpen(); }));  // a screen reader's press clicks later
    EXPECT_FALSE(popover->controller()->isOpen());
    EXPECT_EQ(flags, (QList<bool>{false}));
    EXPECT_FALSE(popover->isPresented());
    second.setPresented(false);
  }

  // A popover opened from a control inside the open one stands beside it.
  second.setPresented(true);
  ASSERT_NE(inner, nullptr);
  // The anchor rectangle is the inner button's, in global coordinates, which places it inside the
  // second popover's card. That is what keeps the second one open.
  PopoverController nested;
  auto *swatches = new QLabel(QStringLiteral("色板"));
  swatches->setFixedSize(120, 40);
  nested.present(window.get(), PopoverController::Edge::bottom, PopoverController::Alignment::center, swatches, {},
                 QRect(inner->mapToGlobal(QPoint(0, 0)), inner->size()));
  EXPECT_TRUE(nested.isOpen());
  EXPECT_TRUE(second.controller()->isOpen());
  EXPECT_TRUE(secondFlags.isEmpty());
  // Another window's popovers are its own.
  auto other = makeWindow(300, 200);
  PopoverController elsewhere;
  // The limit of one popover applies per window, so this one leaves the second popover in the
  // first window open.
  elsewhere.present(other.get(), PopoverController::Edge::bottom, PopoverController::Alignment::center,
                    new QLabel(QStringLiteral("别处")), {}, QRect(other->mapToGlobal(QPoint(20, 20)), QSize(40, 20)));
  EXPECT_TRUE(elsewhere.isOpen());
  EXPECT_TRUE(second.controller()->isOpen());
}

// Hover is simulated in full: the tests set the cursor position, send enter and leave events and
// advance the delay by hand. The first control sits near the window's bottom, at y 560 to 590, so
// its tip has no room below.
struct TipFixture : ::testing::Test {
  ManualTimers timers;
  std::unique_ptr<QWidget> window = makeWindow();
  QWidget *control = new QWidget(window.get());
  QWidget *other = new QWidget(window.get());
  QPoint cursor;
  void SetUp() override {
    control->setGeometry(100, 560, 40, 30);
    other->setGeometry(200, 100, 40, 30);
    control->show();
    other->show();
    HoverTipPanel::setCursorProvider([this] { return cursor; });
    HoverTipPanel::setReduceMotion(true);
  }
  // The panel outlives the fixture. A tip left up would leak into the next test, and the cursor
  // provider holds this fixture's pointer, so both must go here.
  void TearDown() override {
    HoverTipPanel::shared().hide(std::nullopt, false);
    HoverTipPanel::setCursorProvider({});
    HoverTipPanel::setReduceMotion(false);
  }
  // The cursor is moved before the event is sent, because the panel asks the provider where it is.
  // leave() sends just the event and does not move the cursor.
  void enter(QWidget *w) {
    cursor = w->mapToGlobal(QPoint(5, 5));
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(cursor));
    QApplication::sendEvent(w, &e);
  }
  void leave(QWidget *w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
  }
};

TEST_F(TipFixture, ShowsAfterDelayAboveWhenNoRoomBelow) {
  HoverTip::attach(control, QStringLiteral("私密项目 · 点击管理可见范围"));
  enter(control);
  EXPECT_TRUE(HoverTipPanel::shared().isWaiting());
  EXPECT_FALSE(HoverTipPanel::shared().isShowing());
  // One step short of the delay nothing may show; the next single step must bring the tip up.
  timers.advance(Tokens::Duration::tipDelay - 1);
  EXPECT_FALSE(HoverTipPanel::shared().isShowing());
  timers.advance(1);
  EXPECT_TRUE(HoverTipPanel::shared().isShowing());
  // The panel reaches 14 px below the bubble it draws, so that is taken off before measuring: the
  // bubble ends at 560 - 6 = 554 and the panel at 568.
  QWidget *panel = HoverTipPanel::shared().panel();
  // Window height 600, control bottom 590: no room below, so the bubble sits 6 px above it.
  EXPECT_EQ(panel->geometry().bottom() + 1 - 14, control->y() - 6);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(600, 20));
  EXPECT_FALSE(HoverTipPanel::shared().isShowing());
}

TEST_F(TipFixture, ShortRestOrMovingAwayShowsNothing) {
  HoverTip::attach(control, QStringLiteral("一"));
  HoverTip *second = HoverTip::attach(other, QStringLiteral("二"));
  enter(control);
  leave(control);
  timers.advance(Tokens::Duration::tipDelay);
  EXPECT_FALSE(HoverTipPanel::shared().isShowing());
  enter(control);
  // No leave event is sent here, so the panel has to check the cursor itself when the delay runs
  // out.
  cursor = QPoint(-100, -100);  // gone before the delay ends
  timers.advance(Tokens::Duration::tipDelay);
  EXPECT_FALSE(HoverTipPanel::shared().isShowing());
  enter(control);
  // Entering the second control takes over the waiting tip. The first control's leave then comes
  // from a tip that is no longer the owner and must be ignored.
  enter(other);
  leave(control);  // a late leave of the first control does not hide the second tip
  EXPECT_EQ(HoverTipPanel::shared().owner(), second->id());
  timers.advance(Tokens::Duration::tipDelay);
  EXPECT_TRUE(HoverTipPanel::shared().isShowing());
  // Disabling the tip that owns the panel hides it at once, without a leave event.
  second->setEnabled(false);
  EXPECT_FALSE(HoverTipPanel::shared().isShowing());
}

// A file dialog that closes takes its name-completion popup with it, is destroyed (a hidden one
// would go on watching its folder) and gives the keys back to the field that had them.
TEST(FileDialogs, AClosedDialogIsGoneWithItsPopupAndTheKeysComeBack) {
  QTemporaryDir dir;
  QWidget window;
  auto *field = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  // The guarded pointer turns null when the dialog is destroyed, which lets the test wait for the
  // deletion without touching freed memory.
  QPointer<QFileDialog> dialog = new QFileDialog(&window);
  // A native dialog would have no completer among its Qt children for the test to find.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setDirectory(dir.path());
  FileDialogs::open(dialog);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }));
  QCompleter *completer = dialog->findChild<QCompleter *>();
  ASSERT_TRUE(completer && completer->popup());
  QPointer<QAbstractItemView> popup = completer->popup();
  // Shown by hand, since nothing is typed that would bring the completions up.
  popup->show();
  dialog->reject();
  // The popup may be deleted already or just hidden; either way it is off the screen.
  EXPECT_TRUE(!popup || !popup->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
  // The application's focus widget is in the active window, so the window is activated before
  // asking whether the field has the keys again.
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
}

}  // namespace
