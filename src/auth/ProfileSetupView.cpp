/*
 * Shows the nickname and password form, checks it locally and hands it to the account service. The
 * text callbacks copy what is typed into members, and sync() derives titles, visibility and button
 * state from those members and the service; a change of the service or the language runs it too.
 * The service and the preferences are held by reference and must outlive both the view and a
 * request still running.
 */
#include "auth/ProfileSetupView.h"

#include "auth/AuthKeys.h"
#include "auth/AuthService.h"
#include "auth/AuthStyle.h"
#include "auth/AuthWidgets.h"
#include "auth/AuthContentScroll.h"
#include "auth/PhoneNumberForms.h"
#include "platform/Graphemes.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/TextField.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {


// Leading and trailing Unicode space separators and tabs (line breaks stay).
QString trimSpacesAndTabs(const QString &s) {
  // Space separators include the no-break space and the ideographic space U+3000, which a Chinese
  // input method can produce.
  const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
  qsizetype a = 0;
  qsizetype b = s.size();
  while (a < b && blank(s.at(a))) ++a;
  while (b > a && blank(s.at(b - 1))) --b;
  return s.mid(a, b - a);
}

}  // namespace

ProfileSetupView::ProfileSetupView(AuthService &auth, Preferences &defaults, QWidget *parent)
    : QWidget(parent), m_auth(auth), m_defaults(defaults) {
  auto *column = new QWidget;
  auto *v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  const QPixmap cat = authImage(QStringLiteral("cat-photo"));
  if (!cat.isNull()) {
    auto *picture = new QLabel(column);
    picture->setPixmap(cat.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    v->addWidget(picture);
    v->addSpacing(10);
  }
  m_title = new AuthText(qvFont(14, QFont::Medium), ThemeColors::Role::textTertiary, column);
  m_title->setAlignment(Qt::AlignCenter);
  v->addWidget(m_title);
  v->addSpacing(22);

  AuthInputBox::Style style;
  const struct {
    const char *symbol;
    int below;
  } rows[3] = {{"person", 14}, {"lock", 14}, {"lock", 22}};
  // Pointers to the members let one loop create the three boxes; the order here must match
  // m_labels and the label pairing in sync().
  AuthInputBox **boxes[3] = {&m_nickname, &m_password, &m_confirm};
  for (int i = 0; i < 3; ++i) {
    auto *group = new QVBoxLayout;
    group->setSpacing(7);
    m_labels[i] = new AuthText(qvFont(AuthStyle::labelSize, QFont::Medium, AuthStyle::labelTracking),
                               ThemeColors::Role::textTertiary, column);
    group->addWidget(m_labels[i]);
    *boxes[i] = new AuthInputBox(QString::fromLatin1(rows[i].symbol), QString(), style, column);
    group->addWidget(*boxes[i]);
    v->addLayout(group);
    // Placed between the confirmation box and the 22 px gap below it, so the line brings its own
    // 10 px top margin and takes no room while hidden.
    if (boxes[i] == &m_confirm) {
      // Shown once the confirmation differs, so a disabled button is never left unexplained.
      m_mismatch = new AuthText(qvFont(11.5, QFont::Medium), ThemeColors::Role::textPrimary, column);
      m_mismatch->setPair(AuthStyle::recoveryRed);
      m_mismatch->setContentsMargins(0, 10, 0, 0);
      v->addWidget(m_mismatch);
    }
    v->addSpacing(rows[i].below);
  }
  // One eye button serves both password boxes, because sync() applies m_showPassword to the
  // confirmation as well.
  m_password->addEyeButton([this] {
    m_showPassword = !m_showPassword;
    sync();
  });
  m_nickname->field()->onTextChanged = [this](const QString &t) {
    m_nicknameText = t;
    sync();
  };
  m_password->field()->onTextChanged = [this](const QString &t) {
    m_passwordText = t;
    sync();
  };
  m_confirm->field()->onTextChanged = [this](const QString &t) {
    m_confirmText = t;
    sync();
  };
  for (AuthInputBox *box : {m_nickname, m_password, m_confirm}) {
    box->field()->onReturn = [this] {
      if (canSubmit()) submit();
    };
  }

  m_message = new AuthText(qvFont(AuthStyle::messageSize, QFont::Normal), ThemeColors::Role::textSecondary, column);
  m_message->setPair(AuthStyle::systemRed);
  m_message->setWordWrap(true);
  m_message->setAlignment(Qt::AlignCenter);
  m_message->setContentsMargins(0, 0, 0, 14);
  v->addWidget(m_message);
  m_submit = new AuthSubmitButton(QString(), AuthStyle::submitSize, column);
  connect(m_submit, &AuthSubmitButton::clicked, this, &ProfileSetupView::submit);
  v->addWidget(m_submit);
  v->addSpacing(14);
  m_signOut = new AuthLinkButton(QString(), qvFont(12, QFont::Normal), ThemeColors::Role::textTertiary, column);
  connect(m_signOut, &AuthLinkButton::clicked, this, &ProfileSetupView::signOut);
  v->addWidget(m_signOut, 0, Qt::AlignHCenter);

  auto *frame = new AuthContentScroll(column, this);
  auto *root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->addWidget(frame);
  connect(&m_auth, &AuthService::changed, this, &ProfileSetupView::sync);
  // The widgets were created with empty texts; this first run fills them in and needs them to
  // exist, so it stays last.
  sync();
}

// The nickname is trimmed for this test alone; submit() passes it on as typed. The password length
// counts grapheme clusters, so an emoji built from several code points adds one towards the six,
// while the comparison with the confirmation is on the exact text.
bool ProfileSetupView::canSubmit() const {
  if (m_auth.isWorking()) return false;
  if (trimSpacesAndTabs(m_nicknameText).isEmpty()) return false;
  if (Graphemes::count(m_passwordText) < 6) return false;
  return m_passwordText == m_confirmText;
}

QString ProfileSetupView::shownMessage() const { return m_message->isVisibleTo(this) ? m_message->text() : QString(); }

QString ProfileSetupView::mismatchText() const { return m_mismatch->isVisibleTo(this) ? m_mismatch->text() : QString(); }

void ProfileSetupView::sync() {
  m_title->setText(qvtr("完善你的资料"));
  m_labels[0]->setText(qvtr("昵称"));
  m_labels[1]->setText(qvtr("密码"));
  m_labels[2]->setText(qvtr("确认密码"));
  for (int i = 0; i < 3; ++i) KitAccessibility::setLabel(m_labels[i], (i == 0 ? m_nickname : i == 1 ? m_password : m_confirm)->field());
  m_nickname->field()->setPlaceholderText(qvtr("你的名字"));
  m_password->field()->setPlaceholderText(qvtr("密码（至少6位）"));
  m_confirm->field()->setPlaceholderText(qvtr("再输一遍密码"));
  m_password->setSecure(!m_showPassword);
  m_confirm->setSecure(!m_showPassword);
  m_mismatch->setText(qvtr("两次输入的密码不一致。"));
  // An empty confirmation hides the line although the form cannot be submitted: with the password
  // "abc123", "" shows nothing and "abc" shows the mismatch.
  m_mismatch->setVisible(!m_confirmText.isEmpty() && m_confirmText != m_passwordText);
  const auto &error = m_auth.errorMessage();
  m_message->setVisible(error.has_value());
  m_message->setText(error.value_or(QString()));
  m_submit->setTitle(qvtr("完成并进入"));
  m_submit->setWorking(m_auth.isWorking());
  m_submit->setButtonEnabled(canSubmit());
  m_signOut->setTitle(qvtr("退出登录"));
}

void ProfileSetupView::submit() {
  // The lambda captures nothing: its parameters are copied into the coroutine frame, while
  // captures would be gone with the temporary lambda once this statement ends. The texts are
  // copies, so later typing does not alter the request, and no member of the view is used after
  // the co_await. submit() does not test canSubmit(); the Return handlers do so before calling it.
  [](QPointer<ProfileSetupView> self, AuthService *auth, Preferences *defaults, QString name,
     QString password) -> QCoro::Task<> {
    const bool ok = co_await auth->completeProfile(name, password);
    if (!ok) co_return;
    defaults->setValue(AuthKeys::pendingProfileSetup, false);
    auth->setJustAuthenticated(true);
    Q_UNUSED(self);
  }(this, &m_auth, &m_defaults, m_nicknameText, m_passwordText);
}

void ProfileSetupView::signOut() {
  m_defaults.setValue(AuthKeys::pendingProfileSetup, false);
  m_auth.signOut();
}

void ProfileSetupView::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (canSubmit()) submit();
    // Accepted even when the form is incomplete, so Return does not travel on to a parent widget.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProfileSetupView::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) sync();
  QWidget::changeEvent(event);
}

void ProfileSetupView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  QPointer<QWidget> field(m_nickname->field());
  // Focus waits for the next turn of the event loop, after the show has been handled; the guarded
  // pointer covers a field deleted in between.
  QTimer::singleShot(0, this, [field] {
    if (field) field->setFocus(Qt::OtherFocusReason);
  });
}
