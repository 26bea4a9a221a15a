// The export sheets in motion, driven by the animation clock: format cards ease their hover and
// selection and grow their check mark in; the teleprompter's switch slides on a spring, its count
// rolls and its copy button cross-fades to "已复制" and back. The choice itself is made at once.
#include "AnimationClock.h"
#include "ExportTestSupport.h"
#include "Pictures.h"

#include "export/ExportSheet.h"
#include "export/TeleprompterSheet.h"
#include "ui/SettingsRow.h"
#include "platform/Preferences.h"
#include "ui/Motion.h"
#include "ui/RollingNumber.h"
#include "ui/SettingsToggle.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace ExportTest;

QAbstractButton *card(QWidget *sheet, const QString &title) {
  for (auto *b : sheet->findChildren<QAbstractButton *>())
    if (b->isCheckable() && b->accessibleName() == title) return b;
  return nullptr;
}

// A project of one shot and its export sheet, on PDF, with preferences of their own.
struct PdfExport : Fixture {
  QTemporaryDir dir;
  Preferences prefs{dir.filePath(QStringLiteral("prefs.json"))};
  Shot *shot = addShot(QStringLiteral("镜头"));
  ExportSheet sheet{*project, std::nullopt, false, prefs};
  PdfExport() : Fixture(QStringLiteral("导出项目")) { sheet.setFormat(ExportSheet::Format::pdf); }
};

// A scene of `text` for the teleprompter.
ScriptTeleprompterPayload scene(const QString &text) {
  ScriptTeleprompterPayload payload;
  payload.title = QStringLiteral("第一场");
  payload.text = text;
  return payload;
}

TEST(ExportMotion, FormatCardsEaseTheirHoverAndSelectionWhileTheFormatChangesAtOnce) {
  AnimationClock clock;
  PdfExport f;
  ExportSheet &sheet = f.sheet;
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  QAbstractButton *pdf = card(&sheet, QStringLiteral("PDF 分镜"));
  QAbstractButton *csv = card(&sheet, QStringLiteral("CSV 表格"));
  ASSERT_TRUE(pdf && csv);
  EXPECT_EQ(Motion::find(pdf, "selected")->value(), 1);  // as it opened, without motion
  const QImage csvRest = csv->grab().toImage();

  QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(csv->mapToGlobal(QPoint(20, 20))));
  QApplication::sendEvent(csv, &enter);
  const MotionValue *hover = Motion::find(csv, "hover");
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->curve(), MotionCurve::easeOut(150));
  clock.advance(48);
  EXPECT_GT(hover->value(), 0.3);
  EXPECT_LT(hover->value(), 1);
  clock.advance(120);

  QTest::mouseClick(csv, Qt::LeftButton);
  EXPECT_EQ(sheet.format(), ExportSheet::Format::csv);
  const MotionValue *on = Motion::find(csv, "selected");
  const MotionValue *off = Motion::find(pdf, "selected");
  for (const MotionValue *m : {on, off}) EXPECT_EQ(m->curve(), MotionCurve::easeInOut(180));
  clock.advance(96);
  EXPECT_NEAR(on->value(), 0.55, 0.1);
  EXPECT_NEAR(off->value(), 0.45, 0.1);
  const QImage mid = csv->grab().toImage();
  ASSERT_TRUE(Pictures::save(mid, QStringLiteral("motion-export-card-mid")).saved);
  EXPECT_NE(mid, csvRest);
  clock.advance(96);
  EXPECT_EQ(on->value(), 1);
  EXPECT_EQ(off->value(), 0);
  // The check mark sits in the top trailing corner once it has grown in.
  const QImage selected = csv->grab().toImage();
  const QPoint mark(csv->width() - 8 - 7, 8 + 7);
  EXPECT_NE(selected.pixelColor(mark * selected.devicePixelRatio()), mid.pixelColor(mark * mid.devicePixelRatio()));
}

// Switching the PDF layout: the board's density and orientation rows fade out (their pictures, the
// rows themselves go at once) and fade back in, over 0.18 s.
TEST(ExportMotion, BoardRowsFadeAsTheLayoutChanges) {
  AnimationClock clock;
  PdfExport f;
  ExportSheet &sheet = f.sheet;
  sheet.setLayout(ExportSheet::Layout::board);
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  const auto fading = [&] {
    QList<const MotionValue *> found;
    for (QWidget *w : sheet.findChildren<QWidget *>()) {
      const MotionValue *fade = Motion::find(w, "motion-fade");
      if (fade && fade->curve() == MotionCurve::easeInOut(180) && w->isVisible()) found << fade;
    }
    return found;
  };
  EXPECT_TRUE(fading().isEmpty());
  sheet.setLayout(ExportSheet::Layout::table);
  EXPECT_EQ(sheet.layout(), ExportSheet::Layout::table);
  ASSERT_EQ(fading().size(), 2);
  clock.advance(96);
  for (const MotionValue *m : fading()) EXPECT_NEAR(m->value(), 0.5, 0.1);
  clock.advance(100);
  EXPECT_TRUE(fading().isEmpty());

  sheet.setLayout(ExportSheet::Layout::board);
  ASSERT_EQ(fading().size(), 2);
  clock.advance(96);
  for (const MotionValue *m : fading()) EXPECT_NEAR(m->value(), 0.5, 0.1);
  clock.advance(100);
  for (const MotionValue *m : fading()) EXPECT_EQ(m->value(), 1);
  // A change of density rebuilds the rows without fading them again.
  sheet.setDensity(BoardGridDensity::twoByTwo);
  for (const MotionValue *m : fading()) EXPECT_FALSE(m->isRunning());
}

TEST(ExportMotion, TeleprompterSwitchSpringsTheCountRollsAndCopyCrossFades) {
  AnimationClock clock;
  TeleprompterSheet sheet(scene(QStringLiteral("你好（微笑）\n\n再见（停顿）")));
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  const QString before = sheet.countText();
  auto *toggle = sheet.findChild<SettingsToggle *>();
  ASSERT_TRUE(toggle);
  toggle->click();
  // The text follows at once; the knob springs and the count's digits roll down.
  EXPECT_TRUE(sheet.stripsCues());
  EXPECT_FALSE(sheet.plainText().contains(QStringLiteral("（微笑）")));
  EXPECT_EQ(Motion::find(toggle, "slide")->curve(), MotionCurve::spring(0.24, 0.82));
  const RollingNumber *count = sheet.countNumber();
  EXPECT_EQ(count->previousText(), before);
  EXPECT_NE(count->text(), before);
  EXPECT_FALSE(count->rollsUp());
  EXPECT_EQ(count->motion()->curve(), MotionCurve::spring(0.24, 0.82));
  clock.advance(64);
  EXPECT_GT(Motion::find(toggle, "slide")->value(), 0.3);
  EXPECT_TRUE(count->motion()->isRunning());
  clock.advance(1000);
  EXPECT_EQ(Motion::find(toggle, "slide")->value(), 1);

  // Copy: "已复制" at once, the old face fading off over it; back 1.6 s after the latest copy.
  QAbstractButton *copy = nullptr;
  for (auto *b : sheet.findChildren<QAbstractButton *>())
    if (b->text() == QStringLiteral("复制纯口播文本")) copy = b;
  ASSERT_TRUE(copy);
  const auto fadingOver = [&](const MotionCurve &curve) {
    for (QWidget *w : copy->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
      const MotionValue *fade = Motion::find(w, "motion-fade");
      if (w != copy && fade && fade->curve() == curve && w->geometry() == copy->geometry() && w->isVisible()) return true;
    }
    return false;
  };
  copy->click();
  EXPECT_TRUE(sheet.isCopied());
  EXPECT_EQ(copy->text(), QStringLiteral("已复制"));
  EXPECT_TRUE(fadingOver(MotionCurve::easeOut(160)));
  clock.advance(200);
  EXPECT_FALSE(fadingOver(MotionCurve::easeOut(160)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isCopied(); }, 3000));
  EXPECT_EQ(copy->text(), QStringLiteral("复制纯口播文本"));
  EXPECT_TRUE(fadingOver(MotionCurve::easeOut(200)));
}

TEST(ExportMotion, TeleprompterSwitchTextFlipsItOnAShortEaseOut) {
  AnimationClock clock;
  TeleprompterSheet sheet(scene(QStringLiteral("你好（微笑）")));
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  auto *toggle = sheet.findChild<SettingsToggle *>();
  ASSERT_TRUE(toggle);
  auto *row = qobject_cast<SettingsRow *>(toggle->parentWidget());
  ASSERT_TRUE(row);
  // On the text (and on its detail line, through the label that has the pointer): the text
  // follows at once, the knob eases out over 0.16 s.
  QWidget *detail = row->childAt(QPoint(20, row->height() - 16));
  ASSERT_TRUE(detail);
  const struct {
    const char *name;
    QWidget *target;
    QPoint at;
  } clicks[] = {{"title", row, {4, row->height() / 2}}, {"detail", detail, detail->rect().center()}};
  bool strips = false;
  for (const auto &c : clicks) {
    SCOPED_TRACE(c.name);
    QTest::mouseClick(c.target, Qt::LeftButton, {}, c.at);
    strips = !strips;
    EXPECT_EQ(sheet.stripsCues(), strips);
    const MotionValue *slide = Motion::find(toggle, "slide");
    EXPECT_EQ(slide->curve(), MotionCurve::easeOut(160));
    clock.advance(80);
    EXPECT_TRUE(slide->isRunning());
    clock.advance(100);
    EXPECT_EQ(slide->value(), strips ? 1 : 0);
  }
  // The gap before the switch does nothing; the switch itself still springs.
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(toggle->x() - 4, row->height() / 2));
  EXPECT_FALSE(sheet.stripsCues());
  toggle->click();
  EXPECT_TRUE(sheet.stripsCues());
  EXPECT_EQ(Motion::find(toggle, "slide")->curve(), MotionCurve::spring(0.24, 0.82));
}

}  // namespace
