#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AuthService;
class QHBoxLayout;

// The card "登录方式" of the security section: the account's e-mail and confirmed phone (masked),
// each with a check mark or "未绑定", and the link that leads to the profile page where they are
// managed. It changes nothing itself.
class LoginMethodsOverview final : public QWidget {
  Q_OBJECT
public:
  LoginMethodsOverview(AuthService *auth, std::function<void()> onManage, QWidget *parent = nullptr);

  // The values shown now (none: "未绑定").
  std::optional<QString> emailValue() const;
  std::optional<QString> phoneValue() const;
  // "在个人资料中管理".
  void manage();

private:
  void rebuild();

  QPointer<AuthService> m_auth;
  std::function<void()> m_onManage;
  QHBoxLayout *m_methods;
};
