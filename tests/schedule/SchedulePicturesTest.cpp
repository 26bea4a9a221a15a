// Pictures of the schedule page (scene list, day schedule, a drag under way) in the light and the
// dark appearance, saved under the build folder (screenshots/) and checked by pixel probes.
#include "AppearanceTest.h"
#include "AccessibilityAudit.h"
#include "Pictures.h"
#include "ScheduleTestSupport.h"
#include "TestEnv.h"

#include "platform/Preferences.h"
#include "schedule/DayScheduleView.h"
#include "schedule/SceneMinutesEditor.h"
#include "schedule/ScenePlanSync.h"
#include "schedule/ScheduleSummaryCard.h"
#include "schedule/ScheduleView.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace ScheduleTest;

namespace {


using Pictures::Picture;

// The picture, with every shown label's text drawn in it.
Picture take(QWidget &view, const QString &name) {
  Picture picture = Pictures::take(view, name);
  const QStringList blank = Pictures::blankTexts(view, picture.image);
  EXPECT_TRUE(blank.isEmpty()) << name.toStdString() << ": " << blank.join(QLatin1Char('|')).toStdString();
  return picture;
}

class SchedulePictures : public AppearanceTest {};

void fill(Fixture &f) {
  const char *scenes[] = {"客厅", "客厅", "3A", "3A", "3A", "10", "医院走廊", nullptr, "客厅", "10"};
  const char *contents[] = {"**推门**进屋，环视四周", "特写：桌上的信", "走廊尽头的灯闪烁", "主角回头", "跟拍穿过人群",
                            "雨夜街道，霓虹倒影", "护士推车经过", "空镜：城市天际线", "她拆开信封", "车灯照亮雨幕"};
  const ShotStatus statuses[] = {ShotStatus::shot, ShotStatus::shot, ShotStatus::pending, ShotStatus::reshoot,
                                 ShotStatus::pending, ShotStatus::pending, ShotStatus::cancelled, ShotStatus::pending,
                                 ShotStatus::shot, ShotStatus::pending};
  const char *times[] = {"日景", "日景", "夜景", "夜景", "黄昏", "夜景", "日景", "日出", "日景", nullptr};
  for (int i = 0; i < 10; ++i) {
    ShotSpec s;
    if (scenes[i]) s.scene = QString::fromUtf8(scenes[i]);
    s.duration = i == 7 ? std::nullopt : std::optional<double>(4.5 + i);
    s.status = statuses[i];
    if (times[i]) s.time = QString::fromUtf8(times[i]);
    s.content = QString::fromUtf8(contents[i]);
    Shot *shot = f.addShot(s);
    shot->setFocalLength(QStringLiteral("35mm"));
  }
  ShootDay *d1 = f.addDay(1, {QStringLiteral("客厅"), QStringLiteral("3A")});
  d1->setLocationName(QStringLiteral("Velmora影棚 A"));
  f.addDay(2, {QStringLiteral("10")});
  f.addDay(3);
  f.context().save();
}

TEST_P(SchedulePictures, SceneListDayViewAndDrag) {
  Fixture f;
  fill(f);
  OfflineClient offline;
  Preferences prefs(TestEnv::tempDir() + QStringLiteral("/pictures-%1.json").arg(QString::fromLatin1(GetParam())));
  ScenePlanSync::cacheMinutes({{QStringLiteral("客厅"), 90}, {QStringLiteral("3A"), 480}}, f.project->remoteID(), prefs);
  ScheduleView::Inputs in;
  in.project = f.project;
  in.context = &f.context();
  in.canEdit = true;
  in.canStatus = true;
  in.demoMode = true;
  in.prefs = &prefs;
  in.client = offline.client.get();
  ScheduleView view(in);
  view.resize(1100, 1300);
  view.show();
  settle();
  const QColor background = ThemeColors::color(ThemeColors::Role::windowBackground, dark);
  const QColor surface = ThemeColors::color(ThemeColors::Role::surface, dark);

  const Picture scenes = take(view, QStringLiteral("schedule-scenes-%1").arg(QString::fromLatin1(GetParam())));
  EXPECT_GT(scenes.colours, 40);
  EXPECT_EQ(scenes.image.pixelColor(8, scenes.image.height() - 8), background);
  const QPoint summaryInside = view.summaryCard()->mapTo(&view, QPoint(view.summaryCard()->width() / 2, 4));
  EXPECT_EQ(scenes.image.pixelColor(summaryInside), surface);
  EXPECT_TRUE(AccessibilityAudit::findings(&view).isEmpty()) << AccessibilityAudit::findings(&view).join(QLatin1Char('\n')).toStdString();

  // The minutes editor of a scene, open over the list.
  view.openEstimate(QStringLiteral("3A"));
  ASSERT_TRUE(Pictures::settle([&] { return view.minutesEditor() != nullptr; }));
  const Picture editor = take(view, QStringLiteral("schedule-minutes-%1").arg(QString::fromLatin1(GetParam())));
  const QPoint inEditor = view.minutesEditor()->mapTo(&view, QPoint(view.minutesEditor()->width() - 12, 4));
  EXPECT_EQ(editor.image.pixelColor(inEditor), surface);
  EXPECT_TRUE(AccessibilityAudit::findings(view.minutesEditor()).isEmpty())
      << AccessibilityAudit::findings(view.minutesEditor()).join(QLatin1Char('\n')).toStdString();
  view.closeEstimate();

  view.setByDay(true);
  settle();
  ASSERT_TRUE(view.daySchedule());
  const Picture days = take(view, QStringLiteral("schedule-days-%1").arg(QString::fromLatin1(GetParam())));
  EXPECT_GT(days.colours, 40);
  EXPECT_EQ(days.image.pixelColor(8, days.image.height() - 8), background);
  EXPECT_TRUE(AccessibilityAudit::findings(&view).isEmpty()) << AccessibilityAudit::findings(&view).join(QLatin1Char('\n')).toStdString();

  // 3A from day 1 held over the empty third day.
  DayScheduleView *schedule = view.daySchedule();
  const QList<ShootDay *> list = DayScheduleChanges::days(f.project);
  const QPointF start = schedule->frames().value(DayScheduleView::rowKey(list[0]->id(), QStringLiteral("3A"))).center();
  const QRectF third = schedule->frames().value(DayScheduleView::dayKey(list[2]->id()));
  schedule->dragChanged(start, start + QPointF(0, 6), list[0]->id(), QStringLiteral("3A"));
  schedule->dragChanged(start, QPointF(start.x(), third.center().y()), list[0]->id(), QStringLiteral("3A"));
  ASSERT_TRUE(schedule->drag());
  const Picture dragging = take(view, QStringLiteral("schedule-drag-%1").arg(QString::fromLatin1(GetParam())));
  const QPoint edge = schedule->mapTo(&view, QPoint(int(third.left()) + 1, int(third.bottom()) - 12));
  const QColor accent = ThemeColors::color(ThemeColors::Role::accent, dark);
  EXPECT_EQ(dragging.image.pixelColor(edge), accent);
  schedule->dragEnded();
  EXPECT_TRUE(QTest::qWaitFor([&] { return list[2]->sceneNames() == QStringList{QStringLiteral("3A")}; }, 10000))
      << list[2]->sceneNames().join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Appearances, SchedulePictures, ::testing::Values("light", "dark"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

}  // namespace
