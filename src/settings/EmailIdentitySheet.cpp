/*
 * Asks the account service to mail a confirmation to a typed address, then swaps the input form
 * for a page that says where to look. Two values drive what is seen: m_sentEmail, empty until a
 * request succeeds, and the service's working state; refresh() derives the pages, buttons and
 * error line from them. Control runs from the send button or Return through submit() to
 * runAccountCall(), whose success callback sets m_sentEmail and rebuilds the header; the done
 * button then ends in finish(). The error text is held by the service, so the sheet clears it on
 * opening, on typing and on closing.
 */
#include "settings/EmailIdentitySheet.h"

#include "auth/AuthService.h"
#include "platform/Tr.h"
#include "settings/AccountCall.h"
#include "ui/FieldLabel.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/SettingsButton.h"
#include "ui/SheetFooter.h"
#include "ui/SheetHeader.h"
#include "ui/Symbols.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/ThemeColors.h"
#include "ui/Tokens.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kEmailSheetWidth = 420;

// A label on a rounded rectangle of radius 8: filled, and optionally bordered inside by 1 pt (colours
// read as it is drawn, so they follow the theme).
class FilledLabel final : public KitLabel {
public:
  FilledLabel(const QString &text, const QFont &font, ThemeColors::Role role, ThemeColors::Role fill, qreal fillOpacity,
              std::optional<ThemeColors::Role> border)
      : KitLabel(text, font, role), m_fill(fill), m_fillOpacity(fillOpacity), m_border(border) {}

protected:
  // The inner block ends this QPainter before KitLabel paints: Qt allows one active painter on a
  // widget at a time, and the fill has to lie beneath the text.
  void paintEvent(QPaintEvent *event) override {
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      KitPaint::fillRounded(p, rect(), 8, ThemeColors::color(m_fill, m_fillOpacity));
      if (m_border) KitPaint::strokeInside(p, rect(), 8, 1, ThemeColors::color(*m_border));
    }
    KitLabel::paintEvent(event);
  }

private:
  ThemeColors::Role m_fill;
  qreal m_fillOpacity;
  std::optional<ThemeColors::Role> m_border;
};

}  // namespace

QString EmailIdentitySheet::normalized(const QString &typed) { return typed.trimmed().toLower(); }

bool EmailIdentitySheet::canSubmit(const QString &typed, const std::optional<QString> &currentEmail, bool working) {
  const QString address = normalized(typed);
  const qsizetype at = address.indexOf(u'@');
  if (at < 0) return false;
  if (!address.mid(at + 1).contains(u'.')) return false;
  if (currentEmail && address == currentEmail->toLower()) return false;
  return !working;
}

EmailIdentitySheet::EmailIdentitySheet(AuthService *auth, std::optional<QString> currentEmail,
                                       std::function<void(const QString &)> onResult, std::function<void()> close,
                                       QWidget *parent)
    : QWidget(parent), m_auth(auth), m_current(std::move(currentEmail)), m_onResult(std::move(onResult)),
      m_close(std::move(close)) {
  setFixedWidth(kEmailSheetWidth);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ThemeColors::color(ThemeColors::Role::surface));
  setPalette(pal);
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);

  m_input = new QWidget;
  auto *iv = new QVBoxLayout(m_input);
  iv->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  iv->setSpacing(14);
  if (m_current) {
    auto *block = new QVBoxLayout;
    block->setSpacing(6);
    block->addWidget(new FieldLabel(qvtr("当前邮箱")));
    auto *shown = new FilledLabel(*m_current, qvFont(Tokens::Type::body), ThemeColors::Role::textTertiary,
                                  ThemeColors::Role::fillSubtle, 0.6, ThemeColors::Role::borderSoft);
    shown->setObjectName(QStringLiteral("currentEmail"));
    shown->setContentsMargins(11, 7, 11, 7);
    shown->setElideMode(Qt::ElideMiddle);
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // as wide as the body
    block->addWidget(shown);
    iv->addLayout(block);
  }
  iv->addWidget(new FieldLabel(qvtr("新邮箱")));
  m_email = new TextField({qvtr("输入新邮箱")});
  m_email->setAccessibleName(qvtr("新邮箱"));
  iv->addWidget(new TextFieldChrome(m_email));
  m_error = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::danger);
  m_error->setWordWrap(true);
  iv->addWidget(m_error);

  m_sent = new QWidget;
  auto *sh = new QHBoxLayout(m_sent);
  sh->setContentsMargins(Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl, Tokens::Space::xl);
  sh->setSpacing(Tokens::Space::lg);
  auto *tile = new FilledLabel(QString(), font(), ThemeColors::Role::textSecondary, ThemeColors::Role::fillSubtle, 1,
                               std::nullopt);
  tile->setFixedSize(34, 34);
  tile->setAlignment(Qt::AlignCenter);
  tile->setPixmap(Symbols::pixmap(QStringLiteral("envelope.badge"), 18, ThemeColors::textSecondary(), 2));
  sh->addWidget(tile, 0, Qt::AlignTop);
  m_sentText = new KitLabel(QString(), qvFont(Tokens::Type::body), ThemeColors::Role::textSecondary);
  m_sentText->setWordWrap(true);
  sh->addWidget(m_sentText, 1);
  m_sent->hide();

  m_column->addWidget(m_input);
  m_column->addWidget(m_sent);
  m_column->addStretch(1);
  m_cancel = new SettingsButton(qvtr("取消"));
  m_send = new SettingsButton(qvtr("发送确认邮件"), {}, true);
  m_send->setObjectName(QStringLiteral("sendConfirmation"));
  m_done = new SettingsButton(qvtr("完成"), {}, true);
  m_column->addWidget(new SheetFooter({m_cancel, m_send, m_done}));

  // Cancel and the header's close both ask isWorking() themselves, so neither calls m_close()
  // while a request runs.
  connect(m_cancel, &QAbstractButton::clicked, this, [this] {
    if (!isWorking()) m_close();
  });
  connect(m_send, &QAbstractButton::clicked, this, &EmailIdentitySheet::submit);
  connect(m_done, &QAbstractButton::clicked, this, &EmailIdentitySheet::finish);
  // An edit makes the last error stale, so it is cleared in the service, where errorText() reads
  // it. The direct refresh() keeps the send button in step with the text without relying on a
  // signal from the service.
  connect(m_email, &QLineEdit::textChanged, this, [this] {
    if (m_auth) m_auth->clearErrorMessage();
    refresh();
  });
  m_email->onReturn = [this] {
    if (canSubmit()) submit();
  };
  // Connected after the pages, labels and buttons exist, because refresh() uses them without a
  // null check.
  if (m_auth) {
    connect(m_auth, &AuthService::changed, this, &EmailIdentitySheet::refresh);
    m_auth->clearErrorMessage();
  }
  rebuildHeader();
  refresh();
  m_email->setBecomeFirstResponder(true);
}

// With no service nothing counts as running, so the sheet can still be closed.
bool EmailIdentitySheet::isWorking() const { return m_auth && m_auth->isWorking(); }

bool EmailIdentitySheet::canSubmit() const { return canSubmit(m_email->text(), m_current, isWorking()); }

QString EmailIdentitySheet::title() const {
  if (m_sentEmail) return qvtr("确认邮件已发送");
  return m_current ? qvtr("修改邮箱") : qvtr("绑定邮箱");
}

QString EmailIdentitySheet::subtitle() const {
  if (m_sentEmail) return {};
  return m_current ? qvtr("确认完成前仍可使用当前邮箱登录") : qvtr("验证后可使用邮箱登录");
}

QString EmailIdentitySheet::message() const {
  if (!m_sentEmail) return {};
  if (m_current) return qvtr("请检查新邮箱；如果当前邮箱也收到安全确认邮件，请一并完成。确认前账号仍使用原邮箱。");
  return qvtr("请前往 %@ 完成确认。确认后即可使用该邮箱登录。", *m_sentEmail);
}

// Once the mail has been requested, an error the service still holds or reports later is not shown
// here.
QString EmailIdentitySheet::errorText() const {
  if (m_sentEmail || !m_auth) return {};
  return m_auth->errorMessage().value_or(QString());
}

SettingsButton *EmailIdentitySheet::primaryButton() const { return m_sentEmail ? m_done : m_send; }

// Checks again for itself, since it is public and need not be reached through the enabled button.
void EmailIdentitySheet::submit() {
  if (!canSubmit()) return;
  m_email->clearFocus();
  const QString address = normalized(m_email->text());
  QPointer<EmailIdentitySheet> self(this);
  // The address is captured by value because the callback may run after submit() has returned. A
  // failure stores nothing: the form stays with the typed text, and the reason is read from the
  // service by errorText().
  runAccountCall(m_auth, [address](AuthService &a) { return a.changeEmail(address); }, QPointer<QWidget>(this),
                 [self, address](bool ok, QString) {
                   if (!ok) return;
                   self->m_sentEmail = address;
                   self->rebuildHeader();
                   self->refresh();
                 });
}

// The result is reported before closing, and nothing touches the sheet after m_close(). m_onResult
// may be empty, but m_close is called unchecked, so the creator must supply it.
void EmailIdentitySheet::finish() {
  if (m_onResult) m_onResult(qvtr("确认邮件已发送。"));
  m_close();
}

EmailIdentitySheet::~EmailIdentitySheet() {
  // A message the sheet showed does not outlive it.
  if (m_auth) {
    // Disconnected first, so that a change signal raised by the clearing below cannot call
    // refresh() on a sheet that is being destroyed.
    disconnect(m_auth, nullptr, this, nullptr);
    m_auth->clearErrorMessage();
  }
}

void EmailIdentitySheet::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, for instance when the window is minimised;
  // the sheet is still open then and keeps its error.
  if (!event->spontaneous() && m_auth) m_auth->clearErrorMessage();
}

// Return finishes the sheet on the sent page. Before that, Return in the field is handled by the
// field's onReturn, and keys that arrive here go to the base class.
void EmailIdentitySheet::keyPressEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_sentEmail) {
    finish();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A header receives its title and subtitle when it is made, so a new one has to replace it after
// m_sentEmail changes.
void EmailIdentitySheet::rebuildHeader() {
  auto *header = new SheetHeader(title(), subtitle(), [this] {
    if (!isWorking()) m_close();
  });
  placeSheetHeader(m_column, m_header, header);
}

// Recomputes the whole display from the current state and stores none of its own, so it can be
// called at any time after construction and as often as needed.
void EmailIdentitySheet::refresh() {
  const bool working = isWorking();
  if (m_header) m_header->setEnabled(!working);
  const bool sent = m_sentEmail.has_value();
  m_input->setVisible(!sent);
  m_sent->setVisible(sent);
  m_sentText->setText(message());
  const QString error = errorText();
  m_error->setText(error);
  m_error->setVisible(!error.isEmpty());
  m_cancel->setVisible(!sent);
  m_cancel->setEnabled(!working);
  m_send->setVisible(!sent);
  m_send->setBusy(working);
  m_send->setEnabled(canSubmit());
  m_done->setVisible(sent);
}
