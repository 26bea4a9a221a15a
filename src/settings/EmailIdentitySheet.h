#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AuthService;
class KitLabel;
class QVBoxLayout;
class SettingsButton;
class TextField;

// The e-mail identity sheet: bind an address to an account without one or change the present
// one. The session asks the service to send a confirmation mail; the sheet then tells where to
// look. The account keeps its address until the confirmation is completed.
class EmailIdentitySheet final : public QWidget {
  Q_OBJECT
public:
  // `onResult` gets "确认邮件已发送。" once, from "完成" after the mail was requested.
  EmailIdentitySheet(AuthService *auth, std::optional<QString> currentEmail,
                     std::function<void(const QString &)> onResult, std::function<void()> close,
                     QWidget *parent = nullptr);
  // Closing the sheet (hidden or deleted) clears the session's error text it showed.
  ~EmailIdentitySheet() override;

  // Trimmed of white space and line breaks, lower-cased.
  static QString normalized(const QString &typed);
  // An "@", a "." after the first "@", a new address, and no request running.
  static bool canSubmit(const QString &typed, const std::optional<QString> &currentEmail, bool working);

  bool canSubmit() const;
  void submit();
  bool isSent() const { return m_sentEmail.has_value(); }
  QString title() const;
  QString subtitle() const;
  QString message() const;
  QString errorText() const;
  TextField *emailField() const { return m_email; }
  SettingsButton *primaryButton() const;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void refresh();
  void rebuildHeader();
  bool isWorking() const;
  void finish();

  QPointer<AuthService> m_auth;
  std::optional<QString> m_current;
  std::function<void(const QString &)> m_onResult;
  std::function<void()> m_close;
  std::optional<QString> m_sentEmail;
  QVBoxLayout *m_column;
  QWidget *m_header = nullptr;
  QWidget *m_input;
  QWidget *m_sent;
  TextField *m_email;
  KitLabel *m_error;
  KitLabel *m_sentText;
  SettingsButton *m_cancel;
  SettingsButton *m_send;
  SettingsButton *m_done;
};
