#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AlertRequest;
class QAbstractButton;
class AuthService;
class KitLabel;
class LoginMethodsOverview;
class QLineEdit;
class SettingsButton;

// The security section: the password card (set a first password only when the server said there
// is none; otherwise change it with the current password) and the account deletion card.
class SecuritySection final : public QWidget {
  Q_OBJECT
public:
  SecuritySection(AuthService *auth, bool demoMode, std::function<void()> onDeleted,
                  std::function<void(const QString &)> onResult, QWidget *parent = nullptr);

  // Setting a first password: signed in and the server answered that there is none.
  bool isSetting() const;
  bool needsCurrent() const { return !isSetting(); }
  // "新密码至少 6 位", "两次输入不一致" or nothing.
  static QString formError(const QString &next, const QString &confirm);
  bool canSubmit() const;

  // The overview's "在个人资料中管理" (the window switches to the profile page).
  std::function<void()> onManage;
  LoginMethodsOverview *overview() const { return m_overview; }

  SettingsButton *openButton() const { return m_open; }
  SettingsButton *submitButton() const { return m_submit; }
  SettingsButton *cancelButton() const { return m_cancel; }
  SettingsButton *deleteButton() const { return m_delete; }
  QLineEdit *currentField() const { return m_current; }
  QLineEdit *nextField() const { return m_next; }
  QLineEdit *confirmField() const { return m_confirm; }
  QWidget *form() const { return m_form; }
  QString noteText() const;
  // The note under the card's header after a success ("密码已设置", "密码已更新"), empty when none shows.
  QString successText() const;
  // "已设置" or "未设置".
  QString pillText() const;
  AlertRequest *deleteAlert() const { return m_alert; }
  // "忘记密码？": the reset mail to the account's e-mail (shown only when it has one).
  void sendReset();
  QAbstractButton *forgotLink() const { return m_forgot; }
  // The session user's e-mail, trimmed; none when absent or blank.
  std::optional<QString> accountEmail() const;
  // Runs the confirmed deletion (the alert's destructive action).
  void confirmDelete();
  void submit();

private:
  void refresh();
  // Opens or closes the password form, fading.
  void setExpanded(bool expanded);
  void setNote(const QString &text, bool error);

  QPointer<AuthService> m_auth;
  bool m_demoMode;
  std::function<void()> m_onDeleted;
  std::function<void(const QString &)> m_onResult;
  bool m_busy = false;
  bool m_deleting = false;
  bool m_sendingReset = false;
  QAbstractButton *m_forgot;
  class StatusPill;
  StatusPill *m_pill;
  QWidget *m_card;
  std::optional<bool> m_shownSetting;  // the wording the card shows: setting a first password
  KitLabel *m_subtitle;
  class SuccessNote;
  SuccessNote *m_success;
  SettingsButton *m_open;
  QWidget *m_form;
  bool m_expanded = false;  // the form is open (it may still be fading)
  QWidget *m_currentRow;
  QLineEdit *m_current;
  QLineEdit *m_next;
  QLineEdit *m_confirm;
  KitLabel *m_note;
  SettingsButton *m_submit;
  SettingsButton *m_cancel;
  SettingsButton *m_delete;
  AlertRequest *m_alert;
  LoginMethodsOverview *m_overview;
  std::optional<std::pair<QString, bool>> m_formNote;
};
