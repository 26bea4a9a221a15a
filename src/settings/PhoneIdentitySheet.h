#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class AuthService;
class KitLabel;
class QVBoxLayout;
class SettingsButton;
class TextField;

// The phone identity sheet: manage a bound mainland number (replace it or unlink it after a
// confirmation stage), or bind a new one with a text-message code and a 60-second resend countdown.
// The account work is AuthService's; its error text is shown in the stage's error line.
class PhoneIdentitySheet final : public QWidget {
  Q_OBJECT
public:
  enum class Stage { manage, enter, otp, unlink };

  // "+86 138 **** 8000"-style display of a phone text (a text of fewer than 7 digits unchanged).
  static QString maskedPhoneNumber(const QString &phone);

  // `onResult` gets the success message once, before `close` runs.
  PhoneIdentitySheet(AuthService *auth, std::optional<QString> currentPhone,
                     std::function<void(const QString &)> onResult, std::function<void()> close,
                     QWidget *parent = nullptr);
  // Closing the sheet (hidden or deleted) clears the session's error text it showed.
  ~PhoneIdentitySheet() override;

  Stage stage() const { return m_stage; }
  int secondsLeft() const { return m_secondsLeft; }
  std::optional<QString> pendingPhone() const { return m_pendingPhone; }
  QString title() const;
  QString subtitle() const;
  // The stage's error line (the service's text), empty when none.
  QString errorText() const;
  QString resendNotice() const { return m_resendNotice.value_or(QString()); }

  bool canSendCode() const;
  bool canVerify() const;
  void sendCode();
  void verify();
  void resendCode();
  void confirmUnlink();
  // The manage stage's "更换" and "解除", and the footers' secondary action of each stage.
  void startReplace();
  void startUnlink();
  void back();

  TextField *numberField() const { return m_number; }
  TextField *codeField() const { return m_code; }
  SettingsButton *primaryButton() const;
  SettingsButton *secondaryButton() const;
  SettingsButton *resendButton() const { return m_resend; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void setStage(Stage stage);
  void showStagePage();
  void refresh();
  void rebuildHeader();
  void tick();
  bool isWorking() const;
  void clearError();

  QPointer<AuthService> m_auth;
  std::optional<QString> m_currentPhone;
  std::function<void(const QString &)> m_onResult;
  std::function<void()> m_close;
  Stage m_stage;
  std::optional<QString> m_pendingPhone;
  std::optional<QString> m_resendNotice;
  int m_secondsLeft = 0;
  QTimer m_countdown;

  QVBoxLayout *m_column;
  QWidget *m_header = nullptr;
  QWidget *m_pages;
  QList<QWidget *> m_stagePages;
  TextField *m_number;
  TextField *m_code;
  QList<KitLabel *> m_errorLines;
  KitLabel *m_resendNoticeLine;
  SettingsButton *m_replace;
  SettingsButton *m_unlink;
  SettingsButton *m_resend;
  SettingsButton *m_done;
  SettingsButton *m_cancel;
  SettingsButton *m_later;
  SettingsButton *m_send;
  SettingsButton *m_verify;
  SettingsButton *m_confirmUnlink;
};
