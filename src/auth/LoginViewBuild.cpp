// The page's blocks: header, the e-mail, code and phone stages, the terms line.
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

// Layout distances are whole pixels because they go to Qt layouts, while the text sizes are
// fractional and go to qvFont. buildHeader adds several of the distances into a fixed height, so
// changing one of those also moves everything below the header.
struct LoginStyle {
  int headerImage = 100;
  int headerImageGap = 12;
  int titleGap = 8;
  int headerBottom = 28;
  qreal titleSize = 17;
  qreal subtitleSize = 14;
  int groupSpacing = 7;
  int groupBottom = 24;
  int labelRow = 16;
  int messageBottom = 14;
  int linkTop = 16;
  int termsTop = 24;
  qreal termsSize = 11;
  int instructionBottom = 18;
  int otpBottom = 22;
  int verifyBottom = 16;
  int codeLinksSpacing = 18;
  qreal hintSize = 11.5;
};
// A const object without an initializer compiles only while each member has a default value, so a
// new field needs one too.
const LoginStyle kLogin;

QFont labelFont() { return qvFont(AuthStyle::labelSize, QFont::Medium, AuthStyle::labelTracking); }

// The line starts explicitly hidden, so it stays hidden when its block is shown and appears only
// after its own show() call. The two code blocks also use it for their instructions, which they
// recolour and show at once.
AuthText *messageLine(QWidget *parent) {
  auto *line = new AuthText(qvFont(AuthStyle::messageSize, QFont::Normal), ThemeColors::Role::textSecondary, parent);
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignCenter);
  line->hide();
  return line;
}

// A line with a message and its space below, hidden together.
QWidget *withSpaceBelow(QWidget *child, int space, QWidget *parent) {
  // The gap is the bottom margin of the box, so hiding the box takes away the line and its space
  // in one step. Adding the child to the layout reparents it: a message made as a child of its
  // block ends up with this box as its parent.
  auto *box = new QWidget(parent);
  auto *v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, space);
  v->setSpacing(0);
  v->addWidget(child);
  return box;
}

// The address of the password stage in a 1 px capsule outline.
class AddressCapsule final : public AuthText {
public:
  using AuthText::AuthText;

protected:
  // The outline is drawn under the text. Half the height as radius gives round ends, for example
  // 16 for a capsule 32 px high.
  void paintEvent(QPaintEvent *event) override {
    {
      // This painter lives in its own scope because the base class paints the same widget next,
      // and Qt allows only one active painter on a widget at a time.
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      KitPaint::strokeInside(p, rect(), height() / 2.0, 1, ThemeColors::border());
    }
    AuthText::paintEvent(event);
  }
};

}  // namespace

// --- Building -----------------------------------------------------------------------------------

void LoginView::buildHeader(QWidget *column) {
  // The height is computed once and fixed, so the common header and the password header take the
  // same room and switching between them does not move the fields below. The fixed part is 100 +
  // 12 + 8 + 28 = 148 px; the heights of the title and subtitle fonts come on top.
  const QFontMetrics titleMetrics(qvFont(kLogin.titleSize, QFont::Medium));
  const QFontMetrics subtitleMetrics(qvFont(kLogin.subtitleSize, QFont::Medium));
  const int headerHeight = kLogin.headerImage + kLogin.headerImageGap + titleMetrics.height() + kLogin.titleGap +
                           subtitleMetrics.height() + kLogin.headerBottom;
  m_header = new QWidget(column);
  m_header->setFixedHeight(headerHeight);
  // The stack shows one page at a time. The common header is added first, which makes it index 0
  // and the initial page; the password header becomes index 1. Code that picks a page by index
  // depends on this order.
  m_headerStack = new QStackedLayout(m_header);

  // The common header: picture, title, subtitle.
  auto *common = new QWidget(m_header);
  auto *cv = new QVBoxLayout(common);
  cv->setContentsMargins(0, 0, 0, kLogin.headerBottom);
  cv->setSpacing(0);
  auto *picture = new QLabel(common);
  picture->setFixedHeight(kLogin.headerImage);
  picture->setAlignment(Qt::AlignCenter);
  const QPixmap cat = authImage(QStringLiteral("cat-photo"));
  // A picture that can't be loaded leaves the label empty, but its fixed height still holds the
  // place. A loaded one fits inside a square of 100 px with its proportions kept, so 200 x 100
  // becomes 100 x 50.
  if (!cat.isNull())
    picture->setPixmap(cat.scaled(kLogin.headerImage, kLogin.headerImage, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  cv->addWidget(picture);
  cv->addSpacing(kLogin.headerImageGap);
  auto *title = new AuthText(qvFont(kLogin.titleSize, QFont::Medium), ThemeColors::Role::textPrimary, common);
  title->setAlignment(Qt::AlignCenter);
  // The label is created without text and registered with its untranslated source string. The list
  // stores the bare pointer, so the source must be a string literal or something else that
  // outlives the view.
  m_texts.append({title, "Velmora分镜"});
  cv->addWidget(title);
  cv->addSpacing(kLogin.titleGap);
  m_subtitle = new AuthText(qvFont(kLogin.subtitleSize, QFont::Medium), ThemeColors::Role::textTertiary, common);
  m_subtitle->setAlignment(Qt::AlignCenter);
  cv->addWidget(m_subtitle);
  cv->addStretch(1);
  m_headerStack->addWidget(common);

  // The password stage's header: back button over the brand row, the address capsule, the title.
  auto *pw = new QWidget(m_header);
  auto *pv = new QVBoxLayout(pw);
  pv->setContentsMargins(0, 0, 0, 0);
  pv->setSpacing(0);
  // Equal stretches above and below centre the content in the fixed header height. The 30 px
  // spacer at the end counts as content, so the visible part sits 15 px above the true middle when
  // there is room.
  pv->addStretch(1);
  auto *brandRow = new QWidget(pw);
  brandRow->setFixedHeight(32);
  // The brand and the back button share one grid cell and overlap. This centres the brand on the
  // full width; side by side in one row, the 32 px button would push it to the right.
  auto *brandGrid = new QGridLayout(brandRow);
  brandGrid->setContentsMargins(0, 0, 0, 0);
  auto *brand = new QWidget(brandRow);
  auto *bh = new QHBoxLayout(brand);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->setSpacing(8);
  bh->addStretch(1);
  auto *icon = new QLabel(brand);
  const QPixmap appIcon = authImage(QStringLiteral("app-icon"));
  if (!appIcon.isNull()) icon->setPixmap(appIcon.scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  icon->setFixedSize(28, 28);
  bh->addWidget(icon);
  auto *brandName = new AuthText(qvFont(16, QFont::DemiBold), ThemeColors::Role::textSecondary, brand);
  m_texts.append({brandName, "Velmora分镜"});
  bh->addWidget(brandName);
  bh->addStretch(1);
  brandGrid->addWidget(brand, 0, 0);
  // Being created after the brand, this row is stacked above it, so the button receives the clicks
  // where the two overlap.
  auto *backRow = new QWidget(brandRow);
  auto *brh = new QHBoxLayout(backRow);
  brh->setContentsMargins(0, 0, 0, 0);
  m_backButton = new AuthSymbolButton(QStringLiteral("arrow.left"), 17, ThemeColors::Role::textSecondary, 32, backRow);
  // The button shows only a symbol, so assistive tools need this name to announce what it does.
  m_backButton->setAccessibleName(qvtr("更换邮箱"));
  connect(m_backButton, &AuthSymbolButton::clicked, this, &LoginView::returnToEmailStage);
  brh->addWidget(m_backButton);
  brh->addStretch(1);
  backRow->setAttribute(Qt::WA_TranslucentBackground);
  brandGrid->addWidget(backRow, 0, 0);
  pv->addWidget(brandRow);
  auto *capsuleRow = new QHBoxLayout;
  capsuleRow->addStretch(1);
  m_capsule = new AddressCapsule(qvFont(13, QFont::Medium), ThemeColors::Role::textSecondary, pw);
  // The margins are the padding between text and outline: the outline follows the full widget
  // rectangle, while the text stays inside the margins. Without them the border would touch the
  // letters.
  m_capsule->setContentsMargins(AuthStyle::capsulePadH, 8, AuthStyle::capsulePadH, 8);
  capsuleRow->addWidget(m_capsule);
  capsuleRow->addStretch(1);
  pv->addLayout(capsuleRow);
  pv->addSpacing(16);
  auto *pwTitle = new AuthText(qvFont(22, QFont::DemiBold), ThemeColors::Role::textPrimary, pw);
  pwTitle->setAlignment(Qt::AlignCenter);
  pwTitle->setWordWrap(true);
  m_texts.append({pwTitle, "输入密码登录"});
  pv->addWidget(pwTitle);
  pv->addSpacing(30);
  pv->addStretch(1);
  m_headerStack->addWidget(pw);
  // The column must already have a layout here, as in the other build methods. Each of them
  // appends its block, so the order in which they are called is the order from top to bottom.
  column->layout()->addWidget(m_header);
}

// One block serves both the e-mail and the password stage: it holds both boxes, one message line
// and one button. That is why the button goes to primaryAction and not straight to one of the two
// submit methods.
void LoginView::buildEmailBlock(QWidget *column) {
  m_emailBlock = new QWidget(column);
  auto *v = new QVBoxLayout(m_emailBlock);
  v->setContentsMargins(0, 0, 0, 0);
  // With the layout's own spacing at zero, the distances come only from the explicit values, such
  // as 24 px below the group and 16 px between the button and the phone link.
  v->setSpacing(0);

  auto *group = new QVBoxLayout;
  group->setSpacing(kLogin.groupSpacing);
  auto *labelRow = new QHBoxLayout;
  m_emailLabel = new AuthText(labelFont(), ThemeColors::Role::textTertiary, m_emailBlock);
  m_emailLabel->setFixedHeight(kLogin.labelRow);
  labelRow->addWidget(m_emailLabel);
  labelRow->addStretch(1);
  m_forgotLink = new AuthLinkButton(QString(), qvFont(12, QFont::Medium), ThemeColors::Role::textSecondary, m_emailBlock);
  connect(m_forgotLink, &AuthLinkButton::clicked, this, &LoginView::forgotPassword);
  labelRow->addWidget(m_forgotLink);
  group->addLayout(labelRow);

  AuthInputBox::Style style;
  m_emailBox = new AuthInputBox(QStringLiteral("envelope"), QString(), style, m_emailBlock);
  m_emailBox->field()->setProperty("qvContentType", QStringLiteral("quorvane.none"));
  // An error may refer to the address as it was before the edit, so it is cleared with each
  // change. Storing and clearing come before sync, which then works from the new state.
  m_emailBox->field()->onTextChanged = [this](const QString &text) {
    m_email = text;
    m_auth.clearErrorMessage();
    sync();
  };
  // Return does not pass through the button, so the address is checked here; one that fails the
  // check makes the key do nothing.
  m_emailBox->field()->onReturn = [this] {
    if (emailLooksValid()) continueWithEmail();
  };
  group->addWidget(m_emailBox);
  m_passwordBox = new AuthInputBox(QStringLiteral("lock"), QString(), style, m_emailBlock);
  // The flag is flipped first and sync is left to bring the box in line with it. The
  // setSecure(true) below matches the flag's initial value of false, so the password starts out
  // masked.
  m_passwordBox->addEyeButton([this] {
    m_showPassword = !m_showPassword;
    sync();
  });
  m_passwordBox->setSecure(true);
  m_passwordBox->field()->onTextChanged = [this](const QString &text) {
    m_password = text;
    sync();
  };
  // No check is made here, so submitPassword is called with whatever the box holds, including
  // nothing.
  m_passwordBox->field()->onReturn = [this] { submitPassword(); };
  group->addWidget(m_passwordBox);
  v->addLayout(group);
  v->addSpacing(kLogin.groupBottom);

  m_emailMessage = messageLine(m_emailBlock);
  v->addWidget(withSpaceBelow(m_emailMessage, kLogin.messageBottom, m_emailBlock));
  m_emailSubmit = new AuthSubmitButton(QString(), AuthStyle::submitSize, m_emailBlock);
  connect(m_emailSubmit, &AuthSubmitButton::clicked, this, &LoginView::primaryAction);
  v->addWidget(m_emailSubmit);
  v->addSpacing(kLogin.linkTop);
  m_phoneLink = new AuthLinkButton(QString(), qvFont(AuthStyle::linkSize, QFont::Medium), ThemeColors::Role::textSecondary,
                                   m_emailBlock);
  connect(m_phoneLink, &AuthLinkButton::clicked, this, &LoginView::switchToPhoneStage);
  v->addWidget(m_phoneLink, 0, Qt::AlignHCenter);
  column->layout()->addWidget(m_emailBlock);
}

void LoginView::buildCodeBlock(QWidget *column) {
  m_codeBlock = new QWidget(column);
  auto *v = new QVBoxLayout(m_codeBlock);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  m_codeInstruction = messageLine(m_codeBlock);
  // messageLine returns a hidden line in the secondary colour. The instruction is permanent, so it
  // gets its own role and must be shown explicitly.
  m_codeInstruction->setRole(ThemeColors::Role::textTertiary);
  m_codeInstruction->show();
  v->addWidget(m_codeInstruction);
  v->addSpacing(kLogin.instructionBottom);
  m_emailOtp = new OtpBoxField(kCodeLength, m_codeBlock);
  // The field calls this before it emits codeChanged, so m_otpCode still lacks the last digit and
  // has to be copied before submitting. With 123456, the sixth digit stores the code and submits
  // it here; the codeChanged that follows finds the same code and returns early.
  m_emailOtp->onFilled = [this] {
    m_otpCode = m_emailOtp->code();
    submitEmailCode();
  };
  connect(m_emailOtp, &OtpBoxField::codeChanged, this, [this](const QString &code) {
    if (m_otpCode == code) return;
    m_otpCode = code;
    // Once the user edits the code, the notice about the last resend is out of date.
    m_resendNotice.reset();
    sync();
  });
  // Return takes the same path as a press of the button. The button is created only further down,
  // which works because the lambda captures the view and reads the member when the key is pressed.
  connect(m_emailOtp->input(), &QLineEdit::returnPressed, this, [this] { m_codeSubmit->click(); });
  v->addWidget(m_emailOtp, 0, Qt::AlignHCenter);
  v->addSpacing(kLogin.otpBottom);
  m_codeMessage = messageLine(m_codeBlock);
  v->addWidget(withSpaceBelow(m_codeMessage, kLogin.messageBottom, m_codeBlock));
  m_codeSubmit = new AuthSubmitButton(QString(), 14, m_codeBlock);
  m_codeSubmit->setTitleBesideSpinner(true);
  connect(m_codeSubmit, &AuthSubmitButton::clicked, this, &LoginView::submitEmailCode);
  v->addWidget(m_codeSubmit);
  v->addSpacing(kLogin.verifyBottom);
  auto *row = new QHBoxLayout;
  row->setSpacing(kLogin.codeLinksSpacing);
  row->addStretch(1);
  m_codeResend = new AuthLinkButton(QString(), qvFont(AuthStyle::linkSize, QFont::Medium), ThemeColors::Role::textPrimary,
                                    m_codeBlock);
  connect(m_codeResend, &AuthLinkButton::clicked, this, &LoginView::resendEmailCode);
  row->addWidget(m_codeResend);
  m_codeChange = new AuthLinkButton(QString(), qvFont(AuthStyle::linkSize, QFont::Medium), ThemeColors::Role::textTertiary,
                                    m_codeBlock);
  connect(m_codeChange, &AuthLinkButton::clicked, this, &LoginView::returnToEmailStage);
  row->addWidget(m_codeChange);
  row->addStretch(1);
  v->addLayout(row);
  column->layout()->addWidget(m_codeBlock);
}

void LoginView::buildPhoneBlock(QWidget *column) {
  m_phoneBlock = new QWidget(column);
  auto *v = new QVBoxLayout(m_phoneBlock);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  auto *group = new QVBoxLayout;
  group->setSpacing(kLogin.groupSpacing);
  auto *label = new AuthText(labelFont(), ThemeColors::Role::textTertiary, m_phoneBlock);
  label->setFixedHeight(kLogin.labelRow);
  m_texts.append({label, "手机号"});
  group->addWidget(label);
  AuthInputBox::Style style;
  m_phoneBox = new AuthInputBox(QStringLiteral("iphone"), QString(), style, m_phoneBlock);
  m_phoneBox->addCountryPrefix(QStringLiteral("+86"));
  // Unlike the e-mail text, the number is not stored directly: each edit goes through
  // setPhoneText, which is the one place to change how typed numbers are handled.
  m_phoneBox->field()->onTextChanged = [this](const QString &text) { setPhoneText(text); };
  // Return calls the same method as the button, with no check on this side.
  m_phoneBox->field()->onReturn = [this] { sendPhoneCode(); };
  group->addWidget(m_phoneBox);
  m_phoneHint = new AuthText(qvFont(kLogin.hintSize, QFont::Normal), ThemeColors::Role::textTertiary, m_phoneBlock);
  m_phoneHint->setWordWrap(true);
  // The 2 px top margin adds to the group spacing of 7, so the hint sits 9 px below the box.
  m_phoneHint->setContentsMargins(0, 2, 0, 0);
  group->addWidget(m_phoneHint);
  v->addLayout(group);
  v->addSpacing(kLogin.groupBottom);
  m_phoneMessage = messageLine(m_phoneBlock);
  v->addWidget(withSpaceBelow(m_phoneMessage, kLogin.messageBottom, m_phoneBlock));
  m_phoneSubmit = new AuthSubmitButton(QString(), AuthStyle::submitSize, m_phoneBlock);
  connect(m_phoneSubmit, &AuthSubmitButton::clicked, this, &LoginView::sendPhoneCode);
  v->addWidget(m_phoneSubmit);
  v->addSpacing(kLogin.linkTop);
  m_emailLink = new AuthLinkButton(QString(), qvFont(AuthStyle::linkSize, QFont::Medium), ThemeColors::Role::textSecondary,
                                   m_phoneBlock);
  connect(m_emailLink, &AuthLinkButton::clicked, this, &LoginView::returnToEmailStage);
  v->addWidget(m_emailLink, 0, Qt::AlignHCenter);
  column->layout()->addWidget(m_phoneBlock);
}

void LoginView::buildPhoneCodeBlock(QWidget *column) {
  m_phoneCodeBlock = new QWidget(column);
  auto *v = new QVBoxLayout(m_phoneCodeBlock);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  m_phoneCodeInstruction = messageLine(m_phoneCodeBlock);
  m_phoneCodeInstruction->setRole(ThemeColors::Role::textTertiary);
  m_phoneCodeInstruction->show();
  v->addWidget(m_phoneCodeInstruction);
  v->addSpacing(kLogin.instructionBottom);
  m_phoneOtp = new OtpBoxField(kCodeLength, m_phoneCodeBlock);
  // The order matters as in the e-mail code block: the field reports a full code here before
  // codeChanged, so the code is stored first and then verified.
  m_phoneOtp->onFilled = [this] {
    m_phoneCode = m_phoneOtp->code();
    verifyPhoneCode();
  };
  connect(m_phoneOtp, &OtpBoxField::codeChanged, this, [this](const QString &code) {
    if (m_phoneCode == code) return;
    m_phoneCode = code;
    // Both code stages share this one notice, so an edit in either of them clears it.
    m_resendNotice.reset();
    sync();
  });
  connect(m_phoneOtp->input(), &QLineEdit::returnPressed, this, [this] { m_phoneCodeSubmit->click(); });
  v->addWidget(m_phoneOtp, 0, Qt::AlignHCenter);
  v->addSpacing(kLogin.otpBottom);
  m_phoneCodeMessage = messageLine(m_phoneCodeBlock);
  v->addWidget(withSpaceBelow(m_phoneCodeMessage, kLogin.messageBottom, m_phoneCodeBlock));
  m_phoneCodeSubmit = new AuthSubmitButton(QString(), AuthStyle::submitSize, m_phoneCodeBlock);
  connect(m_phoneCodeSubmit, &AuthSubmitButton::clicked, this, &LoginView::verifyPhoneCode);
  v->addWidget(m_phoneCodeSubmit);
  v->addSpacing(kLogin.verifyBottom);
  auto *row = new QHBoxLayout;
  row->setSpacing(kLogin.codeLinksSpacing);
  row->addStretch(1);
  m_phoneResend = new AuthLinkButton(QString(), qvFont(AuthStyle::linkSize, QFont::Medium), ThemeColors::Role::textPrimary,
                                     m_phoneCodeBlock);
  connect(m_phoneResend, &AuthLinkButton::clicked, this, &LoginView::resendPhoneCode);
  row->addWidget(m_phoneResend);
  m_phoneChange = new AuthLinkButton(QString(), qvFont(AuthStyle::linkSize, QFont::Medium), ThemeColors::Role::textTertiary,
                                     m_phoneCodeBlock);
  // This link goes to changePhone, whereas its counterpart in the e-mail code block returns to the
  // e-mail stage.
  connect(m_phoneChange, &AuthLinkButton::clicked, this, &LoginView::changePhone);
  row->addWidget(m_phoneChange);
  row->addStretch(1);
  v->addLayout(row);
  column->layout()->addWidget(m_phoneCodeBlock);
}

// The terms belong to no stage. Only the two links are kept as members; the surrounding widget is
// owned by the column.
void LoginView::buildTerms(QWidget *column) {
  auto *terms = new QWidget(column);
  auto *v = new QVBoxLayout(terms);
  v->setContentsMargins(0, kLogin.termsTop, 0, 0);
  v->setSpacing(4);
  const QFont font = qvFont(kLogin.termsSize, QFont::Normal);
  auto *first = new AuthText(font, ThemeColors::Role::textTertiary, terms);
  first->setAlignment(Qt::AlignCenter);
  first->setWordWrap(true);
  m_texts.append({first, "继续操作即表示你确认已理解并同意"});
  v->addWidget(first);
  auto *row = new QHBoxLayout;
  // The links and the word between them are separate widgets, so this small spacing stands in for
  // the spaces of a sentence.
  row->setSpacing(3);
  row->addStretch(1);
  m_termsLink = new AuthLinkButton(QString(), font, ThemeColors::Role::textSecondary, terms);
  row->addWidget(m_termsLink);
  auto *andText = new AuthText(font, ThemeColors::Role::textTertiary, terms);
  m_texts.append({andText, "和"});
  row->addWidget(andText);
  m_privacyLink = new AuthLinkButton(QString(), font, ThemeColors::Role::textSecondary, terms);
  row->addWidget(m_privacyLink);
  row->addStretch(1);
  v->addLayout(row);
  // The language is looked up at the click, not while building, so the page opened follows a later
  // language change. The lambda is captured by value because the connections outlive this method.
  const auto language = [] { return LanguagePreferences::shared().resolvedLanguageCode(); };
  connect(m_termsLink, &AuthLinkButton::clicked, this, [this, language] {
    // Calling an empty std::function throws, so a view whose openURL has been cleared ignores the
    // click.
    if (openURL) openURL(QUrl(SiteLinks::termsURLString(m_auth.client().config(), language())));
  });
  connect(m_privacyLink, &AuthLinkButton::clicked, this, [this, language] {
    if (openURL) openURL(QUrl(SiteLinks::privacyURLString(m_auth.client().config(), language())));
  });
  column->layout()->addWidget(terms);
}
