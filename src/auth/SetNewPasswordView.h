#pragma once

#include <QWidget>

class AuthInputBox;
class AuthLinkButton;
class AuthService;
class AuthText;
class QAbstractButton;

// The screen on which a user who opened a password-reset link chooses a new password (typed
// twice). Saving ends the recovery with the session kept; cancelling ends it and signs out.
class SetNewPasswordView final : public QWidget {
  Q_OBJECT
public:
  enum class Field { none, password, confirm };

  explicit SetNewPasswordView(AuthService &auth, QWidget *parent = nullptr);

  bool showsMismatch() const;
  bool canSave() const;
  AuthInputBox *passwordBox() const { return m_passwordBox; }
  AuthInputBox *confirmBox() const { return m_confirmBox; }
  QWidget *saveButton() const { return m_save; }
  AuthLinkButton *cancelButton() const { return m_cancel; }
  QString mismatchText() const;
  QString errorText() const;

  void saveNewPassword();
  void submitFrom(Field field);
  void cancelRecovery();

protected:
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void sync();

  AuthService &m_auth;
  QString m_password;
  QString m_confirm;
  bool m_showPassword = false;
  AuthText *m_title;
  AuthText *m_subtitle;
  AuthInputBox *m_passwordBox;
  AuthInputBox *m_confirmBox;
  AuthText *m_mismatch;
  AuthText *m_error;
  QWidget *m_save;
  AuthLinkButton *m_cancel;
};
