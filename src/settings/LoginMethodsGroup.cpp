/*
 * Lists the account's e-mail address and phone number as settings rows and opens a sheet to bind
 * or manage either one. The rows are not updated in place: rebuild() discards and recreates them
 * from the service's present state whenever the service or the theme reports a change. A row's
 * button clears the service's old error and presents its SheetRequest, which obtains the sheet
 * from makeEmailSheet() or makePhoneSheet(). The sheets' result messages are passed on through
 * onResult.
 */
#include "settings/LoginMethodsGroup.h"

#include "auth/AuthService.h"
#include "auth/PhoneNumberForms.h"
#include "settings/EmailIdentitySheet.h"
#include "settings/PhoneIdentitySheet.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsRow.h"
#include "ui/SheetRequest.h"
#include "ui/TextField.h"
#include "ui/Tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

KitLabel *note(ThemeColors::Role role = ThemeColors::Role::textTertiary) {
  auto *l = new KitLabel(QString(), qvFont(Tokens::Type::small), role);
  l->setWordWrap(true);
  return l;
}

// The row's detail: the value (one line, cut in the middle), the verified seal, and a note.
QWidget *identityDetail(const QString &value, bool verified, const QString &noteText) {
  auto *detail = new QWidget;
  auto *v = new QVBoxLayout(detail);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Tokens::Space::xxs);
  auto *row = new QHBoxLayout;
  row->setSpacing(5);
  auto *text = new KitLabel(value, qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary);
  text->setObjectName(QStringLiteral("identityValue"));
  text->setElideMode(Qt::ElideMiddle);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(text);
  if (verified) {
    auto *seal = new QLabel;
    seal->setPixmap(Symbols::pixmap(QStringLiteral("checkmark.seal.fill"), Tokens::Type::small, ThemeColors::textTertiary()));
    seal->setAccessibleName(qvtr("已验证"));
    seal->setObjectName(QStringLiteral("verifiedSeal"));
    row->addWidget(seal);
  }
  row->addStretch(1);
  v->addLayout(row);
  // Without a note no label is added, so the row gets no empty line or extra spacing.
  if (!noteText.isEmpty()) {
    KitLabel *n = note();
    n->setText(noteText);
    v->addWidget(n);
  }
  return detail;
}

}  // namespace

QString LoginMethodsGroup::phoneText(const QString &phone) {
  QString digits = phone;
  if (digits.startsWith(u'+')) digits.remove(0, 1);
  // 13 is the prefix "86" plus eleven digits: "+8613000000000" becomes "+86 13000000000". A number
  // of another length or prefix just gets its "+" back, without a space.
  if (digits.startsWith(QLatin1String("86")) && digits.size() == 13) return QStringLiteral("+86 ") + digits.mid(2);
  return QStringLiteral("+") + digits;
}

LoginMethodsGroup::LoginMethodsGroup(AuthService *auth, bool demoMode, QWidget *parent)
    : QWidget(parent), m_auth(auth), m_demoMode(demoMode) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto *body = new QWidget;
  m_rows = new QVBoxLayout(body);
  m_rows->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new SettingsGroup(qvtr("登录方式"), body));
  m_emailSheet = new SheetRequest(this, SheetRequest::Options{});
  // Given as a function rather than a finished widget, so the sheet is built from the address the
  // account has when the function runs, not from the one at construction.
  m_emailSheet->setContent([this] { return makeEmailSheet([this] { m_emailSheet->setPresented(false); }); });
  m_phoneSheet = new SheetRequest(this, SheetRequest::Options{});
  m_phoneSheet->setContent([this] { return makePhoneSheet([this] { m_phoneSheet->setPresented(false); }); });
  if (m_auth) connect(m_auth, &AuthService::changed, this, &LoginMethodsGroup::rebuild);
  // Its symbols and tiles are drawn in the appearance they were built in.
  connect(&Theme::instance(), &Theme::changed, this, &LoginMethodsGroup::rebuild);
  rebuild();
}

void LoginMethodsGroup::rebuild() {
  // takeAt() hands over the layout item but does not delete the widget it holds, so both are
  // disposed of here.
  while (QLayoutItem *item = m_rows->takeAt(0)) {
    if (QWidget *old = item->widget()) {
      // Hidden at once so that old and new rows are not seen together, but deleted later: a row's
      // click handler calls into the service, and if that emits changed, this runs while the
      // clicked button is still delivering its signal.
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  std::optional<QString> email;
  // An address made of white space alone counts as none, so the row then offers binding and shows
  // no seal.
  if (m_auth && m_auth->session() && m_auth->session()->user.email && !m_auth->session()->user.email->trimmed().isEmpty())
    email = m_auth->session()->user.email->trimmed();
  const std::optional<QString> phone = m_auth ? m_auth->confirmedPhone() : std::nullopt;
  const bool verifiedEmail = m_auth && m_auth->hasVerifiedEmail();

  const bool signedIn = m_auth && m_auth->isSignedIn();
  // The seal on the e-mail row follows the session's confirmation time, while hasVerifiedEmail()
  // decides below whether a linked phone may be managed.
  const bool emailConfirmed = m_auth && m_auth->session() && m_auth->session()->user.emailConfirmedAt.has_value();
  m_emailButton = new SettingsButton(email ? qvtr("管理") : qvtr("绑定"));
  m_emailButton->setAccessibleName(qvtr("邮箱"));
  m_emailButton->setAccessibleDescription(!signedIn ? qvtr("先绑定并验证邮箱后可管理") : emailConfirmed ? qvtr("可管理") : qvtr("可绑定"));
  m_emailButton->setEnabled(!m_demoMode && signedIn);
  connect(m_emailButton, &QAbstractButton::clicked, this, [this] {
    if (m_auth) m_auth->clearErrorMessage();
    m_emailSheet->setPresented(true);
  });
  m_rows->addWidget(new SettingsRow(qvtr("邮箱"), m_emailButton,
                                    identityDetail(email ? *email : qvtr("未绑定邮箱"), email && emailConfirmed, {})));

  // Changing or unlinking a phone needs a verified e-mail to fall back on.
  const std::optional<QString> digits = phone ? mainlandMobileDigits(*phone) : std::nullopt;
  // Three cases follow: no digits gives an enabled bind button; digits with a verified e-mail give
  // an enabled manage button; digits without one give a disabled button and the note that explains
  // it. Demo mode disables the button in all three.
  const bool canManage = !digits || verifiedEmail;
  m_phoneButton = new SettingsButton(digits ? qvtr("管理") : qvtr("绑定"));
  m_phoneButton->setAccessibleName(qvtr("手机号"));
  m_phoneButton->setAccessibleDescription(!canManage ? qvtr("先绑定并验证邮箱后可管理") : digits ? qvtr("可管理") : qvtr("可绑定"));
  m_phoneButton->setEnabled(!m_demoMode && canManage);
  connect(m_phoneButton, &QAbstractButton::clicked, this, [this] {
    if (m_auth) m_auth->clearErrorMessage();
    m_phoneSheet->setPresented(true);
  });
  const QString phoneValue = digits ? QStringLiteral("+86 ") + *digits : qvtr("+86  未绑定手机号");
  const QString phoneNote = digits && !verifiedEmail ? qvtr("先绑定并验证邮箱后，才可更换或解除手机号。") : QString();
  m_rows->addWidget(new SettingsRow(qvtr("手机号"), m_phoneButton, identityDetail(phoneValue, digits.has_value(), phoneNote), true));
}

QWidget *LoginMethodsGroup::makeEmailSheet(std::function<void()> close) {
  const std::optional<QString> current =
      m_auth && m_auth->session() ? m_auth->session()->user.email : std::nullopt;
  // The sheet's callback holds a QPointer, so a result that arrives after this group is gone is
  // dropped. onResult is read when the message comes, so it may be set or replaced after the sheet
  // was made.
  QPointer<LoginMethodsGroup> self(this);
  return new EmailIdentitySheet(m_auth, current, [self](const QString &message) {
    if (self && self->onResult) self->onResult(message);
  }, std::move(close));
}

QWidget *LoginMethodsGroup::makePhoneSheet(std::function<void()> close) {
  const std::optional<QString> current = m_auth ? m_auth->confirmedPhone() : std::nullopt;
  QPointer<LoginMethodsGroup> self(this);
  return new PhoneIdentitySheet(m_auth, current, [self](const QString &message) {
    if (self && self->onResult) self->onResult(message);
  }, std::move(close));
}
