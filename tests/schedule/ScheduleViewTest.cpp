// The schedule page: its parts, the scene order, the reorder mode, the minutes editor, the summary.
#include "AnimationClock.h"
#include "ScheduleTestSupport.h"
#include "LanguageGuard.h"
#include "TestEnv.h"

#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "schedule/SceneMinutesEditor.h"
#include "schedule/ScenePlanSync.h"
#include "schedule/SceneSection.h"
#include "schedule/ScheduleFormat.h"
#include "schedule/ScheduleShotRow.h"
#include "schedule/ScheduleSummaryCard.h"
#include "schedule/ScheduleView.h"
#include "ui/GhostButton.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace ScheduleTest;

namespace {


struct Page {
  Fixture f;
  Preferences prefs{TestEnv::tempDir() + QStringLiteral("/page.json")};
  OfflineClient offline;
  std::unique_ptr<ScheduleView> view;
  int denied = 0;
  QList<Shot *> opened;
  int restored = 0;

  void open(bool canEdit = true, bool byDay = false) {
    prefs.setValue(QString::fromLatin1(ScheduleView::kByDayKey), byDay);
    ScheduleView::Inputs in;
    in.project = f.project;
    in.context = &f.context();
    in.canEdit = canEdit;
    in.canStatus = canEdit;
    in.demoMode = true;
    in.prefs = &prefs;
    in.client = offline.client.get();
    in.onDenied = [this] { ++denied; };
    in.onOpenShot = [this](Shot *s) { opened.append(s); };
    in.onDidRestoreScroll = [this] { ++restored; };
    view = std::make_unique<ScheduleView>(in);
    view->resize(1000, 900);
    view->show();
    settle();
  }
  QStringList sectionKeys() const {
    QStringList keys;
    for (SceneSection *s : view->sections()) keys.append(s->key());
    return keys;
  }
};

TEST(SchedulePage, EmptyStateWhateverTheSwitch) {
  Page page;
  page.open(true, true);
  EXPECT_TRUE(page.view->emptyState());
  EXPECT_FALSE(page.view->summaryCard());
  EXPECT_FALSE(page.view->daySchedule());
  EXPECT_FALSE(page.view->viewSwitch());
  page.f.addShot("A", 10, ShotStatus::cancelled);
  page.f.context().save();
  settle();
  EXPECT_FALSE(page.view->emptyState());
  EXPECT_TRUE(page.view->summaryCard());
  EXPECT_TRUE(page.view->daySchedule());
  EXPECT_EQ(page.view->listTitle(), QStringLiteral("0 个拍摄日"));
  EXPECT_FALSE(page.view->sortButton());
}

// The view switch keeps the keys when Right and Left make the page again, and the sort button
// keeps them when it toggles the reorder mode.
TEST(SchedulePage, TheKeysStayOnTheControlThatRemadeThePage) {
  Page page;
  for (const char *scene : {"A", "B"}) page.f.addShot(scene);
  page.f.context().save();
  page.open();
  QApplication::setActiveWindow(page.view.get());
  page.view->viewSwitch()->setFocus(Qt::TabFocusReason);
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
    QTest::keyClick(QApplication::focusWidget(), key);
    settle();
    EXPECT_EQ(bool(page.view->daySchedule()), key == Qt::Key_Right);
    ASSERT_NE(page.view->viewSwitch(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(page.view->viewSwitch())) << int(key);
  }
  page.view->sortButton()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(page.view->sortButton()));
}

TEST(SchedulePage, ReordersScenesAndSendsTheWholeOrder) {
  Page page;
  for (const char *scene : {"A", "B", "C", "D"}) page.f.addShot(scene);
  page.f.context().save();
  page.open();
  EXPECT_EQ(page.view->listTitle(), QStringLiteral("场景列表 · 4 个场景"));
  EXPECT_EQ(page.sectionKeys(), (QStringList{"A", "B", "C", "D"}));
  page.view->moveScene(QStringLiteral("A"), QStringLiteral("C"));
  EXPECT_EQ(page.sectionKeys(), (QStringList{"B", "C", "A", "D"}));
  page.view->moveScene(QStringLiteral("D"), QStringLiteral("C"));
  EXPECT_EQ(page.sectionKeys(), (QStringList{"B", "D", "C", "A"}));
  const QUuid id = page.f.project->remoteID();
  EXPECT_EQ(ShootingScheduleGroup::savedSceneOrder(id, page.prefs), (QStringList{"B", "D", "C", "A"}));
  page.view->moveScene(QStringLiteral("B"), QStringLiteral("B"));
  page.view->moveScene(QStringLiteral("nope"), QStringLiteral("B"));
  EXPECT_EQ(page.sectionKeys(), (QStringList{"B", "D", "C", "A"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ScenePlanSync::hasPendingSends(id); }, 3000));
  EXPECT_EQ(page.offline.paths.count(QStringLiteral("/rest/v1/rpc/set_scene_order")), 2);
}

TEST(SchedulePage, ReorderModeNeedsTheEditRightAndDragsPlainText) {
  Page viewer;
  viewer.f.addShot("A");
  viewer.f.addShot("B");
  viewer.f.context().save();
  viewer.open(false);
  viewer.view->sortButton()->click();
  settle();
  EXPECT_EQ(viewer.denied, 1);
  EXPECT_FALSE(viewer.view->sortMode());
  QMimeData text;
  text.setText(QStringLiteral("B"));
  EXPECT_FALSE(viewer.view->section(QStringLiteral("A"))->drop(&text));

  Page editor;
  editor.f.addShot("A");
  editor.f.addShot("B");
  editor.f.context().save();
  editor.open(true);
  editor.view->sortButton()->click();
  settle();
  ASSERT_TRUE(editor.view->sortMode());
  EXPECT_EQ(editor.view->sortButton()->label().text, QStringLiteral("完成"));
  editor.view->setByDay(true);
  editor.view->setByDay(false);
  EXPECT_TRUE(editor.view->sortMode());
  SceneSection *a = editor.view->section(QStringLiteral("A"));
  std::unique_ptr<QMimeData> carried(editor.view->section(QStringLiteral("B"))->dragData());
  a->enterDrag(carried.get());
  EXPECT_EQ(editor.view->dropTarget(), QStringLiteral("A"));
  EXPECT_TRUE(a->dropHighlight());
  EXPECT_TRUE(a->drop(carried.get()));
  EXPECT_FALSE(editor.view->dropTarget());
  EXPECT_FALSE(a->dropHighlight());
  settle();
  EXPECT_EQ(editor.sectionKeys(), (QStringList{"B", "A"}));
}

TEST(SchedulePage, MinutesEditorStepsPresetsEstimateAndClear) {
  Page page;
  for (int i = 0; i < 7; ++i) page.f.addShot("客厅");
  page.f.context().save();
  page.open();
  const QString key = QStringLiteral("客厅");
  SceneSection *section = page.view->section(key);
  EXPECT_EQ(section->minutesChip()->label().text, QStringLiteral("预计用时"));
  section->minutesChip()->click();
  settle();
  ASSERT_EQ(page.view->estimateFor(), key);
  SceneMinutesEditor *editor = page.view->minutesEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->valueText(), QStringLiteral("—"));
  EXPECT_FALSE(editor->minusButton()->isEnabled());
  EXPECT_TRUE(editor->clearButton()->isHidden());
  EXPECT_EQ(editor->estimateButton()->label().text, QStringLiteral("按镜头数估算（每镜 10 分钟，约 1 小时 15 分）"));
  editor->plusButton()->click();
  EXPECT_EQ(page.view->minutes().value(key), 15);
  EXPECT_FALSE(editor->minusButton()->isEnabled());
  editor->presetButtons()[4]->click();  // 1.5 hours
  EXPECT_EQ(page.view->minutes().value(key), 90);
  EXPECT_TRUE(editor->presetButtons()[4]->isActive());
  EXPECT_EQ(section->minutesChip()->label().text, QStringLiteral("预计 1 小时 30 分"));
  editor->minusButton()->click();
  EXPECT_EQ(page.view->minutes().value(key), 75);
  editor->estimateButton()->click();
  EXPECT_EQ(page.view->minutes().value(key), 75);
  EXPECT_EQ(ScenePlanSync::cachedMinutes(page.f.project->remoteID(), page.prefs).value(key), 75);
  EXPECT_EQ(page.view->estimateFor(), key);  // choices keep it open
  EXPECT_EQ(page.view->summaryCard()->stats().size(), 4);
  EXPECT_EQ(page.view->summaryCard()->stats().last().label, QStringLiteral("预计拍摄 · 约 1 天"));
  editor->clearButton()->click();
  settle();
  EXPECT_FALSE(page.view->minutes().contains(key));
  EXPECT_FALSE(page.view->estimateFor());
  EXPECT_EQ(page.view->summaryCard()->stats().size(), 3);

  EXPECT_EQ(SceneMinutesEditor::plus(6000), 6000);
  EXPECT_EQ(SceneMinutesEditor::plus(6100), 6000);
  EXPECT_EQ(SceneMinutesEditor::minus(6100), 6085);
  EXPECT_EQ(SceneMinutesEditor::minus(30), 15);

  Page viewer;
  viewer.f.addShot("A");
  viewer.f.context().save();
  viewer.open(false);
  viewer.view->section(QStringLiteral("A"))->minutesChip()->click();
  EXPECT_EQ(viewer.denied, 1);
  EXPECT_FALSE(viewer.view->estimateFor());
}

TEST(SchedulePage, SummaryProgressAndCompletion) {
  Page page;
  page.f.addShot("A", 30, ShotStatus::pending);
  page.f.addShot("A", 45, ShotStatus::pending);
  page.f.addShot("B", std::nullopt, ShotStatus::pending);
  page.f.addShot("B", std::nullopt, ShotStatus::shot);
  page.f.context().save();
  page.open();
  ScheduleSummaryCard *card = page.view->summaryCard();
  EXPECT_EQ(card->progressText(), QStringLiteral("已拍 1/4"));
  EXPECT_EQ(card->percentText(), QStringLiteral("25%"));
  EXPECT_EQ(card->stats()[2].value, QStringLiteral("≥ 1 分 15 秒"));
  ASSERT_TRUE(card->showsCompleteButton());
  EXPECT_EQ(card->completeButton()->toolTip(), QStringLiteral("把剩下的待拍 / 需重拍镜头全部标为已拍"));
  QVariant posted;
  const auto connection = AppBus::instance().observe(QStringLiteral("qvCompleteProject"), card,
                                                     [&](const QVariant &object, const QVariantMap &) { posted = object; });
  card->completeButton()->click();
  EXPECT_EQ(qvariant_cast<QObject *>(posted), page.f.project);
  QObject::disconnect(connection);
  EXPECT_EQ(ScheduleFormat::donePercent(1, 3), 33);
  EXPECT_EQ(ScheduleFormat::donePercent(2, 3), 67);
  EXPECT_EQ(ScheduleFormat::donePercent(1, 8), 13);
  const auto widths = ScheduleFormat::statusPartWidths({{ShotStatus::pending, 3}, {ShotStatus::shot, 1}}, 240);
  EXPECT_DOUBLE_EQ(widths[0], 3 * widths[1]);

  Page done;
  for (int i = 0; i < 9; ++i) done.f.addShot("A", 1, ShotStatus::shot);
  done.f.addShot("A", 1, ShotStatus::cancelled);
  done.f.context().save();
  done.open();
  EXPECT_EQ(done.view->summaryCard()->percentText(), QStringLiteral("90%"));
  EXPECT_TRUE(done.view->summaryCard()->showsDoneBadge());
  EXPECT_FALSE(done.view->summaryCard()->showsCompleteButton());
  EXPECT_EQ(done.view->section(QStringLiteral("A"))->progressText(), QStringLiteral("全部完成"));
}

TEST(SchedulePage, ReshootRowsOpenShotsAndCollapsedSectionsHideRows) {
  Page page;
  page.f.addShot("A", 12.5, ShotStatus::reshoot);
  Shot *b = page.f.addShot("A", 12, ShotStatus::pending);
  page.f.addShot(nullptr, std::nullopt, ShotStatus::reshoot);
  page.f.context().save();
  page.open();
  ASSERT_TRUE(page.view->reshootCard());
  const auto reshootRows = page.view->reshootCard()->findChildren<ScheduleShotRow *>();
  EXPECT_EQ(reshootRows.size(), 2);
  page.view->toggleSortMode();
  settle();
  const auto again = page.view->reshootCard()->findChildren<ScheduleShotRow *>();
  again.first()->click();  // the reshoot list ignores the reorder mode
  ASSERT_EQ(page.opened.size(), 1);
  SceneSection *a = page.view->section(QStringLiteral("A"));
  auto *rowB = a->findChild<ScheduleShotRow *>(b->remoteID().toString(QUuid::WithoutBraces).toUpper());
  ASSERT_TRUE(rowB);
  rowB->click();  // in reorder mode a scene row does not open
  EXPECT_EQ(page.opened.size(), 1);
  EXPECT_EQ(a->countText(), QStringLiteral("2 镜 · 25 秒"));
  EXPECT_EQ(a->progressText(), QStringLiteral("已拍 0/2"));
  page.view->toggleCollapsed(QStringLiteral("A"));
  EXPECT_TRUE(page.view->section(QStringLiteral("A"))->findChildren<ScheduleShotRow *>().isEmpty());
  EXPECT_EQ(page.view->section(ShootingScheduleGroup::noSceneGroupKey())->countText(), QStringLiteral("1 镜 · ≥ 0 秒"));

  page.view->toggleCollapsed(QStringLiteral("A"));
  Shot *deep = page.f.addShot("Y");
  for (int i = 0; i < 30; ++i) page.f.addShot("Z");
  page.f.context().save();
  settle();
  page.view->setScrollToShotID(deep->remoteID());
  settle();
  EXPECT_EQ(page.restored, 1);
  auto *row = page.view->section(QStringLiteral("Y"))->findChild<ScheduleShotRow *>(deep->remoteID().toString(QUuid::WithoutBraces).toUpper());
  ASSERT_TRUE(row);
  const QPoint centre = row->mapTo(page.view->scrollArea()->viewport(), QPoint(0, row->height() / 2));
  EXPECT_NEAR(centre.y(), page.view->scrollArea()->viewport()->height() / 2, 2);
}

TEST(ScheduleRows, DurationsAspectsAndMeta) {
  EXPECT_EQ(ScheduleFormat::shotDurationText(std::nullopt), QStringLiteral("—"));
  EXPECT_EQ(ScheduleFormat::shotDurationText(12), QStringLiteral("12s"));
  EXPECT_EQ(ScheduleFormat::shotDurationText(12.5), QStringLiteral("12.5s"));
  EXPECT_EQ(ScheduleFormat::shotDurationText(0.1), QStringLiteral("0.1s"));
  const std::pair<const char *, double> aspects[] = {{"portrait", 0.5625}, {"cinema", 2.39}, {"weird", 16.0 / 9.0}};
  for (const auto &[raw, aspect] : aspects)
    EXPECT_NEAR(ScheduleFormat::frameAspect(QString::fromLatin1(raw)), aspect, 1e-9) << raw;
  EXPECT_NEAR(ScheduleShotRow::thumbnailSize(0.5625).width(), 16.875, 1e-9);
  EXPECT_NEAR(ScheduleShotRow::thumbnailSize(3).width(), 72, 1e-9);
  EXPECT_NEAR(ScheduleShotRow::thumbnailSize(0.4).width(), 16.8, 1e-9);
  Fixture f;
  Shot *s = f.addShot("A");
  s->setSize(QStringLiteral("近景"));
  s->setMovement(QString());
  s->setFocalLength(QStringLiteral("35mm"));
  EXPECT_EQ(ScheduleShotRow::metaText(*s), QStringLiteral("近景 · 35mm"));
  // Stored values are shown in the interface's language, as the table and the board show them;
  // a duration too.
  s->setSize(QStringLiteral("全景"));
  s->setMovement(QStringLiteral("固定"));
  {
    LanguageGuard korean(AppLanguage::korean);
    EXPECT_EQ(ScheduleShotRow::metaText(*s), s->localizedSize() + QStringLiteral(" · ") + s->localizedMovement() +
                                                 QStringLiteral(" · 35mm"));
    EXPECT_FALSE(ScheduleShotRow::metaText(*s).contains(QStringLiteral("全景")));
    EXPECT_EQ(ScheduleFormat::shotDurationText(21.0), QStringLiteral("21초"));
  }
  EXPECT_EQ(ScheduleFormat::shotDurationText(21.0), QStringLiteral("21s"));
}

}  // namespace

// Opens the page over shots "A" (pending) and "B" (with `other`), then marks "A" shot: the summary
// card the page made again afterwards, or nothing.
ScheduleSummaryCard *afterMarkingAShot(Page &page, ShotStatus other) {
  Shot *a = page.f.addShot("A", 30, ShotStatus::pending);
  page.f.addShot("B", 20, other);
  page.f.context().save();
  page.open();
  ScheduleSummaryCard *before = page.view->summaryCard();
  EXPECT_TRUE(before && !Motion::find(before, "progress")->isRunning());
  a->setStatus(ShotStatus::shot);
  page.f.context().save();
  for (int i = 0; i < 10 && page.view->summaryCard() == before; ++i) QCoreApplication::processEvents();
  ScheduleSummaryCard *card = page.view->summaryCard();
  return card != before ? card : nullptr;
}

// Motion, driven by the animation clock: a status change made again from the store moves the
// summary's bar and rolls its texts over 0.8 s ease-in-out; "完成项目" acts at once meanwhile.
TEST(ScheduleMotion, SummaryProgressMovesAndRollsAfterAStatusChange) {
  AnimationClock clock;
  Page page;
  ScheduleSummaryCard *card = afterMarkingAShot(page, ShotStatus::pending);
  ASSERT_TRUE(card);
  MotionValue *bar = Motion::find(card, "progress");
  ASSERT_TRUE(bar && bar->isRunning());
  EXPECT_EQ(bar->curve(), MotionCurve::easeInOut(800));
  const QList<RollingNumber *> rolls = card->findChildren<RollingNumber *>();
  ASSERT_EQ(rolls.size(), 2);
  EXPECT_EQ(rolls[0]->previousText(), QStringLiteral("已拍 0/2"));
  EXPECT_EQ(rolls[0]->text(), QStringLiteral("已拍 1/2"));
  EXPECT_EQ(rolls[1]->previousText(), QStringLiteral("0%"));
  EXPECT_EQ(rolls[1]->text(), QStringLiteral("50%"));
  clock.advance(400);
  EXPECT_NEAR(bar->value(), 0.5, 0.02);
  QVariant posted;
  const auto connection = AppBus::instance().observe(QStringLiteral("qvCompleteProject"), card,
                                                     [&](const QVariant &object, const QVariantMap &) { posted = object; });
  card->completeButton()->click();
  EXPECT_EQ(qvariant_cast<QObject *>(posted), page.f.project);
  QObject::disconnect(connection);
  clock.advance(420);
  EXPECT_EQ(bar->value(), 1);
}

// "完成项目" leaves the card made again after the last shot is marked, shrinking towards its
// trailing edge as it fades over the block's 0.8 s ease-in-out; it grows back from 85 % about
// that edge when a shot is pending again, and a click on it mid-way posts at once.
TEST(ScheduleMotion, CompleteButtonShrinksAwayAndGrowsBackAtItsTrailingEdge) {
  AnimationClock clock;
  Page page;
  ScheduleSummaryCard *card = afterMarkingAShot(page, ShotStatus::shot);
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->completeButton()->isHidden());  // at once
  MotionValue *leave = Motion::find(card, "completeLeave");
  ASSERT_TRUE(leave && leave->isRunning());
  EXPECT_EQ(leave->curve(), MotionCurve::easeInOut(800));
  QApplication::processEvents();
  const QRect button(card->width() - 18 - card->completeButton()->sizeHint().width(), 18,
                     card->completeButton()->sizeHint().width(), card->completeButton()->sizeHint().height());
  // Its leading strip: inked at full size, bare once it has shrunk towards the trailing edge.
  const QRect leading(button.left(), button.top() + 3, 3, button.height() - 6);
  const auto inked = [&] {
    const QImage strip = card->grab(leading).toImage();
    const QColor ground = card->grab(leading.translated(-12, 0)).toImage().pixelColor(0, 0);
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x)
        if (strip.pixelColor(x, y) != ground) return true;
    return false;
  };
  clock.advance(16);
  EXPECT_TRUE(inked());
  clock.advance(384);
  EXPECT_NEAR(leave->value(), 0.5, 0.03);
  EXPECT_FALSE(inked());
  clock.advance(420);
  EXPECT_EQ(leave->value(), 0);

  Shot *a = page.f.project->orderedShots().first();
  a->setStatus(ShotStatus::pending);
  page.f.context().save();
  for (int i = 0; i < 10 && page.view->summaryCard() == card; ++i) QCoreApplication::processEvents();
  ScheduleSummaryCard *again = page.view->summaryCard();
  ASSERT_NE(again, card);
  GhostButton *complete = again->completeButton();
  ASSERT_TRUE(complete->isVisible());
  MotionValue *grow = Motion::find(complete, "motion-grow");
  ASSERT_TRUE(grow && grow->isRunning());
  EXPECT_EQ(grow->curve(), MotionCurve::easeInOut(800));
  clock.advance(400);
  const QList<QWidget *> pictures =
      again->findChildren<QWidget *>(QStringLiteral("motion-scaled-picture"), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0]->property("motionScale").toReal(), 0.85);
  EXPECT_EQ(pictures[0]->property("motionAnchor").toPointF(), QPointF(1, 0.5));
  QVariant posted;
  const auto connection = AppBus::instance().observe(QStringLiteral("qvCompleteProject"), again,
                                                     [&](const QVariant &object, const QVariantMap &) { posted = object; });
  QTest::mouseClick(complete, Qt::LeftButton);
  EXPECT_EQ(qvariant_cast<QObject *>(posted), page.f.project);
  QObject::disconnect(connection);
  clock.advance(420);
  EXPECT_FALSE(complete->graphicsEffect());
}

TEST(ScheduleMotion, DoneBadgeGrowsInAfterAPause) {
  AnimationClock clock;
  Page page;
  ScheduleSummaryCard *card = afterMarkingAShot(page, ShotStatus::shot);
  ASSERT_TRUE(card && card->showsDoneBadge());
  MotionValue *badge = Motion::find(card, "doneBadge");
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->curve(), MotionCurve::spring(0.45, 0.6));
  clock.advance(544);
  EXPECT_EQ(badge->value(), 0);
  clock.advance(96);
  EXPECT_GT(badge->value(), 0.3);
  clock.advance(2000);
  EXPECT_EQ(badge->value(), 1);
}
