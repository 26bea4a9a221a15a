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

constexpr int kCodeLength = 6;
constexpr int kResendWait = 60;
constexpr int kResetDialogFadeMs = 180;
constexpr int kMaxPhoneDigits = 11;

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
const LoginStyle kLogin;

QFont labelFont() { return qvFont(AuthStyle::labelSize, QFont::Medium, AuthStyle::labelTracking); }

AuthText *messageLine(QWidget *parent) {
  auto *line = new AuthText(qvFont(AuthStyle::messageSize, QFont::Normal), ThemeColors::Role::textSecondary, parent);
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignCenter);
  line->hide();
  return line;
}

// Offline, signing in cannot work yet, but nothing made on this computer is lost: say so rather
// than only that the network is gone.
QString signInErrorText(const QString &error) {
  if (error == qvtr("网络好像断开了，请检查后重试。"))
    return qvtr("现在没有网络，暂时无法登录。你在这台电脑上的改动都保存在本机，联网后登录即可同步。");
  return error;
}

void showMessage(AuthText *line, const std::optional<QString> &error, const std::optional<QString> &notice) {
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

// A line with a message and its space below, hidden together.
QWidget *withSpaceBelow(QWidget *child, int space, QWidget *parent) {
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
  void paintEvent(QPaintEvent *event) override {
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      KitPaint::strokeInside(p, rect(), height() / 2.0, 1, ThemeColors::border());
    }
    AuthText::paintEvent(event);
  }
};

}  // namespace

LoginView::LoginView(AuthService &auth, Preferences &defaults, QWidget *parent)
    : QWidget(parent), m_auth(auth), m_defaults(defaults) {
  openURL = [](const QUrl &url) { QDesktopServices::openUrl(url); };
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
  sync();
  applyFocusForStage();
}

LoginView::~LoginView() = default;

// --- Building -----------------------------------------------------------------------------------

void LoginView::buildHeader(QWidget *column) {
  const QFontMetrics titleMetrics(qvFont(kLogin.titleSize, QFont::Medium));
  const QFontMetrics subtitleMetrics(qvFont(kLogin.subtitleSize, QFont::Medium));
  const int headerHeight = kLogin.headerImage + kLogin.headerImageGap + titleMetrics.height() + kLogin.titleGap +
                           subtitleMetrics.height() + kLogin.headerBottom;
  m_header = new QWidget(column);
  m_header->setFixedHeight(headerHeight);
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
  if (!cat.isNull())
    picture->setPixmap(cat.scaled(kLogin.headerImage, kLogin.headerImage, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  cv->addWidget(picture);
  cv->addSpacing(kLogin.headerImageGap);
  auto *title = new AuthText(qvFont(kLogin.titleSize, QFont::Medium), ThemeColors::Role::textPrimary, common);
  title->setAlignment(Qt::AlignCenter);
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
  pv->addStretch(1);
  auto *brandRow = new QWidget(pw);
  brandRow->setFixedHeight(32);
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
  auto *backRow = new QWidget(brandRow);
  auto *brh = new QHBoxLayout(backRow);
  brh->setContentsMargins(0, 0, 0, 0);
  m_backButton = new AuthSymbolButton(QStringLiteral("arrow.left"), 17, ThemeColors::Role::textSecondary, 32, backRow);
  m_backButton->setAccessibleName(qvtr("更换邮箱"));
  connect(m_backButton, &AuthSymbolButton::clicked, this, &LoginView::returnToEmailStage);
  brh->addWidget(m_backButton);
  brh->addStretch(1);
  backRow->setAttribute(Qt::WA_TranslucentBackground);
  brandGrid->addWidget(backRow, 0, 0);
  pv->addWidget(brandRow);
  pv->addSpacing(8);
  auto *capsuleRow = new QHBoxLayout;
  capsuleRow->addStretch(1);
  m_capsule = new AddressCapsule(qvFont(13, QFont::Medium), ThemeColors::Role::textSecondary, pw);
  m_capsule->setContentsMargins(14, 8, 14, 8);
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
  m_headerStack->addWidget(pw);
  column->layout()->addWidget(m_header);
}

void LoginView::buildEmailBlock(QWidget *column) {
  m_emailBlock = new QWidget(column);
  auto *v = new QVBoxLayout(m_emailBlock);
  v->setContentsMargins(0, 0, 0, 0);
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
  m_emailBox->field()->onTextChanged = [this](const QString &text) {
    m_email = text;
    m_auth.clearErrorMessage();
    sync();
  };
  m_emailBox->field()->onReturn = [this] {
    if (emailLooksValid()) continueWithEmail();
  };
  group->addWidget(m_emailBox);
  m_passwordBox = new AuthInputBox(QStringLiteral("lock"), QString(), style, m_emailBlock);
  m_passwordBox->addEyeButton([this] {
    m_showPassword = !m_showPassword;
    sync();
  });
  m_passwordBox->setSecure(true);
  m_passwordBox->field()->onTextChanged = [this](const QString &text) {
    m_password = text;
    sync();
  };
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
  m_codeInstruction->setRole(ThemeColors::Role::textTertiary);
  m_codeInstruction->show();
  v->addWidget(m_codeInstruction);
  v->addSpacing(kLogin.instructionBottom);
  m_emailOtp = new OtpBoxField(kCodeLength, m_codeBlock);
  m_emailOtp->onFilled = [this] {
    m_otpCode = m_emailOtp->code();
    submitEmailCode();
  };
  connect(m_emailOtp, &OtpBoxField::codeChanged, this, [this](const QString &code) {
    if (m_otpCode == code) return;
    m_otpCode = code;
    m_resendNotice.reset();
    sync();
  });
  connect(m_emailOtp->input(), &QLineEdit::returnPressed, this, [this] { m_codeSubmit->click(); });
  v->addWidget(m_emailOtp, 0, Qt::AlignHCenter);
  v->addSpacing(kLogin.otpBottom);
  m_codeMessage = messageLine(m_codeBlock);
  v->addWidget(withSpaceBelow(m_codeMessage, kLogin.messageBottom, m_codeBlock));
  m_codeSubmit = new AuthSubmitButton(QString(), 14, m_codeBlock);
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
  m_phoneBox->field()->onTextChanged = [this](const QString &text) { setPhoneText(text); };
  m_phoneBox->field()->onReturn = [this] { sendPhoneCode(); };
  group->addWidget(m_phoneBox);
  m_phoneHint = new AuthText(qvFont(kLogin.hintSize, QFont::Normal), ThemeColors::Role::textTertiary, m_phoneBlock);
  m_phoneHint->setWordWrap(true);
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
  m_phoneOtp->onFilled = [this] {
    m_phoneCode = m_phoneOtp->code();
    verifyPhoneCode();
  };
  connect(m_phoneOtp, &OtpBoxField::codeChanged, this, [this](const QString &code) {
    if (m_phoneCode == code) return;
    m_phoneCode = code;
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
  connect(m_phoneChange, &AuthLinkButton::clicked, this, &LoginView::changePhone);
  row->addWidget(m_phoneChange);
  row->addStretch(1);
  v->addLayout(row);
  column->layout()->addWidget(m_phoneCodeBlock);
}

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
  const auto language = [] { return LanguagePreferences::shared().resolvedLanguageCode(); };
  connect(m_termsLink, &AuthLinkButton::clicked, this, [this, language] {
    if (openURL) openURL(QUrl(SiteLinks::termsURLString(m_auth.client().config(), language())));
  });
  connect(m_privacyLink, &AuthLinkButton::clicked, this, [this, language] {
    if (openURL) openURL(QUrl(SiteLinks::privacyURLString(m_auth.client().config(), language())));
  });
  column->layout()->addWidget(terms);
}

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
  if (PhoneNumberForms::graphemeCount(m_phone) == kMaxPhoneDigits)
    return QStringLiteral("+86 ") + m_phone.left(3) + QLatin1Char(' ') + m_phone.mid(3, 4) + QLatin1Char(' ') +
           m_phone.mid(7);
  return QStringLiteral("+86 ") + m_phone;
}

AuthSubmitButton *LoginView::primaryButton() const {
  switch (m_stage) {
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
    if (line->parentWidget()->parentWidget()->isVisibleTo(this) && line->isVisibleTo(this)) return line->text();
  }
  return {};
}

QString LoginView::subtitleText() const { return m_subtitle->text(); }
QString LoginView::phoneHintText() const { return m_phoneHint->isVisibleTo(this) ? m_phoneHint->text() : QString(); }

// --- Sync ---------------------------------------------------------------------------------------

void LoginView::sync() {
  if (m_syncing) return;
  m_syncing = true;
  const bool busy = m_auth.isWorking();
  const auto &error = m_auth.errorMessage();
  const QString language = LanguagePreferences::shared().resolvedLanguageCode();
  for (const auto &[label, key] : m_texts) label->setText(qvtr(key));

  // Header.
  m_headerStack->setCurrentIndex(m_stage == Stage::password ? 1 : 0);
  m_subtitle->setText(m_stage == Stage::code        ? qvtr("输入邮箱验证码")
                      : m_stage == Stage::phoneCode ? qvtr("输入短信验证码")
                                                    : qvtr("登录即可开始使用"));
  const QString trimmedEmail = m_email.trimmed();
  m_capsule->setText(QFontMetrics(m_capsule->font()).elidedText(trimmedEmail, Qt::ElideMiddle, 280));
  m_capsule->setToolTip(trimmedEmail);
  m_backButton->setEnabled(!busy);

  // E-mail and password.
  const bool emailStages = m_stage == Stage::email || m_stage == Stage::password;
  m_emailBlock->setVisible(emailStages);
  m_emailLabel->setText(m_stage == Stage::password ? qvtr("密码") : qvtr("邮箱"));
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
  static bool keyringNoticeGiven = false;
  if (!m_keyringNotice && !keyringNoticeGiven && KeychainSecretStore::anyUsingFallback())
    m_keyringNotice = keyringNoticeGiven = true;
  std::optional<QString> emailNotice = m_stage == Stage::password ? m_resetNotice : std::nullopt;
  if (!emailNotice && m_keyringNotice) emailNotice = qvtr("这台电脑没有可用的钥匙串：下次打开应用时需要重新登录。");
  showMessage(m_emailMessage, error, emailNotice);
  m_emailSubmit->setTitle(m_stage == Stage::password ? qvtr("登录") : qvtr("继续"));
  m_emailSubmit->setWorking(busy);
  m_emailSubmit->setButtonEnabled(m_stage == Stage::password ? canSubmitPassword() : emailLooksValid() && !busy);
  m_phoneLink->setTitle(language == QLatin1String("zh-Hans") ? qvtr("使用手机号登录") : qvtr("使用手机号登录（仅中国大陆 +86）"));
  m_phoneLink->setVisible(m_stage == Stage::email);
  m_phoneLink->setEnabled(!busy);

  // E-mail code.
  m_codeBlock->setVisible(m_stage == Stage::code);
  m_codeInstruction->setText(qvtr("验证码已发送至 %@，请输入邮件里的 6 位验证码。", trimmedEmail));
  m_emailOtp->input()->setAccessibleDescription(m_codeInstruction->text());
  if (m_emailOtp->code() != m_otpCode) m_emailOtp->setCode(m_otpCode);
  showMessage(m_codeMessage, error, m_resendNotice);
  m_codeSubmit->setTitle(qvtr("验证并继续"));
  m_codeSubmit->setWorking(busy);
  m_codeSubmit->setButtonEnabled(PhoneNumberForms::graphemeCount(m_otpCode) == kCodeLength && !busy);
  m_codeResend->setTitle(qvtr("重新发送"));
  m_codeResend->setEnabled(!busy);
  m_codeChange->setTitle(qvtr("更换邮箱"));

  // Phone.
  m_phoneBlock->setVisible(m_stage == Stage::phone);
  m_phoneBox->field()->setPlaceholderText(qvtr("手机号"));
  m_phoneBox->field()->setBoundText(m_phone);
  m_phoneHint->setText(qvtr("仅支持中国大陆手机号（+86），其他地区请使用邮箱登录。"));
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
  m_phoneCodeSubmit->setButtonEnabled(PhoneNumberForms::graphemeCount(m_phoneCode) == kCodeLength && !busy);
  if (m_phoneResendIn < 1) {
    m_phoneResend->setTitle(qvtr("重新发送"));
    m_phoneResend->setRole(ThemeColors::Role::textPrimary);
  } else {
    m_phoneResend->setTitle(qvtr("%lld 秒后可重发", qint64(m_phoneResendIn)));
    m_phoneResend->setRole(ThemeColors::Role::textTertiary);
  }
  m_phoneResend->setEnabled(!busy && m_phoneResendIn <= 0);
  m_phoneChange->setTitle(qvtr("更换手机号"));

  m_termsLink->setTitle(qvtr("条款和条件"));
  m_privacyLink->setTitle(qvtr("隐私政策"));

  // The countdown runs only while the SMS code stage shows and there is time left.
  const bool counting = m_stage == Stage::phoneCode && m_phoneResendIn > 0;
  if (counting && !m_countdown.isActive()) m_countdown.start();
  if (!counting) m_countdown.stop();
  m_syncing = false;
}

void LoginView::setStage(Stage stage) {
  if (m_stage == stage) return;
  m_stage = stage;
  sync();
  applyFocusForStage();
}

// The stage's field takes the keys when the view appears (the window was not shown at creation).
void LoginView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  QTimer::singleShot(0, this, [self = QPointer<LoginView>(this)] {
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
  if (m_phoneResendIn > 0) --m_phoneResendIn;
  sync();
}

void LoginView::writePendingProfileSetup(bool value) { m_defaults.setValue(AuthKeys::pendingProfileSetup, value); }

// --- Flows --------------------------------------------------------------------------------------

void LoginView::continueWithEmail() {
  if (!emailLooksValid() || m_auth.isWorking()) return;
  m_auth.clearErrorMessage();
  [](QPointer<LoginView> self, AuthService *auth) -> QCoro::Task<> {
    const QString address = self->m_email.trimmed();
    const std::optional<QString> status = co_await auth->emailSignupStatus(address);
    if (!self || !status) co_return;
    if (*status == QLatin1String("registered")) {
      self->writePendingProfileSetup(false);
      self->setStage(Stage::password);
      co_return;
    }
    const bool sent = co_await auth->sendEmailCode(address);
    if (!self || !sent) co_return;
    self->writePendingProfileSetup(true);
    self->m_otpCode.clear();
    self->setStage(Stage::code);
  }(this, &m_auth);
}

void LoginView::submitPassword() {
  if (!canSubmitPassword()) return;
  [](QPointer<LoginView> self, AuthService *auth) -> QCoro::Task<> {
    co_await auth->signIn(self->m_email.trimmed(), self->m_password);
    if (!self) co_return;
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
  m_resetNotice.reset();
  m_auth.clearErrorMessage();
  if (address.contains(QLatin1Char('@')) && address.contains(QLatin1Char('.'))) {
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
    m_resetDialog->deleteLater();
  }
  m_resetDialog = nullptr;
}

void LoginView::returnToEmailStage() {
  m_password.clear();
  m_otpCode.clear();
  m_resetNotice.reset();
  m_resendNotice.reset();
  m_auth.clearErrorMessage();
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
    if (!numeric.at(i).isHighSurrogate()) ++kept;
  }
  m_phone = digits;
  if (digits != text) {
    const int cursor = m_phoneBox->field()->cursorPosition();
    m_phoneBox->field()->setText(digits);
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
    if (!self || !sent) co_return;
    self->m_phoneCode.clear();
    self->m_resendNotice.reset();
    self->m_phoneResendIn = kResendWait;
    self->setStage(Stage::phoneCode);
    self->sync();
  }(this, &m_auth, *number);
}

void LoginView::verifyPhoneCode() {
  const auto number = normalizedPhone();
  if (!number || PhoneNumberForms::graphemeCount(m_phoneCode) != kCodeLength) return;
  if (m_verifyingPhoneCode == m_phoneCode) return;
  m_verifyingPhoneCode = m_phoneCode;
  [](QPointer<LoginView> self, AuthService *auth, QString number, QString code) -> QCoro::Task<> {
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
  if (!number || m_phoneResendIn != 0) return;
  m_resendNotice.reset();
  sync();
  [](QPointer<LoginView> self, AuthService *auth, QString number) -> QCoro::Task<> {
    const bool sent = co_await auth->sendSMSCode(number);
    if (!self || !sent) co_return;
    self->m_resendNotice = qvtr("验证码已重新发送。");
    self->m_phoneResendIn = kResendWait;
    self->sync();
  }(this, &m_auth, *number);
}

void LoginView::changePhone() {
  m_phoneCode.clear();
  m_resendNotice.reset();
  m_auth.clearErrorMessage();
  setStage(Stage::phone);
  sync();
}

void LoginView::submitEmailCode() {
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
    self->sync();
  }(this, &m_auth, m_email.trimmed(), m_otpCode);
}

void LoginView::resendEmailCode() {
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
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // The primary button is the window's default action.
    primaryButton()->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void LoginView::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) sync();
  QWidget::changeEvent(event);
}

void LoginView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (m_resetDialog) m_resetDialog->setGeometry(rect());
}
