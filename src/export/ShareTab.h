#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class Preferences;
class Project;
class QVBoxLayout;
class SettingsButton;
class SettingsToggle;

// "分享链接": the public read-only link, the entry to client review and the view-only invite link
// of a project. Shown by the export sheet only to the project's owner and admins; every action
// asks `canManage` again before it calls the backend, which enforces its own rules as well.
class ShareTab final : public QWidget {
  Q_OBJECT
public:
  struct Hooks {
    std::function<bool()> canManage;
    // Shows a message in the sheet's message line (cleared by the sheet 2.2 s later).
    std::function<void(const QString &)> toast;
    // Opens client review over the sheet; the row is hidden while unset.
    std::function<void()> openReview;
  };
  ShareTab(Project &project, BackendClient &client, Preferences &defaults, Hooks hooks, QWidget *parent = nullptr);

  // Reads the link's state; failures and an answer without a row change nothing.
  QCoro::Task<> loadShareStatus();
  // The switch: asks for the opposite of the shown state unless a switch call is running.
  QCoro::Task<> toggleShareLink();
  // Puts `link` on the clipboard and marks it copied for 2 s.
  void copyShareLink(const QString &link);
  // The invite button: a new view-only invite valid for 7 days, shown, copied and marked handled.
  QCoro::Task<> copyInviteLink();
  void openClientReview();

  bool shareEnabled() const { return m_shareEnabled; }
  std::optional<QString> shareURL() const { return m_shareURL; }
  bool shareBusy() const { return m_shareBusy; }
  bool shareCopied() const { return m_shareCopied; }
  std::optional<QString> inviteURL() const { return m_inviteURL; }
  bool copied() const { return m_copied; }
  bool busyInvite() const { return m_busyInvite; }
  SettingsToggle *shareSwitch() const { return m_switch; }
  SettingsButton *inviteButton() const { return m_inviteButton; }

protected:
  void changeEvent(QEvent *event) override;

private:
  QCoro::Task<> applyShareLink(bool enabled);
  void rebuild();
  bool allowed() const { return m_hooks.canManage && m_hooks.canManage(); }
  void toast(const QString &text) const;

  QPointer<Project> m_project;
  BackendClient &m_client;
  Preferences &m_defaults;
  Hooks m_hooks;
  bool m_shareEnabled = false;
  std::optional<QString> m_shareURL;
  bool m_shareBusy = false;
  bool m_shareCopied = false;
  std::optional<QString> m_inviteURL;
  bool m_copied = false;
  bool m_busyInvite = false;
  QVBoxLayout *m_column = nullptr;
  SettingsToggle *m_switch = nullptr;
  SettingsButton *m_inviteButton = nullptr;
};
