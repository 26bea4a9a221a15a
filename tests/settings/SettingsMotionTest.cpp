// The settings sections in motion, driven by the animation clock: the password form and its success
// note fade, the developer block's chevron turns and the block fades, and the marquee's agents ease
// their emphasis; what the user does meanwhile acts at once.
#include "AnimationClock.h"
#include "Pictures.h"

#include "settings/AgentMarquee.h"
#include "settings/ApiAccessModel.h"
#include "settings/ApiAccessSection.h"
#include "settings/SecuritySection.h"
#include "ui/Motion.h"
#include "ui/SettingsButton.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SettingsMotion, PasswordFormFadesInAndOutAndItsFieldsTakeTypingAtOnce) {
  AnimationClock clock;
  SecuritySection section(nullptr, false, {}, {});
  section.resize(640, 700);
  section.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
  QWidget *form = section.form();
  ASSERT_TRUE(form->isHidden());
  section.openButton()->click();
  EXPECT_FALSE(form->isHidden());
  EXPECT_TRUE(section.openButton()->isHidden());
  const MotionValue *fade = Motion::find(form, "motion-fade");
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->curve(), MotionCurve::easeInOut(220));
  // It also comes down from its top edge, on the same curve.
  const MotionValue *raised = Motion::find(form, "raised");
  ASSERT_TRUE(raised);
  EXPECT_EQ(raised->curve(), MotionCurve::easeInOut(220));
  const auto fieldY = [&] { return section.currentField()->mapTo(form, QPoint(0, 0)).y(); };
  clock.advance(112);
  EXPECT_NEAR(fade->value(), 0.5, 0.05);  // the symmetric curve is half way at half time
  ASSERT_TRUE(Pictures::save(section.grab().toImage(), QStringLiteral("motion-settings-password-mid")).saved);
  const int midY = fieldY();
  QTest::keyClicks(section.currentField(), QStringLiteral("abc"));
  EXPECT_EQ(section.currentField()->text(), QStringLiteral("abc"));
  clock.advance(120);
  EXPECT_EQ(fade->value(), 1);
  EXPECT_FALSE(form->graphicsEffect());
  EXPECT_LT(midY, fieldY() - form->sizeHint().height() / 3);  // was still on its way down

  // "取消" closes it: the button to open it is back at once, the form fades away.
  QAbstractButton *cancel = nullptr;
  for (auto *b : form->findChildren<QAbstractButton *>())
    if (b->text() == QStringLiteral("取消")) cancel = b;
  ASSERT_TRUE(cancel);
  const int restY = fieldY();
  cancel->click();
  EXPECT_FALSE(section.openButton()->isHidden());
  EXPECT_FALSE(form->isHidden());
  clock.advance(112);
  EXPECT_LT(fieldY(), restY - form->sizeHint().height() / 3);  // going back up
  clock.advance(128);
  EXPECT_TRUE(form->isHidden());
  EXPECT_EQ(section.currentField()->text(), QString());
}

TEST(SettingsMotion, DeveloperBlockTurnsItsChevronAndFades) {
  AnimationClock clock;
  ApiAccessModel model(nullptr);
  ApiAccessSection section(&model, true, {}, QStringLiteral("https://example.test"));
  section.resize(640, 1200);
  section.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
  QAbstractButton *toggle = nullptr;
  for (auto *b : section.findChildren<QAbstractButton *>())
    if (b->text() == QStringLiteral("开发者：REST 接口")) toggle = b;
  ASSERT_TRUE(toggle);
  QWidget *block = section.findChild<QWidget *>(QStringLiteral("developerRest"));
  ASSERT_TRUE(block);
  ASSERT_TRUE(block->isHidden());
  toggle->click();
  const MotionValue *turn = Motion::find(toggle, "turn");
  const MotionValue *fade = Motion::find(block, "motion-fade");
  ASSERT_TRUE(turn && fade);
  for (const MotionValue *m : {turn, fade}) EXPECT_EQ(m->curve(), MotionCurve::easeOut(150));
  EXPECT_FALSE(block->isHidden());
  clock.advance(64);
  EXPECT_GT(turn->value(), 45);  // ease-out: past half the quarter turn before half time
  EXPECT_LT(turn->value(), 90);
  EXPECT_GT(fade->value(), 0.5);
  // Closed again mid-way: both go back from where they stand.
  const qreal angle = turn->value();
  toggle->click();
  EXPECT_EQ(turn->value(), angle);
  clock.advance(160);
  EXPECT_EQ(turn->value(), 0);
  EXPECT_TRUE(block->isHidden());
}

TEST(SettingsMotion, MarqueeAgentEasesItsEmphasisAndHandsItOn) {
  AnimationClock clock;
  AgentMarquee marquee;
  marquee.resize(marquee.rowWidth() + 200, AgentMarquee::kHeight);
  marquee.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&marquee));
  for (int x = 4; x < marquee.width() && !marquee.hovered(); x += 6) QTest::mouseMove(&marquee, QPoint(x, AgentMarquee::kHeight / 2));
  ASSERT_TRUE(marquee.hovered().has_value());
  const int agent = *marquee.hovered();
  EXPECT_EQ(marquee.emphasis(agent), 0);
  clock.advance(64);
  EXPECT_GT(marquee.emphasis(agent), 0.5);  // ease-out over 0.18 s
  EXPECT_LT(marquee.emphasis(agent), 1);
  clock.advance(128);
  EXPECT_EQ(marquee.emphasis(agent), 1);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&marquee, &leave);
  EXPECT_FALSE(marquee.hovered().has_value());
  clock.advance(96);
  EXPECT_GT(marquee.emphasis(agent), 0);
  EXPECT_LT(marquee.emphasis(agent), 0.5);
  clock.advance(96);
  EXPECT_EQ(marquee.emphasis(agent), 0);
}

}  // namespace
