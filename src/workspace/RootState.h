#pragma once

#include "workspace/AuthoringMode.h"
#include "collab/NotificationSync.h"
#include "platform/DelayTimer.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <optional>

class ModelContext;
class Preferences;
class Project;
class Shot;
class Team;
struct ModelChanges;

// The sections the settings card opens on.
enum class SettingsSection { profile, general, appearance, security, about, tags, feedback, api };

// One request to reveal a shot in the open project's workspace; the token tells requests apart.
struct ShotRevealRequest {
  QUuid shotID;
  qint64 token = 0;
  bool focusTable = false;
  bool operator==(const ShotRevealRequest &) const = default;
};

// Holder of the pending reveal: a new request takes the next sequence number as its token; only
// the matching token clears it.
struct ShotRevealChannel {
  std::optional<ShotRevealRequest> pending;
  qint64 seq = 0;
  bool operator==(const ShotRevealChannel &) const = default;
};

// The state of the main window's root view, created anew for every signed-in user: the open
// project and shot, the mode and landing page, every sheet, popover and overlay switch, the
// account and notification data, and the five stored settings (read through Preferences, so
// writes by other code are seen). It keeps the fields consistent:
// - no field keeps a project or shot that is gone (deleted, detached, or announced for deletion);
// - a change of the open project clears the shot, closes the account menu and the notifications
//   and turns the script mode into the table;
// - a change of mode or of the sidebar closes those two popovers; the board clears the shot;
// - one of those two popovers, the palette or the settings opening closes the other popovers;
// - the inspector follows the selected shot (in on the next turn, out at once, emptied 0.5 s later).
// Main thread only.
class RootState final : public QObject {
  Q_OBJECT
public:
  // Switches of sheets, popovers and overlays (each shows its view while true).
  enum class Flag {
    showNewProject,
    showShortcuts,
    showCreateTeam,
    showTeamMembers,
    showTeamSettings,
    showActivity,
    showJoinProject,
    showProjectInfo,
    showShare,
    showBoardPrint,
    showDeleteProject,
    showSettings,
    showAccountMenu,
    showSearch,
    showNotifications,
  };
  static constexpr int kFlagCount = 15;

  // Projects held for a sheet or a confirmation.
  enum class ProjectSlot {
    teamTransfer,
    permission,
    editing,
    pendingDelete,
    pendingComplete,
    pendingReset,
    pendingLeave,
    pendingTeamRemoval,
  };
  static constexpr int kProjectSlotCount = 8;

  // What changed (views re-read what they show from it).
  enum class Field {
    selectedProject,
    selectedShot,
    inspector,
    mode,
    landing,
    loading,
    sidebar,
    flag,
    projectSlot,
    clipboardLink,
    account,
    settingsSection,
    commentShot,
    paletteReveal,
    notifications,
    panelLastSeen,
    catchUpRevision,
    stored,
    projects,  // the order of `projects` changed (added, removed, moved)
    store,     // anything in the store changed
  };
  Q_ENUM(Field)

  // Stored keys.
  static inline const QString kAppearanceKey = QStringLiteral("mac.appearance");
  static inline const QString kActiveTeamKey = QStringLiteral("mac.activeTeamID");
  static inline const QString kScriptDockKey = QStringLiteral("mac.scriptCompanion");
  static inline const QString kNotificationsLastSeenKey = QStringLiteral("home.notificationsLastSeen");
  // Whether the sidebar is shown, kept across restarts.
  static inline const QString kSidebarVisibleKey = QStringLiteral("mac.workspace.sidebarVisible");

  RootState(ModelContext &context, Preferences &defaults, QObject *parent = nullptr);
  ~RootState() override;

  ModelContext *context() const;
  Preferences &defaults() const { return m_defaults; }

  // --- The store ---------------------------------------------------------------------------------
  // Live projects, most recently updated first.
  QList<Project *> projects() const;
  // Live teams, oldest first.
  QList<Team *> teams() const;
  // The team of `teams` whose upper-case id equals activeTeamID; none for the personal space.
  Team *activeTeam() const;
  // The project when it is still attached to the store and not deleted.
  static bool isLive(const Project *project);
  // selectedProject when live, else none.
  Project *liveSelectedProject() const;

  // --- Selection and mode ------------------------------------------------------------------------
  Project *selectedProject() const;
  void setSelectedProject(Project *project);
  Shot *selectedShot() const;
  void setSelectedShot(Shot *shot);
  Shot *displayShot() const;
  bool inspectorShown() const { return m_inspectorShown; }
  AuthoringMode mode() const { return m_mode; }
  void setMode(AuthoringMode mode);
  Landing landing() const { return m_landing; }
  void setLanding(Landing landing);
  bool isLoading() const { return m_isLoading; }
  void setLoading(bool loading);
  bool sidebarVisible() const { return m_sidebarVisible; }
  void setSidebarVisible(bool visible);
  int sidebarWidth() const { return m_sidebarWidth; }
  void setSidebarWidth(int width);

  // --- Sheets and overlays -----------------------------------------------------------------------
  bool flag(Flag f) const { return m_flags[int(f)]; }
  void setFlag(Flag f, bool value);
  Project *project(ProjectSlot slot) const;
  void setProject(ProjectSlot slot, Project *project);
  QString clipboardInviteLink() const { return m_clipboardInviteLink; }
  void setClipboardInviteLink(const QString &link);
  Shot *commentShot() const;
  void setCommentShot(Shot *shot);
  SettingsSection settingsSection() const { return m_settingsSection; }
  void setSettingsSection(SettingsSection section);
  const ShotRevealChannel &paletteReveal() const { return m_paletteReveal; }
  void setPaletteReveal(const ShotRevealChannel &channel);
  // True while anything covers the workspace: a sheet (`sheetsShown`), the palette, the settings,
  // the account menu or the notifications.
  bool reviewBlocked(bool sheetsShown) const;

  // --- Account and notifications -----------------------------------------------------------------
  std::optional<QString> accountDisplayName() const { return m_accountDisplayName; }
  void setAccountDisplayName(const std::optional<QString> &name);
  QImage accountAvatar() const { return m_accountAvatar; }  // null: none
  void setAccountAvatar(const QImage &avatar);
  const QList<NotificationSync::NotificationRow> &notifications() const { return m_notifications; }
  void setNotifications(const QList<NotificationSync::NotificationRow> &rows);
  const QHash<QUuid, NotificationSync::ProfileRow> &notifProfiles() const { return m_notifProfiles; }
  void setNotifProfiles(const QHash<QUuid, NotificationSync::ProfileRow> &profiles);
  double panelLastSeen() const { return m_panelLastSeen; }
  void setPanelLastSeen(double seconds);
  // Rows created strictly after notificationsLastSeen.
  int unreadNotificationCount() const;

  int selectedProjectCatchUpRevision() const { return m_catchUpRevision; }
  void bumpCatchUpRevision();

  // --- Stored settings ---------------------------------------------------------------------------
  QString appearanceRaw() const;  // default "system"
  void setAppearanceRaw(const QString &raw);
  QString activeTeamID() const;   // default ""
  void setActiveTeamID(const QString &id);
  bool scriptDockOpen() const;    // default false
  double notificationsLastSeen() const;  // seconds since 1970, default 0
  void setNotificationsLastSeen(double seconds);

  // --- Consistency -------------------------------------------------------------------------------
  // Clears every field that holds a project that is gone or among `announced`, and every shot
  // field whose shot is gone (rule of the projects list; also run on every store change).
  void dropVanished(const QSet<QUuid> &announced = {});

signals:
  void changed(RootState::Field field);
  // The open project changed (after the tidy-up of the other fields).
  void selectedProjectChanged(Project *project);

private:
  void emitChanged(Field field) { emit changed(field); }
  void storeChanged(const ModelChanges &changes);

  QPointer<ModelContext> m_context;
  Preferences &m_defaults;

  QPointer<Project> m_selectedProject;
  QPointer<Shot> m_selectedShot;
  QPointer<Shot> m_displayShot;
  bool m_inspectorShown = false;
  AuthoringMode m_mode = AuthoringMode::table;
  Landing m_landing = Landing::home;
  bool m_isLoading = false;
  bool m_sidebarVisible = true;
  int m_sidebarWidth = 264;
  bool m_flags[kFlagCount] = {};
  QPointer<Project> m_slots[kProjectSlotCount];
  QString m_clipboardInviteLink;
  QPointer<Shot> m_commentShot;
  SettingsSection m_settingsSection = SettingsSection::profile;
  ShotRevealChannel m_paletteReveal;
  std::optional<QString> m_accountDisplayName;
  QImage m_accountAvatar;
  QList<NotificationSync::NotificationRow> m_notifications;
  QHash<QUuid, NotificationSync::ProfileRow> m_notifProfiles;
  double m_panelLastSeen = 0;
  int m_catchUpRevision = 0;
  QList<qint64> m_projectOrder;  // persistent ids of `projects`, to notice reorders

  QTimer m_inspectorIn;   // next turn
  DelayTimer m_inspectorOut;  // 0.5 s
};
