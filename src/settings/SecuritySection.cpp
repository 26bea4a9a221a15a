/*
 * Builds the security page of the settings: a password card with a form that opens in place, an
 * overview of login methods, and an account deletion row behind a confirming alert. User actions
 * set flags such as m_busy, m_sendingReset or m_deleting and start a coroutine on the AuthService;
 * its callback clears the flag and stores the outcome. refresh() then derives the wording,
 * visibility and enabled state of the controls from those flags, the fields and the service.
 * Handlers therefore change state first and call refresh() afterwards. Network calls can outlast
 * the widget, so the callbacks reach it through a QPointer.
 */
#include "settings/SecuritySection.h"

#include "ui/Motion.h"

#include "settings/LoginMethodsOverview.h"

#include "auth/AuthService.h"
#include "platform/Graphemes.h"
#include "platform/Tr.h"
#include "ui/AlertCard.h"
#include "ui/AlertRequest.h"
#include "ui/Fonts.h"
#include "ui/KitLabel.h"
#include "ui/KitPaint.h"
#include "ui/SettingsButton.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsRow.h"
#include "ui/GhostButton.h"
#include "ui/Symbols.h"
#include "ui/ThemeColors.h"
#include "ui/TextField.h"
#include "ui/TextFieldChrome.h"
#include "ui/Tokens.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace {

// Compared with Graphemes::count(), not with QString::size(). The 6 is also spelled out in the
// field's label and in the error of formError(), so a new value needs those texts changed too.
constexpr int kMinPasswordLength = 6;
constexpr int kFormMaxWidth = 380;
// How long the success note stays before it starts to fade, in milliseconds.
constexpr int kSuccessMs = 4000;
constexpr int kSectionSpacing = 34;  // between the security group and the deletion group
constexpr int kCardTop = 10;
constexpr int kCardBottom = 18;
constexpr int kCardSpacing = 14;  // between the card's header and its form
constexpr int kPanelPadding = 18;
constexpr int kPanelSpacing = 14;
constexpr int kButtonsGap = 4;  // extra space above the form's buttons
// The password input: 10 before the text, radius 7, the focused border at 60 %, 32 high.
const TextFieldChrome::Look kPasswordLook{.paddingH = 10, .paddingV = 0, .radius = 7, .focusedBorderOpacity = 0.6};
constexpr int kPasswordHeight = 32;
const MotionCurve kExpand = MotionCurve::easeInOut(220);        // the form opening and closing
const MotionCurve kSuccessLeave = MotionCurve::easeOut(200);  // the success note going
// The card's wording (setting or changing) and the pill's pending look change over 0.2 s.
const MotionCurve kStateChange = MotionCurve::easeInOut(200);
constexpr qreal kPendingOpacity = 0.55;

// Canonically equivalent texts count as equal (a composed and a decomposed accent alike).
bool sameText(const QString &a, const QString &b) {
  // Form C composes first: "é" typed as one code point equals "e" followed by a combining accent,
  // though the two strings differ in length. A plain comparison would report a mismatch to someone
  // who typed the same password with two input methods.
  return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

}  // namespace

// The password status pill: a dot and "已设置" in green or "未设置" in amber on a capsule of the
// same colour, faded while the server's answer is pending.
class SecuritySection::StatusPill final : public QWidget {
public:
  // Takes the server's answer as refresh() sees it and resizes the pill to the new word, so the
  // layout beside it follows.
  void set(bool hasPassword, bool pending) {
    m_ok = hasPassword;
    // Faded while the server's answer is pending, eased in and out as that changes.
    Motion::value(this, "opacity", pending ? kPendingOpacity : 1, [this](qreal) { update(); })
        ->animateTo(pending ? kPendingOpacity : 1, kStateChange);
    m_text = hasPassword ? qvtr("已设置") : qvtr("未设置");
    setAccessibleName(m_text);
    const QFontMetrics fm(qvFont(Tokens::Type::small, QFont::Medium));
    // From the left: 8 padding, the 6 wide dot, a gap of 5, the text, 8 padding. A text 36 wide
    // gives a pill of 63 by 20. paintEvent() repeats these numbers, so both places must change
    // together.
    setFixedSize(8 + 6 + 5 + fm.horizontalAdvance(m_text) + 8, 20);
    update();
  }
  QString text() const { return m_text; }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Looked up without creating it; when there is no such value the pill paints at full opacity.
    const MotionValue *opacity = Motion::find(this, "opacity");
    p.setOpacity(opacity ? opacity->value() : 1);
    const ColorPair &ink = m_ok ? ThemeExtras::loginMethodOk : ThemeExtras::loginMethodWarn;
    const ColorPair &fill = m_ok ? ThemeExtras::loginMethodOkFill : ThemeExtras::loginMethodWarnFill;
    QPainterPath capsule;
    // Half the height as radius makes the ends full semicircles: 10 for the height of 20.
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(capsule, fill.current());
    p.setPen(Qt::NoPen);
    p.setBrush(ink.current());
    // The dot is centred by half its size: at height 20 it covers y from 7 to 13.
    p.drawEllipse(QRectF(8, height() / 2.0 - 3, 6, 6));
    p.setPen(ink.current());
    p.setFont(qvFont(Tokens::Type::small, QFont::Medium));
    p.drawText(rect().adjusted(8 + 6 + 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
  }

private:
  bool m_ok = true;
  QString m_text;
};

// The success note: the filled check mark and the message, in the card's green.
class SecuritySection::SuccessNote final : public QWidget {
public:
  // Starts hidden by its own flag, so showing the card does not bring it up. setText() leaves that
  // flag alone; the section shows and hides the note with Motion::fade().
  SuccessNote() { hide(); }
  void setText(const QString &text) {
    m_text = text;
    setAccessibleName(text);
    // The size hint depends on the text, so the layout has to be told to ask for it again.
    updateGeometry();
    update();
  }
  QString text() const { return m_text; }
  QSize sizeHint() const override {
    const QFontMetrics fm(qvFont(Tokens::Type::secondary, QFont::Medium));
    // The mark, the gap and the text side by side: a text 60 wide asks for 77. The height is never
    // less than the mark, even with a small font.
    return {kMark + kGap + fm.horizontalAdvance(m_text), qMax(fm.height(), kMark)};
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = ThemeExtras::loginMethodOk.current();
    Symbols::draw(p, QRectF(0, (height() - kMark) / 2.0, kMark, kMark), QStringLiteral("checkmark.circle.fill"), kMark, ink);
    p.setPen(ink);
    p.setFont(qvFont(Tokens::Type::secondary, QFont::Medium));
    p.drawText(rect().adjusted(kMark + kGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
  }

private:
  static constexpr int kMark = 13;
  static constexpr int kGap = 4;
  QString m_text;
};

namespace {

// The password card's frame: a hairline along its bottom edge.
class CardFrame final : public QWidget {
protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // Rows count from 0, so the last one of a frame 100 high is 99.
    p.fillRect(QRect(0, height() - 1, width(), 1), ThemeColors::borderSoft());
  }
};

// The password form's panel: the subtle fill with a 1 pt border inside, radius 10.
class FormPanel final : public QWidget {
protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitPaint::fillRounded(p, rect(), kPanelRadius, ThemeColors::color(ThemeColors::Role::fillSubtle));
    KitPaint::strokeInside(p, rect(), kPanelRadius, Tokens::Line::regular, ThemeColors::color(ThemeColors::Role::border));
  }

private:
  static constexpr qreal kPanelRadius = 10;
};

// A masked input with a trailing eye that shows and hides the text (focus stays in the input).
QLineEdit *passwordField(const QString &label) {
  auto *field = new TextField({});
  field->setEchoMode(QLineEdit::Password);
  field->setAccessibleName(label);
  auto *reveal = field->addAction(QIcon(Symbols::pixmap(QStringLiteral("eye"), Tokens::Type::small, ThemeColors::textTertiary(), 2)),
                                  QLineEdit::TrailingPosition);
  // Only a checkable action emits toggled(), which drives the switch below.
  reveal->setCheckable(true);
  reveal->setText(qvtr("显示密码"));
  reveal->setObjectName(QStringLiteral("reveal"));
  // The captured raw pointers stay valid for as long as this can run: the action made by
  // addAction() belongs to the field, and the field is also the connection's context.
  QObject::connect(reveal, &QAction::toggled, field, [field, reveal](bool shown) {
    field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    reveal->setText(shown ? qvtr("隐藏密码") : qvtr("显示密码"));
    reveal->setIcon(QIcon(Symbols::pixmap(shown ? QStringLiteral("eye.slash") : QStringLiteral("eye"), Tokens::Type::small,
                                          ThemeColors::textTertiary(), 2)));
    // Puts the caret back in the input, so typing goes on after a click on the eye.
    field->setFocus();
  });
  return field;
}

// The parameters of these coroutines are taken by value because the caller returns at the first
// suspension, and references to its locals would then dangle. The awaited call yields no result of
// its own, so the outcome is read from errorMessage(): an empty string handed to done means
// success. The section is not checked here, which leaves that to the callback.
QCoro::Task<> runReset(QPointer<AuthService> auth, QString email, std::function<void(QString)> done) {
  if (!auth) co_return;
  QCoro::Task<> call = auth->sendPasswordReset(email);
  co_await call;
  if (!auth) co_return;
  done(auth->errorMessage().value_or(QString()));
}

// Picks the service call by the setting flag fixed at submission; current goes unused when a first
// password is set. done runs only while the section still exists, and its callback in submit()
// relies on that by using self unchecked.
QCoro::Task<> runPassword(QPointer<SecuritySection> self, QPointer<AuthService> auth, bool setting, QString current,
                          QString next, std::function<void(bool, QString)> done) {
  if (!auth) co_return;
  bool ok = false;
  if (setting) {
    QCoro::Task<bool> call = auth->setPassword(next);
    ok = co_await call;
  } else {
    QCoro::Task<bool> call = auth->changePassword(current, next);
    ok = co_await call;
  }
  // Both pointers are tested again after the wait, since either object may have been destroyed
  // during it.
  if (!self || !auth) co_return;
  done(ok, auth->errorMessage().value_or(QString()));
}

QCoro::Task<> runDelete(QPointer<SecuritySection> self, QPointer<AuthService> auth,
                        std::function<void(bool, QString)> done) {
  if (!auth) co_return;
  QCoro::Task<bool> call = auth->deleteAccount();
  const bool ok = co_await call;
  if (!self) co_return;
  // Once the call has returned, a service that is gone no longer stops the report: the section
  // still gets the result, with an empty error that confirmDelete() replaces by its general text.
  done(ok, auth ? auth->errorMessage().value_or(QString()) : QString());
}

// Has no callback: the section follows the service through its connection to AuthService::changed.
QCoro::Task<> refreshPassword(QPointer<AuthService> auth) {
  if (!auth) co_return;
  QCoro::Task<> call = auth->refreshHasPassword();
  co_await call;
}

}  // namespace

// Creates the widgets, then the connections, and calls refresh() last. refresh() uses nearly all
// the member widgets, and those pointers have no initial value, so it must not run before they are
// all assigned.
SecuritySection::SecuritySection(AuthService *auth, bool demoMode, std::function<void()> onDeleted,
                                 std::function<void(const QString &)> onResult, QWidget *parent)
    : QWidget(parent), m_auth(auth), m_demoMode(demoMode), m_onDeleted(std::move(onDeleted)),
      m_onResult(std::move(onResult)) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(kSectionSpacing);

  // Password card, then the login methods overview, in one group.
  auto *groupBody = new QWidget;
  auto *gv = new QVBoxLayout(groupBody);
  gv->setContentsMargins(0, 0, 0, 0);
  gv->setSpacing(0);
  auto *card = new CardFrame;
  m_card = card;
  auto *cv = new QVBoxLayout(card);
  cv->setContentsMargins(0, kCardTop, 0, kCardBottom);
  cv->setSpacing(kCardSpacing);
  gv->addWidget(card);
  auto *header = new QHBoxLayout;
  auto *texts = new QVBoxLayout;
  auto *titleRow = new QHBoxLayout;
  titleRow->addWidget(new KitLabel(qvtr("登录密码"), qvFont(Tokens::Type::body), ThemeColors::Role::textPrimary));
  m_pill = new StatusPill;
  m_pill->setObjectName(QStringLiteral("passwordStatus"));
  titleRow->addWidget(m_pill);
  titleRow->addStretch(1);
  texts->addLayout(titleRow);
  m_subtitle = new KitLabel(QString(), qvFont(Tokens::Type::secondary), ThemeColors::Role::textTertiary);
  m_subtitle->setWordWrap(true);
  texts->addWidget(m_subtitle);
  m_success = new SuccessNote;
  m_success->setObjectName(QStringLiteral("passwordSuccess"));
  texts->addWidget(m_success);
  header->addLayout(texts, 1);
  m_open = new SettingsButton(QString());
  header->addWidget(m_open, 0, Qt::AlignVCenter);
  cv->addLayout(header);

  m_form = new FormPanel;
  m_form->setMaximumWidth(kFormMaxWidth);
  auto *fv = new QVBoxLayout(m_form);
  fv->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
  fv->setSpacing(kPanelSpacing);
  // Stacks a label row over the framed input and returns the whole row, so that a caller can hide
  // label, input and trailing widget in one step, as refresh() does with the current password.
  auto addField = [fv](const QString &label, QLineEdit *field, QWidget *trailing = nullptr) {
    auto *row = new QWidget;
    auto *rv = new QVBoxLayout(row);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(Tokens::Space::sm);
    auto *l = new KitLabel(label, qvFont(Tokens::Type::small, QFont::Medium), ThemeColors::Role::textPrimary);
    l->setBuddy(field);
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(l);
    labelRow->addStretch(1);
    if (trailing) labelRow->addWidget(trailing);
    rv->addLayout(labelRow);
    auto *chrome = new TextFieldChrome(field, TextFieldChrome::FocusBorder::follows, kPasswordLook);
    chrome->setFixedHeight(kPasswordHeight);
    rv->addWidget(chrome);
    fv->addWidget(row);
    return row;
  };
  m_current = passwordField(qvtr("当前密码"));
  ButtonLabel forgot;
  forgot.text = qvtr("忘记密码？");
  forgot.font = qvFont(Tokens::Type::small);
  forgot.color = ThemeColors::Role::textTertiary;
  forgot.paddingH = 0;
  forgot.height = 18;
  m_forgot = new GhostButton(forgot);
  m_forgot->setAccessibleName(forgot.text);
  // The forgot link sits in this row, so it disappears with it when a first password is being set.
  m_currentRow = addField(qvtr("当前密码"), m_current, m_forgot);
  m_next = passwordField(qvtr("新密码（至少 6 位）"));
  addField(qvtr("新密码（至少 6 位）"), m_next);
  m_confirm = passwordField(qvtr("确认新密码"));
  addField(qvtr("确认新密码"), m_confirm);
  m_note = new KitLabel(QString(), qvFont(Tokens::Type::small), ThemeColors::Role::danger);
  m_note->setWordWrap(true);
  fv->addWidget(m_note);
  fv->addSpacing(kButtonsGap);
  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(Tokens::Space::lg);
  m_submit = new SettingsButton(QString(), {}, true);
  m_cancel = new SettingsButton(qvtr("取消"));
  auto *cancel = m_cancel;
  buttons->addWidget(m_submit);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  fv->addLayout(buttons);
  // Matches m_expanded, which starts false; setExpanded() also reads this hidden flag to tell a
  // fresh opening from a reversal.
  m_form->hide();
  cv->addWidget(m_form);
  // onManage is a public member that can be assigned after construction, so it is looked up at the
  // time of the click; while it is empty the click does nothing.
  m_overview = new LoginMethodsOverview(auth, [this] {
    if (onManage) onManage();
  });
  gv->addWidget(m_overview);
  v->addWidget(new SettingsGroup(qvtr("密码与安全"), groupBody));

  // Deletion.
  m_delete = new SettingsButton(qvtr("注销账号"), {}, false, true);
  m_delete->setEnabled(!demoMode);
  v->addWidget(new SettingsGroup(
      qvtr("危险区"),
      new SettingsRow(qvtr("注销账号"), m_delete,
                      SettingsRow::detailText(qvtr("永久删除你的账号及你创建的全部项目（镜头、参考图、评论、通告单等），且无法恢复。")),
                      true)));
  m_alert = new AlertRequest(this);
  v->addStretch(1);

  // Clearing a field that has text emits textChanged and so runs refresh(), but the stored note is
  // dropped only after that. The setExpanded() call that follows in both handlers refreshes once
  // more and takes the old note off the form.
  auto clearForm = [this] {
    m_current->clear();
    m_next->clear();
    m_confirm->clear();
    m_formNote.reset();
  };
  connect(m_open, &QAbstractButton::clicked, this, [this, clearForm] {
    // A success note from an earlier change goes at once, so it does not stand above the newly
    // opened form.
    Motion::fade(m_success, false, MotionCurve::instant());
    clearForm();
    setExpanded(true);
  });
  connect(cancel, &QAbstractButton::clicked, this, [this, clearForm] {
    if (m_busy) return;
    clearForm();
    setExpanded(false);
  });
  connect(m_submit, &QAbstractButton::clicked, this, &SecuritySection::submit);
  connect(m_forgot, &QAbstractButton::clicked, this, &SecuritySection::sendReset);
  // Errors and the submit button follow the typing. Return reaches submit() even while the button
  // is disabled, which is why submit() checks canSubmit() itself.
  for (QLineEdit *field : {m_current, m_next, m_confirm}) {
    connect(field, &QLineEdit::textChanged, this, &SecuritySection::refresh);
    connect(field, &QLineEdit::returnPressed, this, &SecuritySection::submit);
  }
  // The click only asks; confirmDelete() runs from the alert's destructive action.
  connect(m_delete, &QAbstractButton::clicked, this, [this] {
    m_alert->present(qvtr("确认注销账号？"), qvtr("此操作不可恢复，将删除你的账号和全部由你创建的数据。"),
                     {{qvtr("取消"), AlertAction::Role::cancel, {}},
                      {qvtr("永久注销"), AlertAction::Role::destructive, [this] { confirmDelete(); }}});
  });
  // The connection is made before the request starts, so a change announced during the request is
  // not missed. Without a service the card keeps the wording for changing a password.
  if (m_auth) {
    connect(m_auth, &AuthService::changed, this, &SecuritySection::refresh);
    refreshPassword(m_auth);
  }
  refresh();
}

void SecuritySection::setExpanded(bool expanded) {
  m_expanded = expanded;
  // The form comes down from its top edge as it fades in, and goes back up as it fades out: its
  // rows are laid out as far above their places as the form is high (clipped by the form).
  MotionValue *raised = Motion::value(m_form, "raised", 1, [this](qreal v) {
    const int dy = qRound(v * m_form->sizeHint().height());
    m_form->layout()->setContentsMargins(kPanelPadding, kPanelPadding - dy, kPanelPadding, kPanelPadding + dy);
    m_form->layout()->activate();  // this frame shows it
  });
  // Starts from the raised position only when the form is fully hidden. If it is reopened while
  // still closing, the movement turns round from where it is instead of jumping.
  if (expanded && m_form->isHidden()) raised->setValue(1);
  raised->animateTo(expanded ? 0 : 1, kExpand);
  Motion::fade(m_form, expanded, kExpand);
  refresh();
}

// Decides the card's wording, whether the current password is asked for, and which service call
// submit() makes.
bool SecuritySection::isSetting() const {
  // Only a server answer of "no password" offers setting one; while unknown, the change form.
  return m_auth && m_auth->isSignedIn() && m_auth->offersSetPassword();
}

// Judges only what has been typed, so an untouched form shows no error. "abc12" gives the length
// error; "abc123" with "abc" as confirmation gives the mismatch. The length is tested first and
// hides a mismatch.
QString SecuritySection::formError(const QString &next, const QString &confirm) {
  if (!next.isEmpty() && Graphemes::count(next) < kMinPasswordLength) return qvtr("新密码至少 6 位");
  if (!confirm.isEmpty() && !sameText(confirm, next)) return qvtr("两次输入不一致");
  return {};
}

// Stricter than formError(), which is silent on empty fields: "abc123" with an empty confirmation
// shows no error but fails here. Both the button's state and submit() depend on this one test.
bool SecuritySection::canSubmit() const {
  if (needsCurrent() && m_current->text().isEmpty()) return false;
  if (Graphemes::count(m_next->text()) < kMinPasswordLength) return false;
  if (!sameText(m_confirm->text(), m_next->text())) return false;
  return !m_busy && !m_demoMode;
}

QString SecuritySection::pillText() const { return m_pill->text(); }

// The note keeps its last text after fading out, so the hidden flag decides. isHidden() reads the
// widget's own flag and does not depend on the page being on screen.
QString SecuritySection::successText() const { return m_success->isHidden() ? QString() : m_success->text(); }

QString SecuritySection::noteText() const { return m_note->isHidden() ? QString() : m_note->text(); }

// The text is stored, not written to the label, because each refresh() sets the label anew.
void SecuritySection::setNote(const QString &text, bool error) {
  m_formNote = std::make_pair(text, error);
  refresh();
}

// Can be called at any time after construction and any number of times: it recomputes the look
// from the current state. A handler that changes a flag must call it, directly or through
// setNote() or setExpanded().
void SecuritySection::refresh() {
  // The cross-fade is requested before the texts below change, while the card still has its old
  // wording. m_shownSetting is empty on the first call, so the initial state appears without an
  // animation.
  const bool setting = isSetting();
  // Setting a first password or changing it: the card's look moves over to the new wording.
  if (m_shownSetting && *m_shownSetting != setting && m_card->isVisible()) Motion::crossFade(m_card, kStateChange);
  m_shownSetting = setting;
  const bool pending = m_auth && m_auth->isSignedIn() && !m_auth->hasPasswordFromServer().has_value();
  // While the answer is pending, isSetting() is false, so the pill reads "已设置" but faded to 0.55.
  m_pill->set(!setting, pending);
  std::optional<QString> email;
  if (m_auth && m_auth->session() && m_auth->session()->user.email) {
    // An address of blanks only counts as none, which selects the wording that asks for an e-mail
    // to be bound.
    const QString trimmed = m_auth->session()->user.email->trimmed();
    if (!trimmed.isEmpty()) email = trimmed;
  }
  if (setting && email) m_subtitle->setText(qvtr("当前账号尚未设置密码，设置后即可使用邮箱 + 密码登录"));
  else if (setting) m_subtitle->setText(qvtr("当前通过手机号验证码登录，设置密码并绑定邮箱后即可密码登录"));
  else m_subtitle->setText(qvtr("可用于邮箱 + 密码跨端登录"));
  m_open->setText(setting ? qvtr("设置密码") : qvtr("修改密码"));
  m_open->setProminent(setting);
  m_open->setVisible(!m_expanded);
  m_open->setEnabled(!m_demoMode);
  m_currentRow->setVisible(needsCurrent());
  m_forgot->setVisible(accountEmail().has_value());
  m_forgot->setEnabled(!m_sendingReset && !m_busy && !m_demoMode);
  m_submit->setText(needsCurrent() ? qvtr("更新密码") : qvtr("设置密码"));
  m_submit->setEnabled(canSubmit());
  m_submit->setBusy(m_busy);
  m_cancel->setEnabled(!m_busy);
  // A live input error comes before the stored note. The stored one is kept, and returns once the
  // fields are valid or empty again.
  const QString error = formError(m_next->text(), m_confirm->text());
  if (!error.isEmpty()) {
    m_note->setText(error);
    m_note->setRole(ThemeColors::Role::danger);
  } else if (m_formNote) {
    m_note->setText(m_formNote->first);
    m_note->setRole(m_formNote->second ? ThemeColors::Role::danger : ThemeColors::Role::textTertiary);
  } else {
    m_note->setText(QString());
  }
  // Hidden when empty, so the layout reserves no line or spacing for it.
  m_note->setVisible(!m_note->text().isEmpty());
  m_delete->setEnabled(!m_demoMode && !m_deleting);
  m_delete->setBusy(m_deleting);
}

// Return, the button and a direct call all come through here. m_busy is set before the request
// starts, so a second submission fails in canSubmit() until the first has finished.
void SecuritySection::submit() {
  if (!canSubmit()) return;
  m_busy = true;
  m_formNote.reset();
  // Remembered now because the service's answer may change during the request: after a first
  // password is set, isSetting() could already be false, and the message would say "updated".
  const bool setting = isSetting();
  refresh();
  QPointer<SecuritySection> self(this);
  runPassword(self, m_auth, setting, m_current->text(), m_next->text(), [self, setting](bool ok, const QString &error) {
    // Cleared before setExpanded() or setNote(), whose refresh() re-enables the buttons from it.
    self->m_busy = false;
    if (ok) {
      const QString message = setting ? qvtr("密码已设置") : qvtr("密码已更新");
      self->m_current->clear();
      self->m_next->clear();
      self->m_confirm->clear();
      self->m_formNote.reset();
      self->m_success->setText(message);
      Motion::fade(self->m_success, true, kExpand);
      // The section as context drops the timer with it. Comparing the text leaves a note alone
      // that has meanwhile been given another message.
      QTimer::singleShot(kSuccessMs, self, [self, message] {
        if (self && self->m_success->text() == message) Motion::fade(self->m_success, false, kSuccessLeave);
      });
      self->setExpanded(false);
    } else {
      // The service's message is preferred, then a general one. The fields keep their contents, so
      // the user can correct them and try again.
      self->setNote(!error.isEmpty() ? error : (setting ? qvtr("密码设置失败，请稍后再试。") : qvtr("密码更新失败")), true);
    }
  });
}

// Gives " a@b " as "a@b" and a blank address as none, so the forgot link and sendReset() agree on
// when a reset is possible.
std::optional<QString> SecuritySection::accountEmail() const {
  if (!m_auth || !m_auth->session() || !m_auth->session()->user.email) return std::nullopt;
  const QString trimmed = m_auth->session()->user.email->trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

void SecuritySection::sendReset() {
  const std::optional<QString> email = accountEmail();
  // Repeats the conditions that hide or disable the link, since this method is public and can be
  // called without it.
  if (!email || m_sendingReset || m_busy || m_demoMode) return;
  m_sendingReset = true;
  m_formNote.reset();
  refresh();
  QPointer<SecuritySection> self(this);
  // Copied for the callback, so the confirmation names the address the mail was requested for even
  // if the session changes meanwhile.
  const QString address = *email;
  runReset(m_auth, address, [self, address](QString error) {
    // Tested here because runReset() watches only the service.
    if (!self) return;
    self->m_sendingReset = false;
    if (!error.isEmpty()) self->setNote(error, true);
    else self->setNote(qvtr("已发送重置密码邮件，请前往 %@ 查收。", address), false);
  });
}

// Shares m_deleting with refresh(), which shows the button busy and disabled, so a second
// confirmation during the request returns at once.
void SecuritySection::confirmDelete() {
  if (m_deleting || m_demoMode) return;
  m_deleting = true;
  refresh();
  QPointer<SecuritySection> self(this);
  runDelete(self, m_auth, [self](bool ok, const QString &error) {
    // The section's own state is settled before either outside callback runs, and nothing here
    // uses self once the callback has returned. On failure the button is thus available again.
    self->m_deleting = false;
    self->refresh();
    if (ok) {
      if (self->m_onDeleted) self->m_onDeleted();
    } else if (self->m_onResult) {
      self->m_onResult(error.isEmpty() ? qvtr("注销失败") : error);
    }
  });
}
