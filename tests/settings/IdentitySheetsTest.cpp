// The phone identity sheet without a backend: number and code filters, stage names, masking.
#include "settings/EmailIdentitySheet.h"
#include "settings/PhoneIdentitySheet.h"
#include "settings/ProfileSection.h"
#include "settings/SecuritySection.h"
#include "ui/SheetPresenter.h"

#include <QTemporaryDir>
#include "ui/SettingsButton.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>

namespace {

// An eleven-digit number starting with 1, or the same after 86, is shown as a +86 number once its
// separators are dropped. Other numbers with a "+" keep their first three and last four digits, so
// +4915112345678 gives 491 and 5678. The six-digit input comes back unchanged.
TEST(PhoneIdentitySheet, MasksNumbers) {
  const struct {
    const char *in;
    const char *out;
  } cases[] = {
      {"13800138000", "+86 138 **** 8000"},
      {"+8613800138000", "+86 138 **** 8000"},
      {"8613800138000", "+86 138 **** 8000"},
      {"+4915112345678", "+491 **** 5678"},
      {"+13800138000", "+138 **** 8000"},  // a leading "+" is another country's number
      {"123456", "123456"},
      {"138-0013 8000", "+86 138 **** 8000"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PhoneIdentitySheet::maskedPhoneNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(PhoneIdentitySheet, TypedNumbersKeepElevenDigitsStartingWithOne) {
  // Declared before the sheet, so the counter outlives the callback that refers to it.
  int closes = 0;
  // No bound number is passed, so the sheet opens at entering one; the null session is enough
  // because nothing here sends a request.
  PhoneIdentitySheet sheet(nullptr, std::nullopt, {}, [&closes] { ++closes; });
  EXPECT_EQ(sheet.stage(), PhoneIdentitySheet::Stage::enter);
  EXPECT_EQ(sheet.title(), QStringLiteral("绑定手机号"));
  // Filtering and sending are separate rules. The filter drops letters and signs and cuts after
  // eleven digits, but leaves a leading 2 or a CJK numeral in the field; such a number just can't
  // be sent. In the last row twelve digits become eleven, which take 22 UTF-16 units, so the cut
  // must not count units.
  const struct {
    const char *typed;
    const char *kept;
    bool sendable;
  } cases[] = {
      {"138-0013 8000", "13800138000", true},
      {"13800138000123", "13800138000", true},
      {"1a3b8", "138", false},
      {"23800138000", "23800138000", false},
      {"１３８００１３８０００", "１３８００１３８０００", true},  // full-width digits are shown as typed, sent as ASCII
      {"２３８００１３８０００", "２３８００１３８０００", false},
      {"一三八００１３８０００", "一三八００１３８０００", false},  // CJK numerals are no decimal digits
      {"𝟏𝟑𝟖𝟎𝟎𝟏𝟑𝟖𝟎𝟎𝟎𝟏", "𝟏𝟑𝟖𝟎𝟎𝟏𝟑𝟖𝟎𝟎𝟎", true},  // digits outside the basic plane count one each
  };
  for (const auto &c : cases) {
    // Setting the text in code passes through the same filter as typing, and each row replaces the
    // one before it in the same sheet.
    sheet.numberField()->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(sheet.numberField()->text(), QString::fromUtf8(c.kept)) << c.typed;
    EXPECT_EQ(sheet.canSendCode(), c.sendable) << c.typed;
    EXPECT_EQ(sheet.primaryButton()->isEnabled(), c.sendable) << c.typed;
  }
  sheet.codeField()->setText(QStringLiteral("12 34 567"));
  EXPECT_EQ(sheet.codeField()->text(), QStringLiteral("123456"));
  sheet.codeField()->setText(QStringLiteral("𝟏𝟐𝟑𝟒𝟓𝟔𝟕"));
  EXPECT_EQ(sheet.codeField()->text(), QStringLiteral("𝟏𝟐𝟑𝟒𝟓𝟔"));
  // Six digits alone are not enough to verify.
  EXPECT_FALSE(sheet.canVerify());  // no code was asked for
  // Without a bound number "取消" closes the sheet.
  EXPECT_EQ(sheet.secondaryButton()->text(), QStringLiteral("取消"));
  sheet.secondaryButton()->click();
  EXPECT_EQ(closes, 1);
}

TEST(PhoneIdentitySheet, UnlinkAsksFirstAndCancelReturnsToManage) {
  int closes = 0;
  // A bound number makes the sheet open at managing it. The subtitle shows that number unmasked,
  // with the 86 set apart.
  PhoneIdentitySheet sheet(nullptr, QStringLiteral("8613800138000"), {}, [&closes] { ++closes; });
  EXPECT_EQ(sheet.stage(), PhoneIdentitySheet::Stage::manage);
  EXPECT_EQ(sheet.subtitle(), QStringLiteral("+86 13800138000"));
  sheet.startUnlink();
  EXPECT_EQ(sheet.stage(), PhoneIdentitySheet::Stage::unlink);
  EXPECT_EQ(sheet.title(), QStringLiteral("解除手机号绑定？"));
  EXPECT_EQ(sheet.primaryButton()->text(), QStringLiteral("确认解除"));
  // With a number bound, cancelling steps back to the managing stage instead of closing the sheet,
  // which is why the close count stays at zero.
  sheet.secondaryButton()->click();
  EXPECT_EQ(sheet.stage(), PhoneIdentitySheet::Stage::manage);
  sheet.startReplace();
  EXPECT_EQ(sheet.title(), QStringLiteral("更换手机号"));
  sheet.back();
  EXPECT_EQ(sheet.stage(), PhoneIdentitySheet::Stage::manage);
  EXPECT_EQ(closes, 0);
}

// An empty form shows no error, and neither does an empty confirmation beside a long enough
// password, so a mismatch isn't reported before the user has begun to repeat it. No error
// therefore doesn't mean that the form is complete. The length counts characters: the six Chinese
// ones pass.
TEST(SecuritySection, FormErrorsComeInOrderAndEquivalentTextsMatch) {
  // Seven code units here against eight below, since the accent is a separate mark there; a plain
  // string comparison would call them different.
  const QString composed = QStringLiteral("caf\u00e9-12");
  const QString decomposed = QStringLiteral("cafe\u0301-12");
  const struct {
    QString next;
    QString confirm;
    const char *error;
  } cases[] = {
      {QString(), QString(), ""},
      {QStringLiteral("abc"), QStringLiteral("xyz"), "新密码至少 6 位"},  // the length comes first
      {QStringLiteral("密码六个字符"), QString(), ""},
      {QStringLiteral("secret-1"), QStringLiteral("secret-2"), "两次输入不一致"},
      {composed, decomposed, ""},  // the same text, however it was composed
  };
  for (const auto &c : cases)
    EXPECT_EQ(SecuritySection::formError(c.next, c.confirm), QString::fromUtf8(c.error)) << c.next.toStdString();
}

// The typed address is trimmed and lower-cased before the check, while the stored one is compared
// without regard to case but with its spaces kept. The dot has to come after an "@".
TEST(EmailIdentitySheet, AddressRule) {
  const std::optional<QString> none;
  const std::optional<QString> current = QStringLiteral("Lin@Example.com");
  const struct {
    const char *typed;
    std::optional<QString> current;
    bool working;
    bool ok;
  } cases[] = {
      {"  New@Example.COM \n", none, false, true},
      {"lin@example.com", current, false, false},  // the current address in other letter case
      {"lin@example.com", QStringLiteral("lin@example.com "), false, true},  // stored untrimmed: never matches
      {"first.last@example", none, false, false},  // the only dot before the "@"
      {"a@b.c@d", none, false, true},              // the service refuses it later
      {"no-at.example.com", none, false, false},
      {"new@example.com", none, true, false},      // a request runs
  };
  for (const auto &c : cases)
    EXPECT_EQ(EmailIdentitySheet::canSubmit(QString::fromUtf8(c.typed), c.current, c.working), c.ok) << c.typed;
  EXPECT_EQ(EmailIdentitySheet::normalized(QStringLiteral(" New@Example.COM\n")), QStringLiteral("new@example.com"));
}

TEST(ProfileSection, DemoModeRefusesPicksAndDropsAndOnlyTheFirstDroppedFileCounts) {
  QTemporaryDir dir;
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::green);
  const QString file = dir.filePath(QStringLiteral("a.png"));
  ASSERT_TRUE(image.save(file));
  const QString text = dir.filePath(QStringLiteral("b.txt"));
  // Opening for writing creates the file, and the temporary object closes it at once, leaving an
  // empty file that is no picture.
  QFile(text).open(QIODevice::WriteOnly);

  QWidget window;
  SheetPresenter presenter;
  presenter.attachTo(&window);
  ProfileSection::Inputs demo;
  demo.demoMode = true;
  // Both sections are stack objects with the window as parent. They are declared after it so that
  // they are destroyed first and leave its child list; otherwise the window would delete them
  // itself.
  ProfileSection locked(demo, &window);
  ProfileSection::Inputs live;
  ProfileSection open(live, &window);
  window.show();
  EXPECT_FALSE(locked.useAvatarFile(file));
  EXPECT_FALSE(locked.acceptAvatarDrop({QUrl::fromLocalFile(file)}));
  EXPECT_FALSE(locked.changeAvatarButton()->isEnabled());
  EXPECT_TRUE(presenter.isEmpty());

  // The picture in second place doesn't rescue the drop, because the text file comes first. A web
  // address is refused too, as it names no local file.
  EXPECT_FALSE(open.acceptAvatarDrop({QUrl::fromLocalFile(text), QUrl::fromLocalFile(file)}));
  EXPECT_FALSE(open.acceptAvatarDrop({QUrl(QStringLiteral("https://example.com/a.png"))}));
  EXPECT_TRUE(presenter.isEmpty());
  ASSERT_TRUE(open.acceptAvatarDrop({QUrl::fromLocalFile(file), QUrl::fromLocalFile(text)}));
  ASSERT_TRUE(open.cropping().has_value());
  // The crop starts from the picture at its full size, and its sheet is the single one on the
  // stack because the refused drops opened none.
  EXPECT_EQ(open.cropping()->image.size(), QSize(300, 200));
  EXPECT_EQ(presenter.stack().size(), 1);
}

}  // namespace
