// The shot area's views offscreen: toolbar variants and tools per mode, the filter panel, the
// columns picker and the batch bar, with pictures in both appearances and accessible names.
#include "AccessibilityAudit.h"
#include "AnimationClock.h"
#include "Pictures.h"
#include "SyncTestSupport.h"
#include "TestEnv.h"
#include "editing/ShotEdits.h"
#include "editing/UndoHistory.h"
#include "editing/UndoRegistrar.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "shots/ShotArea.h"
#include "sync/ReadLedger.h"
#include "sync/ShotSync.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/FilterChip.h"
#include "shots/ShotBatchBar.h"
#include "shots/ShotColumnsPicker.h"
#include "table/ShotTablePage.h"
#include "table/ShotTableView.h"
#include "shots/ShotFilterPanel.h"
#include "ui/TextField.h"
#include "ui/Announcement.h"
#include "shots/ShotProgressPill.h"
#include "ui/Motion.h"
#include "ui/PopupLayer.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScopeGuard>
#include <QDirIterator>
#include <QLabel>
#include <QLayout>
#include <QLineF>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using namespace SyncTestSupport;

namespace {

struct AreaFixture {
  std::unique_ptr<Machine> machine = signedOutMachine();
  std::unique_ptr<Preferences> prefs = std::make_unique<Preferences>(
      TestEnv::tempDir() + QStringLiteral("/area-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
      QStringLiteral(".json"));
  Project *project = nullptr;
  ShotAreaMode mode = ShotAreaMode::table;
  Shot *selected = nullptr;
  QWidget window;
  ShotArea *area = nullptr;
  UndoHistory history;
  QList<std::pair<QString, bool>> toasts;

  explicit AreaFixture(int shots = 6, bool demo = false, ShotAreaPages pages = {}) {
    UndoRegistrar::shared().setHistory(&history);
    project = addProject(machine->context(), QStringLiteral("短片"));
    const char *tags[] = {"A-Roll", "夜", "A-Roll"};
    for (int i = 1; i <= shots; ++i) {
      Shot *s = addShot(machine->context(), project, i, QStringLiteral("镜头内容 %1").arg(i), false);
      s->setTags({QString::fromUtf8(tags[i % 3])});
      if (i % 2 == 0) s->setStatus(ShotStatus::shot);
    }
    ProjectCustomColumn camera{QStringLiteral("cam"), QStringLiteral("机位"), QStringLiteral("select"), std::nullopt,
                               QList<ProjectCustomColumn::Option>{{QStringLiteral("a"), QStringLiteral("A机"), QStringLiteral("blue")},
                                                                  {QStringLiteral("b"), QStringLiteral("B机"), QStringLiteral("pink")}}};
    project->setCustomColumns({camera});
    machine->context().save();
    ShotAreaInputs in;
    in.project = project;
    in.context = &machine->context();
    in.client = machine->client.get();
    in.preferences = prefs.get();
    in.demoMode = demo;
    in.mode = [this] { return mode; };
    in.setMode = [this](ShotAreaMode m) { mode = m; };
    in.selectedShot = [this] { return selected; };
    in.setSelectedShot = [this](Shot *s) { selected = s; };
    in.toast = [this](const QString &message, bool isError) { toasts.append({message, isError}); };
    window.resize(1100, 640);
    window.setAutoFillBackground(true);
    area = new ShotArea(in, pages, &window);
    area->setGeometry(window.rect());
    window.show();
    QApplication::processEvents();
  }
  ~AreaFixture() { UndoRegistrar::shared().setHistory(nullptr); }
  template <class T = QAbstractButton>
  T *find(QWidget *root, const char *name) const {
    return root->findChild<T *>(QString::fromLatin1(name));
  }
};

// Motion, driven by the animation clock: the tab line's spring, the tabs' hover fade, the script
// dock's slide, the batch toast and the progress ring, and that clicks act while things move.
QAbstractButton *tab(QWidget &root, const char *title) {
  return root.findChild<QAbstractButton *>(QStringLiteral("tab-") + QString::fromUtf8(title));
}

TEST(ShotAreaMotion, TabLineSpringsToTheChosenTabAndClicksActAtOnce) {
  AnimationClock clock;
  ShotAreaToolbar bar;
  bar.resize(1100, 40);
  QList<ShotAreaMode> asked;
  bar.onMode = [&](ShotAreaMode m) { asked << m; };
  ShotAreaToolbar::State s;
  s.mode = ShotAreaMode::table;
  bar.setState(s);
  bar.show();
  MotionValue *line = bar.findChild<MotionValue *>(QStringLiteral("tabIndicator"));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->value(), 1);  // shown where it stands, no motion at first
  EXPECT_FALSE(line->isRunning());

  s.mode = ShotAreaMode::schedule;
  bar.setState(s);
  EXPECT_EQ(line->curve(), MotionCurve::spring(0.32, 0.86));
  EXPECT_EQ(line->target(), 3);
  clock.advance(48);
  EXPECT_GT(line->value(), 1);
  EXPECT_LT(line->value(), 3);
  const QImage mid = bar.grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-tab-line-mid")).saved);
  // A click while it moves goes to the owner at once; the line turns back from where it is.
  QTest::mouseClick(tab(bar, "分镜表"), Qt::LeftButton);
  ASSERT_EQ(asked, QList<ShotAreaMode>{ShotAreaMode::table});
  const qreal at = line->value();
  s.mode = ShotAreaMode::table;
  bar.setState(s);
  EXPECT_EQ(line->value(), at);
  EXPECT_GT(line->velocity(), 0);  // still heading right for a moment, then back
  clock.advance(line->durationMs() + 16);
  EXPECT_EQ(line->value(), 1);
  EXPECT_FALSE(line->isRunning());
  // The spring's duration is its settle time, well under a second.
  EXPECT_LT(line->durationMs(), 700);
}

TEST(ShotAreaMotion, TabHoverFadesInAndOut) {
  AnimationClock clock;
  ShotAreaToolbar bar;
  bar.resize(1100, 40);
  bar.show();
  QAbstractButton *board = tab(bar, "分镜板");
  MotionValue *hover = board->findChild<MotionValue *>(QStringLiteral("hover"));
  ASSERT_TRUE(hover);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(board, &enter);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(120));
  clock.advance(64);
  EXPECT_GT(hover->value(), 0.5);  // ease-out: most of the way at half time
  EXPECT_LT(hover->value(), 1);
  clock.advance(64);
  EXPECT_EQ(hover->value(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(board, &leave);
  clock.advance(130);
  EXPECT_EQ(hover->value(), 0);
}

// A docked companion standing in for the real one: a button counting its clicks.
ShotAreaPages companionPages() {
  ShotAreaPages pages;
  pages.scriptCompanion = [](const ShotAreaPageContext &) -> QWidget * {
    auto *c = new QPushButton(QStringLiteral("脚本"));
    c->setObjectName(QStringLiteral("companion"));
    return c;
  };
  return pages;
}

struct ReducedMotion {
  ReducedMotion() { Motion::setReduced(true); }
  ~ReducedMotion() { Motion::setReduced(std::nullopt); }
};

// Shown from the toolbar, the docked column takes its width on the 0.22 s ease-out while the panel,
// at its own width, moves in from the column's left edge and fades in; a click on it mid-way acts.
// Closed, it goes at once and its picture moves out to the left as it fades. Under reduced motion
// it is in place at once.
TEST(ShotAreaMotion, ScriptDockSlidesInAndOutWhileTheSettingChangesAtOnce) {
  AnimationClock clock;
  AreaFixture f(0, false, companionPages());
  QAbstractButton *script = f.window.findChild<QAbstractButton *>(QStringLiteral("script"));
  ASSERT_TRUE(script && script->isVisible());
  QTest::mouseClick(script, Qt::LeftButton);
  EXPECT_TRUE(f.area->scriptCompanionShown());  // stored at once
  auto *companion = f.window.findChild<QPushButton *>(QStringLiteral("companion"));
  ASSERT_TRUE(companion);
  QWidget *column = companion->parentWidget();
  ASSERT_TRUE(column && column != f.area->currentPage());
  const int full = ShotArea::companionWidth(f.area->width());
  MotionValue *width = Motion::find(column, "motion-width");
  MotionValue *x = Motion::find(companion, "motion-x");
  MotionValue *opacity = Motion::find(companion, "motion-fade");
  ASSERT_TRUE(width && x && opacity);
  for (MotionValue *m : {width, x, opacity}) EXPECT_EQ(m->curve(), MotionCurve::easeOut(220));
  EXPECT_EQ(column->width(), 0);
  EXPECT_EQ(companion->x(), -full);
  EXPECT_EQ(companion->width(), full);
  EXPECT_EQ(opacity->value(), 0);

  clock.advance(112);
  EXPECT_GT(column->width(), full / 2);  // ease-out
  EXPECT_LT(column->width(), full);
  EXPECT_LT(companion->x(), 0);
  EXPECT_NEAR(companion->x(), column->width() - full, 1);  // its right edge rides the column's
  EXPECT_EQ(companion->width(), full);
  EXPECT_GT(opacity->value(), 0.5);
  EXPECT_LT(opacity->value(), 1);
  ASSERT_TRUE(companion->graphicsEffect());
  ASSERT_TRUE(Pictures::save(f.window.grab().toImage(), QStringLiteral("motion-companion-dock-mid")).saved);
  QSignalSpy clicked(companion, &QAbstractButton::clicked);
  const QPoint visible(full - 10, companion->height() / 2);  // inside the part already shown
  EXPECT_EQ(f.window.childAt(companion->mapTo(&f.window, visible)), companion);
  QTest::mouseClick(companion, Qt::LeftButton, {}, visible);
  EXPECT_EQ(clicked.count(), 1);

  clock.advance(120);
  EXPECT_EQ(column->width(), full);
  EXPECT_EQ(companion->x(), 0);
  EXPECT_EQ(companion->width(), full);
  EXPECT_EQ(opacity->value(), 1);
  EXPECT_FALSE(companion->graphicsEffect());

  // Closing takes the companion away at once; its picture narrows to the left and fades.
  QTest::mouseClick(script, Qt::LeftButton);
  EXPECT_FALSE(f.area->scriptCompanionShown());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f.window.findChild<QWidget *>(QStringLiteral("companion")));
  QWidget *still = f.area->currentPage()->findChild<QWidget *>(QStringLiteral("motion-still"));
  ASSERT_TRUE(still);
  MotionValue *stillOpacity = Motion::find(still, "motion-fade");
  ASSERT_TRUE(stillOpacity);
  EXPECT_EQ(stillOpacity->curve(), MotionCurve::easeOut(220));
  clock.advance(112);
  EXPECT_LT(still->width(), full / 2);
  EXPECT_GT(still->width(), 0);
  EXPECT_LT(stillOpacity->value(), 0.5);
  EXPECT_GT(stillOpacity->value(), 0);
  clock.advance(200);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Nothing is left beside the table once it has gone.
  QLayout *row = f.area->currentPage()->layout();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->count(), 1);

  // Reduced motion: in place at once, fully opaque.
  ReducedMotion reduced;
  QTest::mouseClick(script, Qt::LeftButton);
  companion = f.window.findChild<QPushButton *>(QStringLiteral("companion"));
  ASSERT_TRUE(companion);
  EXPECT_EQ(companion->parentWidget()->width(), full);
  EXPECT_EQ(companion->x(), 0);
  EXPECT_FALSE(companion->graphicsEffect());
}

// A red card standing in for the floating companion: placed where the real one places itself,
// counting the presses it takes.
class RedCard final : public QWidget {
public:
  explicit RedCard(std::function<void()> toggleForm) : toggle(std::move(toggleForm)) {
    setObjectName(QStringLiteral("companion"));
    setGeometry(24, 16, 300, 200);
  }
  int presses = 0;
  std::function<void()> toggle;

protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
  void mousePressEvent(QMouseEvent *) override { ++presses; }
};

ShotAreaPages floatingPages() {
  ShotAreaPages pages;
  pages.scriptCompanion = [](const ShotAreaPageContext &ctx) -> QWidget * {
    if (ctx.companionFloating) return new RedCard(ctx.toggleCompanionFloating);
    auto *docked = new QLabel(QStringLiteral("脚本"));
    docked->setObjectName(QStringLiteral("companion"));
    return docked;
  };
  return pages;
}

// The still pictures a grow or a shrink draws in `root`.
QList<QWidget *> scaledPictures(QWidget *root) {
  QList<QWidget *> found;
  for (QWidget *w : root->findChildren<QWidget *>())
    if (w->objectName() == QStringLiteral("motion-scaled-picture") && w->isVisible()) found << w;
  return found;
}

bool reddish(const QColor &c) { return c.red() > c.green() + 40 && c.red() > c.blue() + 40; }

// Shown from the toolbar it grows from 0.97 about its top-left corner as it fades in, on the
// show's 0.22 s ease-out; it takes clicks while it grows; closed it shrinks back to that corner;
// a change of form runs on the dock/float spring; under reduced motion it is there at once.
TEST(ShotAreaMotion, FloatingCompanionGrowsFromItsTopLeftCornerAndTakesClicksAtOnce) {
  AnimationClock clock;
  AreaFixture f(2, false, floatingPages());
  f.prefs->setValue(QStringLiteral("mac.scriptCompanion.floating"), true);
  QAbstractButton *script = f.window.findChild<QAbstractButton *>(QStringLiteral("script"));
  const auto findCard = [&] {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dynamic_cast<RedCard *>(f.window.findChild<QWidget *>(QStringLiteral("companion")));
  };
  script->click();
  auto *card = findCard();
  ASSERT_TRUE(card && card->isVisible());
  MotionValue *grow = Motion::find(card, "motion-grow");
  ASSERT_TRUE(grow);
  EXPECT_EQ(grow->curve(), MotionCurve::easeOut(220));
  clock.advance(48);
  ASSERT_TRUE(grow->isRunning());
  const qreal scale = 0.97 + 0.03 * grow->value();
  ASSERT_LT(scale, 0.99);
  QWidget *page = f.area->currentPage();
  ASSERT_EQ(scaledPictures(page).size(), 1);
  const QImage mid = f.window.grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-companion-grow-mid")).saved);
  const auto at = [&](QPoint inCard) { return card->mapTo(&f.window, inCard); };
  EXPECT_TRUE(reddish(mid.pixelColor(at({2, 2}))));  // the corner stays where it is
  const int right = qFloor(300 * scale), bottom = qFloor(200 * scale);
  EXPECT_FALSE(reddish(mid.pixelColor(at({right + 2, 100}))));  // short of its right edge
  EXPECT_FALSE(reddish(mid.pixelColor(at({150, bottom + 2}))));  // and of its bottom
  // The card itself is under the picture and takes the click.
  EXPECT_EQ(f.window.childAt(at({150, 100})), card);
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(150, 100));
  EXPECT_EQ(card->presses, 1);
  clock.advance(200);
  EXPECT_FALSE(grow->isRunning());
  EXPECT_FALSE(card->graphicsEffect());
  EXPECT_TRUE(scaledPictures(page).isEmpty());
  EXPECT_TRUE(reddish(f.window.grab().toImage().pixelColor(at({298, 198}))));

  // Closed: gone at once; its picture shrinks back to the corner on the close's ease-out.
  const QRect placed = card->geometry();
  script->click();
  EXPECT_FALSE(findCard());
  ASSERT_EQ(scaledPictures(page).size(), 1);
  QWidget *leaving = scaledPictures(page).constFirst();
  EXPECT_EQ(leaving->geometry(), placed);
  EXPECT_EQ(Motion::find(leaving, "motion-grow")->curve(), MotionCurve::easeOut(220));
  clock.advance(112);
  const QImage shrinking = f.window.grab().toImage();
  const QPoint origin = page->mapTo(&f.window, placed.topLeft());
  EXPECT_TRUE(reddish(shrinking.pixelColor(origin + QPoint(2, 2))));
  EXPECT_FALSE(reddish(shrinking.pixelColor(origin + QPoint(298, 100))));
  clock.advance(120);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(scaledPictures(page).isEmpty());

  // Docking it is a change of form: it leaves on the dock/float spring.
  script->click();
  clock.advance(240);
  card = findCard();
  ASSERT_TRUE(card && card->toggle);
  card->toggle();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(scaledPictures(page).size(), 1);
  EXPECT_EQ(Motion::find(scaledPictures(page).constFirst(), "motion-grow")->curve(), MotionCurve::spring(0.32, 0.88));
  clock.advance(600);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Reduced motion: floating again, it is there at once with nothing drawn in its place.
  ReducedMotion reduced;
  QWidget *docked = f.window.findChild<QWidget *>(QStringLiteral("companion"));
  ASSERT_TRUE(docked);
  f.area->toggleCompanionFloating();
  card = findCard();
  ASSERT_TRUE(card && card->isVisible());
  EXPECT_FALSE(card->graphicsEffect());
  EXPECT_TRUE(scaledPictures(page).isEmpty());
}

// The toast rises 8 px into place as it grows from 0.97 about its centre and fades in, on a spring
// of 0.34 s / 0.86; its undo acts during that; it leaves dropping 6 px as it fades on a 0.2 s
// ease-out, from where the grow had got to; under reduced motion it comes and goes at once.
TEST(ShotAreaMotion, BatchToastRisesIntoPlaceAndItsUndoActsWhileItMoves) {
  AnimationClock clock;
  AreaFixture f(2);
  QList<ShotInput> rows(3);
  const QList<Shot *> created = ShotEdits::importStoryboardRows(rows, f.project, f.machine->context());
  f.history.endGrouping();
  ASSERT_EQ(f.project->orderedShots().size(), 5);
  f.area->showBatchToast(created, QStringLiteral("导入分镜表"));
  QWidget *toast = f.window.findChild<QWidget *>(QStringLiteral("batchToast"));
  ASSERT_TRUE(toast && toast->isVisible());
  MotionValue *grow = Motion::find(toast, "motion-grow");
  ASSERT_TRUE(grow);
  EXPECT_EQ(grow->curve(), MotionCurve::spring(0.34, 0.86));
  // 28 px above the bottom, centred.
  EXPECT_EQ(f.area->height() - toast->geometry().bottom() - 1, 28);
  EXPECT_NEAR(toast->geometry().center().x(), f.area->width() / 2, 1);
  ASSERT_EQ(scaledPictures(f.area).size(), 1);
  // The picture reaches from the toast's place down to 8 px below it, where it starts.
  EXPECT_EQ(scaledPictures(f.area).constFirst()->geometry(), toast->geometry().adjusted(0, 0, 0, 8));
  clock.advance(48);
  ASSERT_TRUE(grow->isRunning());
  const qreal shown = grow->value();
  EXPECT_GT(shown, 0.1);
  EXPECT_LT(shown, 0.95);
  ASSERT_TRUE(Pictures::save(f.window.grab().toImage(), QStringLiteral("motion-batch-toast-rise-mid")).saved);

  // Undo while it grows: the batch goes at once, and so does the toast, as a picture that drops.
  QAbstractButton *undo = f.find(toast, "undoBatch");
  ASSERT_TRUE(undo);
  const QRect stood = toast->geometry();
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_EQ(f.project->orderedShots().size(), 2);
  EXPECT_FALSE(f.area->batchToastMessage());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f.window.findChild<QWidget *>(QStringLiteral("batchToast")));
  const QList<QWidget *> pictures = scaledPictures(f.area);
  ASSERT_EQ(pictures.size(), 1);
  MotionValue *leaving = Motion::find(pictures.constFirst(), "motion-grow");
  ASSERT_TRUE(leaving);
  EXPECT_EQ(leaving->curve(), MotionCurve::easeOut(200));
  EXPECT_NEAR(leaving->value(), shown, 0.01);  // from where it stood, not from full
  EXPECT_EQ(pictures.constFirst()->geometry(), stood.adjusted(0, 0, 0, 6));
  const auto shadows = [&] { return f.area->findChildren<QWidget *>(QStringLiteral("batchToastShadow")).size(); };
  EXPECT_EQ(shadows(), 1);  // its shadow leaves with it
  clock.advance(220);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(scaledPictures(f.area).isEmpty());
  EXPECT_EQ(shadows(), 0);

  // A newer toast is a new view with its own line: the old one leaves as the new one comes.
  f.area->showBatchToast({}, QStringLiteral("导入分镜表"));
  clock.advance(400);
  f.area->showBatchToast(f.project->orderedShots(), QStringLiteral("导入分镜表"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QList<QWidget *> toasts = f.window.findChildren<QWidget *>(QStringLiteral("batchToast"));
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_EQ(toasts.constFirst()->findChild<QLabel *>()->text(), QStringLiteral("已生成 2 个镜头"));
  EXPECT_EQ(scaledPictures(f.area).size(), 2);  // one going, one coming
  EXPECT_EQ(shadows(), 2);
  clock.advance(600);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(scaledPictures(f.area).isEmpty());
  EXPECT_EQ(shadows(), 1);
  for (QAbstractButton *b : toasts.constFirst()->findChildren<QAbstractButton *>())
    if (b->accessibleName() == QStringLiteral("关闭")) b->click();
  EXPECT_FALSE(f.area->batchToastMessage());
  EXPECT_EQ(f.project->orderedShots().size(), 2);
  clock.advance(220);

  ReducedMotion reduced;
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  f.area->showBatchToast({}, QStringLiteral("导入分镜表"));
  toast = f.window.findChild<QWidget *>(QStringLiteral("batchToast"));
  ASSERT_TRUE(toast && toast->isVisible());
  EXPECT_FALSE(toast->graphicsEffect());
  EXPECT_TRUE(scaledPictures(f.area).isEmpty());
  f.area->undoBatchToast();
  EXPECT_TRUE(scaledPictures(f.area).isEmpty());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shadows(), 0);
}

TEST(ShotAreaMotion, ProgressRingFollowsANewSummary) {
  AnimationClock clock;
  ShotProgressPill pill;
  pill.setSummary(ShotProgressSummary::fromStatuses({ShotStatus::shot, ShotStatus::pending, ShotStatus::pending, ShotStatus::pending}));
  pill.show();
  MotionValue *ring = Motion::find(&pill, "ring");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->value(), 0.25);
  pill.setSummary(ShotProgressSummary::fromStatuses({ShotStatus::shot, ShotStatus::shot, ShotStatus::shot, ShotStatus::pending}));
  EXPECT_EQ(pill.summary().shot, 3);  // the figures at once
  EXPECT_EQ(ring->curve(), MotionCurve::easeOut(260));
  clock.advance(128);
  EXPECT_GT(ring->value(), 0.5);
  EXPECT_LT(ring->value(), 0.75);
  clock.advance(140);
  EXPECT_EQ(ring->value(), 0.75);
}

// The done disc comes and goes with the summary's 0.26 s ease-out, its check mark growing from 0.6
// about its centre as it fades in (and shrinking as it fades out); the figures change at once.
TEST(ShotAreaMotion, ProgressCheckMarkGrowsAndFadesWithTheDoneState) {
  AnimationClock clock;
  ShotProgressPill pill;
  const auto summary = [](int shot, int pending) {
    QList<ShotStatus> statuses;
    for (int i = 0; i < shot; ++i) statuses << ShotStatus::shot;
    for (int i = 0; i < pending; ++i) statuses << ShotStatus::pending;
    return ShotProgressSummary::fromStatuses(statuses);
  };
  pill.setSummary(summary(3, 1));
  pill.resize(pill.sizeHint());
  pill.show();
  MotionValue *done = Motion::find(&pill, "done");
  ASSERT_TRUE(done);
  EXPECT_EQ(done->value(), 0);
  // Light pixels of the check mark, drawn over black, inside the ring (the mark's centre out to 4 px).
  const auto checkInk = [&] {
    QImage image(pill.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    pill.render(&image, {}, {}, QWidget::DrawChildren);
    const QPointF centre(4 + 13 / 2.0, image.height() / 2.0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < 4 + 13; ++x) {
        if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() > 4) continue;
        const QColor c = image.pixelColor(x, y);
        ink += c.red() > 120 && c.blue() > 120 ? 1 : 0;  // the disc's green stays below in red and blue
      }
    return ink;
  };
  EXPECT_EQ(checkInk(), 0);
  pill.setSummary(summary(4, 0));
  EXPECT_TRUE(pill.summary().done());  // at once
  EXPECT_EQ(done->curve(), MotionCurve::easeOut(260));
  clock.advance(64);
  ASSERT_TRUE(done->isRunning());
  EXPECT_GT(done->value(), 0.3);
  EXPECT_LT(done->value(), 0.9);
  const int midInk = checkInk();
  ASSERT_TRUE(Pictures::save(pill.grab().toImage(), QStringLiteral("motion-progress-check-mid")).saved);
  clock.advance(220);
  EXPECT_EQ(done->value(), 1);
  const int fullInk = checkInk();
  EXPECT_GT(fullInk, 0);
  EXPECT_LT(midInk, fullInk);  // smaller and fainter on the way in
  // Back to not done: it goes the same way.
  pill.setSummary(summary(3, 1));
  EXPECT_EQ(done->target(), 0);
  clock.advance(280);
  EXPECT_EQ(checkInk(), 0);
  // Reduced motion: it jumps.
  Motion::setReduced(true);
  pill.setSummary(summary(4, 0));
  Motion::setReduced(std::nullopt);
  EXPECT_EQ(done->value(), 1);
  EXPECT_FALSE(done->isRunning());
}

}  // namespace

TEST(ShotAreaToolbarTest, ToolsPerModeAndNarrowing) {
  ShotAreaToolbar bar;
  bar.resize(1200, 40);
  bar.show();
  ShotAreaToolbar::State s;
  s.mode = ShotAreaMode::table;
  bar.setState(s);
  const auto shown = [&](const char *name) { return bar.findChild<QWidget *>(QString::fromLatin1(name))->isVisibleTo(&bar); };
  EXPECT_TRUE(shown("add") && shown("script") && shown("filter") && shown("columns") && shown("select"));
  EXPECT_EQ(bar.compactLevel(), 0);
  s.mode = ShotAreaMode::board;
  bar.setState(s);
  EXPECT_FALSE(shown("add") || shown("script"));
  EXPECT_TRUE(shown("filter") && shown("columns") && shown("select"));
  for (auto m : {ShotAreaMode::script, ShotAreaMode::schedule, ShotAreaMode::callsheet, ShotAreaMode::ideaBoard}) {
    s.mode = m;
    bar.setState(s);
    EXPECT_FALSE(shown("filter") || shown("select"));
  }
  // Narrowing: titles go first, then "加镜头", then the tabs scroll (never below 120 px).
  s.mode = ShotAreaMode::table;
  bar.setState(s);
  int previous = 0;
  bool scrolled = false;
  for (int width = 1200; width >= 300; width -= 20) {
    bar.resize(width, 40);
    QApplication::processEvents();
    EXPECT_GE(bar.compactLevel(), previous) << width;
    previous = bar.compactLevel();
    if (bar.tabsScroll()) {
      EXPECT_EQ(bar.compactLevel(), 2) << width;
      scrolled = true;
    }
  }
  EXPECT_TRUE(scrolled);
  s.manage = true;
  bar.setState(s);
  EXPECT_EQ(bar.findChild<QWidget *>(QStringLiteral("select"))->toolTip(), QStringLiteral("完成选择"));
}

// A toolbar laid out before the language changed narrows at the widths a toolbar made in the new
// language narrows at: its buttons are measured again in their new texts.
TEST(ShotAreaToolbarTest, NarrowsAtTheWidthsOfItsTextsAfterALanguageChange) {
  LanguagePreferences &language = LanguagePreferences::shared();
  const auto restore = qScopeGuard([&] {
    language.setSelection(AppLanguage::simplified);
    language.applyTranslations();
  });
  ShotAreaToolbar before;
  ShotAreaToolbar::State s;
  s.mode = ShotAreaMode::table;
  s.scriptAvailable = true;
  before.setState(s);
  before.show();
  const auto levels = [&](ShotAreaToolbar &bar) {
    QList<int> out;
    for (int width = 1200; width >= 300; width -= 10) {
      bar.resize(width, 40);
      out.append(bar.compactLevel());
    }
    return out;
  };
  const QList<int> chinese = levels(before);
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  QApplication::processEvents();
  ShotAreaToolbar fresh;
  fresh.setState(s);
  fresh.show();
  const QList<int> english = levels(fresh);
  EXPECT_NE(english, chinese);
  EXPECT_EQ(levels(before), english);
}

// The filter panel made again after a chip, a sort entry or "清除筛选" pressed from the keys keeps
// them: on the same chip or entry, and inside the panel when the pressed button goes dim.
// An empty project's "no shots yet" card waits while the first read of its shots runs (they are on
// their way, and the card would only flash and fade over the arriving rows); it shows once that
// read has ended with none.
TEST(ShotAreaTest, TheEmptyCardWaitsForTheFirstReadOfTheShots) {
  AreaFixture f(0);
  auto reading = std::make_unique<ReadLedger::Read>(ShotSync::shotReads(), f.project->remoteID());
  const auto card = [&f] { return f.area->findChild<QWidget *>(QStringLiteral("emptyCard")); };
  QTest::qWait(200);
  EXPECT_EQ(card(), nullptr);
  reading.reset();
  EXPECT_TRUE(waitUntil([&] { return card() && card()->isVisible(); }, 2000));
}

TEST(ShotAreaTest, FilterPanelKeepsTheKeysWhenItIsMadeAgain) {
  AreaFixture f;
  QApplication::setActiveWindow(&f.window);
  f.area->showFilterPanel(true);
  QApplication::processEvents();
  const auto named = [&f](const QString &name) -> QAbstractButton * {
    for (auto *b : f.area->filterPanel()->findChildren<QAbstractButton *>())
      if (b->accessibleName() == name && b->isVisible()) return b;
    return nullptr;
  };
  const auto press = [] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    QApplication::processEvents();
  };
  const auto focusInPanel = [&f] {
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->isVisible() && f.area->filterPanel()->isAncestorOf(focus);
  };
  ASSERT_TRUE(QTest::qWaitFor([&f] { return f.area->filterPanel()->searchField()->hasFocus(); }));  // the panel opens on its search
  ASSERT_NE(named(QStringLiteral("已拍")), nullptr);
  named(QStringLiteral("已拍"))->setFocus(Qt::TabFocusReason);
  press();
  EXPECT_EQ(f.area->visibleShots().size(), 3);
  ASSERT_TRUE(focusInPanel());
  EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("已拍"));
  // Tab goes round the popover's own controls, never to the area behind it.
  const int stops = int(f.area->filterPanel()->findChildren<QAbstractButton *>().size()) + 2;
  for (int i = 0; i < stops; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(focusInPanel()) << i;
  }

  f.find(f.area->filterPanel(), "sort-updated")->setFocus(Qt::TabFocusReason);
  press();
  EXPECT_EQ(f.area->filter().sortMode, ShotSortMode::updated);
  ASSERT_TRUE(focusInPanel());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("sort-updated"));

  f.find(f.area->filterPanel(), "clearFilter")->setFocus(Qt::TabFocusReason);
  press();
  EXPECT_EQ(f.area->filter(), ShotFilterState{});
  EXPECT_TRUE(focusInPanel()) << "the dimmed clear button hands the keys to its neighbour in the panel";
}

TEST(ShotAreaTest, FilterPanelDrivesTheArea) {
  AreaFixture f;
  f.area->showFilterPanel(true);
  QApplication::processEvents();
  ShotFilterPanel *panel = f.area->filterPanel();
  ASSERT_NE(panel, nullptr);
  auto *exporter = f.find(panel, "export");
  ASSERT_NE(exporter, nullptr);
  EXPECT_FALSE(exporter->isEnabled());
  EXPECT_EQ(exporter->accessibleName(), QStringLiteral("导出筛选结果（先筛选）"));
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  auto said = [&heard] {
    QStringList out;
    for (const auto &args : std::as_const(heard)) out << args.at(0).toString();
    heard.clear();
    return out;
  };
  // The sort alone makes the filter active; it starts descending.
  f.find(panel, "sort-updated")->click();
  QApplication::processEvents();
  EXPECT_EQ(f.area->filter().sortMode, ShotSortMode::updated);
  EXPECT_FALSE(f.area->filter().ascending);
  EXPECT_TRUE(f.area->filter().isActive());
  EXPECT_EQ(said(), QStringList{ShotSortModes::title(ShotSortMode::updated) + QStringLiteral("，降序")});
  panel = f.area->filterPanel();
  EXPECT_EQ(f.find(panel, "sort-updated")->accessibleDescription(), QStringLiteral("降序"));
  exporter = f.find(panel, "export");
  EXPECT_TRUE(exporter->isEnabled());
  EXPECT_EQ(exporter->accessibleName(), QStringLiteral("导出筛选结果（6 个镜头）"));
  EXPECT_EQ(ExportScope::shared().filter(), f.area->filter());
  // A status chip filters the table's shots.
  for (auto *chip : panel->findChildren<QAbstractButton *>())
    if (chip->accessibleName() == QStringLiteral("已拍")) chip->click();
  QApplication::processEvents();
  EXPECT_EQ(f.area->visibleShots().size(), 3);
  EXPECT_EQ(f.area->tableHost().shots().size(), 3);
  EXPECT_TRUE(f.area->tableHost().filterActive());
  EXPECT_EQ(said(), QStringList{QStringLiteral("显示 3 / 6 个镜头")});
  f.find(f.area->filterPanel(), "clearFilter")->click();
  QApplication::processEvents();
  EXPECT_EQ(f.area->filter(), ShotFilterState{});
  EXPECT_EQ(said(), (QStringList{ShotSortModes::title(ShotSortMode::shotNumber) + QStringLiteral("，升序"),
                                 QStringLiteral("显示 6 / 6 个镜头")}));
  EXPECT_FALSE(ExportScope::shared().filter().has_value());

  // A chosen tag no longer in the project stays listed.
  EXPECT_EQ(ShotFilterPanel::panelTags({QStringLiteral("A-Roll")}, {QStringLiteral("a-roll"), QStringLiteral("旧")}),
            (QStringList{QStringLiteral("A-Roll"), QStringLiteral("旧")}));
  ShotFilterState s;
  s = ShotFilterPanel::choosingSort(s, ShotSortMode::shotNumber);
  EXPECT_FALSE(s.ascending);
  s = ShotFilterPanel::choosingSort(s, ShotSortMode::shootingTime);
  EXPECT_EQ(s.sortMode, ShotSortMode::shootingTime);
  EXPECT_FALSE(s.ascending);
}

TEST(ShotAreaTest, TabFromALongDialogueLandsInAShownNotesCell) {
  ShotAreaPages pages;
  pages.table = &ShotTablePage::make;
  AreaFixture f(3, false, pages);
  f.window.resize(900, 640);
  f.area->setGeometry(f.window.rect());
  f.area->showColumnsPicker(true);
  QApplication::processEvents();
  ShotColumnsPicker *picker = f.area->columnsPicker();
  ASSERT_TRUE(picker);
  picker->toggleVisible(QStringLiteral("col.dialogue"));
  picker->toggleVisible(QStringLiteral("col.takeNote"));
  f.area->showColumnsPicker(false);
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  auto *table = f.area->findChild<ShotTableView *>();
  ASSERT_TRUE(table);
  ASSERT_TRUE(table->columnStrip().column(QStringLiteral("col.takeNote")));
  table->activateCell(0, QStringLiteral("col.dialogue"));
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  ASSERT_TRUE(table->editorWidget());
  for (int i = 0; i < 6; ++i) {
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClicks(focus, QStringLiteral("A long line of dialogue that goes on and on across the whole table, and on. "));
    for (int k = 0; k < 4; ++k) QApplication::processEvents();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
  ASSERT_TRUE(table->editingCell());
  EXPECT_EQ(table->editingCell()->second, QStringLiteral("col.takeNote"));
  QWidget *editor = table->editorWidget();
  ASSERT_TRUE(editor);
  EXPECT_GE(editor->geometry().left(), 0);
  EXPECT_LE(editor->geometry().right(), table->viewport()->width()) << "the notes editor opened out of sight";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rain"));
  EXPECT_EQ(f.area->visibleShots().first()->takeNote(), QStringLiteral("rain"));
}

TEST(ShotAreaTest, StatusChipsKeepTheirWholeNamesInEnglish) {
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  {
    AreaFixture f;
    f.area->showFilterPanel(true);
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    ShotFilterPanel *panel = f.area->filterPanel();
    ASSERT_TRUE(panel);
    const QList<FilterChip *> chips = panel->findChildren<FilterChip *>();
    ASSERT_GE(chips.size(), 5);
    for (FilterChip *chip : chips)
      EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString() << " is cut";
    EXPECT_TRUE(::Pictures::take(*panel, QStringLiteral("shots-filter-panel-en")).saved);
  }
  // Back to the interface every other test reads (its keys, no translator).
  language.setSelection(AppLanguage::simplified);
  language.applyTranslations();
}

TEST(ShotAreaTest, EscapeClosesTheColumnsPickerAfterARowWasClicked) {
  AreaFixture f;
  f.area->showColumnsPicker(true);
  QApplication::processEvents();
  QPointer<ShotColumnsPicker> picker = f.area->columnsPicker();
  ASSERT_TRUE(picker);
  QAbstractButton *title = nullptr;
  for (QAbstractButton *b : picker->rowFor(QStringLiteral("col.size"))->findChildren<QAbstractButton *>())
    if (!b->text().isEmpty()) title = b;
  ASSERT_TRUE(title);
  QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  EXPECT_FALSE(f.area->columnLayout().boardFields().contains(ShotColumn::size));
  ASSERT_TRUE(PopupLayer::isLevelVisible(PopupLayer::kPopoverLevel));
  QWidget *focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &f.window, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return !PopupLayer::isLevelVisible(PopupLayer::kPopoverLevel); }));
}

// Every Tab stop of a column's row names the column: its toggle and its pin (the drag handle is
// the pointer's and takes no keys).
TEST(ShotAreaTest, ColumnsPickerStopsNameTheirColumn) {
  AreaFixture f;
  f.area->showColumnsPicker(true);
  QApplication::processEvents();
  ShotColumnsPicker *picker = f.area->columnsPicker();
  ASSERT_TRUE(picker);
  picker->togglePinned(QStringLiteral("thumb"));
  QApplication::processEvents();
  for (const QString id : {QStringLiteral("col.size"), QStringLiteral("content"), QStringLiteral("thumb")}) {
    QWidget *row = picker->rowFor(id);
    ASSERT_TRUE(row) << id.toStdString();
    QStringList stops;
    QString title;
    for (QAbstractButton *b : row->findChildren<QAbstractButton *>()) {
      if (!b->isEnabled() || !(b->focusPolicy() & Qt::TabFocus)) continue;
      stops << b->accessibleName();
      if (b->isCheckable()) title = b->accessibleName();
    }
    ASSERT_FALSE(title.isEmpty()) << id.toStdString();
    EXPECT_EQ(stops.size(), 2) << stops.join(QLatin1Char('|')).toStdString();
    for (const QString &name : std::as_const(stops)) EXPECT_TRUE(name.contains(title)) << name.toStdString();
    EXPECT_TRUE(stops.contains((id == QLatin1String("thumb") ? QStringLiteral("取消固定：") : QStringLiteral("固定到左侧：")) + title))
        << stops.join(QLatin1Char('|')).toStdString();
  }
}

// Alt with Up, Down, Home or End on a column's row moves the column within its section, as a
// drag does: the keys stay on the moved row's control and where it went is told once.
TEST(ShotAreaTest, ColumnsPickerMovesAColumnFromTheKeys) {
  AreaFixture f;
  f.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
  f.area->showColumnsPicker(true);
  QApplication::processEvents();
  ShotColumnsPicker *picker = f.area->columnsPicker();
  ASSERT_TRUE(picker);
  int others = 0;
  QString id;  // the first of the other columns
  for (QWidget *row : picker->findChildren<QWidget *>())
    if (row->objectName().startsWith(QLatin1String("row:")) && row->property("columnIndex").toInt() >= 0 &&
        !picker->arrangement().pinned.contains(row->objectName().mid(4))) {
      ++others;
      if (row->property("columnIndex").toInt() == 0) id = row->objectName().mid(4);
    }
  ASSERT_GE(others, 3);
  ASSERT_FALSE(id.isEmpty());
  const auto control = [&](const char *name) { return picker->rowFor(id)->findChild<QAbstractButton *>(QLatin1String(name)); };
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  const struct {
    const char *control;
    Qt::Key key;
    int index;
  } steps[] = {{"toggle", Qt::Key_Down, 1}, {"toggle", Qt::Key_End, others - 1}, {"pin", Qt::Key_Home, 0}, {"pin", Qt::Key_Down, 1}};
  for (const auto &step : steps) {
    SCOPED_TRACE(step.index);
    control(step.control)->setFocus(Qt::TabFocusReason);
    heard.clear();
    QTest::keyClick(QApplication::focusWidget(), step.key, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->rowFor(id)->property("columnIndex").toInt() == step.index; }));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), control(step.control));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.first().at(0).toString(), QStringLiteral("已移到第 %1 / %2 位").arg(step.index + 1).arg(others));
  }
  EXPECT_EQ(f.area->columnLayout().arrangement, picker->arrangement());
  // Already at the top: nothing moves, nothing is told, the keys stay.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return picker->rowFor(id)->property("columnIndex").toInt() == 0 && !heard.isEmpty(); }));
  heard.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_EQ(picker->rowFor(id)->property("columnIndex").toInt(), 0);
  EXPECT_TRUE(heard.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), control("pin"));
}

TEST(ShotAreaTest, ColumnsPickerEditsTheLayout) {
  AreaFixture f;
  f.area->showColumnsPicker(true);
  QApplication::processEvents();
  ShotColumnsPicker *picker = f.area->columnsPicker();
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->rowFor(QStringLiteral("num")), nullptr);
  // Hiding the content column and a built-in one, pinning the thumbnail.
  picker->toggleVisible(QStringLiteral("content"));
  picker->toggleVisible(QStringLiteral("col.size"));
  picker->togglePinned(QStringLiteral("thumb"));
  QApplication::processEvents();
  EXPECT_FALSE(f.area->columnLayout().showContent);
  EXPECT_FALSE(f.area->columnLayout().boardFields().contains(ShotColumn::size));
  EXPECT_EQ(f.area->columnLayout().arrangement.pinned, QStringList{QStringLiteral("thumb")});
  // Dragging the first of the others below the third.
  TableArrangement before = picker->arrangement();
  picker->dropColumn(QStringLiteral("content"), 3);
  QApplication::processEvents();
  EXPECT_NE(picker->arrangement().order, before.order);
  EXPECT_EQ(f.area->columnLayout().arrangement, picker->arrangement());
  // Hiding every built-in column stores "none".
  for (const auto c : f.area->columnLayout().boardFields()) picker->toggleVisible(ShotColumns::columnID(c));
  QApplication::processEvents();
  EXPECT_EQ(f.area->columnLayout().columnsRaw, QStringLiteral("none"));
  // Signed out the local rule gives canEdit: the add section shows.
  EXPECT_NE(picker->findChild<QWidget *>(QStringLiteral("add-text")), nullptr);
}

TEST(ShotAreaTest, ManageModeBatchBarAndModes) {
  AreaFixture f;
  QSignalSpy heard(&Announcement::Log::instance(), &Announcement::Log::announced);
  f.area->setManageMode(true);
  f.area->setManageMode(true);  // no change, nothing told
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard.takeFirst().at(0).toString(), QStringLiteral("选择模式已开启"));
  EXPECT_EQ(f.area->batchBar(), nullptr);
  QSet<QUuid> checked;
  for (Shot *s : f.project->orderedShots().mid(0, 2)) checked.insert(s->remoteID());
  checked.insert(QUuid::createUuid());  // gone: still counted
  f.area->setChecked(checked);
  ASSERT_NE(f.area->batchBar(), nullptr);
  EXPECT_EQ(f.area->batchBar()->countText(), QStringLiteral("已选 3 项"));
  heard.clear();
  f.area->batchBar()->copyIntoProject();
  EXPECT_EQ(f.project->orderedShots().size(), 8);
  EXPECT_EQ(f.area->batchBar()->notice(), QStringLiteral("已复制 2 个镜头"));
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard.takeFirst().at(0).toString(), QStringLiteral("已复制 2 个镜头"));
  f.history.endGrouping();
  f.history.undo();
  EXPECT_EQ(f.project->orderedShots().size(), 6);
  heard.clear();
  f.area->batchBar()->moveToEnd();
  EXPECT_EQ(f.project->orderedShots().last()->remoteID(), f.project->orderedShots().last()->remoteID());
  // Each outcome is told once, the quick move too though it shows no notice.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }));
  EXPECT_EQ(heard.size(), 1);
  EXPECT_EQ(heard.takeFirst().at(0).toString(), QStringLiteral("已调整 6 个镜头的顺序"));  // every number changed
  heard.clear();
  f.area->setManageMode(false);
  f.area->setManageMode(true);
  QStringList told;
  for (const auto &args : std::as_const(heard)) told << args.at(0).toString();
  EXPECT_EQ(told, (QStringList{QStringLiteral("选择模式已关闭"), QStringLiteral("选择模式已开启")}));
  // Switching mode leaves manage mode and empties the checked set.
  f.area->switchMode(ShotAreaMode::board);
  EXPECT_FALSE(f.area->manageMode());
  EXPECT_TRUE(f.area->checked().isEmpty());
  EXPECT_EQ(f.area->batchBar(), nullptr);
  // Revealing a shot hidden by the filter clears the criteria but keeps the sort.
  ShotFilterState filter;
  filter.status = ShotStatus::cancelled;
  filter.sortMode = ShotSortMode::updated;
  f.area->setFilter(filter);
  f.area->switchMode(ShotAreaMode::table);
  f.area->revealShot(f.project->orderedShots().first(), true);
  EXPECT_FALSE(f.area->filter().status.has_value());
  EXPECT_EQ(f.area->filter().sortMode, ShotSortMode::updated);
  ASSERT_TRUE(f.area->tableReveal().pending);
  EXPECT_TRUE(f.area->tableReveal().pending->focusTable);
  const qint64 token = f.area->tableReveal().pending->token;
  f.area->revealShot(f.project->orderedShots().first(), true);
  f.area->tableHost().revealConsumed(token);  // an older token leaves the newer request
  EXPECT_TRUE(f.area->tableReveal().pending.has_value());
  f.area->switchMode(ShotAreaMode::schedule);
  EXPECT_FALSE(f.area->tableReveal().pending.has_value());
}

// The table page hidden under another mode takes the area's changes when it shows again: the
// filter and the selection made while the board was up are the table's on return.
TEST(ShotAreaTest, TableHiddenUnderAnotherModeShowsWhatChangedMeanwhile) {
  ShotAreaPages pages;
  pages.table = &ShotTablePage::make;
  AreaFixture f(6, false, pages);
  auto *table = f.window.findChild<ShotTableView *>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->inputs().shots.size(), 6);
  f.area->switchMode(ShotAreaMode::board);
  ShotFilterState filter;
  filter.status = ShotStatus::shot;
  f.area->setFilter(filter);
  Shot *second = f.project->orderedShots().at(1);
  f.selected = second;
  f.area->selectedShotChanged();
  f.area->switchMode(ShotAreaMode::table);
  ASSERT_TRUE(table->isVisible());
  EXPECT_EQ(table->inputs().shots.size(), 3);  // every second shot is shot
  EXPECT_EQ(table->inputs().selectedID, second->remoteID());
  EXPECT_EQ(table->inputs().shots, f.area->visibleShots());
}

TEST(ShotAreaTest, SelectModeTicksAllAndRangesAsListsDo) {
  ShotAreaPages pages;
  pages.table = &ShotTablePage::make;
  AreaFixture f(10, false, pages);
  f.area->setManageMode(true);
  auto *table = f.window.findChild<ShotTableView *>();
  ASSERT_NE(table, nullptr);
  const QList<Shot *> shots = f.project->orderedShots();
  const auto ids = [&](std::initializer_list<int> rows) {
    QSet<QUuid> out;
    for (const int r : rows) out.insert(shots.at(r)->remoteID());
    return out;
  };
  const auto click = [&](int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, mods, table->cellRect(row, QStringLiteral("content")).center());
  };
  // A click ticks the row and makes it the keyboard row; Shift+click ticks the range from it.
  click(2);
  EXPECT_EQ(f.area->checked(), ids({2}));
  EXPECT_EQ(table->activeShotID(), shots.at(2)->remoteID());
  click(5, Qt::ShiftModifier);
  EXPECT_EQ(f.area->checked(), ids({2, 3, 4, 5}));
  EXPECT_EQ(table->activeShotID(), shots.at(5)->remoteID());
  // Shift+arrows move the range's end; it shrinks back as well as it grows.
  QTest::keyClick(table, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(f.area->checked(), ids({2, 3}));
  QTest::keyClick(table, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(f.area->checked(), ids({1, 2}));
  // A plain arrow moves the keyboard row only; a new range starts from there, keeping the ticks.
  for (int k = 0; k < 5; ++k) QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(table->activeShotID(), shots.at(6)->remoteID());
  QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(f.area->checked(), ids({1, 2, 6, 7}));
  QTest::keyClick(table, Qt::Key_Space);
  EXPECT_EQ(f.area->checked(), ids({1, 2, 6}));
  // Ctrl+A ticks every shot shown.
  QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(f.area->checked(), ids({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_NE(f.area->batchBar(), nullptr);
  EXPECT_EQ(f.area->batchBar()->countText(), QStringLiteral("已选 10 项"));
}

TEST(ShotAreaTest, HiddenColumnsBadgeGivesItsToolTipInSelectModeToo) {
  ShotAreaPages pages;
  pages.table = &ShotTablePage::make;
  AreaFixture f(3, false, pages);
  Shot *shot = f.project->orderedShots().first();
  shot->setDialogue(QStringLiteral("你好"));
  shot->setNote(QStringLiteral("备注"));
  // A click there ticks the row, yet the badge still says what the hidden columns hold.
  f.area->setManageMode(true);
  QApplication::processEvents();
  auto *table = f.window.findChild<ShotTableView *>();
  ASSERT_NE(table, nullptr);
  const QRect number = table->cellRect(0, QStringLiteral("num"));
  // The badge sits at the number cell's right edge, 6 to 24 points down the row.
  const QPoint badge(number.right() - 4 - 11, number.top() + 15);
  QHelpEvent help(QEvent::ToolTip, badge, table->viewport()->mapToGlobal(badge));
  QApplication::sendEvent(table->viewport(), &help);
  EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("隐藏的列里有内容："))) << QToolTip::text().toStdString();
  QToolTip::hideText();
}

TEST(ShotAreaTest, ImagesACopyToAnotherProjectCouldNotTakeAreReported) {
  AreaFixture f;
  Project *other = addProject(f.machine->context(), QStringLiteral("另一个项目"));
  Shot *source = f.project->orderedShots().first();
  // A local file this device never stored for the shot is not read, so it cannot be copied.
  source->setAllRefImagePaths({QStringLiteral("/nowhere/frame.jpg")});
  f.machine->context().save();
  f.area->setManageMode(true);
  f.area->setChecked({source->remoteID()});
  ASSERT_NE(f.area->batchBar(), nullptr);
  f.area->batchBar()->copyToProject(other);
  EXPECT_EQ(f.area->batchBar()->notice(), QStringLiteral("已复制 1 个镜头到「另一个项目」"));
  EXPECT_EQ(other->orderedShots().size(), 1);
  f.area->setManageMode(false);  // the bar goes; the report still comes
  ASSERT_TRUE(waitUntil([&] { return !f.toasts.isEmpty(); }));
  EXPECT_EQ(f.toasts, (QList<std::pair<QString, bool>>{{QStringLiteral("1 张参考图没有复制过去"), true}}));
}

TEST(ShotAreaTest, TableColumnCallbacks) {
  AreaFixture f;
  ShotTableHost &host = f.area->tableHost();
  const ShotColumnLayout start = f.area->columnLayout();
  host.hideColumn(QStringLiteral("num"));
  host.hideColumn(QStringLiteral("col.nothing"));
  EXPECT_EQ(f.area->columnLayout(), start);
  host.revealColumns({ShotColumn::note});
  EXPECT_TRUE(f.area->columnLayout().boardFields().contains(ShotColumn::note));
  ShotColumnLayout layout = f.area->columnLayout();
  layout.orderRaw = QStringLiteral("size,movement,focalLength,status");
  layout.columnsRaw = QStringLiteral("size,status");
  f.area->commitColumnLayout(layout);
  host.reorderVisibleColumns({ShotColumn::status, ShotColumn::size});
  EXPECT_EQ(f.area->columnLayout().orderRaw,
            QStringLiteral("status,movement,focalLength,shootingTime,shootingScene,duration,size,tags,dialogue,note,takeNote"));
  host.hideColumn(QStringLiteral("custom:cam"));
  EXPECT_TRUE(host.customColumns().isEmpty());
  const auto entries = host.shotMenuEntries(f.project->orderedShots().first());
  ASSERT_EQ(entries.size(), 9);
  EXPECT_TRUE(entries.last().destructive);
}

// The highest contrast ratio (relative luminance, as for text) between `background` and a pixel of
// `area`: how well the text drawn there reads on it.
qreal strongestContrast(const QImage &image, const QRect &area, const QColor &background) {
  const auto luminance = [](const QColor &c) {
    const auto channel = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const qreal back = luminance(background);
  qreal best = 1;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const qreal l = luminance(image.pixelColor(x, y));
      best = std::max(best, (std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
    }
  return best;
}

// The toolbar with the filter panel open, the columns picker, the batch bar and the batch toast, in
// both appearances under <build>/screenshots/shots-*.png.
TEST(ShotAreaPictures, LightAndDark) {
  for (bool dark : {false, true}) {
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
    Theme::instance().refresh();
    ASSERT_EQ(Theme::instance().isDark(), dark);
    const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
    {
      AreaFixture f;
      QPalette pal = f.window.palette();
      pal.setColor(QPalette::Window, ThemeColors::windowBackground());
      f.window.setPalette(pal);
      PopupLayer::forWindow(&f.window);
      ShotFilterState filter;
      filter.tags = {QStringLiteral("A-Roll")};
      f.area->setFilter(filter);
      f.area->showFilterPanel(true);
      ASSERT_TRUE(Pictures::settle());
      const QStringList nameless = AccessibilityAudit::findings(&f.window);
      EXPECT_TRUE(nameless.isEmpty()) << qPrintable(nameless.join(QLatin1Char('\n')));
      const QImage image = f.window.grab().toImage();
      ASSERT_TRUE(Pictures::save(image, QStringLiteral("shots-filter") + suffix).saved);
      // The panel's surface differs from the window under it, and the toolbar line is drawn.
      const QRect panel = QRect(f.area->filterPanel()->mapTo(&f.window, QPoint(0, 0)), f.area->filterPanel()->size());
      EXPECT_NE(image.pixelColor(panel.center()), image.pixelColor(20, 300));
      EXPECT_EQ(image.pixelColor(20, 39).name(), ThemeColors::border().name());
    }
    {
      AreaFixture f;
      PopupLayer::forWindow(&f.window);
      f.area->showColumnsPicker(true);
      ASSERT_TRUE(Pictures::settle());
      const QStringList nameless = AccessibilityAudit::findings(&f.window);
      EXPECT_TRUE(nameless.isEmpty()) << qPrintable(nameless.join(QLatin1Char('\n')));
      const QImage image = f.window.grab().toImage();
      ASSERT_TRUE(Pictures::save(image, QStringLiteral("shots-columns") + suffix).saved);
      const QRect picker = QRect(f.area->columnsPicker()->mapTo(&f.window, QPoint(0, 0)), f.area->columnsPicker()->size());
      EXPECT_NE(image.pixelColor(picker.center()), image.pixelColor(20, 300));
    }
    {
      AreaFixture f;
      f.area->setManageMode(true);
      QSet<QUuid> checked;
      for (Shot *s : f.project->orderedShots().mid(1, 3)) checked.insert(s->remoteID());
      f.area->setChecked(checked);
      ASSERT_TRUE(Pictures::settle());
      const QStringList nameless = AccessibilityAudit::findings(&f.window);
      EXPECT_TRUE(nameless.isEmpty()) << qPrintable(nameless.join(QLatin1Char('\n')));
      const QImage image = f.window.grab().toImage();
      ASSERT_TRUE(Pictures::save(image, QStringLiteral("shots-batchbar") + suffix).saved);
      const QRect bar = f.area->batchBar()->geometry();
      EXPECT_EQ(image.pixelColor(bar.left() + 8, bar.center().y()).name(), ThemeColors::accent().name());
    }
    {
      // The batch toast: an accent capsule with a shadow under it; its line, undo and close read
      // clearly on the accent, and its tick is the success green.
      AreaFixture f;
      QPalette pal = f.window.palette();
      pal.setColor(QPalette::Window, ThemeColors::windowBackground());
      f.window.setPalette(pal);
      f.area->showBatchToast(f.project->orderedShots().mid(0, 3), QStringLiteral("导入分镜表"));
      ASSERT_TRUE(Pictures::settle());
      const QStringList nameless = AccessibilityAudit::findings(&f.window);
      EXPECT_TRUE(nameless.isEmpty()) << qPrintable(nameless.join(QLatin1Char('\n')));
      const QImage image = f.window.grab().toImage();
      ASSERT_TRUE(Pictures::save(image, QStringLiteral("shots-batch-toast") + suffix).saved);
      const QStringList blank = Pictures::blankTexts(f.window, image);
      EXPECT_TRUE(blank.isEmpty()) << qPrintable(blank.join(QLatin1Char('|')));
      QWidget *toast = f.window.findChild<QWidget *>(QStringLiteral("batchToast"));
      ASSERT_TRUE(toast);
      const QRect capsule(toast->mapTo(&f.window, QPoint(0, 0)), toast->size());
      const QColor fill = ThemeColors::accent();
      EXPECT_EQ(image.pixelColor(capsule.center().x(), capsule.top() + 2).name(), fill.name());
      // Round ends: the corner of its box is not the fill.
      EXPECT_GT(std::abs(image.pixelColor(capsule.topLeft() + QPoint(1, 1)).lightness() - fill.lightness()), 60);
      // The shadow darkens the window just under it.
      EXPECT_LT(image.pixelColor(capsule.center().x(), capsule.bottom() + 3).lightness(),
                ThemeColors::windowBackground().lightness());
      const QRect tick(capsule.left() + 12, capsule.top(), 18, capsule.height());
      EXPECT_GT(Pictures::pixelsNear(image, tick, ThemeColors::success()), 0);
      QWidget *close = nullptr;
      for (QAbstractButton *b : toast->findChildren<QAbstractButton *>())
        if (b->accessibleName() == QStringLiteral("关闭")) close = b;
      ASSERT_TRUE(close);
      // Its texts read on the accent as body text must; the close mark, fainter by design, shows.
      const QRect closeArea(close->mapTo(&f.window, QPoint(0, 0)), close->size());
      EXPECT_TRUE(capsule.contains(closeArea));
      EXPECT_GT(Pictures::inkIn(image, closeArea, fill), 0);
      for (QWidget *text : {static_cast<QWidget *>(toast->findChild<QLabel *>()), f.find<QWidget>(toast, "undoBatch")}) {
        ASSERT_TRUE(text && text->isVisible());
        SCOPED_TRACE(text->metaObject()->className());
        const QRect area(text->mapTo(&f.window, QPoint(0, 0)), text->size());
        EXPECT_TRUE(capsule.contains(area));
        EXPECT_GE(strongestContrast(image, area, fill), 4.5);
      }
    }
    {
      ShotProgressPill pill;
      pill.setSummary({3, 7, 2, 1});
      pill.resize(pill.sizeHint());
      QImage image(pill.size(), QImage::Format_ARGB32);
      image.fill(ThemeColors::windowBackground());
      pill.render(&image, {}, {}, QWidget::DrawChildren);
      ASSERT_TRUE(Pictures::save(image, QStringLiteral("shots-pill") + suffix).saved);
      EXPECT_EQ(pill.accessibleDescription(), QStringLiteral("3 / 12, 已拍 3 · 待拍 7 · 需重拍 2 · 已取消 1"));
    }
  }
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("light"));
  Theme::instance().refresh();
}


