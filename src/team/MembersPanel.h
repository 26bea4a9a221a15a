#pragma once

#include "sync/InviteSync.h"
#include "team/InviteTexts.h"
#include "team/MemberAccess.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class AlertRequest;
class BackendClient;
BackendClient &backendClient();
class MemberRow;
class ModelContext;
class PermSection;
class Project;
class QVBoxLayout;
class SheetRequest;
class Team;

// The people of one project, for the project sheet's permissions tab: the visibility of a team
// project, the merged member list with its rows and actions, the add-member sheet, the invite
// link and the invites made so far. Loads members and the user's permission each time it is
// shown; reports every failed operation in one alert "操作失败".
class MembersPanel final : public QWidget {
  Q_OBJECT
public:
  MembersPanel(Project *project, ModelContext &context, BackendClient &client = backendClient(),
               QWidget *parent = nullptr);
  ~MembersPanel() override;

  // Invites last listed per project (process-wide), shown at once by a panel opened again.
  static QHash<QUuid, QList<InviteSync::ManagedInvite>> &managedInviteCache();
  // Fills the cache for a project the user manages when it has no entry yet (the main window
  // calls it when a project is selected); a failure is ignored.
  static void prefetchManagedInvites(Project *project, const std::optional<QString> &signedInUserID,
                                     BackendClient &client = backendClient());
  // Forgets every entry (at sign-out).
  static void clearManagedInviteCache();

  Project *project() const;
  MemberAccess access() const;
  std::optional<QString> signedInUserID() const;
  QList<Team *> teams() const;

  // The load of a panel coming on screen (members, teams, the user's level, the invites).
  QCoro::Task<> load();
  QCoro::Task<> loadManagedInvites();

  // Visibility.
  void selectVisibility(bool makePrivate);
  bool isVisibilityBusy() const { return m_visibilityBusy; }
  // Invite link.
  void copyInviteLink();
  void setInvitePermission(PermissionLevel level);
  void setInviteExpiry(ProjectInviteExpiry expiry);
  std::optional<QString> inviteURL() const { return m_inviteURL; }
  bool isCopied() const { return m_copied; }
  bool isInviteBusy() const { return m_busyInvite; }
  // Managed invites.
  void revokeManagedInvite(const InviteSync::ManagedInvite &invite);
  QList<InviteSync::ManagedInvite> managedInvites() const { return m_managedInvites; }
  std::optional<QUuid> revokingInviteID() const { return m_revokingInviteID; }
  // Member actions.
  void changePermission(Membership *membership, PermissionLevel level);
  void changeRole(Membership *membership, const QString &label);
  void removeMembership(const EffectiveProjectMember &member);
  // The add-member sheet.
  void showAddMember();
  bool isAddMemberShown() const;

  std::optional<QString> errorText() const { return m_errorText; }
  void clearError();
  std::optional<PermissionLevel> syncedPermission() const { return m_syncedPermission; }

  // What the panel shows now (tests and pictures).
  QList<MemberRow *> memberRows() const;
  QString membersCaption() const;
  QString visibilitySubtitle() const;
  bool showsVisibilitySection() const;
  bool showsInviteSection() const;
  bool showsManagedInvites() const;
  bool showsAddButton() const;
  // Rebuilds the view from the store and the state now (otherwise on the next turn).
  void rebuildNow();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void scheduleRebuild();
  void setError(const QString &text);
  QWidget *buildVisibilitySection(const MemberAccess &access);
  QWidget *buildMembersSection(const MemberAccess &access);
  QWidget *buildInviteSection();
  QWidget *buildManagedInvites(const MemberAccess &access);

  QPointer<Project> m_project;
  ModelContext &m_context;
  BackendClient &m_client;
  QVBoxLayout *m_layout;
  QPointer<QWidget> m_content;
  bool m_rebuildQueued = false;
  int m_loadGeneration = 0;

  bool m_copied = false;
  std::optional<QString> m_inviteURL;
  bool m_busyInvite = false;
  std::optional<QString> m_errorText;
  PermissionLevel m_invitePermission = PermissionLevel::viewOnly;
  ProjectInviteExpiry m_inviteExpiry = ProjectInviteExpiry::sevenDays;
  std::optional<PermissionLevel> m_syncedPermission;
  QList<InviteSync::ManagedInvite> m_managedInvites;
  std::optional<QUuid> m_revokingInviteID;
  bool m_visibilityBusy = false;
  int m_nameColumnWidth = 0;

  QList<QPointer<MemberRow>> m_rows;
  QPointer<PermSection> m_membersSection;
  QPointer<PermSection> m_visibilitySection;
  QPointer<QWidget> m_inviteSection;
  QPointer<QWidget> m_managedList;
  QPointer<QWidget> m_addButton;
  AlertRequest *m_alert;
  SheetRequest *m_addSheet;
};
