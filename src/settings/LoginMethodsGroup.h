#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class AuthService;
class SettingsButton;
class SheetRequest;
class SettingsRow;
class QVBoxLayout;

// The group "登录方式": the account's e-mail and phone with the sheets that change the e-mail
// (a confirmation mail to the new address) and bind, change or unlink the phone (a code by text
// message). Managing the phone needs a verified e-mail.
class LoginMethodsGroup final : public QWidget {
  Q_OBJECT
public:
  LoginMethodsGroup(AuthService *auth, bool demoMode, QWidget *parent = nullptr);

  SettingsButton *emailButton() const { return m_emailButton; }
  SettingsButton *phoneButton() const { return m_phoneButton; }
  SheetRequest *emailSheet() const { return m_emailSheet; }
  SheetRequest *phoneSheet() const { return m_phoneSheet; }
  // The sheets' contents, built on their own (the requests build them the same way).
  QWidget *makeEmailSheet(std::function<void()> close);
  QWidget *makePhoneSheet(std::function<void()> close);
  // The identity sheets' success messages (the window's toast).
  std::function<void(const QString &)> onResult;
  // "+86 138 0013 8000"-style text of a stored phone ("86138..." or "+86138...").
  static QString phoneText(const QString &phone);

private:
  void rebuild();

  QPointer<AuthService> m_auth;
  bool m_demoMode;
  QVBoxLayout *m_rows;
  SettingsButton *m_emailButton = nullptr;
  SettingsButton *m_phoneButton = nullptr;
  SheetRequest *m_emailSheet;
  SheetRequest *m_phoneSheet;
};
