#pragma once

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class AuthInputBox;
class AuthLinkButton;
class AuthService;
class AuthSubmitButton;
class AuthSymbolButton;
class AuthText;
class AuthContentScroll;
class OtpBoxField;
#include "auth/ResetEmailSentDialog.h"
class Preferences;
class QLabel;
class QStackedLayout;

// The sign-in screen: e-mail, password, e-mail code, phone number and SMS code stages, the
// forgot-password flow with its reset-mail dialog, and the writes of "mac.pendingProfileSetup"
// that tell the gate whether a new account must complete its profile.
class LoginView final : public QWidget {
  Q_OBJECT
public:
  enum class Stage { email, password, code, phone, phoneCode };
  enum class FocusField { email, password, otp, phone };

  LoginView(AuthService &auth, Preferences &defaults, QWidget *parent = nullptr);
  ~LoginView() override;

  // Opens the terms and privacy pages (default: the desktop's browser).
  std::function<void(const QUrl &)> openURL;

  // --- State (read by tests) -----------------------------------------------------------------------
  Stage stage() const { return m_stage; }
  QString email() const { return m_email; }
  QString password() const { return m_password; }
  QString otpCode() const { return m_otpCode; }
  QString phone() const { return m_phone; }
  QString phoneCode() const { return m_phoneCode; }
  int phoneResendIn() const { return m_phoneResendIn; }
  std::optional<QString> resetNotice() const { return m_resetNotice; }
  std::optional<QString> resendNotice() const { return m_resendNotice; }
  std::optional<QString> resetEmailSentTo() const { return m_resetEmailSentTo; }
  bool emailLooksValid() const;
  bool canSubmitPassword() const;
  std::optional<QString> normalizedPhone() const;
  QString displayPhone() const;

  // --- Parts (driven by tests) ---------------------------------------------------------------------
  AuthInputBox *emailBox() const { return m_emailBox; }
  AuthInputBox *passwordBox() const { return m_passwordBox; }
  AuthInputBox *phoneBox() const { return m_phoneBox; }
  OtpBoxField *emailCodeField() const { return m_emailOtp; }
  OtpBoxField *phoneCodeField() const { return m_phoneOtp; }
  // The primary button of the current stage.
  AuthSubmitButton *primaryButton() const;
  AuthLinkButton *forgotPasswordLink() const { return m_forgotLink; }
  AuthLinkButton *phoneLink() const { return m_phoneLink; }
  AuthLinkButton *resendLink() const;
  AuthLinkButton *changeLink() const;
  AuthSymbolButton *backButton() const { return m_backButton; }
  ResetEmailSentDialog *resetDialog() const { return m_resetDialog; }
  // The message line of the current stage when shown, else empty.
  QString shownMessage() const;
  QString subtitleText() const;
  QString phoneHintText() const;

  // Moves the view to the e-mail stage (the back button and the "更换邮箱" links).
  void returnToEmailStage();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  static constexpr int kCodeLength = 6;

  void buildHeader(QWidget *column);
  void buildEmailBlock(QWidget *column);
  void buildCodeBlock(QWidget *column);
  void buildPhoneBlock(QWidget *column);
  void buildPhoneCodeBlock(QWidget *column);
  void buildTerms(QWidget *column);
  void sync();
  void setStage(Stage stage);
  void applyFocusForStage();

  void continueWithEmail();
  void submitPassword();
  void primaryAction();
  void forgotPassword();
  void switchToPhoneStage();
  void sendPhoneCode();
  void verifyPhoneCode();
  void resendPhoneCode();
  void changePhone();
  void submitEmailCode();
  void resendEmailCode();
  void setPhoneText(const QString &text);
  void showResetDialog(const QString &address);
  void dismissResetDialog();
  void tickCountdown();
  void writePendingProfileSetup(bool value);

  AuthService &m_auth;
  Preferences &m_defaults;

  Stage m_stage = Stage::email;
  QString m_email;
  QString m_password;
  bool m_showPassword = false;
  std::optional<QString> m_resetNotice;
  std::optional<QString> m_resetEmailSentTo;
  QString m_otpCode;
  std::optional<QString> m_resendNotice;
  // This computer keeps no session between runs (no keyring): said once per run.
  bool m_keyringNotice = false;
  QString m_phone;
  QString m_phoneCode;
  int m_phoneResendIn = 0;
  // The code of the verification in flight, so a second report of the same filled boxes does not
  // start another one.
  std::optional<QString> m_verifyingEmailCode;
  std::optional<QString> m_verifyingPhoneCode;

  AuthContentScroll *m_frame = nullptr;
  QStackedLayout *m_headerStack = nullptr;
  QWidget *m_header = nullptr;
  AuthText *m_subtitle = nullptr;
  AuthText *m_capsule = nullptr;
  AuthSymbolButton *m_backButton = nullptr;
  QList<QPair<QLabel *, const char *>> m_texts;  // texts re-read on a language change

  QWidget *m_emailBlock = nullptr;
  AuthText *m_emailLabel = nullptr;
  AuthLinkButton *m_forgotLink = nullptr;
  AuthInputBox *m_emailBox = nullptr;
  AuthInputBox *m_passwordBox = nullptr;
  AuthText *m_emailMessage = nullptr;
  AuthSubmitButton *m_emailSubmit = nullptr;
  AuthLinkButton *m_phoneLink = nullptr;

  QWidget *m_codeBlock = nullptr;
  AuthText *m_codeInstruction = nullptr;
  OtpBoxField *m_emailOtp = nullptr;
  AuthText *m_codeMessage = nullptr;
  AuthSubmitButton *m_codeSubmit = nullptr;
  AuthLinkButton *m_codeResend = nullptr;
  AuthLinkButton *m_codeChange = nullptr;

  QWidget *m_phoneBlock = nullptr;
  AuthInputBox *m_phoneBox = nullptr;
  AuthText *m_phoneHint = nullptr;
  AuthText *m_phoneMessage = nullptr;
  AuthSubmitButton *m_phoneSubmit = nullptr;
  AuthLinkButton *m_emailLink = nullptr;

  QWidget *m_phoneCodeBlock = nullptr;
  AuthText *m_phoneCodeInstruction = nullptr;
  OtpBoxField *m_phoneOtp = nullptr;
  AuthText *m_phoneCodeMessage = nullptr;
  AuthSubmitButton *m_phoneCodeSubmit = nullptr;
  AuthLinkButton *m_phoneResend = nullptr;
  AuthLinkButton *m_phoneChange = nullptr;

  AuthLinkButton *m_termsLink = nullptr;
  AuthLinkButton *m_privacyLink = nullptr;

  QPointer<ResetEmailSentDialog> m_resetDialog;
  QTimer m_countdown;
  bool m_syncing = false;
};
