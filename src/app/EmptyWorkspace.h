#pragma once

#include <QWidget>

class AuthService;
class KitLabel;
class GhostButton;

// The workspace shown to a signed-in user until the root view exists: the account's name and
// e-mail (or phone) and the sign-out command.
class EmptyWorkspace final : public QWidget {
  Q_OBJECT
public:
  explicit EmptyWorkspace(AuthService &auth, QWidget *parent = nullptr);

  QString accountText() const;
  GhostButton *signOutButton() const { return m_signOut; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void sync();
  AuthService &m_auth;
  KitLabel *m_name;
  KitLabel *m_account;
  GhostButton *m_signOut;
};
