/*
 * Runs the sign-in form through its stages: e-mail, password, e-mail code, phone number and SMS
 * code. The members hold the state, and sync() writes it into the widgets, so a flow changes
 * members first and then calls sync() or setStage(), which syncs and moves the focus. The flows
 * are coroutines that await the auth service and go on only if the view still exists. The
 * service's change signal also leads to sync(), which is how its busy state and error message
 * reach the form.
 */
#include "auth/LoginView.h"

#include "auth/AuthKeys.h"
#include "auth/AuthService.h"
#include "auth/AuthStyle.h"
#include "auth/AuthWidgets.h"
#include "auth/AuthContentScroll.h"
#include "auth/OtpBoxField.h"
#include "auth/ResetEmailSentDialog.h"
#include "auth/SiteLinks.h"
#include "auth/PhoneNumberForms.h"
#include "backend/BackendClient.h"
#include "platform/Graphemes.h"
#include "platform/KeychainSecretStore.h"
#include "platform/LanguagePreferences.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/Motion.h"
#include "ui/PrimaryButton.h"
#include "ui/TextField.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kResendWait = 60;
constexpr int kResetDialogFadeMs = 180;
constexpr int kMaxPhoneDigits = 11;

// Offline, signing in cannot work yet, but nothing made on this computer is lost: say so rather
// than only that the network is gone.
QString signInErrorText(const QString &error) {
  // Compares translated texts, so it matches only a message made from this same key in the current
  // language; other errors pass through unchanged.
  if (error == qvtr("网络好像断开了，请检查后重试。"))
    return qvtr("现在没有网络，暂时无法登录。你在这台电脑上的改动都保存在本机，联网后登录即可同步。");
  return error;
}

void showMessage(AuthText *line, const std::optional<QString> &error, const std::optional<QString> &notice) {
  // An error outranks a notice. With neither, the line is hidden so that the layout gives it no
  // room.
  if (error) {
    line->setPair(AuthStyle::systemRed);
    line->setText(signInErrorText(*error));
    line->show();
  } else if (notice) {
    line->setRole(ThemeColors::Role::textSecondary);
    line->setText(*notice);
    line->show();
  } else {
    line->clear();
    line->hide();
  }
}

}  // namespace

LoginView::LoginView(AuthService &auth, Preferences &defaults, QWidget *parent)
    : QWidget(parent), m_auth(auth), m_defaults(defaults) {
  openURL = [](const QUrl &url) { QDesktopServices::openUrl(url); };
  // A session the backend ended: signing in again starts from its address.
  if (const auto &ended = m_auth.endedSessionEmail()) m_email = *ended;
  auto *column = new QWidget;
  auto *v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  buildHeader(column);
  buildEmailBlock(column);
  buildCodeBlock(column);
  buildPhoneBlock(column);
  buildPhoneCodeBlock(column);
  buildTerms(column);

  m_frame = new AuthContentScroll(column, this);
  auto *root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->addWidget(m_frame);

  m_countdown.setInterval(1000);
  connect(&m_countdown, &QTimer::timeout, this, &LoginView::tickCountdown);
  connect(&m_auth, &AuthService::changed, this, &LoginView::sync);
  // The first sync shows the starting stage's block, so it comes before the focus is set.
  sync();
  applyFocusForStage();
}

LoginView::~LoginView() = default;

// --- Derived ------------------------------------------------------------------------------------

bool LoginView::emailLooksValid() const {
  const QString trimmed = m_email.trimmed();
  return trimmed.contains(QLatin1Char('@')) && trimmed.contains(QLatin1Char('.'));
}

bool LoginView::canSubmitPassword() const {
  return !m_auth.isWorking() && !m_email.isEmpty() && !m_password.isEmpty();
}

std::optional<QString> LoginView::normalizedPhone() const { return normalizedPhoneNumber(m_phone); }

QString LoginView::displayPhone() const {
  // A full number is grouped 3-4-4: 12345678901 becomes "+86 123 4567 8901". Shorter input stays
  // ungrouped, since the cuts are fixed positions.
  if (Graphemes::count(m_phone) == kMaxPhoneDigits)
    return QStringLiteral("+86 ") + m_phone.left(3) + QLatin1Char(' ') + m_phone.mid(3, 4) + QLatin1Char(' ') +
           m_phone.mid(7);
  return QStringLiteral("+86 ") + m_phone;
}

AuthSubmitButton *LoginView::primaryButton() const {
  switch (m_stage) {
    // Both stages share one block and one button; sync() changes its title.
    case Stage::email:
    case Stage::password: return m_emailSubmit;
    case Stage::code: return m_codeSubmit;
    case Stage::phone: return m_phoneSubmit;
    case Stage::phoneCode: return m_phoneCodeSubmit;
  }
  return m_emailSubmit;
}

AuthLinkButton *LoginView::resendLink() const { return m_stage == Stage::code ? m_codeResend : m_phoneResend; }
AuthLinkButton *LoginView::changeLink() const { return m_stage == Stage::code ? m_codeChange : m_phoneChange; }

QString LoginView::shownMessage() const {
  for (AuthText *line : {m_emailMessage, m_codeMessage, m_phoneMessage, m_phoneCodeMessage}) {
    // The check goes two parents up from the message line, so changing how the lines are nested
    // affects it. isVisibleTo() gives an answer even while the view itself is not shown.
    if (line->parentWidget()->parentWidget()->isVisibleTo(this) && line->isVisibleTo(this)) return line->text();
  }
  return {};
}

QString LoginView::subtitleText() const { return m_subtitle->text(); }
QString LoginView::phoneHintText() const { return m_phoneHint->isVisibleTo(this) ? m_phoneHint->text() : QString(); }

// --- Sync ---------------------------------------------------------------------------------------

void LoginView::sync() {
  // A setter below may lead back here through a signal; the nested call returns at once and the
  // outer one finishes the update.
  if (m_syncing) return;
  m_syncing = true;
  const bool busy = m_auth.isWorking();
  const auto &error = m_auth.errorMessage();
  const QString language = LanguagePreferences::shared().resolvedLanguageCode();
  // Fixed labels are kept with their translation keys, so a language change needs no more than a
  // sync.
  for (const auto &[label, key] : m_texts) label->setText(qvtr(key));

  // Header.
  m_headerStack->setCurrentIndex(m_stage == Stage::password ? 1 : 0);
  m_subtitle->setText(m_stage == Stage::code        ? qvtr("输入邮箱验证码")
                      : m_stage == Stage::phoneCode ? qvtr("输入短信验证码")
                                                    : qvtr("登录即可开始使用"));
  const QString trimmedEmail = m_email.trimmed();
  // One line in the column's full width, less the capsule's inner space.
  m_capsule->setText(QFontMetrics(m_capsule->font()).elidedText(trimmedEmail, Qt::ElideMiddle,
                                                                AuthStyle::contentMaxWidth - 2 * AuthStyle::capsulePadH));
  m_capsule->setToolTip(trimmedEmail);
  m_backButton->setEnabled(!busy);

  // E-mail and password.
  const bool emailStages = m_stage == Stage::email || m_stage == Stage::password;
  m_emailBlock->setVisible(emailStages);
  m_emailLabel->setText(m_stage == Stage::password ? qvtr("密码") : qvtr("邮箱"));
  // One label serves both boxes, so its accessible link must follow the box that is showing.
  KitAccessibility::setLabel(m_emailLabel, (m_stage == Stage::password ? m_passwordBox : m_emailBox)->field());
  m_forgotLink->setTitle(qvtr("忘记密码？"));
  m_forgotLink->setVisible(m_stage == Stage::password);
  m_emailBox->setVisible(m_stage != Stage::password);
  m_passwordBox->setVisible(m_stage == Stage::password);
  m_emailBox->field()->setPlaceholderText(qvtr("邮箱"));
  m_emailBox->field()->setBoundText(m_email);
  m_passwordBox->field()->setPlaceholderText(qvtr("密码（至少6位）"));
  m_passwordBox->field()->setBoundText(m_password);
  m_passwordBox->setSecure(!m_showPassword);
  // Shared by all views of the process: the first view that finds the fallback in use keeps the
  // notice for its lifetime, and later views do not repeat it.
  static bool keyringNoticeGiven = false;
  if (!m_keyringNotice && !keyringNoticeGiven && KeychainSecretStore::anyUsingFallback())
    m_keyringNotice = keyringNoticeGiven = true;
  // Only one notice fits. The password-reset hint comes first, then the ended session, then the
  // missing keyring.
  std::optional<QString> emailNotice = m_stage == Stage::password ? m_resetNotice : std::nullopt;
  if (!emailNotice && m_auth.endedSessionEmail())
    emailNotice = qvtr("登录已失效，请重新登录。这台电脑上还没有同步的改动都已保留，登录后会继续同步。");
  if (!emailNotice && m_keyringNotice) emailNotice = qvtr("这台电脑没有可用的钥匙串：下次打开应用时需要重新登录。");
  showMessage(m_emailMessage, error, emailNotice);
  m_emailSubmit->setTitle(m_stage == Stage::password ? qvtr("登录") : qvtr("继续"));
  m_emailSubmit->setWorking(busy);
  // The busy check after the colon belongs to the e-mail branch alone; canSubmitPassword() makes
  // its own.
  m_emailSubmit->setButtonEnabled(m_stage == Stage::password ? canSubmitPassword() : emailLooksValid() && !busy);
  m_phoneLink->setTitle(language == QLatin1String("zh-Hans") ? qvtr("使用手机号登录") : qvtr("使用手机号登录（仅中国大陆 +86）"));
  m_phoneLink->setVisible(m_stage == Stage::email);
  m_phoneLink->setEnabled(!busy);

  // E-mail code.
  m_codeBlock->setVisible(m_stage == Stage::code);
  m_codeInstruction->setText(qvtr("验证码已发送至 %@，请输入邮件里的 6 位验证码。", trimmedEmail));
  m_emailOtp->input()->setAccessibleDescription(m_codeInstruction->text());
  // Written only when different, so a sync caused by typing does not put the same code back into
  // the boxes.
  if (m_emailOtp->code() != m_otpCode) m_emailOtp->setCode(m_otpCode);
  showMessage(m_codeMessage, error, m_resendNotice);
  m_codeSubmit->setTitle(qvtr("验证并继续"));
  m_codeSubmit->setWorking(busy);
  // Counts user-perceived characters, not UTF-16 units.
  m_codeSubmit->setButtonEnabled(Graphemes::count(m_otpCode) == kCodeLength && !busy);
  m_codeResend->setTitle(qvtr("重新发送"));
  m_codeResend->setEnabled(!busy);
  m_codeChange->setTitle(qvtr("更换邮箱"));

  // Phone.
  m_phoneBlock->setVisible(m_stage == Stage::phone);
  m_phoneBox->field()->setPlaceholderText(qvtr("手机号"));
  m_phoneBox->field()->setBoundText(m_phone);
  m_phoneHint->setText(qvtr("仅支持中国大陆手机号（+86），其他地区请使用邮箱登录。"));
  // Simplified Chinese users do not get the region hint; the phone link's title above drops its
  // region note for them too.
  m_phoneHint->setVisible(language != QLatin1String("zh-Hans"));
  showMessage(m_phoneMessage, error, std::nullopt);
  m_phoneSubmit->setTitle(qvtr("获取验证码"));
  m_phoneSubmit->setWorking(busy);
  m_phoneSubmit->setButtonEnabled(normalizedPhone().has_value() && !busy);
  m_emailLink->setTitle(qvtr("使用邮箱登录"));
  m_emailLink->setEnabled(!busy);

  // SMS code.
  m_phoneCodeBlock->setVisible(m_stage == Stage::phoneCode);
  m_phoneCodeInstruction->setText(qvtr("验证码已发送至 %@，请输入短信里的 6 位验证码。", displayPhone()));
  m_phoneOtp->input()->setAccessibleDescription(m_phoneCodeInstruction->text());
  if (m_phoneOtp->code() != m_phoneCode) m_phoneOtp->setCode(m_phoneCode);
  showMessage(m_phoneCodeMessage, error, m_resendNotice);
  m_phoneCodeSubmit->setTitle(qvtr("验证并登录"));
  m_phoneCodeSubmit->setWorking(busy);
  m_phoneCodeSubmit->setButtonEnabled(Graphemes::count(m_phoneCode) == kCodeLength && !busy);
  if (m_phoneResendIn < 1) {
    m_phoneResend->setTitle(qvtr("重新发送"));
    m_phoneResend->setRole(ThemeColors::Role::textPrimary);
  } else {
    m_phoneResend->setTitle(qvtr("%lld 秒后可重发", qint64(m_phoneResendIn)));
    m_phoneResend->setRole(ThemeColors::Role::textTertiary);
  }
  // Stays disabled until the countdown reaches 0, even when the service is idle.
  m_phoneResend->setEnabled(!busy && m_phoneResendIn <= 0);
  m_phoneChange->setTitle(qvtr("更换手机号"));

  m_termsLink->setTitle(qvtr("条款和条件"));
  m_privacyLink->setTitle(qvtr("隐私政策"));

  // The countdown runs only while the SMS code stage shows and there is time left.
  const bool counting = m_stage == Stage::phoneCode && m_phoneResendIn > 0;
  // start() on a running QTimer begins the interval anew, so calling it on each sync would delay
  // the next tick while the user types.
  if (counting && !m_countdown.isActive()) m_countdown.start();
  if (!counting) m_countdown.stop();
  m_syncing = false;
}

void LoginView::setStage(Stage stage) {
  // Returns without a sync when the stage is unchanged; callers that changed other state and may
  // already be in this stage must sync themselves.
  if (m_stage == stage) return;
  m_stage = stage;
  sync();
  applyFocusForStage();
}

// The stage's field takes the keys when the view appears (the window was not shown at creation).
void LoginView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  QTimer::singleShot(0, this, [self = QPointer<LoginView>(this)] {
    // Runs one turn later, when the window can take the focus, and leaves it alone if a child
    // already has it.
    if (self && self->isVisible() && !self->isAncestorOf(QApplication::focusWidget())) self->applyFocusForStage();
  });
}

void LoginView::applyFocusForStage() {
  switch (m_stage) {
    case Stage::email: m_emailBox->field()->setFocus(Qt::OtherFocusReason); break;
    case Stage::password: m_passwordBox->field()->setFocus(Qt::OtherFocusReason); break;
    case Stage::phone: m_phoneBox->field()->setFocus(Qt::OtherFocusReason); break;
    case Stage::code:
    case Stage::phoneCode: break;  // the boxes take the focus themselves
  }
}

void LoginView::tickCountdown() {
  // After a send, 60 ticks bring the value to 0; the sync then enables the resend link and stops
  // the timer.
  if (m_phoneResendIn > 0) --m_phoneResendIn;
  sync();
}

void LoginView::writePendingProfileSetup(bool value) { m_defaults.setValue(AuthKeys::pendingProfileSetup, value); }

// --- Flows --------------------------------------------------------------------------------------

void LoginView::continueWithEmail() {
  // Checked here as well as on the button, so a call that comes another way starts no second
  // request.
  if (!emailLooksValid() || m_auth.isWorking()) return;
  m_auth.clearErrorMessage();
  // The view and service are passed as parameters, not captured: a coroutine copies its parameters
  // into its frame, while the temporary lambda and its captures are gone after the first
  // suspension. The QPointer turns null if the view is destroyed during an await, so it is tested
  // after each one.
  [](QPointer<LoginView> self, AuthService *auth) -> QCoro::Task<> {
    // Copied before the first await, so the status query and the code go to the same address even
    // if the user edits the box meanwhile.
    const QString address = self->m_email.trimmed();
    const std::optional<QString> status = co_await auth->emailSignupStatus(address);
    // An empty status means there is no answer to act on; the stage stays as it is.
    if (!self || !status) co_return;
    if (*status == QLatin1String("registered")) {
      self->writePendingProfileSetup(false);
      self->setStage(Stage::password);
      co_return;
    }
    const bool sent = co_await auth->sendEmailCode(address);
    if (!self || !sent) co_return;
    // An address not reported as registered gets the profile setup mark before the code stage
    // opens. The registered branch above clears it, so a mark from an earlier attempt does not
    // linger.
    self->writePendingProfileSetup(true);
    self->m_otpCode.clear();
    self->setStage(Stage::code);
  }(this, &m_auth);
}

void LoginView::submitPassword() {
  if (!canSubmitPassword()) return;
  [](QPointer<LoginView> self, AuthService *auth) -> QCoro::Task<> {
    // The address is trimmed, the password is sent exactly as typed.
    co_await auth->signIn(self->m_email.trimmed(), self->m_password);
    if (!self) co_return;
    // Success is read from the absence of an error message; the mark is left unchanged when
    // signing in fails.
    if (!auth->errorMessage()) self->writePendingProfileSetup(false);
  }(this, &m_auth);
}

void LoginView::primaryAction() {
  switch (m_stage) {
    case Stage::password: submitPassword(); break;
    case Stage::email: continueWithEmail(); break;
    case Stage::code: submitEmailCode(); break;
    case Stage::phone: sendPhoneCode(); break;
    case Stage::phoneCode: verifyPhoneCode(); break;
  }
}

void LoginView::forgotPassword() {
  const QString address = m_email.trimmed();
  // The old hint and error go first, so what shows afterwards belongs to this click.
  m_resetNotice.reset();
  m_auth.clearErrorMessage();
  if (address.contains(QLatin1Char('@')) && address.contains(QLatin1Char('.'))) {
    // The address is handed over by value, so the dialog names the one the mail was requested for,
    // whatever the box holds by then.
    [](QPointer<LoginView> self, AuthService *auth, QString address) -> QCoro::Task<> {
      co_await auth->sendPasswordReset(address);
      if (!self) co_return;
      if (!auth->errorMessage()) self->showResetDialog(address);
    }(this, &m_auth, address);
  } else {
    m_resetNotice = qvtr("请先在上方输入注册邮箱，再点忘记密码。");
  }
  sync();
}

void LoginView::showResetDialog(const QString &address) {
  m_resetEmailSentTo = address;
  // A second request replaces the open dialog instead of stacking another on it.
  if (m_resetDialog) m_resetDialog->deleteLater();
  m_resetDialog = new ResetEmailSentDialog(address, [this] { dismissResetDialog(); }, this);
  m_resetDialog->setGeometry(rect());
  m_resetDialog->show();
  m_resetDialog->raise();
}

void LoginView::dismissResetDialog() {
  m_resetEmailSentTo.reset();
  if (m_resetDialog) {
    Motion::fadeAway(m_resetDialog, MotionCurve::easeIn(kResetDialogFadeMs));
    m_resetDialog->hide();
    // This runs from the dialog's own callback, so deletion waits for the event loop; deleting it
    // here would destroy the object whose code is still running.
    m_resetDialog->deleteLater();
  }
  m_resetDialog = nullptr;
}

void LoginView::returnToEmailStage() {
  // The password and code are dropped, but the e-mail address stays so that the user can correct
  // it.
  m_password.clear();
  m_otpCode.clear();
  m_resetNotice.reset();
  m_resendNotice.reset();
  m_auth.clearErrorMessage();
  // setStage() would return early here and leave the cleared fields on screen.
  if (m_stage == Stage::email) {
    sync();
    return;
  }
  setStage(Stage::email);
}

void LoginView::switchToPhoneStage() {
  m_auth.clearErrorMessage();
  m_resendNotice.reset();
  m_phoneCode.clear();
  setStage(Stage::phone);
}

void LoginView::setPhoneText(const QString &text) {
  QString digits;
  int kept = 0;
  const QString numeric = PhoneNumberForms::numericCharacters(text);
  for (int i = 0; i < numeric.size() && kept < kMaxPhoneDigits; ++i) {
    digits += numeric.at(i);
    // Counts code points: the first half of a surrogate pair is not counted, so a pair takes one
    // of the 11 places and is never cut in two. Of 12 plain digits, the first 11 stay.
    if (!numeric.at(i).isHighSurrogate()) ++kept;
  }
  // Set before the field is rewritten, so anything that reacts to the new text already sees the
  // filtered number.
  m_phone = digits;
  if (digits != text) {
    const int cursor = m_phoneBox->field()->cursorPosition();
    m_phoneBox->field()->setText(digits);
    // Puts the cursor back where it was, or at the end if the filtered text is shorter.
    m_phoneBox->field()->setCursorPosition(qMin(cursor, int(digits.size())));
  }
  m_auth.clearErrorMessage();
  sync();
}

void LoginView::sendPhoneCode() {
  const auto number = normalizedPhone();
  if (!number || m_auth.isWorking()) return;
  m_auth.clearErrorMessage();
  [](QPointer<LoginView> self, AuthService *auth, QString number) -> QCoro::Task<> {
    const bool sent = co_await auth->sendSMSCode(number);
    // On failure the view stays in the phone stage and no countdown starts.
    if (!self || !sent) co_return;
    self->m_phoneCode.clear();
    self->m_resendNotice.reset();
    // Set before the stage changes, so the sync inside setStage() already starts the countdown.
    self->m_phoneResendIn = kResendWait;
    self->setStage(Stage::phoneCode);
    // Covers the case where the SMS code stage was already showing and setStage() did nothing.
    self->sync();
  }(this, &m_auth, *number);
}

void LoginView::verifyPhoneCode() {
  const auto number = normalizedPhone();
  if (!number || Graphemes::count(m_phoneCode) != kCodeLength) return;
  // The same code is not sent again while its request is running, for example when Return follows
  // a completed entry. The mark is cleared after the answer, so the same code can be retried.
  if (m_verifyingPhoneCode == m_phoneCode) return;
  m_verifyingPhoneCode = m_phoneCode;
  [](QPointer<LoginView> self, AuthService *auth, QString number, QString code) -> QCoro::Task<> {
    // Written before the request goes out, so the mark is already off when a successful sign-in is
    // reported.
    self->writePendingProfileSetup(false);
    const bool ok = co_await auth->verifySMSCode(number, code);
    if (!self) co_return;
    self->m_verifyingPhoneCode.reset();
    if (ok) {
      self->m_phoneCode.clear();
      self->m_resendNotice.reset();
    }
    self->sync();
  }(this, &m_auth, *number, m_phoneCode);
}

void LoginView::resendPhoneCode() {
  const auto number = normalizedPhone();
  // The countdown stops at exactly 0, so this refuses a resend while time is left.
  if (!number || m_phoneResendIn != 0) return;
  m_resendNotice.reset();
  sync();
  [](QPointer<LoginView> self, AuthService *auth, QString number) -> QCoro::Task<> {
    const bool sent = co_await auth->sendSMSCode(number);
    // A failed resend leaves the countdown at 0, and the user can try again at once.
    if (!self || !sent) co_return;
    self->m_resendNotice = qvtr("验证码已重新发送。");
    self->m_phoneResendIn = kResendWait;
    self->sync();
  }(this, &m_auth, *number);
}

// The number stays for editing. The remaining wait is not reset here: sync() stops the timer
// outside the SMS code stage, and the next successful send sets it to 60 again.
void LoginView::changePhone() {
  m_phoneCode.clear();
  m_resendNotice.reset();
  m_auth.clearErrorMessage();
  setStage(Stage::phone);
  sync();
}

void LoginView::submitEmailCode() {
  // Works like the SMS guard: one request at a time for a given code, with the mark cleared after
  // the answer.
  if (m_verifyingEmailCode == m_otpCode) return;
  m_verifyingEmailCode = m_otpCode;
  [](QPointer<LoginView> self, AuthService *auth, QString address, QString code) -> QCoro::Task<> {
    const bool ok = co_await auth->verifyEmailCode(address, code);
    if (!self) co_return;
    self->m_verifyingEmailCode.reset();
    if (ok) {
      self->m_otpCode.clear();
      self->m_resendNotice.reset();
    }
    // Needed on failure too, so that the boxes and button match the state after the request.
    self->sync();
  }(this, &m_auth, m_email.trimmed(), m_otpCode);
}

void LoginView::resendEmailCode() {
  // Removes the earlier confirmation first, so a new one appears only if this send succeeds.
  m_resendNotice.reset();
  sync();
  [](QPointer<LoginView> self, AuthService *auth, QString address) -> QCoro::Task<> {
    const bool sent = co_await auth->sendEmailCode(address);
    if (!self || !sent) co_return;
    self->m_resendNotice = qvtr("验证码已重新发送。");
    self->sync();
  }(this, &m_auth, m_email.trimmed());
}

// --- Events -------------------------------------------------------------------------------------

void LoginView::keyPressEvent(QKeyEvent *event) {
  // Qt passes a key press up to this view only when the focused child did not accept it, so a
  // field that handles Return itself is not doubled here.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The primary button is the window's default action.
    primaryButton()->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LoginView::changeEvent(QEvent *event) {
  // Enough for a language change, because sync() sets the translated texts anew from their keys.
  if (event->type() == QEvent::LanguageChange) sync();
  QWidget::changeEvent(event);
}

void LoginView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The dialog covers the view but sits in no layout, so its size has to follow by hand.
  if (m_resetDialog) m_resetDialog->setGeometry(rect());
}
