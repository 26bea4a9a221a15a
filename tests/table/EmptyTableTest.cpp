// The card of a project's shot table while it has no shots: the editor's three ways to the first
// shots, the viewer's card without actions, and pictures of both in light and dark.
#include "AccessibilityAudit.h"
#include "AnimationClock.h"
#include "AppearanceTest.h"
#include "Pictures.h"
#include "script/ScriptPillButton.h"
#include "table/EmptyShotTableState.h"
#include "ui/Motion.h"
#include "ui/MotionValue.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(EmptyShotTable, EditorsGetThreeActionsViewersNone) {
  int split = 0, add = 0, csv = 0;
  EmptyShotTableState editor(true, [&] { ++split; }, [&] { ++add; }, [&] { ++csv; });
  editor.resize(700, 500);
  editor.show();
  QApplication::processEvents();
  auto *primary = editor.findChild<EmptyStatePrimaryButton *>();
  ASSERT_TRUE(primary);
  // Child lookup returns siblings in the order they were added to their parent, so the indices
  // below rest on the order in which the card builds its two pills.
  QList<ScriptPillButton *> pills = editor.findChildren<ScriptPillButton *>();
  ASSERT_EQ(pills.size(), 2);
  EXPECT_EQ(pills[0]->text(), QStringLiteral("新建第一镜"));
  EXPECT_EQ(pills[1]->toolTip(), QStringLiteral("从 CSV / Excel 复制的分镜表导入镜头"));
  QTest::mouseClick(primary, Qt::LeftButton);
  QTest::mouseClick(pills[0], Qt::LeftButton);
  QTest::mouseClick(pills[1], Qt::LeftButton);
  // One click on each button must leave every counter at exactly 1; a dead button would leave a 0,
  // and one that fires twice would leave a 2.
  EXPECT_EQ(std::tuple(split, add, csv), std::tuple(1, 1, 1));
  EXPECT_LE(primary->width(), 400);
  EXPECT_TRUE(AccessibilityAudit::findings(&editor).isEmpty()) << AccessibilityAudit::findings(&editor).join('\n').toStdString();

  // The viewer is handed working callbacks too, so the missing buttons must come from the false
  // flag and not from empty handlers.
  EmptyShotTableState viewer(false, [&] { ++split; }, [&] { ++add; }, [&] { ++csv; });
  viewer.show();
  EXPECT_FALSE(viewer.findChild<EmptyStatePrimaryButton *>());
  // Searching for the base class also catches a button of some other type than the two checked
  // above.
  EXPECT_TRUE(viewer.findChildren<QAbstractButton *>().isEmpty());
}

using Pictures::inkIn;
using Pictures::pixelsNear;

class EmptyTablePictures : public AppearanceTest {};

TEST_P(EmptyTablePictures, EditorAndViewer) {
  EmptyShotTableState editor(true, {}, {}, {});
  editor.resize(760, 520);
  const QImage image = drawnPicture(editor, QStringLiteral("empty-shot-table"));
  // The viewer's picture is checked over this same rectangle for 0 such pixels, so the accent
  // colour found here has to come from the editor's actions.
  EXPECT_GT(pixelsNear(image, QRect(180, 150, 400, 300), ThemeColors::accent()), 200) << "the split card";
  EXPECT_GT(inkIn(image, QRect(100, 60, 560, 160), ThemeColors::surface()), 40) << "title and subtitle";
  EmptyShotTableState viewer(false, {}, {}, {});
  viewer.resize(760, 520);
  const QImage viewerImage = drawnPicture(viewer, QStringLiteral("empty-shot-table-viewer"));
  EXPECT_EQ(pixelsNear(viewerImage, QRect(180, 150, 400, 300), ThemeColors::accent()), 0);
}

// The generator uses the parameter as the test name's suffix, giving names that end in /light and
// /dark instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Appearances, EmptyTablePictures, testing::Values("light", "dark"),
                         [](const auto &info) { return std::string(info.param); });

// The card's arrow steps 2 pt right in 0.14 s ease-out while hovered and back when the pointer
// leaves; a click during the motion acts at once.
TEST(EmptyShotTable, ArrowStepsRightOnHoverWhileAClickActsAtOnce) {
  AnimationClock clock;
  int split = 0;
  EmptyShotTableState editor(true, [&] { ++split; }, {}, {});
  editor.resize(700, 500);
  editor.show();
  QApplication::processEvents();
  auto *primary = editor.findChild<EmptyStatePrimaryButton *>();
  ASSERT_TRUE(primary);
  // The enter event is sent by hand, so the hover does not depend on where the real pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(primary, &enter);
  MotionValue *arrow = Motion::find(primary, "arrow");
  ASSERT_TRUE(arrow && arrow->isRunning());
  EXPECT_EQ(arrow->curve(), MotionCurve::easeOut(140));
  clock.advance(48);
  // At 48 of 140 ms a linear motion would stand at 2 × 48 / 140 ≈ 0.69, so passing 0.8 shows the
  // fast start of the ease-out.
  EXPECT_GT(primary->arrowShift(), 0.8);
  EXPECT_LT(primary->arrowShift(), 2);
  QTest::mouseClick(primary, Qt::LeftButton);
  // Checked before the clock advances again, so the click cannot have waited for the arrow to
  // arrive.
  EXPECT_EQ(split, 1);
  clock.advance(100);
  // 48 + 100 = 148 ms is past the 140 ms duration, so the shift must be exactly 2, with no
  // remainder.
  EXPECT_EQ(primary->arrowShift(), 2);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(primary, &leave);
  clock.advance(150);
  EXPECT_EQ(primary->arrowShift(), 0);
}

}  // namespace
