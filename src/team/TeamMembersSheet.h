#pragma once

#include "model/TeamRole.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class AlertRequest;
class BackendClient;
BackendClient &backendClient();
class KitLabel;
class ModelContext;
class QVBoxLayout;
class Team;
class TeamMember;
class TeamRoleDropdown;
class TextField;

// The people of one team: its invite link, the add form (owners and admins), the member rows
// with role menus, removal and ownership transfer (confirmed), and the legend of the roles.
class TeamMembersSheet final : public QWidget {
  Q_OBJECT
public:
  TeamMembersSheet(Team *team, ModelContext &context, BackendClient &client = backendClient(),
                   QWidget *parent = nullptr);
  ~TeamMembersSheet() override;

  std::function<void()> onClose;

  static bool canManage(const Team *team);
  static bool isOwner(const Team *team);
  // Owner first, then by joining time.
  static QList<TeamMember *> sortedMembers(const Team *team);

  QCoro::Task<> load();
  void copyInviteLink();
  std::optional<QString> inviteURL() const { return m_inviteURL; }
  bool isCopied() const { return m_copied; }

  void setAddInput(const QString &text);
  void setAddRole(TeamRole role);
  TeamRole addRole() const { return m_addRole; }
  bool canAdd() const;
  bool isAdding() const { return m_adding; }
  void addMember();
  std::optional<QString> errorMessage() const { return m_error; }

  void changeRole(TeamMember *member, TeamRole role);
  // The confirmations (alert cards) and the confirmed actions.
  void askRemove(TeamMember *member);
  void askTransfer(TeamMember *member);
  void removeMember(TeamMember *member);
  void transferOwnership(TeamMember *member);
  std::optional<QString> actionErrorMessage() const { return m_actionError; }

  // The role menu over the sheet.
  void toggleRoleMenu(TeamRoleDropdown *dropdown, std::function<void(TeamRole)> onSelect);
  std::optional<QString> activeRoleMenuID() const;
  QWidget *roleMenu() const { return m_roleMenu; }
  void chooseRole(TeamRole role);

  // What is shown (tests and pictures).
  QString headerCount() const;
  bool showsInviteSection() const { return m_inviteBox != nullptr; }
  bool showsAddForm() const;
  QList<QWidget *> memberRows() const;
  QString legendText() const;
  void rebuildNow();

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void scheduleRebuild();
  QWidget *buildRow(TeamMember *member, int index);
  QWidget *buildInviteSection();
  QWidget *buildAddForm();
  void closeRoleMenu();

  QPointer<Team> m_team;
  ModelContext &m_context;
  BackendClient &m_client;
  QString m_addInput;
  TeamRole m_addRole = TeamRole::member;
  bool m_adding = false;
  std::optional<QString> m_error;
  std::optional<QString> m_inviteURL;
  bool m_copied = false;
  std::optional<QString> m_actionError;
  bool m_rebuildQueued = false;
  int m_copyGeneration = 0;

  KitLabel *m_title;
  KitLabel *m_subtitle;
  KitLabel *m_count;
  QVBoxLayout *m_scrollLayout;
  QPointer<QWidget> m_content;
  QPointer<QWidget> m_inviteBox;
  QPointer<TextField> m_addField;
  QPointer<QWidget> m_addButton;
  QList<QPointer<QWidget>> m_rows;
  QString m_legendText;
  QWidget *m_menuLayer;
  QPointer<QWidget> m_roleMenu;
  QPointer<TeamRoleDropdown> m_openDropdown;
  std::function<void(TeamRole)> m_onRoleSelect;
  AlertRequest *m_confirm;
  AlertRequest *m_failure;
};
