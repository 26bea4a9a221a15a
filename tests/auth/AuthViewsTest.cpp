// The code boxes, the reset-mail card and the two account forms, driven offscreen.
#include "AuthTestSupport.h"

#include "auth/AuthContentScroll.h"
#include "auth/AuthService.h"
#include "auth/AuthWidgets.h"
#include "auth/OtpBoxField.h"
#include "auth/ProfileSetupView.h"
#include "auth/ResetEmailSentDialog.h"
#include "auth/SetNewPasswordView.h"

#include <QPushButton>
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "ui/Fonts.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace authtest;

namespace {

// Counts the calls of onFilled and keeps the codes reported by codeChanged in order, so a test can
// tell how often the field reacted as well as what it ended up holding.
struct OtpHarness {
  OtpBoxField field{6};
  int filled = 0;
  QStringList reported;
  OtpHarness() {
    // Both callbacks capture this. The field is a QObject, so the harness can't be copied and the
    // captured address stays good for its whole life.
    field.onFilled = [this] { ++filled; };
    QObject::connect(&field, &OtpBoxField::codeChanged, [this](const QString &c) { reported.append(c); });
    field.show();
    // Stops as soon as the field has the focus, or after 500 ms without it. The result is dropped
    // on purpose: a run where the window never gets the focus still goes on, which is why the
    // tests ask isFieldFocused() before they check a box that depends on it.
    waitFor([this] { return field.isFieldFocused() || !field.isVisible(); }, 500);
  }
  // Appends to what the input holds and sets the whole text in one go, so "12" followed by "3456"
  // reaches the field as two changes, not six.
  void paste(const QString &text) { field.input()->setText(field.input()->text() + text); }
};

// One input and its outcome. filledCalls is the exact number of onFilled calls, not just whether
// the field got full. name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
struct OtpCase {
  const char *name;
  const char *typed;
  const char *kept;
  int filledCalls;
};

class OtpCleaning : public ::testing::TestWithParam<OtpCase> {};

TEST_P(OtpCleaning, KeepsNumericCharactersUpToSix) {
  const OtpCase &c = GetParam();
  OtpHarness h;
  h.paste(QString::fromUtf8(c.typed));
  EXPECT_EQ(h.field.code(), QString::fromUtf8(c.kept));
  EXPECT_EQ(h.filled, c.filledCalls);
  // An input with nothing to keep may go unreported. If anything was reported, the last report
  // must agree with the final code.
  if (!h.reported.isEmpty()) {
    EXPECT_EQ(h.reported.last(), QString::fromUtf8(c.kept));
  }
}

// "123456" needs no cleaning and fills the boxes once. In the sentence, 482913 takes all six
// places, so the 5 of "5 分钟" is a seventh digit and is dropped. Full-width digits count as digits
// and are kept as typed, not turned into ASCII.
INSTANTIATE_TEST_SUITE_P(
    Inputs, OtpCleaning,
    ::testing::Values(OtpCase{"Letter", "a", "", 0},
                      OtpCase{"SixDigits", "123456", "123456", 1},
                      // The pasted text and the cleaned write-back are both handled.
                      OtpCase{"PastedWithSpaces", "12 34 56", "123456", 2},
                      OtpCase{"SentenceWithCodeAndMore", "您的验证码是 482913，5 分钟内有效", "482913", 2},
                      OtpCase{"FullWidthDigits", "１２３４５６", "１２３４５６", 1},
                      OtpCase{"FiveDigits", "12345", "12345", 0}),
    [](const ::testing::TestParamInfo<OtpCase> &info) { return std::string(info.param.name); });

TEST(OtpBoxField, SeventhDigitIsDroppedAndDeletingReopensTheLastBox) {
  OtpHarness h;
  h.paste(QStringLiteral("123456"));
  ASSERT_EQ(h.filled, 1);
  // With all six digits in place no box waits for input, which the field reports as -1.
  EXPECT_EQ(h.field.activeBox(), -1);
  QTest::keyClick(h.field.input(), Qt::Key_7);
  EXPECT_EQ(h.field.code(), QStringLiteral("123456"));
  // The 7 makes the text seven digits long, and cutting it back to 123456 is a second change. Each
  // of the two finds a full code, so the count goes from 1 to 3.
  EXPECT_EQ(h.filled, 3);
  QTest::keyClick(h.field.input(), Qt::Key_Backspace);
  EXPECT_EQ(h.field.code(), QStringLiteral("12345"));
  // Five digits are not a full code, so deleting adds no call.
  EXPECT_EQ(h.filled, 3);
  if (h.field.isFieldFocused()) {
    // Boxes are counted from 0: 5 is the sixth box, the one just emptied.
    EXPECT_EQ(h.field.activeBox(), 5);
  }
  h.field.setCode(QString());
  EXPECT_EQ(h.field.code(), QString());
  if (h.field.isFieldFocused()) {
    EXPECT_EQ(h.field.activeBox(), 0);
  }
}

// Qt keeps the returned interface in its own cache, so callers must not delete it.
QAccessibleInterface *accessibleOf(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }

TEST(OtpBoxField, NamesTheBoxTheNextDigitGoesToInTheAppLanguage) {
  OtpHarness h;
  // Asks again on every call, so each check reads the name as it is after the step before it.
  const auto name = [&h] { return accessibleOf(h.field.input())->text(QAccessible::Name); };
  EXPECT_EQ(name(), QStringLiteral("第 1 位，共 6 位"));
  h.paste(QStringLiteral("12"));
  EXPECT_EQ(name(), QStringLiteral("第 3 位，共 6 位"));
  h.paste(QStringLiteral("3456"));
  // The position is the number of digits held plus one, but stops at six: two digits give 3, six
  // digits give 6 and not 7.
  EXPECT_EQ(name(), QStringLiteral("第 6 位，共 6 位"));
  LanguagePreferences &language = LanguagePreferences::shared();
  language.setSelection(AppLanguage::english);
  language.applyTranslations();
  // Lets events posted by the language switch arrive before the name is read again.
  QCoreApplication::processEvents();
  EXPECT_EQ(name(), QStringLiteral("Digit 6 of 6"));
  h.field.setCode(QStringLiteral("1"));
  EXPECT_EQ(name(), QStringLiteral("Digit 2 of 6"));
  // The language is shared by the whole process, and other tests compare Chinese titles. The
  // checks above are EXPECTs, so this line is reached even when one of them fails.
  language.setSelection(AppLanguage::system);
  language.applyTranslations();
}

TEST(AuthWidgets, EyeAndLinksAreControlsAScreenReaderCanPress) {
  AuthInputBox box(QStringLiteral("lock"), QStringLiteral("密码"), {});
  box.setSecure(true);
  box.addEyeButton([&box] { box.setSecure(!box.isSecure()); });
  box.show();
  QAccessibleInterface *eye = accessibleOf(box.findChild<AuthSymbolButton *>());
  EXPECT_EQ(eye->role(), QAccessible::CheckBox);
  EXPECT_EQ(eye->text(QAccessible::Name), QStringLiteral("显示密码"));
  EXPECT_FALSE(eye->state().checked);
  // Toggles through the accessibility action, not the mouse. The action has to run the callback
  // given to addEyeButton, which is what changes the echo mode checked below.
  eye->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(eye->state().checked);
  EXPECT_EQ(box.field()->echoMode(), QLineEdit::Normal);

  int clicks = 0;
  AuthLinkButton link(QStringLiteral("重新发送"), qvFont(12), ThemeColors::Role::textSecondary);
  QObject::connect(&link, &AuthLinkButton::clicked, [&clicks] { ++clicks; });
  QAccessibleInterface *l = accessibleOf(&link);
  EXPECT_EQ(l->role(), QAccessible::Button);
  EXPECT_EQ(l->text(QAccessible::Name), QStringLiteral("重新发送"));
  link.setTitle(QStringLiteral("60 秒后可重发"));
  // The interface was fetched before the title changed, so the name must come from the current
  // title and not from a stored copy.
  EXPECT_EQ(l->text(QAccessible::Name), QStringLiteral("60 秒后可重发"));
  l->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
  link.setEnabled(false);
  // A disabled link stops offering the press action altogether, so a screen reader doesn't present
  // it as something to press.
  EXPECT_FALSE(l->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST(OtpBoxField, AnInitialTextIsShownUncleanedUntilItsFirstChange) {
  OtpBoxField field(6);
  int filled = 0;
  field.onFilled = [&filled] { ++filled; };
  // Set before the field is shown, the text is kept as given, letters included. The next setCode
  // is the first change, and it cleans the whole text: "12ab3" becomes "123", three digits, so
  // onFilled stays silent.
  field.setCode(QStringLiteral("12ab"));
  EXPECT_EQ(field.code(), QStringLiteral("12ab"));
  field.show();
  field.setCode(QStringLiteral("12ab3"));
  EXPECT_EQ(field.code(), QStringLiteral("123"));
  EXPECT_EQ(filled, 0);
  EXPECT_EQ(field.sizeHint(), QSize(314, 54));
}

TEST(ResetEmailSentDialog, DismissesFromBackdropAndButtonOnly) {
  QWidget owner;
  owner.resize(880, 600);
  int dismissed = 0;
  // The dialog is a child of owner, which deletes it. Created before owner.show(), it becomes
  // visible together with owner.
  auto *dialog = new ResetEmailSentDialog(QStringLiteral("someone@example.test"), [&dismissed] { ++dismissed; }, &owner);
  owner.show();
  EXPECT_TRUE(dialog->message().contains(QStringLiteral("someone@example.test")));
  EXPECT_EQ(dialog->card()->width(), 320);
  QTest::mouseClick(dialog->card(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(dismissed, 0);
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dismissed, 1);
  QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
  // The callback only counts and leaves the dialog open, so the same dialog can take the button
  // click after the backdrop click.
  EXPECT_EQ(dismissed, 2);
}

// Keys alone: the dialog's button has the focus, Tab stays on it, Return, Space and Escape dismiss.
TEST(ResetEmailSentDialog, TheKeysReachAndDismissIt) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    QWidget owner;
    owner.resize(880, 600);
    auto *behind = new QPushButton(QStringLiteral("后面"), &owner);
    owner.show();
    // A widget has the keyboard focus only inside the active window, so the hasFocus() checks need
    // owner to be active first.
    QApplication::setActiveWindow(&owner);
    // Focused before the dialog exists, so there is a known widget for the focus to return to.
    behind->setFocus();
    int dismissed = 0;
    auto *dialog = new ResetEmailSentDialog(QStringLiteral("someone@example.test"), [&dismissed] { ++dismissed; }, &owner);
    dialog->show();
    // Has to hold before going on: the key clicks below go to whichever widget has the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->okButton()->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(dialog->okButton()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(dismissed, 1) << key;
    // The callback closes nothing here, so deleting the dialog is what ends it. The focus must
    // then be back on the button behind.
    delete dialog;
    EXPECT_TRUE(behind->hasFocus()) << key;
  }
}

// In the dark appearance the artwork loses the same share of full intensity on every channel
// (brightness), so dark areas go darker rather than keeping a scaled share of their light.
TEST(AuthContentScroll, DarkAppearanceLowersTheArtworksBrightness) {
  // Renders the brand panel in one appearance. The preference is written before refresh(), and the
  // frame is created after it, so the panel is drawn with the new theme from the start.
  const auto panelIn = [](const char *appearance) {
    Theme::instance().install();
    Preferences::standard().setValue(QStringLiteral("mac.appearance"), QString::fromLatin1(appearance));
    Theme::instance().refresh();
    AuthContentScroll frame(new QWidget);
    frame.resize(880, 600);
    frame.show();
    return frame.brandPanel()->grab().toImage();
  };
  const QImage light = panelIn("light");
  const QImage dark = panelIn("dark");
  // Preferences and theme are shared by the process, so the appearance is put back before any
  // check can end the test.
  Preferences::standard().setValue(QStringLiteral("mac.appearance"), QStringLiteral("system"));
  Theme::instance().refresh();
  // The loop reads both pictures at the same coordinates, so different sizes must stop the test
  // here.
  ASSERT_EQ(light.size(), dark.size());
  // Between 0.22 and 0.5 of the height the shade is clear: only the picture shows.
  int lit = 0;
  int off = 0;
  // Stays a little inside the clear band, from 25 to 48 percent of the height, and samples every
  // 7th row and 11th column instead of every pixel.
  for (int y = light.height() * 25 / 100; y < light.height() * 48 / 100; y += 7) {
    for (int x = 3; x < light.width(); x += 11) {
      const QRgb l = light.pixel(x, y);
      const QRgb d = dark.pixel(x, y);
      // Proves there is something to compare: on an all-black picture both versions would be equal
      // and the check below would pass without meaning.
      if (qGray(l) > 40) ++lit;
      // Takes 20 off each channel and stops at 0: 200 becomes 180, 100 becomes 80 and 12 becomes
      // 0. Scaling by 0.9 would also give 180 for 200, but 90 for 100. A difference of 1 is
      // allowed for rounding.
      const auto darker = [](int v) { return std::max(0, v - 20); };
      if (std::abs(qRed(d) - darker(qRed(l))) > 1 || std::abs(qGreen(d) - darker(qGreen(l))) > 1 ||
          std::abs(qBlue(d) - darker(qBlue(l))) > 1)
        ++off;
    }
  }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(off, 0);
}

class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    prefs = makePreferences();
    c = makeClient();
    auth = std::make_unique<AuthService>(*c.client, *prefs);
    // A failed ASSERT in SetUp keeps the test body from running, so no test starts with an account
    // that is still loading.
    ASSERT_TRUE(waitFor([&] { return !auth->isLoading(); }));
  }
  // What the user's edit does: the field shows the text and reports it.
  static void type(AuthInputBox *box, const QString &text) {
    box->field()->setFocus();
    box->field()->setText(text);
    if (box->field()->onTextChanged) box->field()->onTextChanged(text);
  }
  std::unique_ptr<Preferences> prefs;
  Client c;
  // Built from the two members above and declared last, so it is destroyed first, while both still
  // exist.
  std::unique_ptr<AuthService> auth;
};

TEST_F(FormTest, ProfileSetupEnablesSubmitOnlyForACompleteForm) {
  ProfileSetupView view(*auth, *prefs);
  view.resize(880, 600);
  view.show();
  struct Step {
    const char *nickname;
    const char *password;
    const char *confirm;
    bool enabled;
    bool mismatch = false;  // the line explaining the disabled button shows
  };
  // Each row retypes all three fields over the row before, so the state counts only after the
  // third. Five characters are too few even when both entries match, and that shows no mismatch
  // line. The comparison is case-sensitive, and spaces around a nickname that has other characters
  // do no harm.
  const Step steps[] = {{"\u3000 ", "secret", "secret", false},  // ideographic and plain spaces only
                        {" 小王 ", "12345", "12345", false},
                        {" 小王 ", "123456", "123457", false, true},
                        {" 小王 ", "Secret", "secret", false, true},
                        {" 小王 ", "123456", "", false},  // nothing typed twice yet
                        {" 小王 ", "123456", "123456", true},
                        {"小王", "😀😀😀😀😀😀", "😀😀😀😀😀😀", true}};
  for (const Step &s : steps) {
    type(view.nicknameBox(), QString::fromUtf8(s.nickname));
    type(view.passwordBox(), QString::fromUtf8(s.password));
    type(view.confirmBox(), QString::fromUtf8(s.confirm));
    EXPECT_EQ(view.canSubmit(), s.enabled) << s.nickname << "/" << s.password << "/" << s.confirm;
    EXPECT_EQ(view.submitButton()->isButtonEnabled(), s.enabled);
    EXPECT_EQ(view.mismatchText(), s.mismatch ? QStringLiteral("两次输入的密码不一致。") : QString()) << s.password << "/" << s.confirm;
  }
  // Signing out clears the pending flag at once.
  prefs->setValue(QStringLiteral("mac.pendingProfileSetup"), true);
  view.signOutButton()->click();
  // No event loop runs between the click and this check, so the flag must be cleared within the
  // click, without waiting for an answer from the backend. It is stored as false, not removed.
  EXPECT_EQ(prefs->boolValue(QStringLiteral("mac.pendingProfileSetup")), std::optional<bool>(false));
}

TEST_F(FormTest, SetNewPasswordShowsMismatchAndMovesFocusOnReturn) {
  SetNewPasswordView view(*auth);
  view.resize(880, 600);
  view.show();
  QApplication::setActiveWindow(&view);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.passwordBox()->field()->hasFocus(); }));  // focused on appearing
  type(view.passwordBox(), QStringLiteral("abcde"));
  QTest::keyClick(view.passwordBox()->field(), Qt::Key_Return);
  // Where the window can't become active, hasFocus() stays false even after a correct move, so the
  // check is waived there.
  EXPECT_TRUE(view.confirmBox()->field()->hasFocus() || !view.isActiveWindow());
  type(view.confirmBox(), QStringLiteral("abcdf"));
  // The mismatch shows although both entries have only five characters: it doesn't wait for the
  // minimum length.
  EXPECT_TRUE(view.showsMismatch());
  EXPECT_EQ(view.mismatchText(), QStringLiteral("两次输入的密码不一致。"));
  EXPECT_FALSE(view.canSave());
  type(view.passwordBox(), QStringLiteral("密码密码密码"));
  type(view.confirmBox(), QStringLiteral("密码密码密码"));
  EXPECT_FALSE(view.showsMismatch());
  EXPECT_TRUE(view.canSave());

  // Cancel ends the recovery first, then signs out.
  auth->setPasswordRecovery(true);
  view.cancelButton()->click();
  // Checked right after the click with no waiting, so recovery must end before the sign-out has
  // had time to finish.
  EXPECT_FALSE(auth->isPasswordRecovery());
}

}  // namespace
