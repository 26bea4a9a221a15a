#include "settings/LoginMethodsGroup.h"

#include "auth/AuthService.h"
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
#include <QRegularExpression>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

constexpr int kIdentitySheetWidth = 420;

QWidget *sheetFrame(QVBoxLayout *&column, const QString &title) {
  auto *sheet = new QWidget;
  sheet->setFixedWidth(kIdentitySheetWidth);
  column = new QVBoxLayout(sheet);
  column->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  column->setSpacing(Tokens::Space::lg);
  column->addWidget(new KitLabel(title, qvFont(Tokens::Type::title, QFont::DemiBold), ThemeColors::Role::textPrimary));
  return sheet;
}

KitLabel *note(ThemeColors::Role role = ThemeColors::Role::textTertiary) {
  auto *l = new KitLabel(QString(), qvFont(Tokens::Type::small), role);
  l->setWordWrap(true);
  return l;
}

TextField *field(const QString &placeholder, const QString &name) {
  auto *f = new TextField({placeholder});
  f->setAccessibleName(name);
  return f;
}

// Runs one account call and hands its outcome (and the service's error text) to `done`.
QCoro::Task<> call(QPointer<AuthService> auth, std::function<QCoro::Task<bool>(AuthService &)> operation,
                   QPointer<QWidget> owner, std::function<void(bool, QString)> done) {
  if (!auth) co_return;
  QCoro::Task<bool> task = operation(*auth);
  const bool ok = co_await task;
  if (!owner || !auth) co_return;
  done(ok, auth->errorMessage().value_or(QString()));
}

}  // namespace

QString LoginMethodsGroup::phoneText(const QString &phone) {
  QString digits = phone;
  if (digits.startsWith(u'+')) digits.remove(0, 1);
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
  m_emailSheet->setContent([this] { return makeEmailSheet([this] { m_emailSheet->setPresented(false); }); });
  m_phoneSheet = new SheetRequest(this, SheetRequest::Options{});
  m_phoneSheet->setContent([this] { return makePhoneSheet([this] { m_phoneSheet->setPresented(false); }); });
  if (m_auth) connect(m_auth, &AuthService::changed, this, &LoginMethodsGroup::rebuild);
  rebuild();
}

void LoginMethodsGroup::rebuild() {
  while (QLayoutItem *item = m_rows->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  std::optional<QString> email;
  if (m_auth && m_auth->session() && m_auth->session()->user.email && !m_auth->session()->user.email->trimmed().isEmpty())
    email = m_auth->session()->user.email->trimmed();
  const std::optional<QString> phone = m_auth ? m_auth->confirmedPhone() : std::nullopt;
  const bool verifiedEmail = m_auth && m_auth->hasVerifiedEmail();

  m_emailButton = new SettingsButton(email ? qvtr("管理") : qvtr("绑定"));
  m_emailButton->setAccessibleName(qvtr("邮箱"));
  m_emailButton->setEnabled(!m_demoMode && m_auth && m_auth->isSignedIn());
  connect(m_emailButton, &QAbstractButton::clicked, this, [this] { m_emailSheet->setPresented(true); });
  m_rows->addWidget(new SettingsRow(qvtr("邮箱"), m_emailButton,
                                    SettingsRow::detailText(email ? *email : qvtr("未绑定邮箱"))));

  m_phoneButton = new SettingsButton(phone ? qvtr("管理") : qvtr("绑定"));
  m_phoneButton->setAccessibleName(qvtr("手机号"));
  // Changing or unlinking a phone needs a verified e-mail to fall back on.
  const bool canManage = !phone || verifiedEmail;
  m_phoneButton->setEnabled(!m_demoMode && m_auth && m_auth->isSignedIn() && canManage);
  connect(m_phoneButton, &QAbstractButton::clicked, this, [this] { m_phoneSheet->setPresented(true); });
  QString phoneDetail = phone ? phoneText(*phone) : qvtr("未绑定手机号");
  if (phone && !verifiedEmail) phoneDetail = qvtr("先绑定并验证邮箱后，才可更换或解除手机号。");
  m_rows->addWidget(new SettingsRow(qvtr("手机号"), m_phoneButton, SettingsRow::detailText(phoneDetail), true));
}

QWidget *LoginMethodsGroup::makeEmailSheet(std::function<void()> close) {
  const std::optional<QString> current =
      m_auth && m_auth->session() ? m_auth->session()->user.email : std::nullopt;
  QVBoxLayout *v = nullptr;
  QWidget *sheet = sheetFrame(v, current ? qvtr("修改邮箱") : qvtr("绑定邮箱"));
  auto *pages = new QStackedLayout;
  auto *form = new QWidget;
  auto *fv = new QVBoxLayout(form);
  fv->setContentsMargins(0, 0, 0, 0);
  fv->setSpacing(Tokens::Space::md);
  if (current) {
    fv->addWidget(new KitLabel(qvtr("当前邮箱"), qvFont(Tokens::Type::small, QFont::Medium), ThemeColors::Role::textSecondary));
    fv->addWidget(new KitLabel(*current, qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary));
  }
  fv->addWidget(new KitLabel(qvtr("新邮箱"), qvFont(Tokens::Type::small, QFont::Medium), ThemeColors::Role::textSecondary));
  TextField *input = field(qvtr("输入新邮箱"), qvtr("新邮箱"));
  fv->addWidget(input);
  if (current) {
    KitLabel *keep = note();
    keep->setText(qvtr("确认完成前仍可使用当前邮箱登录"));
    fv->addWidget(keep);
  }
  KitLabel *error = note(ThemeColors::Role::danger);
  fv->addWidget(error);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *cancel = new SettingsButton(qvtr("取消"));
  auto *send = new SettingsButton(qvtr("发送确认邮件"), {}, true);
  send->setObjectName(QStringLiteral("sendConfirmation"));
  buttons->addWidget(cancel);
  buttons->addWidget(send);
  fv->addLayout(buttons);
  pages->addWidget(form);

  auto *sent = new QWidget;
  auto *sv = new QVBoxLayout(sent);
  sv->setContentsMargins(0, 0, 0, 0);
  sv->addWidget(new KitLabel(qvtr("确认邮件已发送"), qvFont(Tokens::Type::body, QFont::DemiBold), ThemeColors::Role::textPrimary));
  KitLabel *sentNote = note();
  sv->addWidget(sentNote);
  auto *done = new SettingsButton(qvtr("完成"), {}, true);
  sv->addWidget(done, 0, Qt::AlignRight);
  pages->addWidget(sent);
  v->addLayout(pages);

  QObject::connect(cancel, &QAbstractButton::clicked, sheet, close);
  QObject::connect(done, &QAbstractButton::clicked, sheet, close);
  QPointer<QWidget> owner(sheet);
  QObject::connect(send, &QAbstractButton::clicked, sheet, [this, input, send, error, pages, sent, sentNote, owner] {
    const QString address = input->text().trimmed();
    send->setBusy(true);
    send->setEnabled(false);
    call(m_auth, [address](AuthService &a) { return a.changeEmail(address); }, owner,
         [=](bool ok, const QString &message) {
           send->setBusy(false);
           send->setEnabled(true);
           if (ok) {
             sentNote->setText(qvtr("请前往 %@ 完成确认。确认后即可使用该邮箱登录。", address));
             pages->setCurrentWidget(sent);
           } else {
             error->setText(message.isEmpty() ? qvtr("确认邮件发送服务暂时异常，请稍后重试。") : message);
           }
         });
  });
  return sheet;
}

QWidget *LoginMethodsGroup::makePhoneSheet(std::function<void()> close) {
  const std::optional<QString> current = m_auth ? m_auth->confirmedPhone() : std::nullopt;
  QVBoxLayout *v = nullptr;
  QWidget *sheet = sheetFrame(v, current ? qvtr("管理手机号") : qvtr("绑定手机号"));
  if (current) v->addWidget(new KitLabel(phoneText(*current), qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary));
  KitLabel *hint = note();
  hint->setText(qvtr("验证码将发送到新的中国大陆手机号"));
  v->addWidget(hint);
  TextField *number = field(qvtr("手机号"), qvtr("手机号"));
  v->addWidget(number);
  TextField *code = field(qvtr("验证手机号"), qvtr("验证手机号"));
  code->hide();
  v->addWidget(code);
  KitLabel *message = note(ThemeColors::Role::danger);
  v->addWidget(message);
  auto *buttons = new QHBoxLayout;
  SettingsButton *unlink = nullptr;
  if (current) {
    unlink = new SettingsButton(qvtr("确认解除"), {}, false, true);
    buttons->addWidget(unlink);
  }
  buttons->addStretch(1);
  auto *cancel = new SettingsButton(qvtr("取消"));
  auto *send = new SettingsButton(qvtr("发送验证码"), {}, true);
  auto *verify = new SettingsButton(qvtr("验证并绑定"), {}, true);
  verify->hide();
  buttons->addWidget(cancel);
  buttons->addWidget(send);
  buttons->addWidget(verify);
  v->addLayout(buttons);
  QObject::connect(cancel, &QAbstractButton::clicked, sheet, close);

  QPointer<QWidget> owner(sheet);
  // Numbers are mainland China numbers: eleven digits, sent as +86.
  auto numberText = [number] {
    QString digits = number->text();
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.startsWith(QLatin1String("86")) && digits.size() == 13) digits = digits.mid(2);
    return QStringLiteral("+86") + digits;
  };
  QObject::connect(send, &QAbstractButton::clicked, sheet, [=, this] {
    const QString phone = numberText();
    send->setEnabled(false);
    call(m_auth, [phone](AuthService &a) { return a.bindPhone(phone); }, owner, [=](bool ok, const QString &error) {
      send->setEnabled(true);
      if (!ok) {
        message->setRole(ThemeColors::Role::danger);
        message->setText(error);
        return;
      }
      message->setRole(ThemeColors::Role::textTertiary);
      message->setText(qvtr("验证码已发送至 %@", phoneText(phone)));
      number->setEnabled(false);
      code->show();
      send->hide();
      verify->show();
    });
  });
  QObject::connect(verify, &QAbstractButton::clicked, sheet, [=, this] {
    const QString phone = numberText();
    const QString entered = code->text().trimmed();
    verify->setEnabled(false);
    call(m_auth, [phone, entered](AuthService &a) { return a.verifyPhoneBinding(phone, entered); }, owner,
         [=](bool ok, const QString &error) {
           verify->setEnabled(true);
           if (!ok) {
             message->setRole(ThemeColors::Role::danger);
             message->setText(error);
             return;
           }
           message->setRole(ThemeColors::Role::success);
           message->setText(current ? qvtr("手机号已更换。") : qvtr("手机号已绑定。"));
           code->hide();
           verify->hide();
           cancel->setText(qvtr("完成"));
         });
  });
  if (unlink) {
    QObject::connect(unlink, &QAbstractButton::clicked, sheet, [=, this] {
      unlink->setEnabled(false);
      call(m_auth, [](AuthService &a) { return a.unlinkPhone(); }, owner, [=](bool ok, const QString &error) {
        unlink->setEnabled(true);
        message->setRole(ok ? ThemeColors::Role::success : ThemeColors::Role::danger);
        message->setText(ok ? qvtr("手机号已解除绑定。") : error);
      });
    });
  }
  return sheet;
}
