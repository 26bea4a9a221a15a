/*
 * Lets the user choose a new password, typed twice, during account recovery. Typing updates the
 * stored texts and calls sync(), which refreshes the message lines, the fields' masking and the
 * save button from those texts and the service; service and language changes come through the same
 * call. Saving is guarded by canSave(), asked by the button and by Return in a field, since
 * saveNewPassword() itself checks nothing. The button reads the view's state while painting, so a
 * change has to be followed by its refresh().
 */
#include "auth/SetNewPasswordView.h"
#include <QPointer>
#include <QApplication>

#include "auth/AuthService.h"
#include "auth/AuthStyle.h"
#include "auth/AuthWidgets.h"
#include "auth/AuthContentScroll.h"
#include "auth/PhoneNumberForms.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "ui/Fonts.h"
#include "ui/KitAccessibility.h"
#include "ui/KitPaint.h"
#include "ui/TextField.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// "保存并登录": a capsule, accent while the form can be saved, faint tertiary otherwise.
class SaveButton final : public QWidget {
public:
  SaveButton(SetNewPasswordView *view, AuthService &auth) : QWidget(view), m_view(view), m_auth(auth) {
    setFixedHeight(QFontMetrics(qvFont(13, QFont::Medium)).height() + 20);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click does not take the focus from a field.
    setFocusPolicy(Qt::TabFocus);
    static const KitAccessibility::Control accessible{
        .name = [](const QWidget *) { return qvtr("保存并登录"); },
        .press = [](QWidget *w) { static_cast<SaveButton *>(w)->save(); }};
    KitAccessibility::describe(this, accessible);
    // The phase is back at its start after 12 ticks, or 960 ms.
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      m_phase = (m_phase + 1) % 12;
      update();
    });
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  }
  // The button still takes clicks while it looks faint, so this test is what stops mouse, keyboard
  // and assistive presses from saving an incomplete form.
  void save() {
    if (m_view->canSave()) m_view->saveNewPassword();
  }
  // The timer runs while the service works and stops with it, so an idle button is not repainted
  // by ticks. The extra update() is needed because the fill depends on canSave(), which changes
  // without the timer.
  void refresh() {
    if (m_auth.isWorking()) m_timer.start(); else m_timer.stop();
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_view->canSave() ? ThemeColors::accent() : ThemeColors::color(ThemeColors::Role::textTertiary, 0.35);
    KitPaint::fillRounded(p, rect(), height() / 2.0, fill);
    if (m_auth.isWorking()) {
      KitPaint::spinner(p, QRectF(width() / 2.0 - 7, height() / 2.0 - 7, 14, 14), ThemeColors::onAccent(), m_phase);
      return;
    }
    p.setFont(qvFont(13, QFont::Medium));
    p.setPen(ThemeColors::onAccent());
    p.drawText(rect(), Qt::AlignCenter, qvtr("保存并登录"));
  }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (rect().contains(event->position().toPoint())) save();
  }
  void keyPressEvent(QKeyEvent *event) override {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) save();
    else QWidget::keyPressEvent(event);
  }

private:
  SetNewPasswordView *m_view;
  AuthService &m_auth;
  QTimer m_timer;
  int m_phase = 0;
};

}  // namespace

SetNewPasswordView::SetNewPasswordView(AuthService &auth, QWidget *parent) : QWidget(parent), m_auth(auth) {
  auto *column = new QWidget;
  auto *v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  const QPixmap cat = authImage(QStringLiteral("cat-work"));
  if (!cat.isNull()) {
    auto *picture = new QLabel(column);
    picture->setPixmap(cat.scaledToHeight(108, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    v->addWidget(picture);
    v->addSpacing(12);
  }
  m_title = new AuthText(qvFont(19, QFont::DemiBold), ThemeColors::Role::textPrimary, column);
  m_title->setAlignment(Qt::AlignCenter);
  v->addWidget(m_title);
  v->addSpacing(6);
  m_subtitle = new AuthText(qvFont(12.5, QFont::Medium), ThemeColors::Role::textTertiary, column);
  m_subtitle->setAlignment(Qt::AlignCenter);
  v->addWidget(m_subtitle);
  v->addSpacing(26);

  AuthInputBox::Style style;
  style.height = QFontMetrics(qvFont(13, QFont::Normal)).height() + 20;
  style.radius = 10;
  style.borderWidth = 1;
  style.padH = 13;
  style.padV = 10;
  style.fill = ThemeColors::Role::windowBackground;
  style.idleBorder = ThemeColors::Role::border;
  style.textSize = 13;
  style.mediumText = false;
  style.symbolTintFollowsFocus = false;
  style.eyeSize = 12;
  m_passwordBox = new AuthInputBox(QStringLiteral("lock"), QString(), style, column);
  m_confirmBox = new AuthInputBox(QStringLiteral("lock"), QString(), style, column);
  // Both eyes flip the same flag, so the two fields are shown or hidden together.
  for (AuthInputBox *box : {m_passwordBox, m_confirmBox}) {
    box->addEyeButton([this] {
      m_showPassword = !m_showPassword;
      sync();
    });
  }
  m_passwordBox->field()->onTextChanged = [this](const QString &t) {
    m_password = t;
    sync();
  };
  m_confirmBox->field()->onTextChanged = [this](const QString &t) {
    m_confirm = t;
    sync();
  };
  m_passwordBox->field()->onReturn = [this] { submitFrom(Field::password); };
  m_confirmBox->field()->onReturn = [this] { submitFrom(Field::confirm); };
  v->addWidget(m_passwordBox);
  v->addSpacing(10);
  v->addWidget(m_confirmBox);

  const QFont lineFont = qvFont(11.5, QFont::Medium);
  m_mismatch = new AuthText(lineFont, ThemeColors::Role::textPrimary, column);
  m_mismatch->setPair(AuthStyle::recoveryRed);
  m_mismatch->setContentsMargins(0, 10, 0, 0);
  v->addWidget(m_mismatch);
  m_error = new AuthText(lineFont, ThemeColors::Role::textPrimary, column);
  m_error->setPair(AuthStyle::recoveryRed);
  m_error->setWordWrap(true);
  m_error->setContentsMargins(0, 10, 0, 0);
  v->addWidget(m_error);
  v->addSpacing(18);
  auto *save = new SaveButton(this, m_auth);
  // Moved under the scrolled column for layout, while its view pointer keeps leading to this page.
  // sync() casts m_save back to SaveButton, so no other type may be stored there.
  save->setParent(column);
  m_save = save;
  v->addWidget(save);
  v->addSpacing(12);
  m_cancel = new AuthLinkButton(QString(), qvFont(12, QFont::Medium), ThemeColors::Role::textSecondary, column);
  connect(m_cancel, &AuthLinkButton::clicked, this, &SetNewPasswordView::cancelRecovery);
  v->addWidget(m_cancel, 0, Qt::AlignHCenter);

  auto *frame = new AuthContentScroll(column, this);
  auto *root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->addWidget(frame);
  connect(&m_auth, &AuthService::changed, this, &SetNewPasswordView::sync);
  sync();
}

// Waits for the first character of the confirmation, then compares in full: with "abc123" above,
// "abc" already counts as a mismatch.
bool SetNewPasswordView::showsMismatch() const { return !m_confirm.isEmpty() && m_confirm != m_password; }

// Two empty texts are equal, so the length test is what refuses an untouched form. Grapheme
// clusters are counted: a letter with a combining accent is one of the six.
bool SetNewPasswordView::canSave() const {
  return Graphemes::count(m_password) >= 6 && m_confirm == m_password && !m_auth.isWorking();
}

// isVisibleTo looks at the line's state within the page, so the text can be read before the page
// is on screen.
QString SetNewPasswordView::mismatchText() const { return m_mismatch->isVisibleTo(this) ? m_mismatch->text() : QString(); }
QString SetNewPasswordView::errorText() const { return m_error->isVisibleTo(this) ? m_error->text() : QString(); }

void SetNewPasswordView::sync() {
  m_title->setText(qvtr("设置新密码"));
  m_subtitle->setText(qvtr("为你的账户设置一个新密码"));
  m_passwordBox->field()->setPlaceholderText(qvtr("新密码（至少 6 位）"));
  m_confirmBox->field()->setPlaceholderText(qvtr("确认新密码"));
  m_passwordBox->setSecure(!m_showPassword);
  m_confirmBox->setSecure(!m_showPassword);
  m_mismatch->setText(qvtr("两次输入的密码不一致。"));
  m_mismatch->setVisible(showsMismatch());
  const auto &error = m_auth.errorMessage();
  m_error->setVisible(error.has_value());
  m_error->setText(error.value_or(QString()));
  static_cast<SaveButton *>(m_save)->refresh();
  m_cancel->setTitle(qvtr("取消"));
}

// Does not use the call's result; the working state and the error are read from the service in
// sync() when it signals a change.
void SetNewPasswordView::saveNewPassword() {
  if (QWidget *focused = focusWidget()) focused->clearFocus();
  m_auth.completePasswordRecovery(m_password);
}

// The new password's field has the keys when the page appears.
void SetNewPasswordView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Runs after the show has been handled, when the page may already be hidden or deleted.
  QTimer::singleShot(0, this, [self = QPointer<SetNewPasswordView>(this)] {
    if (!self || !self->isVisible()) return;
    QWidget *focus = self->window()->focusWidget();
    // Input-method support marks a text field: focus already in one of this page's fields is left
    // alone, while focus on a button or elsewhere moves to the first field.
    const bool inField = focus && focus->testAttribute(Qt::WA_InputMethodEnabled) && self->isAncestorOf(focus);
    if (!inField) self->m_passwordBox->field()->setFocus(Qt::OtherFocusReason);
  });
}

// With the form incomplete, Return in the first field moves on to the confirmation, and in the
// confirmation does nothing.
void SetNewPasswordView::submitFrom(Field field) {
  if (canSave()) {
    saveNewPassword();
  } else if (field == Field::password) {
    m_confirmBox->field()->setFocus(Qt::OtherFocusReason);
  }
}

// Recovery mode is switched off before the sign-out, so code that reacts to the sign-out does not
// find it still on.
void SetNewPasswordView::cancelRecovery() {
  m_auth.setPasswordRecovery(false);
  m_auth.signOut();
}

void SetNewPasswordView::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) sync();
  QWidget::changeEvent(event);
}
