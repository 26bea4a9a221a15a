/*
 * Runs the phone sheet as a small state machine: four stage pages sit in one column and one of
 * them is visible at a time. User actions check their preconditions, start an AuthService call
 * through runAccountCall, and on success move to another stage or report a message and close. On
 * failure the stage stays and the service's error text appears in it. refresh() derives the
 * buttons, error lines and resend countdown from the members and the service's state, so code that
 * changes that state must be followed by a refresh.
 */
#include "settings/PhoneIdentitySheet.h"

#include "auth/AuthService.h"
#include "auth/PhoneNumberForms.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "settings/AccountCall.h"
#include "ui/FieldLabel.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsRow.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kPhoneSheetWidth = 420;
constexpr int kNumberLength = 11;
constexpr int kCodeLength = 6;
constexpr int kResendSeconds = 60;
constexpr int kManagePadding = 6;
constexpr int kNumberRowSpacing = 9;
constexpr int kCaptionGap = 6;  // between a field and its caption (the page's other gaps are 12)

// Keeps the numeric characters of `field`, at most `limit` of them (counted as they are seen, so a
// digit outside the basic plane is never cut in two); writes back only on a change.
void filterDigits(TextField *field, int limit) {
  // Writing back emits textChanged, which runs this filter again; the second pass finds nothing to
  // change, and the comparison below ends the recursion.
  const QString kept = Graphemes::first(PhoneNumberForms::numericCharacters(field->text()), limit);
  if (kept != field->text()) field->setText(kept);
}

KitLabel *errorLine() {
  auto *l = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::danger);
  l->setWordWrap(true);
  return l;
}

// Makes an empty stage page. Callers cast its layout() to QVBoxLayout to add spacing and rows, so
// the layout type here must not change.
QWidget *page(int vertical) {
  auto *w = new QWidget;
  auto *v = new QVBoxLayout(w);
  v->setContentsMargins(Tokens::Space::xl, vertical, Tokens::Space::xl, vertical);
  v->setSpacing(Tokens::Space::lg);
  return w;
}

}  // namespace

// Reduces the text to its digits, picks a prefix, then keeps the first three and last four digits.
// "8613800138000" has 13 digits and starts with 86, so it becomes "+86 138 **** 8000"; a bare
// "13800138000" gives the same. "+14155550123" has 11 digits but an explicit plus, so it is not
// taken for a mainland number and becomes "+141 **** 0123".
QString PhoneIdentitySheet::maskedPhoneNumber(const QString &phone) {
  QString digits = PhoneNumberForms::numericCharacters(phone);
  const bool plus = phone.startsWith(u'+');
  QString prefix = plus || digits.size() >= 12 ? QStringLiteral("+") : QString();
  if (digits.size() == 13 && digits.startsWith(QLatin1String("86"))) {
    digits = digits.mid(2);
    prefix = QStringLiteral("+86 ");
  } else if (digits.size() == 11 && digits.startsWith(u'1') && !plus) {
    prefix = QStringLiteral("+86 ");
  }
  // With fewer than seven digits the first three and last four would overlap and repeat digits, so
  // the text is returned as it came.
  if (digits.size() < 7) return phone;
  return prefix + digits.left(3) + QStringLiteral(" **** ") + digits.right(4);
}

// Builds all pages and all footer buttons up front; later stages only show and hide them. The
// first stage is taken from the member m_currentPhone, because the parameter has been moved from
// by then, so m_currentPhone must stay declared before m_stage.
PhoneIdentitySheet::PhoneIdentitySheet(AuthService *auth, std::optional<QString> currentPhone,
                                       std::function<void(const QString &)> onResult, std::function<void()> close,
                                       QWidget *parent)
    : QWidget(parent), m_auth(auth), m_currentPhone(std::move(currentPhone)), m_onResult(std::move(onResult)),
      m_close(std::move(close)), m_stage(m_currentPhone ? Stage::manage : Stage::enter) {
  setFixedWidth(kPhoneSheetWidth);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
  setPalette(pal);
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  m_pages = new QWidget;

  // manage
  QWidget *manage = page(kManagePadding);
  m_replace = new SettingsButton(qvtr("更换"));
  m_unlink = new SettingsButton(qvtr("解除"), {}, false, true);
  manage->layout()->addWidget(
      new SettingsRow(qvtr("更换手机号"), m_replace, SettingsRow::detailText(qvtr("验证码将发送到新的中国大陆手机号"))));
  manage->layout()->addWidget(new SettingsRow(
      qvtr("解除绑定"), m_unlink, SettingsRow::detailText(qvtr("解除后将不能再用该手机号登录，但仍可使用邮箱登录。")), true));

  // enter
  QWidget *enter = page(Tokens::Space::xl);
  auto *numberCaption = new FieldLabel(qvtr("手机号"));
  enter->layout()->addWidget(numberCaption);
  // The number row: "+86", a separator and the field, in the common chrome, 6 below its caption.
  auto *numberRow = new QWidget;
  auto *nh = new QHBoxLayout(numberRow);
  nh->setContentsMargins(0, 0, 0, 0);
  nh->setSpacing(kNumberRowSpacing);
  nh->addWidget(new KitLabel(QStringLiteral("+86"), qvFont(Tokens::Type::body, QFont::Medium), ThemeColors::Role::textPrimary));
  auto *separator = new QFrame;
  separator->setFixedSize(1, 16);
  separator->setAutoFillBackground(true);
  QPalette sp = separator->palette();
  sp.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::border));
  separator->setPalette(sp);
  nh->addWidget(separator);
  m_number = new TextField({qvtr("请输入 11 位手机号")});
  m_number->setAccessibleName(qvtr("手机号"));
  nh->addWidget(m_number, 1);
  // The chrome below wraps the whole row, not the field, so focus given to the row has to be
  // passed on to the field.
  numberRow->setFocusProxy(m_number);
  // The column adds its usual gap of 12 between the caption and the field; a spacer of 6 - 12 = -6
  // brings that down to 6.
  static_cast<QVBoxLayout *>(enter->layout())->addSpacing(kCaptionGap - Tokens::Space::lg);
  enter->layout()->addWidget(new TextFieldChrome(numberRow));
  // The enter, otp and unlink pages each add a line to this list. refresh() writes the same text
  // to all of them, and only the one on the visible page is seen.
  m_errorLines.append(errorLine());
  enter->layout()->addWidget(m_errorLines.last());

  // otp
  QWidget *otp = page(Tokens::Space::xl);
  otp->layout()->addWidget(new FieldLabel(qvtr("短信验证码")));
  m_code = new TextField({qvtr("请输入 6 位验证码")});
  m_code->setAccessibleName(qvtr("短信验证码"));
  static_cast<QVBoxLayout *>(otp->layout())->addSpacing(kCaptionGap - Tokens::Space::lg);
  otp->layout()->addWidget(new TextFieldChrome(m_code));
  auto *resendRow = new QHBoxLayout;
  resendRow->setSpacing(Tokens::Space::md);
  m_errorLines.append(errorLine());
  resendRow->addWidget(m_errorLines.last(), 1);
  m_resendNoticeLine = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary);
  // The error and this notice share the row; refresh() hides the notice while there is an error,
  // so they do not compete for the width.
  resendRow->addWidget(m_resendNoticeLine, 1);
  m_resend = new SettingsButton(qvtr("重新发送验证码"));
  resendRow->addWidget(m_resend);
  static_cast<QVBoxLayout *>(otp->layout())->addLayout(resendRow);

  // unlink
  QWidget *unlink = page(Tokens::Space::xl);
  auto *warning = new KitLabel(qvtr("解除后将不能再用该手机号登录，但仍可使用邮箱登录。"), qvFont(Tokens::Type::body),
                               ThemeColors::Role::textSecondary);
  warning->setWordWrap(true);
  unlink->layout()->addWidget(warning);
  m_errorLines.append(errorLine());
  unlink->layout()->addWidget(m_errorLines.last());

  // One page per stage, shown one at a time (a plain column keeps the pages, and their fields, in
  // stage order among the sheet's children, which a stacked layout does not).
  auto *pagesColumn = new QVBoxLayout(m_pages);
  pagesColumn->setContentsMargins(0, 0, 0, 0);
  // The order must match the Stage enum, because showStagePage() compares a page's index with
  // int(m_stage).
  for (QWidget *p : {manage, enter, otp, unlink}) {
    // The stretch takes the spare height, so a page's content stays at its top.
    static_cast<QVBoxLayout *>(p->layout())->addStretch(1);
    pagesColumn->addWidget(p);
    m_stagePages.append(p);
  }

  m_cancel = new SettingsButton(qvtr("取消"));
  m_later = new SettingsButton(qvtr("暂不绑定"));
  m_done = new SettingsButton(qvtr("完成"), {}, true);
  m_send = new SettingsButton(qvtr("发送验证码"), {}, true);
  m_verify = new SettingsButton(qvtr("验证并绑定"), {}, true);
  m_confirmUnlink = new SettingsButton(qvtr("确认解除"), {}, false, true);

  m_column->addWidget(m_pages, 1);
  // The footer holds the buttons of every stage; refresh() hides all six and shows the one or two
  // that belong to the current stage.
  m_column->addWidget(new SheetFooter({m_cancel, m_later, m_done, m_send, m_verify, m_confirmUnlink}));

  connect(m_replace, &QAbstractButton::clicked, this, &PhoneIdentitySheet::startReplace);
  connect(m_unlink, &QAbstractButton::clicked, this, &PhoneIdentitySheet::startUnlink);
  connect(m_cancel, &QAbstractButton::clicked, this, &PhoneIdentitySheet::back);
  connect(m_later, &QAbstractButton::clicked, this, [this] { m_close(); });
  connect(m_done, &QAbstractButton::clicked, this, [this] { m_close(); });
  connect(m_send, &QAbstractButton::clicked, this, &PhoneIdentitySheet::sendCode);
  connect(m_verify, &QAbstractButton::clicked, this, &PhoneIdentitySheet::verify);
  connect(m_confirmUnlink, &QAbstractButton::clicked, this, &PhoneIdentitySheet::confirmUnlink);
  connect(m_resend, &QAbstractButton::clicked, this, &PhoneIdentitySheet::resendCode);
  connect(m_number, &QLineEdit::textChanged, this, [this] {
    // Filtering comes first so that refresh() judges the text that stays in the field. Editing
    // also drops the last error, which concerned the earlier input.
    filterDigits(m_number, kNumberLength);
    clearError();
    refresh();
  });
  connect(m_code, &QLineEdit::textChanged, this, [this] {
    filterDigits(m_code, kCodeLength);
    clearError();
    // The "sent again" notice lasts only until the code field changes, which is why resendCode()
    // sets it after clearing the field.
    m_resendNotice.reset();
    refresh();
  });
  // Return passes the same test as the button, so the keyboard cannot start a call that the
  // disabled button would refuse.
  m_number->onReturn = [this] {
    if (canSendCode()) sendCode();
  };
  m_code->onReturn = [this] {
    if (canVerify()) verify();
  };
  m_countdown.setInterval(1000);
  connect(&m_countdown, &QTimer::timeout, this, &PhoneIdentitySheet::tick);
  // The working state and the error text both live in the service, so its signal is what updates
  // the buttons and error lines during a call.
  if (m_auth) connect(m_auth, &AuthService::changed, this, &PhoneIdentitySheet::refresh);

  // The service outlives a single sheet, so a message left from earlier use is dropped before the
  // first refresh.
  clearError();
  showStagePage();
  rebuildHeader();
  refresh();
  if (m_stage == Stage::enter) m_number->setBecomeFirstResponder(true);
}

PhoneIdentitySheet::~PhoneIdentitySheet() {
  // A message the sheet showed does not outlive it.
  if (m_auth) {
    // Disconnecting comes first: a changed signal raised while the message is cleared must not
    // call refresh() on a sheet that is being destroyed.
    disconnect(m_auth, nullptr, this, nullptr);
    m_auth->clearErrorMessage();
  }
}

void PhoneIdentitySheet::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, for example when the window is minimised. The
  // sheet is still open then, so its message is kept.
  if (!event->spontaneous() && m_auth) m_auth->clearErrorMessage();
}

void PhoneIdentitySheet::keyPressEvent(QKeyEvent *event) {
  const bool ret = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The manage stage has no text field to handle Return, so the key acts as its primary button
  // "完成". Other stages leave the key to the base class.
  if (ret && m_stage == Stage::manage) {
    m_close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PhoneIdentitySheet::showStagePage() {
  for (int i = 0; i < m_stagePages.size(); ++i) m_stagePages[i]->setVisible(i == int(m_stage));
}

bool PhoneIdentitySheet::isWorking() const { return m_auth && m_auth->isWorking(); }

void PhoneIdentitySheet::clearError() {
  if (m_auth) m_auth->clearErrorMessage();
}

QString PhoneIdentitySheet::title() const {
  switch (m_stage) {
    case Stage::manage: return qvtr("管理手机号");
    // The enter stage serves both a first binding and a replacement; a known current phone tells
    // them apart.
    case Stage::enter: return m_currentPhone ? qvtr("更换手机号") : qvtr("绑定手机号");
    case Stage::otp: return qvtr("验证手机号");
    case Stage::unlink: return qvtr("解除手机号绑定？");
  }
  return {};
}

QString PhoneIdentitySheet::subtitle() const {
  switch (m_stage) {
    case Stage::manage: {
      // The subtitle stays empty when the stored phone cannot be read as a mainland mobile number.
      const auto digits = m_currentPhone ? mainlandMobileDigits(*m_currentPhone) : std::nullopt;
      return digits ? QStringLiteral("+86 ") + *digits : QString();
    }
    case Stage::enter: return qvtr("验证码将发送到新的中国大陆手机号");
    case Stage::otp: {
      QString shown;
      // Falls back to the number as it was sent if it cannot be formatted.
      if (m_pendingPhone) shown = formattedMainlandPhone(*m_pendingPhone).value_or(*m_pendingPhone);
      return qvtr("验证码已发送至 %@", shown);
    }
    case Stage::unlink: return {};
  }
  return {};
}

QString PhoneIdentitySheet::errorText() const {
  // The manage page has no error line, so it reports no error even if the service holds one.
  if (m_stage == Stage::manage || !m_auth) return {};
  return m_auth->errorMessage().value_or(QString());
}

bool PhoneIdentitySheet::canSendCode() const {
  // Read as it is sent: digits of any script count as their ASCII digits.
  const QString phone = PhoneNumberForms::asciiDigits(m_number->text());
  // "13800138000" passes; ten digits fail the count, and "23800138000" fails on its first digit.
  // During a call nothing passes.
  return Graphemes::count(phone) == kNumberLength && phone.startsWith(u'1') && !isWorking();
}

bool PhoneIdentitySheet::canVerify() const {
  // m_pendingPhone is set only after a code was sent successfully, so a six-digit code alone is
  // not enough.
  return Graphemes::count(m_code->text()) == kCodeLength && m_pendingPhone && !isWorking();
}

SettingsButton *PhoneIdentitySheet::primaryButton() const {
  switch (m_stage) {
    case Stage::manage: return m_done;
    case Stage::enter: return m_send;
    case Stage::otp: return m_verify;
    case Stage::unlink: return m_confirmUnlink;
  }
  return nullptr;
}

SettingsButton *PhoneIdentitySheet::secondaryButton() const {
  switch (m_stage) {
    case Stage::manage: return nullptr;
    case Stage::enter:
    case Stage::unlink: return m_cancel;
    case Stage::otp: return m_later;
  }
  return nullptr;
}

// The one way to change stage after construction. The old stage's error is cleared before the new
// page is shown and refreshed, so it does not carry over.
void PhoneIdentitySheet::setStage(Stage stage) {
  if (m_stage == stage) return;
  m_stage = stage;
  clearError();
  showStagePage();
  // The timer runs only in the otp stage, and it starts here only if seconds are left. A caller
  // entering otp must therefore set m_secondsLeft first.
  if (stage == Stage::otp && m_secondsLeft > 0) m_countdown.start();
  else m_countdown.stop();
  rebuildHeader();
  refresh();
  // Focus is requested last, once showStagePage() has made the field's page visible.
  if (stage == Stage::enter) m_number->setBecomeFirstResponder(true);
  if (stage == Stage::otp) m_code->setBecomeFirstResponder(true);
}

void PhoneIdentitySheet::rebuildHeader() {
  // Title and subtitle are handed over at construction, so each stage change needs a new header.
  // Its close callback asks isWorking() at the time of the click, so the sheet is not closed in
  // the middle of a call.
  auto *header = new SheetHeader(title(), subtitle(), [this] {
    if (!isWorking()) m_close();
  });
  placeSheetHeader(m_column, m_header, header);
  m_header->setEnabled(!isWorking());
}

void PhoneIdentitySheet::refresh() {
  const bool working = isWorking();
  if (m_header) m_header->setEnabled(!working);
  m_replace->setEnabled(!working);
  m_unlink->setEnabled(!working);
  const QString error = errorText();
  for (KitLabel *line : m_errorLines) {
    line->setText(error);
    line->setVisible(!error.isEmpty());
  }
  m_resendNoticeLine->setText(m_resendNotice.value_or(QString()));
  // An error takes precedence over the notice, as both use the same row.
  m_resendNoticeLine->setVisible(error.isEmpty() && m_resendNotice.has_value());
  // The countdown is the button's own label, and the button can be used again only at zero. The
  // cast gives the argument the 64-bit width that %lld expects.
  m_resend->setText(m_secondsLeft > 0 ? qvtr("%lld 秒后可重新发送", qint64(m_secondsLeft)) : qvtr("重新发送验证码"));
  m_resend->setEnabled(m_secondsLeft == 0 && !working);

  for (SettingsButton *b : {m_cancel, m_later, m_done, m_send, m_verify, m_confirmUnlink}) b->hide();
  // The manage stage has no secondary button.
  if (SettingsButton *secondary = secondaryButton()) {
    secondary->show();
    secondary->setEnabled(!working);
  }
  SettingsButton *primary = primaryButton();
  primary->show();
  // A call shows as busy on the primary button, except in the manage stage, where that button only
  // closes the sheet and stays enabled.
  primary->setBusy(working && m_stage != Stage::manage);
  if (m_stage == Stage::enter) primary->setEnabled(canSendCode());
  else if (m_stage == Stage::otp) primary->setEnabled(canVerify());
  else if (m_stage == Stage::unlink) primary->setEnabled(!working);
  else primary->setEnabled(true);
}

void PhoneIdentitySheet::tick() {
  // Stops a tick that arrives after the stage was left or when no seconds remain, so the count
  // never goes below zero.
  if (m_stage != Stage::otp || m_secondsLeft <= 0) {
    m_countdown.stop();
    return;
  }
  --m_secondsLeft;
  // After 60 ticks the count is zero; the timer stops, and the refresh below still runs to enable
  // the resend button.
  if (m_secondsLeft == 0) m_countdown.stop();
  refresh();
}

void PhoneIdentitySheet::startReplace() {
  if (isWorking()) return;
  // Clears a number typed in an earlier visit to this stage, so a replacement starts from an empty
  // field.
  m_number->clear();
  setStage(Stage::enter);
}

void PhoneIdentitySheet::startUnlink() {
  if (isWorking()) return;
  setStage(Stage::unlink);
}

void PhoneIdentitySheet::back() {
  if (isWorking()) return;
  // With no bound phone there is no manage page to return to, so cancelling closes the sheet. With
  // one, enter and unlink lead back to manage. In the manage and otp stages nothing happens.
  if (m_stage == Stage::enter && !m_currentPhone) m_close();
  else if (m_stage == Stage::enter || m_stage == Stage::unlink) setStage(Stage::manage);
}

void PhoneIdentitySheet::sendCode() {
  if (!canSendCode()) return;
  // Digits of other scripts are turned into ASCII first, the same reading that canSendCode()
  // tested.
  const std::optional<QString> phone = normalizedPhoneNumber(PhoneNumberForms::asciiDigits(m_number->text()));
  if (!phone) return;
  const std::optional<QString> current =
      m_currentPhone ? mainlandMobileDigits(PhoneNumberForms::asciiDigits(*m_currentPhone)) : std::nullopt;
  // Both numbers go through mainlandMobileDigits(), so they are compared in one form. With no
  // bound phone `current` is empty, and an optional holding a number does not equal an empty one,
  // so a first binding goes on.
  if (mainlandMobileDigits(*phone) == current) {
    if (m_auth) m_auth->setErrorMessage(qvtr("新手机号不能与当前手机号相同。"));
    return;
  }
  m_number->clearFocus();
  // Both lambdas capture this copy, so the number remembered as pending is exactly the one the
  // code was sent to, whatever the field holds later.
  const QString number = *phone;
  QPointer<PhoneIdentitySheet> self(this);
  runAccountCall(m_auth, [number](AuthService &a) { return a.bindPhone(number); }, QPointer<QWidget>(this),
                 [self, number](bool ok, QString) {
    if (!ok) return;
    self->m_pendingPhone = number;
    self->m_code->clear();
    // The seconds must be set before setStage(), which starts the countdown only when some are
    // left.
    self->m_secondsLeft = kResendSeconds;
    self->m_resendNotice.reset();
    self->setStage(Stage::otp);
    self->refresh();
  });
}

void PhoneIdentitySheet::verify() {
  if (!canVerify() || !m_pendingPhone) return;
  m_code->clearFocus();
  // Verification uses the number the code was sent to, not the text of the number field.
  const QString number = *m_pendingPhone;
  const QString code = m_code->text();
  QPointer<PhoneIdentitySheet> self(this);
  runAccountCall(m_auth, [number, code](AuthService &a) { return a.verifyPhoneBinding(number, code); }, QPointer<QWidget>(this),
                 [self](bool ok, QString) {
                   // On failure the stage and the typed code stay, so the user can correct the
                   // code and try again.
                   if (!ok) return;
                   // m_currentPhone still holds the phone from when the sheet opened, so it tells
                   // a replacement from a first binding.
                   if (self->m_onResult) self->m_onResult(self->m_currentPhone ? qvtr("手机号已更换。") : qvtr("手机号已绑定。"));
                   // onResult runs the owner's code, which may delete the sheet, so the pointer is
                   // tested again before closing.
                   if (self) self->m_close();
                 });
}

void PhoneIdentitySheet::resendCode() {
  // Refuses while the countdown runs, and before a first code has been sent there is no number to
  // send to.
  if (m_secondsLeft != 0 || !m_pendingPhone) return;
  const QString number = *m_pendingPhone;
  QPointer<PhoneIdentitySheet> self(this);
  runAccountCall(m_auth, [number](AuthService &a) { return a.resendPhoneBindingCode(number); }, QPointer<QWidget>(this),
                 [self](bool ok, QString) {
                   if (!ok) return;
                   // Clearing the field fires its textChanged handler, which resets the notice.
                   // The notice must therefore be set afterwards or it would vanish at once.
                   self->m_code->clear();
                   self->m_secondsLeft = kResendSeconds;
                   self->m_resendNotice = qvtr("验证码已重新发送。");
                   // The timer stopped itself at zero, and staying in the same stage does not
                   // restart it, so it is started here by hand.
                   if (self->m_stage == Stage::otp) self->m_countdown.start();
                   self->refresh();
                 });
}

void PhoneIdentitySheet::confirmUnlink() {
  if (isWorking()) return;
  QPointer<PhoneIdentitySheet> self(this);
  // Needs no input beyond the confirmation. As in verify(), the message goes out first, and the
  // sheet closes only if it still exists after that.
  runAccountCall(m_auth, [](AuthService &a) { return a.unlinkPhone(); }, QPointer<QWidget>(this), [self](bool ok, QString) {
    if (!ok) return;
    if (self->m_onResult) self->m_onResult(qvtr("手机号已解除绑定。"));
    if (self) self->m_close();
  });
}
