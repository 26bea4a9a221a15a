#pragma once

#include "workspace/AuthoringMode.h"
#include "workspace/RootState.h"
#include "workspace/WorkspaceServices.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

class Project;
class ProjectActions;
class Shot;
class Toast;
struct WorkspaceSeats;

namespace NotificationSync {
struct NotificationRow;
}

// The project actions the command palette offers.
struct PaletteProjectAction {
  enum class Kind { section, toggleScriptDock, newShot, share };
  Kind kind = Kind::section;
  AuthoringMode mode = AuthoringMode::table;  // for `section`
};
enum class PaletteGlobalAction { newProject, toggleAppearance, settings };

// The root view's own reactions to what the user does in the window's furniture (sidebar,
// account menu, notifications, palette, landing pages, title row, Escape, activation): each only
// changes RootState or calls the project actions. Main thread only.
class RootActions final : public QObject {
  Q_OBJECT
public:
  RootActions(RootState &state, ProjectActions &projects, Toast &toast, WorkspaceServices services,
              const WorkspaceSeats &seats, QObject *parent = nullptr);

  // Answers whether the window's sheet stack holds a sheet (set by the view).
  std::function<bool()> sheetsShown = [] { return false; };
  // Pushes every pending change (set by the view to the refresh's push).
  std::function<void()> pushAllPending;

  // --- Account -----------------------------------------------------------------------------------
  // The profile's name, the metadata name, the e-mail's local part, else "未登录".
  QString displayedAccountName() const;
  std::optional<QString> accountEmail() const;
  void openSettings(SettingsSection section);
  void signOut();
  void checkForUpdates();
  bool canCheckForUpdates() const;
  // "light" when dark is in effect (stored "dark", or "system" on a dark desktop), else "dark".
  static QString toggledAppearance(const QString &stored, bool systemIsDark);

  // --- Sidebar and furniture ---------------------------------------------------------------------
  void showLanding(Landing landing);
  void toggleNotifications();
  // The search row: opens the palette when no sheet is shown.
  void openSearch();
  // Ctrl+K: closes an open palette; opens it when no sheet is shown.
  void toggleSearch();
  void toggleSidebar();
  // Escape in the window: the settings card first, else the shot selection.
  bool escape();
  // The back button of the title row.
  void closeProject();

  // --- Notifications -----------------------------------------------------------------------------
  void openNotification(const NotificationSync::NotificationRow &row);
  void markAllNotificationsRead();

  // --- Landing pages -----------------------------------------------------------------------------
  void openProject(Project *project);
  void editProject(Project *project);
  void shareProject(Project *project);
  void switchWorkspace(const QString &workspaceID);
  void openMention(const QUuid &projectID, const QUuid &shotID);
  void manageTeamMembers();
  void openTeamSettings();
  void teamGone();

  // --- Command palette ---------------------------------------------------------------------------
  void paletteProjectAction(const PaletteProjectAction &action);
  void paletteGlobalAction(PaletteGlobalAction action, bool systemIsDark);
  void paletteOpenProject(Project *project);
  void paletteOpenShot(Shot *shot, Project *project);
  // The workspace revealed the shot of `token`; only the matching request is cleared.
  void paletteRevealHandled(qint64 token);
  bool canEditCurrentProject() const;

  // --- Application activation --------------------------------------------------------------------
  // The clipboard check, the push of pending changes and a new pull of the open project.
  void applicationBecameActive();
  // Offers an invite link of the service's web host found on the clipboard, once per link.
  void checkClipboardForInviteLink();
  // The lower-case host of the web application (invite links live there).
  QString webHost() const;

private:
  RootState &m_state;
  ProjectActions &m_projects;
  Toast &m_toast;
  WorkspaceServices m_services;
  const WorkspaceSeats &m_seats;
};

// The trimmed clipboard text when it is an invite link of `webHost` (both contained, compared in
// lower case) that was not offered or copied before; nothing otherwise.
std::optional<QString> inviteLinkToOffer(const QString &clipboardText, const QString &webHost,
                                         const Preferences &defaults);
