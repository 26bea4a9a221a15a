#pragma once

#include <QWidget>

class AuthService;
class KitLabel;
class MacGhostButton;

// The workspace shown to a signed-in user until the root view exists: the account's name and
// e-mail (or phone) and the sign-out command.
class MacEmptyWorkspace final : public QWidget {
  Q_OBJECT
public:
  explicit MacEmptyWorkspace(AuthService &auth, QWidget *parent = nullptr);

  QString accountText() const;
  MacGhostButton *signOutButton() const { return m_signOut; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void sync();
  AuthService &m_auth;
  KitLabel *m_name;
  KitLabel *m_account;
  MacGhostButton *m_signOut;
};
