/*
 * Checks the measurements and behaviour of the pieces that frame sheets and settings pages:
 * header, footer, primary button and row. Layouts are activated by hand where geometry is
 * compared, so positions are final without waiting for an event. QRect::right() is the last pixel
 * inside the rectangle, one less than left plus width, which explains the ones in the sums.
 */
#include "UiTestSupport.h"
#include "ui/DialogPrimaryButton.h"
#include "ui/GhostButton.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/SettingsRow.h"

#include <QLabel>
#include <QLayout>
#include <gtest/gtest.h>

namespace {

TEST(SheetFurniture, HeaderCloseRunsCallbackOnly) {
  auto window = makeWindow(500, 200);
  int closes = 0;
  SheetHeader header(QStringLiteral("成员"), QString(), [&closes] { ++closes; }, nullptr, window.get());
  header.show();
  auto *close = header.findChild<QAbstractButton *>(QStringLiteral("sheetClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->sizeHint(), QSize(28, 28));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  // The title is the only label: an empty subtitle creates none.
  EXPECT_EQ(header.findChildren<QLabel *>().size(), 1);  // no subtitle
}

TEST(SheetFurniture, FooterButtonsSitAtTheTrailingEdge) {
  auto window = makeWindow(500, 200);
  auto *secondary = makeDialogSecondaryButton(QStringLiteral("取消"));
  auto *primary = new DialogPrimaryButton(QStringLiteral("保存"));
  SheetFooter footer({secondary, primary}, window.get());
  footer.resize(500, 60);
  footer.show();
  footer.layout()->activate();
  // The footer is 500 wide, so its last pixel is 499, and a margin of 20 puts the button's last
  // pixel at 479.
  EXPECT_EQ(primary->geometry().right(), 500 - 1 - 20);
  EXPECT_LT(secondary->x(), primary->x());
  EXPECT_EQ(primary->height(), 30);
  EXPECT_EQ(secondary->height(), 30);
}

TEST(SheetFurniture, PrimaryButtonRunsWhileBusy) {
  auto window = makeWindow(300, 100);
  DialogPrimaryButton button(QStringLiteral("保存"), false, window.get());
  button.show();
  const int idleWidth = button.sizeHint().width();
  button.setBusy(true);
  EXPECT_GT(button.sizeHint().width(), idleWidth);  // room for the spinner
  int presses = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&presses] { ++presses; });
  // Being busy does not disable the button, so a click still gets through.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(presses, 1);
}

TEST(SettingsRowLayout, MinimumHeightAndRule) {
  auto window = makeWindow(400, 200);
  SettingsRow row(QStringLiteral("语言"), new QLabel(QStringLiteral("简体中文")), nullptr, false, window.get());
  SettingsRow last(QStringLiteral("关于"), nullptr, SettingsRow::detailText(QStringLiteral("版本")), true,
                      window.get());
  EXPECT_GE(row.sizeHint().height(), 54);
  EXPECT_FALSE(row.isLast());
  EXPECT_TRUE(last.isLast());
}

// However long the detail, it wraps short of the control: 20 + 12 + 20 between them.
TEST(SettingsRowLayout, DetailStopsShortOfTheControl) {
  auto window = makeWindow(400, 200);
  auto *control = new QLabel(QStringLiteral("开"));
  control->setFixedWidth(100);
  // Repeated until it is far wider than the space beside the control, so it has to wrap.
  QWidget *detail = SettingsRow::detailText(QStringLiteral("很长的说明文字").repeated(8));
  SettingsRow row(QStringLiteral("通知"), control, detail, false, window.get());
  // heightForWidth() is negative when a widget's height does not depend on its width; 120 then
  // serves instead.
  row.resize(400, row.heightForWidth(400) > 0 ? row.heightForWidth(400) : 120);
  row.show();
  row.layout()->activate();
  EXPECT_EQ(control->geometry().left() - (detail->geometry().right() + 1), 52);
  // The control ends on the row's last pixel, with no margin after it.
  EXPECT_EQ(control->geometry().right(), 399);
}

}  // namespace
