// Signing in, in motion, driven by the animation clock: the code boxes grow and pop their digits on
// springs while the caret pulses; the reset-mail card grows in on a spring and its button acts at
// once.
#include "AnimationClock.h"
#include "MotionStage.h"
#include "Pictures.h"

#include "auth/OtpBoxField.h"
#include "auth/ResetEmailSentDialog.h"
#include "ui/Motion.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SignInMotion, CodeBoxesGrowAndPopTheirDigitsWhileTheCaretPulses) {
  AnimationClock clock;
  MotionStage window({400, 120});
  auto *field = new OtpBoxField(6, &window);
  field->move(10, 20);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // The caret fades 0.15 → 1 in 0.55 s and back, for as long as the field shows.
  const MotionValue *caret = field->caret();
  EXPECT_TRUE(caret->isRepeating());
  EXPECT_EQ(caret->curve(), MotionCurve::easeInOut(550));
  EXPECT_NEAR(caret->value(), 0.15, 1e-9);
  clock.advance(272);
  EXPECT_NEAR(caret->value(), 0.575, 0.02);
  clock.advance(544 - 272);
  EXPECT_NEAR(caret->value(), 1, 0.01);
  clock.advance(544);
  EXPECT_NEAR(caret->value(), 0.15, 0.02);

  // The field takes the keys by itself once shown; from unfocused, box 0 grows on a spring.
  ASSERT_TRUE(QTest::qWaitFor([&] { return field->isFieldFocused(); }));
  field->input()->clearFocus();
  clock.advance(1000);
  ASSERT_EQ(field->boxScale(0)->value(), 1);
  field->input()->setFocus();
  ASSERT_TRUE(field->isFieldFocused());
  EXPECT_EQ(field->boxScale(0)->curve(), MotionCurve::spring(0.3, 0.75));
  EXPECT_EQ(field->boxScale(0)->target(), 1.05);
  clock.advance(48);
  EXPECT_GT(field->boxScale(0)->value(), 1);
  EXPECT_LT(field->boxScale(0)->value(), 1.05);

  // A digit typed while box 0 still grows is in the code at once; it pops in from small and faint,
  // springing a little past full size, as the next box grows and the first comes back.
  QTest::keyClick(field->input(), Qt::Key_4);
  EXPECT_EQ(field->code(), QStringLiteral("4"));
  const MotionValue *digit = field->characterAppearance(0);
  EXPECT_EQ(digit->curve(), MotionCurve::spring(0.26, 0.62));
  EXPECT_EQ(field->boxScale(0)->target(), 1);
  EXPECT_EQ(field->boxScale(1)->target(), 1.05);
  qreal peak = 0;
  for (int ms = 0; ms < 400; ms += 16) {
    clock.advance(16);
    peak = std::max(peak, digit->value());
    if (ms == 48) ASSERT_TRUE(Pictures::save(window.grab().toImage(), QStringLiteral("motion-code-box-mid")).saved);
  }
  EXPECT_GT(peak, 1.05);  // damping 0.62 overshoots by about 8 %
  clock.advance(1000);
  EXPECT_EQ(digit->value(), 1);
  EXPECT_EQ(field->boxScale(0)->value(), 1);
  EXPECT_EQ(field->boxScale(1)->value(), 1.05);

  // Deleting takes the digit away at once.
  QTest::keyClick(field->input(), Qt::Key_Backspace);
  EXPECT_EQ(digit->value(), 0);
}

TEST(SignInMotion, ResetMailCardGrowsInOnASpringAndItsButtonActsAtOnce) {
  AnimationClock clock;
  MotionStage owner({880, 600}, Qt::white);
  ASSERT_TRUE(owner.showExposed());
  int dismissed = 0;
  auto *dialog = new ResetEmailSentDialog(QStringLiteral("someone@example.test"), [&] { ++dismissed; }, &owner);
  dialog->show();
  const MotionValue *shown = Motion::find(dialog, "shown");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->curve(), MotionCurve::spring(0.36, 0.82));
  const QImage start = owner.grab().toImage();
  EXPECT_EQ(start.pixelColor(5, 5), QColor(Qt::white));  // no darkness yet
  clock.advance(64);
  EXPECT_GT(shown->value(), 0.2);
  EXPECT_LT(shown->value(), 0.9);
  const QImage mid = owner.grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-reset-mail-mid")).saved);
  const int corner = mid.pixelColor(5, 5).lightness();
  EXPECT_LT(corner, 255);
  EXPECT_GT(corner, qRound(255 * (1 - 0.18)));  // part way to its 18 % black
  // The card's middle shows part of the card over the darkened backdrop: neither white nor empty.
  EXPECT_NE(mid.pixelColor(dialog->card()->geometry().center()), start.pixelColor(dialog->card()->geometry().center()));

  QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
  EXPECT_EQ(dismissed, 1);

  clock.advance(shown->durationMs());
  EXPECT_EQ(shown->value(), 1);
  EXPECT_FALSE(dialog->card()->graphicsEffect());
  const QImage end = owner.grab().toImage();
  EXPECT_NEAR(end.pixelColor(5, 5).lightness(), 255 * (1 - 0.18), 2);
}

}  // namespace
