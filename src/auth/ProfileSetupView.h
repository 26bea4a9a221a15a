#pragma once

#include <QWidget>

class AuthInputBox;
class AuthLinkButton;
class AuthService;
class AuthSubmitButton;
class AuthText;
class Preferences;

// The screen on which a newly created account chooses its nickname and password (typed twice)
// before the workspace opens; its only other way out is signing out.
class ProfileSetupView final : public QWidget {
  Q_OBJECT
public:
  ProfileSetupView(AuthService &auth, Preferences &defaults, QWidget *parent = nullptr);

  bool canSubmit() const;
  AuthInputBox *nicknameBox() const { return m_nickname; }
  AuthInputBox *passwordBox() const { return m_password; }
  AuthInputBox *confirmBox() const { return m_confirm; }
  AuthSubmitButton *submitButton() const { return m_submit; }
  AuthLinkButton *signOutButton() const { return m_signOut; }
  QString shownMessage() const;
  QString mismatchText() const;  // empty while the line is hidden

  void submit();
  void signOut();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void sync();

  AuthService &m_auth;
  Preferences &m_defaults;
  QString m_nicknameText;
  QString m_passwordText;
  QString m_confirmText;
  bool m_showPassword = false;
  AuthText *m_title;
  AuthText *m_labels[3];
  AuthInputBox *m_nickname;
  AuthInputBox *m_password;
  AuthInputBox *m_confirm;
  AuthText *m_mismatch = nullptr;
  AuthText *m_message;
  AuthSubmitButton *m_submit;
  AuthLinkButton *m_signOut;
};
