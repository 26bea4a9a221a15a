// The board view: lazy rows of equal height, clicks by mode, the manage-mode pick with its batch
// bar, menus and rights, the image click and Space opening the review, reveal, comment counts.
#include "AnimationClock.h"
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"

#include "board/BoardCard.h"
#include "board/ShotBoard.h"
#include "board/ShotCardPresenter.h"
#include "board/ShotCardView.h"
#include "editing/ShotPushes.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/ManualTimers.h"
#include "sync/ReferenceImageFiles.h"
#include "platform/AppBus.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "ui/ContextMenuController.h"
#include "ui/MenuEntry.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace SyncTestSupport;

namespace {

QCoro::Task<> nothing(QPointer<Shot>, QPointer<ModelContext>) { co_return; }
QCoro::Task<> nothingDeleted(QUuid, QPointer<ModelContext>) { co_return; }

struct Fixture {
  std::unique_ptr<ModelStore> store = ModelStore::openInMemory();
  ModelContext &ctx() { return store->mainContext(); }
  Project *project = addProject(ctx());
  QList<Shot *> shots;
  Shot *selected = nullptr;
  bool manage = false;
  int denied = 0;
  QList<Shot *> commentsOpened;
  std::optional<QUuid> focusID;
  std::optional<qint64> focusToken;
  int countFetches = 0;
  bool countsFail = false;
  QHash<QUuid, qint64> counts;

  explicit Fixture(int count) {
    shotPushes().saveAndPush = nothing;
    shotPushes().saveStatusChange = nothing;
    shotPushes().deleteShot = nothingDeleted;
    for (int i = 0; i < count; ++i) {
      Shot *shot = addShot(ctx(), project, i + 1, QStringLiteral("第 %1 个镜头的画面内容").arg(i + 1), false);
      shot->setShotNumber(QString::number(i + 1));
      shots.append(shot);
    }
  }
  ~Fixture() { resetShotPushes(); }

  ShotBoardInputs inputs(bool canEdit = true, bool canStatus = true) {
    ShotBoardInputs in;
    in.project = project;
    in.context = &ctx();
    in.shots = [this] { return project->orderedShots(); };
    in.fields = [] {
      return QList<CardField>{CardField::size, CardField::movement, CardField::shootingScene, CardField::status,
                               CardField::duration, CardField::tags, CardField::dialogue};
    };
    in.selectedShot = [this] { return selected; };
    in.setSelectedShot = [this](Shot *s) { selected = s; };
    in.manageMode = [this] { return manage; };
    in.setManageMode = [this](bool on) { manage = on; };
    in.canEdit = canEdit;
    in.canStatus = canStatus;
    in.onDenied = [this] { ++denied; };
    in.onOpenComments = [this](Shot *s) { commentsOpened.append(s); };
    in.focusShotID = [this] { return focusID; };
    in.focusToken = [this] { return focusToken; };
    in.canOpenReview = [] { return true; };
    in.fetchCommentCounts = [this](QUuid) -> QCoro::Task<QHash<QUuid, qint64>> {
      ++countFetches;
      if (countsFail) throw std::runtime_error("offline");
      co_return counts;
    };
    return in;
  }
};

void click(BoardCard *card, const QRect &area) {
  QTest::mouseClick(card, Qt::LeftButton, {}, area.center());
}

struct ReviewSpy {
  QObject guard;
  QList<std::pair<QUuid, QVariantMap>> posts;
  ReviewSpy() {
    AppBus::instance().observe(QStringLiteral("qv.shot.openReview"), &guard, [this](const QVariant &o, const QVariantMap &info) {
      posts.append({o.toUuid(), info});
    });
  }
};

// A board in a window of 1040 x 700: the window shown, then the board in it.
struct ShownBoard {
  QWidget window;
  std::unique_ptr<ShotBoard> board;
  // False when the board's rows were not all measured in time.
  bool show(Fixture &f) {
    window.resize(1040, 700);
    window.show();
    if (!Pictures::settle()) return false;
    board = std::make_unique<ShotBoard>(f.inputs(), &window);
    board->resize(window.size());
    board->show();
    return waitUntil([&] { return board->rowsMeasured(); }, 5000);
  }
};

// What the window shows, as last flushed, beside the same window painted whole; the scroll bar,
// fading on its own clock, left out.
bool shownAsPaintedWhole(QWidget &window, const QScrollBar *bar) {
  const auto grab = [&] {
    QImage image = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect scroller(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    QPainter(&image).fillRect(QRect(scroller.topLeft() * image.devicePixelRatio(), scroller.size() * image.devicePixelRatio()),
                              Qt::black);
    return image;
  };
  const QImage shown = grab();
  window.repaint();
  return shown == grab();
}

// The paints each card of the board gets while it lives.
struct CardPaints final : QObject {
  QHash<const BoardCard *, int> counts;
  CardPaints() { qApp->installEventFilter(this); }
  ~CardPaints() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      if (auto *card = qobject_cast<BoardCard *>(watched); card && card->shot()) ++counts[card];
    return false;
  }
};

// Turns of the wheel over the board's view: `notches` steps of 120 units down, in one turn.
void turnWheel(QWidget *view, int notches) {
  const QPoint at = view->rect().center();
  for (int n = 0; n < notches; ++n) {
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
  }
}

}  // namespace

TEST(ShotBoard, BuildsRowsNearTheViewOnlyAndRowsShareTheirHeight) {
  Theme::instance().install();  // the app's style: the scroll area's view covers the whole board
  Fixture f(500);
  for (Shot *shot : f.shots) {
    shot->setSize(QString());
    shot->setMovement(QString());
  }
  f.shots[1]->setShootingScene(QStringLiteral("客厅"));
  f.shots[2]->setDialogue(QStringLiteral("很长的一段台词\n第二行\n第三行"));
  ShotBoard board(f.inputs());
  board.resize(1040, 800);
  board.show();
  EXPECT_TRUE(waitUntil([&] { return board.gridWidth() == board.scrollArea()->viewport()->width() - 40; }))
      << board.gridWidth() << " " << board.scrollArea()->viewport()->width();
  EXPECT_EQ(board.columnCount(), 3);
  EXPECT_EQ(board.rows().size(), 167);
  const QList<BoardCard *> cards = board.builtCards();
  EXPECT_GT(cards.size(), 3);
  EXPECT_LT(cards.size(), 60);
  // Once the board has painted, the row just below the view is built too, ready for a scroll.
  const QScrollArea *scroll = board.scrollArea();
  ASSERT_TRUE(waitUntil([&] {
    const QList<BoardCard *> built = board.builtCards();
    return std::any_of(built.begin(), built.end(), [&](BoardCard *card) {
      return card->mapTo(scroll->viewport(), QPoint(0, 0)).y() > scroll->viewport()->height();
    });
  }));
  // The first row: equal heights; the meta line of the scene shows on every card of the row.
  BoardCard *a = board.cardFor(f.shots[0]);
  BoardCard *b = board.cardFor(f.shots[1]);
  BoardCard *c = board.cardFor(f.shots[2]);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->height(), c->height());
  EXPECT_EQ(a->rowTexts().size(), 2);  // content and the (empty) second meta line
  EXPECT_EQ(a->rowTexts()[1], QString());
  EXPECT_EQ(b->rowTexts()[1], QStringLiteral("客厅"));
  EXPECT_EQ(c->rowTexts().last(), QStringLiteral("台词：很长的一段台词\n第二行\n第三行"));

  board.scrollArea()->verticalScrollBar()->setValue(board.scrollArea()->verticalScrollBar()->maximum());
  ASSERT_TRUE(Pictures::settle());
  EXPECT_EQ(board.cardFor(f.shots[0]), nullptr);
  EXPECT_NE(board.cardFor(f.shots[499]), nullptr);
}

// A refresh that finds the same shots at the same size keeps the cards as they are; an edit to a
// shot measures its row again, shown or hidden meanwhile.
TEST(ShotBoard, ARefreshLaysOutAgainOnlyWhenTheRowsChanged) {
  Theme::instance().install();
  Fixture f(12);
  ShotBoard board(f.inputs());
  board.resize(1040, 800);
  board.show();
  ASSERT_TRUE(Pictures::settle());
  const QList<BoardCard *> cards = board.builtCards();
  ASSERT_NE(board.cardFor(f.shots[0]), nullptr);
  board.refresh();
  EXPECT_EQ(board.builtCards(), cards);
  int height = board.cardFor(f.shots[0])->height();
  QString dialogue = QStringLiteral("一行");
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    if (hidden) board.hide();
    dialogue += QStringLiteral("\n再一行\n又一行");
    f.shots[0]->setDialogue(dialogue);
    if (hidden) {
      ASSERT_TRUE(Pictures::settle());
      board.show();
    }
    ASSERT_TRUE(waitUntil([&] { return board.cardFor(f.shots[0]) && board.cardFor(f.shots[0])->height() > height; }));
    height = board.cardFor(f.shots[0])->height();
  }
}

// A card shows a field's row while any shot of its row has a value for it: a shot that gains or
// loses the row's only value adds or drops the row on its neighbours' cards, shown or hidden meanwhile.
TEST(ShotBoard, ARowsFieldsFollowTheEditsOfItsShots) {
  Theme::instance().install();
  Fixture f(12);
  for (Shot *shot : f.shots) {
    shot->setSize(QString());
    shot->setMovement(QString());
  }
  f.ctx().processPendingChanges();
  ShotBoard board(f.inputs());
  board.resize(1040, 800);
  board.show();
  ASSERT_TRUE(waitUntil([&] { return board.rowsMeasured() && board.cardFor(f.shots[1]); }));
  ASSERT_EQ(board.cardFor(f.shots[1])->rowTexts().size(), 1);
  const struct {
    const char *name;
    bool hidden;
    QString scene;
    qsizetype neighbourRows;
  } steps[] = {{"gained", false, QStringLiteral("客厅"), 2}, {"lost", false, QString(), 1},
               {"gained while hidden", true, QStringLiteral("走廊"), 2}, {"lost while hidden", true, QString(), 1}};
  for (const auto &step : steps) {
    SCOPED_TRACE(step.name);
    if (step.hidden) board.hide();
    f.shots[0]->setShootingScene(step.scene);
    f.ctx().processPendingChanges();
    if (step.hidden) {
      ASSERT_TRUE(Pictures::settle());
      board.show();
    }
    EXPECT_TRUE(waitUntil([&] {
      BoardCard *card = board.cardFor(f.shots[1]);
      return card && card->rowTexts().size() == step.neighbourRows;
    }));
    EXPECT_EQ(board.cardFor(f.shots[board.columnCount()])->rowTexts().size(), 1);  // the next row keeps its own
  }
}

// A change of the project's frame gives every card its new picture height, the rows below the
// view too (heights kept per shot hold only for the frame they were measured at); an edit to one
// shot grows its own row and no other.
TEST(ShotBoard, CardsFollowAChangeOfTheFrameAndOfTheirOwnShot) {
  Theme::instance().install();
  Fixture f(60);
  ShotBoard board(f.inputs());
  board.resize(1040, 700);
  board.show();
  ASSERT_TRUE(waitUntil([&] { return board.rowsMeasured() && board.cardFor(f.shots[0]) && board.cardFor(f.shots[3]); }));
  Shot *nextRow = f.shots[board.columnCount()];
  const int otherHeight = board.cardFor(nextRow)->height();
  const int canvas = board.scrollArea()->widget()->height();
  f.shots[0]->setDialogue(QStringLiteral("一行\n再一行\n又一行"));
  ASSERT_TRUE(waitUntil([&] { return board.cardFor(f.shots[1]) && board.cardFor(f.shots[1])->height() > otherHeight; }));
  EXPECT_EQ(board.cardFor(nextRow)->height(), otherHeight);
  const int grown = board.cardFor(f.shots[0])->height() - otherHeight;
  EXPECT_EQ(board.scrollArea()->widget()->height(), canvas + grown);
  const int wideImage = board.cardFor(nextRow)->imageRect().height();
  f.project->setOrientation(ProjectOrientation::square);
  ASSERT_TRUE(waitUntil([&] {
    BoardCard *card = board.cardFor(nextRow);
    return card && card->imageRect().height() == card->imageRect().width() && board.rowsMeasured();
  }));
  // The card grew by its picture's growth: text and badges kept their room.
  EXPECT_EQ(board.cardFor(nextRow)->height(), otherHeight + board.cardFor(nextRow)->imageRect().height() - wideImage);
  // Every row but the first (its dialogue) is as tall as the row below it, measured in view:
  // the canvas is the board's padding, the rows and the gaps between them.
  const auto rowHeight = [&](Shot *shot) { return board.cardFor(shot)->height() - 2 * BoardCard::margin; };
  const int rows = int(board.rows().size());
  EXPECT_EQ(board.scrollArea()->widget()->height(),
            BoardLayout::padTop + rowHeight(f.shots[0]) + (rows - 1) * (rowHeight(nextRow) + BoardLayout::gap) + BoardLayout::padBottom);
}

// A board built ahead while hidden, shown before, during or after that build, or with its shots
// changed after it, places every row where a board laid out when shown places it: the same scroll
// range (the canvas's laid-out height), and a card scrolled to stands at the same place in the view.
TEST(ShotBoard, ABoardBuiltAheadPlacesItsRowsAsOneLaidOutWhenShown) {
  Theme::instance().install();
  Fixture f(240);
  for (int i = 0; i < f.shots.size(); ++i) {
    if (i % 7 == 3) f.shots[i]->setDialogue(QStringLiteral("第一行\n第二行\n第三行"));
    if (i % 11 == 5) f.shots[i]->setShootingScene(QStringLiteral("客厅"));
    if (i % 4 == 1) f.shots[i]->setContent(f.shots[i]->content() + QStringLiteral("，镜头缓慢推进，穿过走廊，停在门前，回头看向窗外的雨。"));
  }
  const QSize size(1040, 700);
  // Every row measured, and the turns after that (the built range growing, posted layouts) run out.
  const auto settled = [](ShotBoard &b) {
    if (!waitUntil([&] { return b.rowsMeasured() && !b.buildingAhead(); })) return false;
    for (int i = 0; i < 8; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents();
    }
    return true;
  };
  const auto bar = [](ShotBoard &b) { return b.scrollArea()->verticalScrollBar(); };
  struct Case {
    const char *name;
    int slicesBeforeShow;  // -1: the build ahead ran to its end
    bool changeWhileHidden;
    bool showAgain;        // shown, scrolled, hidden and shown again before the checks
    QSize builtAt;         // built ahead at another size than it shows at
  };
  const Case cases[] = {{"built", -1, false, false, size},
                        {"first slice", 1, false, false, size},
                        {"mid-build", 3, false, false, size},
                        {"changed after the build", -1, true, false, size},
                        {"shown again", -1, false, true, size},
                        {"built at another size", -1, false, false, QSize(1300, 600)}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ShotBoard ahead(f.inputs());
    ahead.buildAhead(c.builtAt);
    if (c.slicesBeforeShow < 0) ASSERT_TRUE(waitUntil([&] { return !ahead.buildingAhead(); }));
    for (int i = 0; i < c.slicesBeforeShow && ahead.buildingAhead(); ++i) QCoreApplication::processEvents();
    if (c.changeWhileHidden) {
      f.shots[0]->setDialogue(QStringLiteral("新的一行\n再一行\n又一行\n还有一行"));
      f.ctx().processPendingChanges();
    }
    // Built to its end, it has every row measured before it shows: its range is right at once.
    const bool builtWhole = c.slicesBeforeShow < 0 && !c.changeWhileHidden;
    if (builtWhole) EXPECT_TRUE(ahead.rowsMeasured());
    ahead.resize(size);
    ahead.show();
    const int rangeAtShow = bar(ahead)->maximum();
    ASSERT_TRUE(settled(ahead));
    if (builtWhole && c.builtAt == size) EXPECT_EQ(rangeAtShow, bar(ahead)->maximum());
    if (c.showAgain) {
      bar(ahead)->setValue(bar(ahead)->maximum() / 2);
      ASSERT_TRUE(settled(ahead));
      ahead.hide();
      QCoreApplication::processEvents();
      ahead.show();
      ASSERT_TRUE(settled(ahead));
    }
    ShotBoard laidOut(f.inputs());
    laidOut.resize(size);
    laidOut.show();
    ASSERT_TRUE(settled(laidOut));
    ASSERT_EQ(ahead.rows().size(), laidOut.rows().size());
    EXPECT_EQ(ahead.scrollArea()->widget()->height(), laidOut.scrollArea()->widget()->height());
    EXPECT_EQ(bar(ahead)->maximum(), laidOut.scrollArea()->widget()->height() - ahead.scrollArea()->viewport()->height());
    EXPECT_EQ(bar(ahead)->maximum(), bar(laidOut)->maximum());
    for (int row : {0, int(laidOut.rows().size()) / 2, int(laidOut.rows().size()) - 1}) {
      Shot *shot = laidOut.rows()[row].last();
      for (ShotBoard *b : {&laidOut, &ahead}) bar(*b)->setValue(row == 0 ? 0 : bar(*b)->maximum() * row / int(laidOut.rows().size()));
      ASSERT_TRUE(settled(ahead));
      ASSERT_TRUE(settled(laidOut));
      BoardCard *want = laidOut.cardFor(shot), *got = ahead.cardFor(shot);
      ASSERT_TRUE(want && got) << "row " << row;
      EXPECT_EQ(got->geometry(), want->geometry()) << "row " << row;
      EXPECT_EQ(got->mapTo(ahead.scrollArea()->viewport(), QPoint(0, 0)), want->mapTo(laidOut.scrollArea()->viewport(), QPoint(0, 0)))
          << "row " << row;
      EXPECT_EQ(got->rowTexts(), want->rowTexts()) << "row " << row;
    }
    if (c.changeWhileHidden) f.shots[0]->setDialogue(QString());
    f.ctx().processPendingChanges();
  }
}

// The labelled rows read in the app's language, punctuation included.
// Paragraphs of a card's content stand on lines of their own, not glued into one line.
// End and Home reach the last and the first card however far they are out of view: their rows
// are built and scrolled to, and the card takes the keys.
TEST(ShotBoard, EndAndHomeReachCardsOutOfView) {
  Fixture f(90);
  QWidget window;
  window.resize(1040, 600);
  ShotBoard board(f.inputs(), &window);
  board.resize(1040, 600);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(waitUntil([&] { return board.cardFor(f.shots.first()) != nullptr; }, 3000));
  ASSERT_EQ(board.cardFor(f.shots.last()), nullptr) << "the last card is built already";
  board.cardFor(f.shots.first())->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  BoardCard *last = board.cardFor(f.shots.last());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), last);
  EXPECT_FALSE(last->visibleRegion().isEmpty());
  QTest::keyClick(last, Qt::Key_Home);
  ASSERT_NE(board.cardFor(f.shots.first()), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), board.cardFor(f.shots.first()));
}

TEST(ShotBoard, CardParagraphsStartNewLines) {
  Fixture f(2);
  f.shots[0]->setContent(QStringLiteral("He doesn’t. Beat."));
  f.shots[1]->setContent(QStringLiteral("He doesn’t.\nBeat."));
  const CardFieldSet fields{CardField::status};
  const int oneLine = BoardCard::heightFor(*f.shots[0], 260, 16.0 / 9.0, fields, fields);
  const int twoLines = BoardCard::heightFor(*f.shots[1], 260, 16.0 / 9.0, fields, fields);
  EXPECT_GT(twoLines, oneLine);
}

TEST(ShotBoard, LabelledRowsFollowTheAppLanguage) {
  Fixture f(1);
  f.shots[0]->setDialogue(QStringLiteral("Go."));
  f.shots[0]->setNote(QStringLiteral("B cam"));
  BoardCardInputs in;
  in.shot = f.shots[0];
  in.fields = {CardField::dialogue, CardField::note};
  in.rowFields = in.fields;
  BoardCard card;
  card.setInputs(in);
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  const QStringList english = card.rowTexts();
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
  EXPECT_TRUE(english.contains(QStringLiteral("Dialogue: Go."))) << english.join(u'|').toStdString();
  EXPECT_TRUE(english.contains(QStringLiteral("Notes: B cam"))) << english.join(u'|').toStdString();
  EXPECT_TRUE(card.rowTexts().contains(QStringLiteral("台词：Go.")));
}

// A card drawn again after its shot's number or status changed, or at another scale, shows what a
// new card for that shot shows at that scale: the badges' widths and their texts.
TEST(ShotBoard, TheBadgesFollowTheNumberTheStatusAndTheScale) {
  Theme::instance().install();
  Fixture f(1);
  Shot *shot = f.shots[0];
  BoardCardInputs in;
  in.shot = shot;
  in.fields = {CardField::status};
  in.rowFields = in.fields;
  const QSize size(int(in.width) + 2 * BoardCard::margin,
                   BoardCard::heightFor(*shot, in.width, in.aspectRatio, in.fields, in.rowFields) + 2 * BoardCard::margin);
  const auto draw = [&](BoardCard &card, qreal dpr) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    card.render(&image);
    return image;
  };
  struct Case {
    const char *from;
    ShotStatus fromStatus;
    qreal fromScale;
    const char *to;
    ShotStatus toStatus;
    qreal toScale;
  };
  for (const Case &c : {Case{"7", ShotStatus::pending, 1, "1280A", ShotStatus::pending, 1},
                        Case{"1280A", ShotStatus::pending, 2, "7", ShotStatus::pending, 2},
                        Case{"12", ShotStatus::pending, 1, "12", ShotStatus::reshoot, 1},
                        Case{"12", ShotStatus::reshoot, 1, "12", ShotStatus::reshoot, 2},
                        Case{"3", ShotStatus::cancelled, 2, "45", ShotStatus::pending, 1}}) {
    SCOPED_TRACE(QStringLiteral("%1 at %2 to %3 at %4").arg(c.from).arg(c.fromScale).arg(c.to).arg(c.toScale).toStdString());
    shot->setShotNumber(QString::fromLatin1(c.from));
    shot->setStatus(c.fromStatus);
    BoardCard card;
    card.setInputs(in);
    card.resize(size);
    const QImage before = draw(card, c.fromScale);
    shot->setShotNumber(QString::fromLatin1(c.to));
    shot->setStatus(c.toStatus);
    card.setInputs(in);  // as the board passes a changed shot on
    draw(card, c.toScale);
    const QImage after = draw(card, c.toScale);
    BoardCard fresh;
    fresh.setInputs(in);
    fresh.resize(size);
    draw(fresh, c.toScale);
    EXPECT_EQ(card.numberRect(), fresh.numberRect());
    EXPECT_EQ(card.statusRect(), fresh.statusRect());
    EXPECT_TRUE(after == draw(fresh, c.toScale));
    if (c.fromScale == c.toScale) EXPECT_FALSE(before == after);
  }
}

// The comment count, the image count and the duration, each kept laid out on the card, follow a
// change of their own as a fresh card draws them; so do the badges a card takes from the board's
// text laid out for its shot (`boardText`: the card's inputs carry the text laid out before the
// change, the fresh card's one laid out after it).
TEST(ShotBoard, TheCountBadgesFollowTheirTexts) {
  Theme::instance().install();
  Fixture f(1);
  Shot *shot = f.shots[0];
  BoardCardInputs in;
  in.shot = shot;
  in.fields = {CardField::duration, CardField::status};
  in.rowFields = in.fields;
  const auto size = [&] {
    return QSize(int(in.width) + 2 * BoardCard::margin,
                 BoardCard::heightFor(*shot, in.width, in.aspectRatio, in.fields, in.rowFields) + 2 * BoardCard::margin);
  };
  const auto draw = [&](BoardCard &card) {
    QImage image(card.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    card.render(&image);
    return image;
  };
  const auto paths = [](int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out.append(QStringLiteral("/nonexistent/%1.png").arg(i));
    return out;
  };
  struct State {
    int comments;
    std::optional<double> seconds;
    int images;
    const char *number = "1";
    ShotStatus status = ShotStatus::pending;
  };
  struct Case {
    State from, to;
  };
  for (const bool boardText : {false, true})
    for (const Case &c : {Case{{0, 2.5, 0}, {3, 2.5, 0}}, Case{{3, 2.5, 0}, {1280, 2.5, 0}}, Case{{12, 4, 0}, {0, 4, 0}},
                          Case{{0, 4.5, 2}, {0, 12, 2}}, Case{{0, 12, 2}, {0, std::nullopt, 2}}, Case{{5, 3, 2}, {5, 3, 11}},
                          Case{{5, 3, 11}, {5, 3, 1}}, Case{{0, 3, 0, "7"}, {0, 3, 0, "1280A", ShotStatus::reshoot}}}) {
      SCOPED_TRACE(QStringLiteral("%1 comments, %2 s, %3 images, number %4 to %5, %6, %7, %8%9")
                       .arg(c.from.comments).arg(c.from.seconds.value_or(-1)).arg(c.from.images).arg(c.from.number)
                       .arg(c.to.comments).arg(c.to.seconds.value_or(-1)).arg(c.to.images).arg(c.to.number)
                       .arg(boardText ? ", with the board's text" : "").toStdString());
      const auto apply = [&](const State &s) {
        in.commentCount = s.comments;
        shot->setDurationSec(s.seconds);
        shot->setAllRefImagePaths(paths(s.images));
        shot->setShotNumber(QString::fromLatin1(s.number));
        shot->setStatus(s.status);
        if (boardText) in.text = BoardCard::layoutText(*shot, in.width, in.fields, in.rowFields, true);
      };
      apply(c.from);
      BoardCard card;
      card.setInputs(in);
      card.resize(size());
      const QImage before = draw(card);
      const auto laidOutBefore = in.text;
      apply(c.to);
      BoardCard fresh;
      fresh.setInputs(in);
      fresh.resize(size());
      draw(fresh);  // its text rows kept as a picture, as the card's that drew before
      in.text = laidOutBefore;  // as a board that laid the text out before the change
      card.setInputs(in);
      draw(card);
      const QImage after = draw(card);
      EXPECT_EQ(card.commentRect(), fresh.commentRect());
      EXPECT_EQ(card.numberRect(), fresh.numberRect());
      EXPECT_EQ(card.statusRect(), fresh.statusRect());
      EXPECT_TRUE(after == draw(fresh));
      EXPECT_FALSE(before == after);
    }
}

TEST(ShotBoard, RowsBelowTheViewAreMeasuredLaterWithoutMovingWhatIsShown) {
  Fixture f(90);
  for (int i = 0; i < f.shots.size(); ++i)  // texts of one to six lines, so estimates are wrong
    f.shots[i]->setContent(QString(QStringLiteral("一行画面内容，描述镜头里发生的事情。")).repeated(1 + i % 7));
  ShotBoard board(f.inputs());
  board.resize(1040, 600);
  board.show();
  ASSERT_TRUE(waitUntil([&] { return board.rowsMeasured(); }, 3000));
  // The scroll range is exact: every row as high as its tallest card.
  const CardFieldSet fields{CardField::size, CardField::movement, CardField::shootingScene, CardField::status,
                            CardField::duration, CardField::tags, CardField::dialogue};
  auto exactHeight = [&] {
    int height = BoardLayout::padTop + BoardLayout::padBottom - BoardLayout::gap;
    for (const QList<Shot *> &row : board.rows()) {
      int tallest = 0;
      for (Shot *shot : row)
        tallest = qMax(tallest, BoardCard::heightFor(*shot, board.cardWidth(), 16.0 / 9.0, fields, BoardLayout::rowFields(row)));
      height += tallest + BoardLayout::gap;
    }
    return height;
  };
  EXPECT_EQ(board.scrollArea()->widget()->height(), exactHeight());

  // Scrolled half way, a change re-measures; the cards in view stay where they are.
  QScrollBar *bar = board.scrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  ASSERT_TRUE(Pictures::settle());
  BoardCard *shown = board.builtCards().at(board.builtCards().size() / 2);
  Shot *shownShot = shown->shot();
  const QPoint before = shown->mapTo(&board, QPoint(0, 0));
  f.shots.last()->setContent(QStringLiteral("改过的最后一个镜头"));
  f.ctx().save();
  ASSERT_TRUE(Pictures::settle());
  ASSERT_NE(board.cardFor(shownShot), nullptr);
  EXPECT_EQ(board.cardFor(shownShot)->mapTo(&board, QPoint(0, 0)), before);
  ASSERT_TRUE(waitUntil([&] { return board.rowsMeasured(); }, 3000));
  EXPECT_EQ(board.scrollArea()->widget()->height(), exactHeight());
}

// Counts, per card, the paints that draw its text rows (the costly part of a card's paint).
class TextPaints final : public QObject {
public:
  TextPaints() { qApp->installEventFilter(this); }
  ~TextPaints() override { qApp->removeEventFilter(this); }
  QHash<const Shot *, int> counts;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint)
      if (auto *card = qobject_cast<BoardCard *>(watched); card && card->shot() &&
                                                           static_cast<QPaintEvent *>(event)->region().intersects(card->infoRect()))
        ++counts[card->shot()];
    return false;
  }
};

// A card's text rows are drawn once when it comes into view: not again as the rows below are
// measured (the board's height changes), nor on the next turn after the paint that showed it;
// those of the cards below the view are laid out before a scroll shows them.
TEST(ShotBoard, CardsComingIntoViewDrawTheirTextOnce) {
  Theme::instance().install();
  Fixture f(300);
  for (int i = 0; i < f.shots.size(); ++i)  // texts of one to six lines, so estimates are wrong
    f.shots[i]->setContent(QString(QStringLiteral("一行画面内容，描述镜头里发生的事情。")).repeated(1 + i % 7));
  QWidget window;
  window.resize(1040, 700);
  window.show();
  ASSERT_TRUE(Pictures::settle());
  TextPaints paints;
  ShotBoard board(f.inputs(), &window);
  board.resize(window.size());
  board.show();
  ASSERT_TRUE(waitUntil([&] { return board.rowsMeasured(); }, 5000));
  ASSERT_TRUE(Pictures::settle());
  QScrollBar *bar = board.scrollArea()->verticalScrollBar();
  const auto inView = [&] {
    QList<const Shot *> shots;
    const QRect view(QPoint(0, 0), board.scrollArea()->viewport()->size());
    for (BoardCard *card : board.builtCards())
      if (view.intersects(QRect(card->mapTo(board.scrollArea()->viewport(), card->infoRect().topLeft()), card->infoRect().size())))
        shots.append(card->shot());
    return shots;
  };
  // Every card in view drew its text once (`edge`: a card the last view showed already may draw
  // none, its part of the view moved rather than drawn).
  const auto expectOnce = [&](const char *when, bool edge) {
    const QList<const Shot *> shown = inView();
    ASSERT_FALSE(shown.isEmpty()) << when;
    int drawn = 0;
    for (const Shot *shot : shown) {
      const int n = paints.counts.value(shot);
      if (edge) EXPECT_LE(n, 1) << when << ": shot " << qPrintable(shot->shotNumber());
      else EXPECT_EQ(n, 1) << when << ": shot " << qPrintable(shot->shotNumber());
      drawn += n;
    }
    EXPECT_GT(drawn, 3) << when;
  };
  expectOnce("first paint", false);
  // A screen down at a time, as paging does; each page's cards are new to the view.
  for (int page = 0; page < 3; ++page) {
    // The cards of the next screen, built below the view, had their text laid out while idle.
    int below = 0;
    for (BoardCard *card : board.builtCards())
      if (const int y = card->mapTo(board.scrollArea()->viewport(), QPoint(0, 0)).y(); y >= bar->pageStep()) {
        ++below;
        EXPECT_NE(card->inputs().text, nullptr) << "shot " << qPrintable(card->shot()->shotNumber());
      }
    EXPECT_GT(below, 0);
    paints.counts.clear();
    bar->setValue(bar->value() + bar->pageStep());
    ASSERT_TRUE(Pictures::settle());
    expectOnce("after a page down", true);
  }
}

// A scroll step moves what the view showed and paints only the cards it brings into view; the view
// then shows what a full paint at that position draws, in both appearances.
TEST(ShotBoard, AScrollStepPaintsOnlyTheCardsItBringsIntoView) {
  Theme::instance().install();
  const auto restore = qScopeGuard([] {
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system"));
    Theme::instance().refresh();
  });
  Fixture f(300);
  for (int i = 0; i < f.shots.size(); ++i)  // texts of one to six lines: rows of different heights
    f.shots[i]->setContent(QString(QStringLiteral("一行画面内容，描述镜头里发生的事情。")).repeated(1 + i % 7));
  ShownBoard shown;
  ASSERT_TRUE(shown.show(f));
  QWidget &window = shown.window;
  ShotBoard &board = *shown.board;
  QScrollBar *bar = board.scrollArea()->verticalScrollBar();
  QWidget *viewport = board.scrollArea()->viewport();
  CardPaints counter;
  QHash<const BoardCard *, int> &painted = counter.counts;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    Theme::instance().refresh();
    ASSERT_EQ(Theme::instance().isDark(), dark);
    bar->setValue(bar->pageStep());
    ASSERT_TRUE(Pictures::settle());
    for (const int dy : {40, 40, 150, -30, -260}) {
      SCOPED_TRACE(QStringLiteral("step %1 from %2").arg(dy).arg(bar->value()).toStdString());
      const QRect view = viewport->rect();
      const QRect exposed = dy > 0 ? QRect(0, view.height() - dy, view.width(), dy) : QRect(0, 0, view.width(), -dy);
      painted.clear();
      bar->setValue(bar->value() + dy);
      ASSERT_TRUE(Pictures::settle());
      int fresh = 0;
      for (BoardCard *card : board.builtCards()) {
        const QRect inView(card->mapTo(viewport, QPoint(0, 0)), card->size());
        if (inView.intersects(exposed)) {
          ++fresh;
          EXPECT_GE(painted.value(card), 1) << "shot " << qPrintable(card->shot()->shotNumber());
        } else {
          EXPECT_EQ(painted.value(card), 0) << "shot " << qPrintable(card->shot()->shotNumber());
        }
      }
      EXPECT_GT(fresh, 0);
      EXPECT_TRUE(shownAsPaintedWhole(window, bar));
    }
  }
}

// Wheel steps move what the view shows by its pixels, several of one turn at once: what changed
// meanwhile (a card's shot, the selection, the hover, a cover scaled later for a card half in
// view) shows as the window painted whole would show it.
TEST(ShotBoard, AWheelScrollShowsWhatChangedMeanwhile) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) GTEST_SKIP() << "reads the offscreen backing store";
  Theme::instance().install();
  Fixture f(120);
  const QString picture = TestEnv::tempDir() + QStringLiteral("/wheel-cover.png");
  QImage image(640, 360, QImage::Format_RGB32);
  image.fill(QColor(0x3A, 0x6E, 0xA5));
  QPainter(&image).fillRect(QRect(200, 100, 240, 160), QColor(0xE8, 0xB0, 0x40));
  ASSERT_TRUE(image.save(picture));
  for (Shot *shot : f.shots) {
    ReferenceImageFiles::trustLocalPath(shot->remoteID(), picture);
    shot->setAllRefImagePaths({picture});
  }
  ShownBoard shown;
  ASSERT_TRUE(shown.show(f));
  QWidget &window = shown.window;
  ShotBoard &board = *shown.board;
  ASSERT_TRUE(Pictures::settle());
  QScrollBar *bar = board.scrollArea()->verticalScrollBar();
  QWidget *view = board.scrollArea()->viewport();
  // The first card in view and one cut by the view's bottom edge.
  const auto cardInView = [&](bool cut) -> BoardCard * {
    for (BoardCard *card : board.builtCards()) {
      const QRect shown = QRect(card->mapTo(view, QPoint(0, 0)), card->size()) & view->rect();
      if (!shown.isEmpty() && (!cut || shown.bottom() == view->rect().bottom())) return card;
    }
    return nullptr;
  };
  struct Case {
    const char *name;
    int notches;
    std::function<void()> meanwhile;  // between the turn's steps and its paint
  };
  const Case cases[] = {
      {"several steps in one turn", 4, [] {}},
      {"more steps than a view", 16, [] {}},
      {"a card's shot changed", 2,
       [&] {
         Shot *shot = cardInView(false)->shot();
         shot->setStatus(shot->status() == ShotStatus::shot ? ShotStatus::reshoot : ShotStatus::shot);
         board.refresh();
       }},
      {"the selection moved", 3,
       [&] {
         f.selected = cardInView(true)->shot();
         board.refresh();
       }},
      {"a card hovered", 2,
       [&] {
         QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
         QApplication::sendEvent(cardInView(false), &enter);
       }},
  };
  // The view is scrolled under the overlay scroll bar, which shows while the wheel turns: the
  // cards the turn only moves are not painted again.
  turnWheel(view, 1);
  ASSERT_TRUE(Pictures::settle([&] { return cardInView(true) && cardInView(true)->coverShown(); }));
  {
    CardPaints paints;
    const int from = bar->value();
    turnWheel(view, 3);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(Pictures::settle());
    const QRect barShown(bar->mapTo(&window, QPoint(0, 0)), bar->size());
    ASSERT_TRUE(barShown.intersects(QRect(view->mapTo(&window, QPoint(0, 0)), view->size()))) << "the scroll bar is beside the view";
    const int moved = bar->value() - from;
    ASSERT_GT(moved, 0);
    const QRect exposed(0, view->height() - moved, view->width(), moved);
    int kept = 0;
    for (BoardCard *card : board.builtCards()) {
      const QRect inView(card->mapTo(view, QPoint(0, 0)), card->size());
      if (!inView.intersects(view->rect()) || inView.intersects(exposed)) continue;
      ++kept;
      EXPECT_EQ(paints.counts.value(card), 0) << "shot " << qPrintable(card->shot()->shotNumber());
    }
    EXPECT_GT(kept, 0);
  }
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    turnWheel(view, c.notches);
    c.meanwhile();
    // Covers of the rows the turn brought in are scaled on the loader's threads and come later.
    ASSERT_TRUE(Pictures::settle([&] {
      BoardCard *cut = cardInView(true);
      return !cut || cut->coverShown();
    }));
    EXPECT_TRUE(shownAsPaintedWhole(window, bar)) << "at " << bar->value();
  }
  BoardCard *cut = cardInView(true);
  ASSERT_NE(cut, nullptr) << "no card half in view";
  EXPECT_TRUE(cut->coverShown());
  EXPECT_GT(bar->value(), 0);
}

TEST(ShotBoard, ClicksByModeAndTheManagePick) {
  Fixture f(7);
  f.shots[0]->setAllRefImagePaths({QStringLiteral("p/s/a.jpg")});
  ReviewSpy spy;
  ShotBoard board(f.inputs());
  board.resize(1040, 800);
  board.show();
  ASSERT_TRUE(Pictures::settle());
  BoardCard *first = board.cardFor(f.shots[0]);
  BoardCard *second = board.cardFor(f.shots[1]);
  ASSERT_TRUE(first && second);

  click(second, second->imageRect());  // no image: nothing
  EXPECT_TRUE(spy.posts.isEmpty());
  click(first, first->imageRect());
  ASSERT_EQ(spy.posts.size(), 1);
  EXPECT_EQ(spy.posts[0].first, f.shots[0]->remoteID());
  EXPECT_EQ(spy.posts[0].second.value(QStringLiteral("imageIndex")).toInt(), 0);
  EXPECT_EQ(f.selected, f.shots[0]);

  click(second, second->infoRect());
  EXPECT_EQ(f.selected, f.shots[1]);
  click(second, second->commentRect());
  ASSERT_EQ(f.commentsOpened.size(), 1);
  EXPECT_EQ(second->commentTip(), QStringLiteral("添加评论"));

  // Manage mode: every click toggles; the bar shows from the first pick.
  f.manage = true;
  board.refresh();
  EXPECT_FALSE(board.batchBar()->isVisible());
  EXPECT_TRUE(board.cardMenuEntries(f.shots[0]).isEmpty());
  click(first, first->imageRect());
  click(second, second->commentRect());
  EXPECT_EQ(spy.posts.size(), 1);
  EXPECT_EQ(f.commentsOpened.size(), 1);
  EXPECT_EQ(board.selection().size(), 2);
  EXPECT_TRUE(board.batchBar()->isVisible());
  click(first, first->statusRect());
  EXPECT_EQ(board.selection().size(), 1);

  BoardCard *third = board.cardFor(f.shots[2]);
  click(third, third->infoRect());
  f.shots[2]->setStatus(ShotStatus::shot);
  EXPECT_EQ(board.selectionStatus(), std::nullopt);
  UndoHistory history;
  UndoRegistrar::shared().setHistory(&history);
  const auto noHistory = qScopeGuard([] { UndoRegistrar::shared().setHistory(nullptr); });
  board.setStatusForSelection(ShotStatus::shot);
  EXPECT_TRUE(waitUntil([&] { return f.shots[1]->status() == ShotStatus::shot; }, 5000));
  EXPECT_EQ(board.selectionStatus(), ShotStatus::shot);
  history.endGrouping();

  // Delete of the pick: the selected shot goes, nothing stays selected, manage mode stays; one
  // undo brings back every deleted card.
  const QString before = f.shots[1]->content() + f.shots[2]->content();
  board.deleteSelection();
  EXPECT_EQ(f.selected, nullptr);
  EXPECT_TRUE(board.selection().isEmpty());
  EXPECT_FALSE(board.batchBar()->isVisible());
  EXPECT_TRUE(f.manage);
  EXPECT_TRUE(waitUntil([&] { return f.project->orderedShots().size() == 5; }, 5000));
  history.endGrouping();
  EXPECT_EQ(history.undoActionName(), QStringLiteral("删除镜头"));
  history.undo();
  EXPECT_TRUE(waitUntil([&] { return f.project->orderedShots().size() == 7; }, 5000));
  const QList<Shot *> back = f.project->orderedShots();
  EXPECT_EQ(back[1]->content() + back[2]->content(), before);
  EXPECT_EQ(back[1]->status(), ShotStatus::shot);
  history.undo();
  EXPECT_TRUE(waitUntil([&] { return back[1]->status() == ShotStatus::pending; }, 5000))
      << "the batch status is one step too";
  EXPECT_EQ(back[2]->status(), ShotStatus::shot) << "it had the status before the batch";

  board.toggleSelection(f.shots[0]->remoteID());
  f.manage = false;
  board.refresh();
  EXPECT_TRUE(board.selection().isEmpty());
}

TEST(ShotBoard, RightsMenusAndSpace) {
  Fixture f(3);
  ReviewSpy spy;
  ShotBoard board(f.inputs(false, false));
  board.resize(1040, 700);
  board.show();
  QApplication::setActiveWindow(&board);
  ASSERT_TRUE(Pictures::settle());

  board.showStatusMenu(f.shots[0], QRect(100, 100, 60, 20));
  EXPECT_FALSE(board.statusMenu()->isOpen());
  EXPECT_EQ(f.denied, 1);
  const QList<MenuEntry> entries = board.cardMenuEntries(f.shots[0]);
  ASSERT_EQ(entries.size(), 8);
  EXPECT_EQ(entries[0].title, QStringLiteral("查看镜头卡片"));
  EXPECT_EQ(entries[4].kind, MenuEntry::Kind::submenu);
  EXPECT_TRUE(entries[7].destructive);
  entries[5].action();  // 复制镜头 without the right
  entries[7].action();  // 删除镜头 without the right
  entries[4].children[1].action();
  EXPECT_EQ(f.denied, 4);
  EXPECT_EQ(f.project->orderedShots().size(), 3);
  EXPECT_EQ(f.shots[0]->status(), ShotStatus::pending);
  board.deleteSelection();
  board.setStatusForSelection(ShotStatus::shot);
  EXPECT_EQ(f.denied, 6);

  // Space reviews the selected shot only.
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &board, &space);
  EXPECT_TRUE(spy.posts.isEmpty());
  f.selected = f.shots[1];
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &board, &again);
  ASSERT_EQ(spy.posts.size(), 1);
  EXPECT_EQ(spy.posts[0].first, f.shots[1]->remoteID());
  EXPECT_FALSE(spy.posts[0].second.contains(QStringLiteral("imageIndex")));
  QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Space, Qt::ShiftModifier);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &board, &shifted);
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &board, &repeated);
  EXPECT_EQ(spy.posts.size(), 1);
}

TEST(ShotBoard, StatusMenuChangesTheStatusWithItsTick) {
  Fixture f(2);
  f.shots[0]->setStatus(ShotStatus::reshoot);
  ShotBoard board(f.inputs());
  const QList<MenuEntry> entries = board.statusMenuEntries(f.shots[0]);
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[2].checked, true);
  EXPECT_EQ(entries[0].checked, false);
  entries[1].action();
  EXPECT_EQ(f.shots[0]->status(), ShotStatus::shot);
  const QList<MenuEntry> menu = board.cardMenuEntries(f.shots[0]);
  for (const MenuEntry &e : menu[4].children) EXPECT_FALSE(e.checked.has_value());
}

TEST(ShotBoard, RevealSelectsOnlyForARequestAndHighlightsBriefly) {
  Fixture f(12);
  ShotBoard board(f.inputs());
  board.resize(1040, 400);
  board.show();
  ASSERT_TRUE(Pictures::settle());
  f.focusID = f.shots[11]->remoteID();  // from the schedule: no token
  board.refresh();
  ASSERT_TRUE(Pictures::settle());
  EXPECT_EQ(board.highlightedFocusID(), f.shots[11]->remoteID());
  EXPECT_EQ(f.selected, nullptr);
  EXPECT_GT(board.scrollArea()->verticalScrollBar()->value(), 0);
  f.focusID = f.shots[4]->remoteID();
  f.focusToken = 7;
  board.refresh();
  ASSERT_TRUE(Pictures::settle());
  EXPECT_EQ(f.selected, f.shots[4]);
  EXPECT_EQ(board.highlightedFocusID(), f.shots[4]->remoteID());
  ASSERT_TRUE(waitUntil([&] { return !board.highlightedFocusID(); }, 3000));
  // A shot the filter hides: nothing.
  f.focusID = QUuid::createUuid();
  f.focusToken = 8;
  f.selected = nullptr;
  board.refresh();
  ASSERT_TRUE(Pictures::settle());
  EXPECT_EQ(f.selected, nullptr);
  EXPECT_FALSE(board.highlightedFocusID());
}

TEST(ShotBoard, CommentCountsLoadAndSurviveAFailure) {
  Fixture f(3);
  f.counts.insert(f.shots[1]->remoteID(), 3);
  ShotBoard board(f.inputs());
  board.resize(1040, 700);
  board.show();
  ASSERT_TRUE(waitUntil([&] { return board.commentCounts().size() == 1; }));
  BoardCard *card = board.cardFor(f.shots[1]);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->inputs().commentCount, 3);
  EXPECT_EQ(card->commentTip(), QStringLiteral("查看 3 条评论"));
  EXPECT_EQ(board.cardFor(f.shots[0])->inputs().commentCount, 0);
  f.countsFail = true;
  const int before = f.countFetches;
  AppBus::instance().post(QStringLiteral("qvRefresh"));
  ASSERT_TRUE(waitUntil([&] { return f.countFetches > before; }));
  ASSERT_TRUE(Pictures::settle());
  EXPECT_EQ(board.commentCounts().value(f.shots[1]->remoteID()), 3);
}

TEST(ShotBoard, AHoverCardEnteredBeforeTheNumberIsLeftStaysOpen) {
  ManualTimers timers;
  Fixture f(3);
  ShotBoard board(f.inputs());
  board.resize(1000, 700);
  board.show();
  ShotCardPresenter *presenter = board.cardPresenter();
  const QRect capsule(board.mapToGlobal(QPoint(40, 40)), QSize(30, 18));
  board.numberHoverChanged(f.shots[0], capsule);
  timers.advance(600);
  ASSERT_TRUE(presenter->isOpen());
  // The pointer crosses onto the card: the card hears of it before the number does.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(presenter->card(), &enter);
  board.numberHoverChanged(f.shots[0], std::nullopt);
  EXPECT_TRUE(board.pointerInCard());
  timers.advance(1000);  // past the 0.25 s close of a hover card that was left
  EXPECT_TRUE(presenter->isOpen());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(presenter->card(), &leave);
  timers.advance(249);
  EXPECT_TRUE(presenter->isOpen());
  timers.advance(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !presenter->isOpen(); }));
}

TEST(ShotBoard, SecondClickPinsTheCardHoverShowsOneAndArrowsStepShots) {
  ManualTimers timers;
  Fixture f(4);
  ShotBoard board(f.inputs());
  board.resize(1000, 700);
  board.show();
  ShotCardPresenter *presenter = board.cardPresenter();
  QCursor::setPos(board.mapToGlobal(QPoint(900, 650)));  // the pinned card opens here, the cursor stays outside it
  board.openCard(f.shots[1]);  // first click selects
  EXPECT_EQ(f.selected, f.shots[1]);
  EXPECT_FALSE(presenter->isOpen());
  board.openCard(f.shots[1]);  // second click pins the card
  ASSERT_TRUE(presenter->isOpen());
  EXPECT_EQ(presenter->mode(), ShotCardPresenter::Mode::pinned);
  // While the card is open Space belongs to it, not to the review.
  ReviewSpy spy;
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&board, &down);
  EXPECT_EQ(presenter->shotID(), f.shots[2]->remoteID());
  EXPECT_EQ(f.selected, f.shots[2]);
  board.stepCard(f.shots[3], 1, QPoint(10, 10));  // past the last shot: nothing moves
  EXPECT_EQ(presenter->shotID(), f.shots[2]->remoteID());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(&board, &space);
  EXPECT_FALSE(presenter->isOpen());
  EXPECT_TRUE(spy.posts.isEmpty());

  // A hover on a number capsule opens a hover card after its delay; a pinned card is never replaced.
  const QRect capsule(board.mapToGlobal(QPoint(40, 40)), QSize(30, 18));
  board.numberHoverChanged(f.shots[0], capsule);
  timers.advance(599);
  EXPECT_FALSE(presenter->isOpen());
  timers.advance(1);
  ASSERT_TRUE(presenter->isOpen());
  EXPECT_EQ(presenter->mode(), ShotCardPresenter::Mode::hover);
  EXPECT_EQ(presenter->shotID(), f.shots[0]->remoteID());
  board.numberHoverChanged(f.shots[0], std::nullopt);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(presenter->card(), &leave);
  timers.advance(250);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !presenter->isOpen(); }));
  board.openPinnedCard(f.shots[3]);
  board.numberHoverChanged(f.shots[0], capsule);
  timers.advance(600);
  EXPECT_EQ(presenter->shotID(), f.shots[3]->remoteID());
  EXPECT_EQ(f.selected, f.shots[2]);  // the menu's card leaves the selection alone
}

// Motion, driven by the animation clock: the hover ring fades in 0.12 s ease-out while a click on
// the card acts at once, and a reveal scrolls in 0.28 s ease-in-out that the user's wheel stops.
TEST(BoardMotion, HoverRingFadesAndClicksActAtOnce) {
  AnimationClock clock;
  Fixture f(1);
  BoardCardInputs in;
  in.shot = f.shots[0];
  in.fields = {CardField::size, CardField::status};
  in.rowFields = in.fields;
  in.width = 260;
  QWidget window;
  window.resize(300, 420);
  auto *card = new BoardCard(&window);
  card->setInputs(in);
  card->setGeometry(20, 20, 260, BoardCard::heightFor(*f.shots[0], 260, 16.0 / 9.0, in.fields, in.rowFields));
  int opened = 0;
  card->onOpenImages = [&] { ++opened; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage rest = card->grab().toImage();
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(30, 30));
  QApplication::sendEvent(card, &enter);
  MotionValue *ring = Motion::find(card, "ring");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->curve(), MotionCurve::easeOut(120));
  clock.advance(48);
  EXPECT_GT(ring->value(), 0.4);
  EXPECT_LT(ring->value(), 1);
  const QImage mid = card->grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-board-card-hover-mid")).saved);
  EXPECT_NE(mid, rest);
  click(card, card->imageRect());
  EXPECT_EQ(opened, 1);
  clock.advance(96);
  EXPECT_EQ(ring->value(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(card, &leave);
  clock.advance(130);
  EXPECT_EQ(ring->value(), 0);
}

// The reveal highlight comes on at once and, when it ends, fades out over 0.18 s ease-out.
TEST(BoardMotion, RevealHighlightFadesOut) {
  AnimationClock clock;
  Fixture f(1);
  BoardCardInputs in;
  in.shot = f.shots[0];
  in.fields = {CardField::size, CardField::status};
  in.rowFields = in.fields;
  in.width = 260;
  QWidget window;
  window.resize(300, 420);
  auto *card = new BoardCard(&window);
  card->setInputs(in);
  card->setGeometry(20, 20, 260, BoardCard::heightFor(*f.shots[0], 260, 16.0 / 9.0, in.fields, in.rowFields));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage rest = card->grab().toImage();
  in.focused = true;
  card->setInputs(in);
  MotionValue *focus = Motion::find(card, "focusFade");
  ASSERT_TRUE(focus);
  EXPECT_EQ(focus->value(), 1);  // at once
  EXPECT_FALSE(focus->isRunning());
  in.focused = false;
  card->setInputs(in);
  ASSERT_TRUE(focus->isRunning());
  EXPECT_EQ(focus->curve(), MotionCurve::easeOut(180));
  clock.advance(64);
  EXPECT_GT(focus->value(), 0);
  EXPECT_LT(focus->value(), 0.6);  // ease-out: more than half gone at a third of the time
  EXPECT_NE(card->grab().toImage(), rest);
  clock.advance(140);
  EXPECT_EQ(focus->value(), 0);
  EXPECT_EQ(card->grab().toImage(), rest);
}

TEST(BoardMotion, RevealScrollsOnACurveThatTheWheelStops) {
  Fixture f(40);
  ShotBoard board(f.inputs());
  board.resize(1040, 400);
  board.show();
  ASSERT_TRUE(Pictures::settle());
  AnimationClock clock;
  QScrollBar *bar = board.scrollArea()->verticalScrollBar();
  f.focusID = f.shots[30]->remoteID();
  f.focusToken = 9;
  board.refresh();
  QCoreApplication::processEvents();  // the reveal runs on the next turn
  MotionValue *scroll = Motion::find(bar, "motion-scroll");
  ASSERT_TRUE(scroll && scroll->isRunning());
  EXPECT_EQ(scroll->curve(), MotionCurve::easeInOut(280));
  EXPECT_EQ(f.selected, f.shots[30]);  // selected at once
  const int target = qRound(scroll->target());
  clock.advance(144);
  EXPECT_GT(bar->value(), 0);
  EXPECT_LT(bar->value(), target);
  // The wheel wins at once.
  const int before = bar->value();
  wheelUp(board.scrollArea()->viewport());
  EXPECT_FALSE(scroll->isRunning());
  EXPECT_LT(bar->value(), before);
  const int after = bar->value();
  clock.advance(300);
  EXPECT_EQ(bar->value(), after);
}
