/*
 * Turns what the user does in the window into changes of RootState: flags open and close sheets
 * and panels, and the selected project, landing page, mode and active team decide what is in view.
 * Methods whose feature depends on a seat in WorkspaceSeats do nothing when that seat is empty.
 * Rights come from ProjectActions, and some palette commands go out on the AppBus, where
 * RootNotifications picks up the view changes. Activation of the application runs the clipboard
 * check, the push and the catch-up, in that order.
 */
#include "workspace/RootActions.h"

#include "auth/AuthService.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/HandledLinkMark.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "collab/NotificationSync.h"
#include "workspace/ProjectActions.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceSeats.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>

using Flag = RootState::Flag;
using Slot = RootState::ProjectSlot;

namespace {
// Seconds since the epoch with the milliseconds kept as a fraction, so 1500 ms gives 1.5.
double nowSeconds() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }
}  // namespace

// `webHost` must already be lower-case, because only the clipboard text is lowered for the
// comparison. The whole trimmed text is returned in its own case, not just the part that matched.
std::optional<QString> inviteLinkToOffer(const QString &clipboardText, const QString &webHost,
                                         const Preferences &defaults) {
  // Every string contains the empty string, so without this test an empty host would let through
  // any text with "invite" in it.
  if (clipboardText.isEmpty() || webHost.isEmpty()) return std::nullopt;
  const QString trimmed = clipboardText.trimmed();
  const QString lowered = trimmed.toLower();
  if (!lowered.contains(webHost) || !lowered.contains(QLatin1String("invite"))) return std::nullopt;
  // The mark is looked up by the trimmed text, the same form that checkClipboardForInviteLink
  // remembers, so surrounding spaces don't make a handled link look new.
  if (HandledLinkMark::isHandled(defaults, trimmed)) return std::nullopt;
  return trimmed;
}

RootActions::RootActions(RootState &state, ProjectActions &projects, Toast &toast, WorkspaceServices services,
                         const WorkspaceSeats &seats, QObject *parent)
    : QObject(parent), m_state(state), m_projects(projects), m_toast(toast), m_services(services), m_seats(seats) {}

// --- Account -------------------------------------------------------------------------------------

std::optional<QString> RootActions::accountEmail() const {
  // A missing session, a missing e-mail and an empty one all give nothing, so callers have one
  // case to test.
  const auto &session = m_services.auth.session();
  if (!session || !session->user.email || session->user.email->isEmpty()) return std::nullopt;
  return session->user.email;
}

QString RootActions::displayedAccountName() const {
  if (const auto name = m_state.accountDisplayName(); name && !name->isEmpty()) return *name;
  if (const auto name = m_services.auth.metadataDisplayName()) return *name;
  if (const auto email = accountEmail()) {
    // Empty parts are skipped, so a text of just "@" leaves no pieces and is then shown whole.
    const QStringList pieces = email->split(QLatin1Char('@'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? *email : pieces.first();
  }
  return qvtr("未登录");
}

void RootActions::openSettings(SettingsSection section) {
  if (!m_seats.settings) return;
  m_state.setFlag(Flag::showAccountMenu, false);
  // The section is set before the flag, so whatever reacts to the card opening already finds the
  // right one.
  m_state.setSettingsSection(section);
  m_state.setFlag(Flag::showSettings, true);
}

void RootActions::signOut() {
  m_state.setFlag(Flag::showAccountMenu, false);
  m_services.auth.signOut();  // the gate replaces the root view when the session ends
}

// The seat is tested before it is called, since calling an empty std::function throws.
bool RootActions::canCheckForUpdates() const { return m_seats.canCheckForUpdates && m_seats.canCheckForUpdates(); }

void RootActions::checkForUpdates() {
  if (!canCheckForUpdates()) return;
  m_state.setFlag(Flag::showAccountMenu, false);
  if (m_seats.checkForUpdates) m_seats.checkForUpdates();
}

// Never returns "system": the first toggle fixes the appearance, and it no longer follows the
// desktop.
QString RootActions::toggledAppearance(const QString &stored, bool systemIsDark) {
  const bool darkNow = stored == QLatin1String("dark") || (stored == QLatin1String("system") && systemIsDark);
  return darkNow ? QStringLiteral("light") : QStringLiteral("dark");
}

// --- Sidebar and furniture -----------------------------------------------------------------------

void RootActions::showLanding(Landing landing) {
  m_state.setSelectedProject(nullptr);
  m_state.setLanding(landing);
}

void RootActions::toggleNotifications() {
  if (!m_state.flag(Flag::showNotifications)) {
    // The old mark must be saved before it is overwritten. With a last visit at 100 and the panel
    // opened at 250, the panel keeps 100 while the last-seen time becomes 250. Closing the panel
    // changes neither.
    m_state.setPanelLastSeen(m_state.notificationsLastSeen());
    m_state.setNotificationsLastSeen(nowSeconds());
  }
  m_state.setFlag(Flag::showNotifications, !m_state.flag(Flag::showNotifications));
}

void RootActions::openSearch() {
  if (!m_seats.commandPalette || sheetsShown()) return;
  m_state.setFlag(Flag::showSearch, true);
}

void RootActions::toggleSearch() {
  if (!m_seats.commandPalette) return;
  const bool open = m_state.flag(Flag::showSearch);
  // Sheets block only the opening; a palette that is already open can still be closed.
  if (!open && sheetsShown()) return;
  m_state.setFlag(Flag::showSearch, !open);
}

void RootActions::toggleSidebar() { m_state.setSidebarVisible(!m_state.sidebarVisible()); }

// Closes one layer per call: the account menu, then the settings, then the shot selection. False
// means that there was nothing to close.
bool RootActions::escape() {
  if (m_state.flag(Flag::showAccountMenu)) {
    m_state.setFlag(Flag::showAccountMenu, false);
    return true;
  }
  if (m_state.flag(Flag::showSettings)) {
    m_state.setFlag(Flag::showSettings, false);
    return true;
  }
  if (m_state.selectedShot()) {
    m_state.setSelectedShot(nullptr);
    return true;
  }
  return false;
}

void RootActions::closeProject() {
  // The shot goes first, so that no shot stays selected without its project.
  m_state.setSelectedShot(nullptr);
  m_state.setSelectedProject(nullptr);
}

// --- Notifications -------------------------------------------------------------------------------

void RootActions::openNotification(const NotificationSync::NotificationRow &row) {
  // Stays null when the notification's project is not in the state's list; the click then only
  // closes the panel.
  Project *project = nullptr;
  for (Project *p : m_state.projects()) {
    if (p->remoteID() == row.project_id) {
      project = p;
      break;
    }
  }
  if (project) {
    m_state.setSelectedProject(project);
    // `shot_id` is optional and must be tested before it is dereferenced below. If no shot
    // matches, the project is still opened, without comments.
    if (row.kind == QLatin1String("comment") && row.shot_id) {
      for (Shot *shot : project->shots()) {
        if (shot->remoteID() == *row.shot_id) {
          m_state.setCommentShot(shot);
          break;
        }
      }
    }
  }
  m_state.setFlag(Flag::showNotifications, false);
}

void RootActions::markAllNotificationsRead() {
  // Here the new time is set first and then copied, the reverse of toggleNotifications, so both
  // marks end up equal.
  m_state.setNotificationsLastSeen(nowSeconds());
  m_state.setPanelLastSeen(m_state.notificationsLastSeen());
}

// --- Landing pages -------------------------------------------------------------------------------

void RootActions::openProject(Project *project) { m_state.setSelectedProject(project); }

void RootActions::editProject(Project *project) {
  if (project && m_projects.canEditProject(project)) m_state.setProject(Slot::editing, project);
}

void RootActions::shareProject(Project *project) {
  // The share flag carries no project, so the selection has to name the one to share.
  m_state.setSelectedProject(project);
  m_state.setFlag(Flag::showShare, true);
}

void RootActions::switchWorkspace(const QString &workspaceID) {
  m_state.setActiveTeamID(workspaceID);
  // The open project belongs to the workspace being left, so it is deselected and the library is
  // shown.
  m_state.setSelectedProject(nullptr);
  m_state.setLanding(Landing::library);
}

// Changes the selection only when both the project and the shot are found, unlike
// openNotification, which opens the project even without the shot.
void RootActions::openMention(const QUuid &projectID, const QUuid &shotID) {
  for (Project *project : m_state.projects()) {
    if (project->remoteID() != projectID) continue;
    for (Shot *shot : project->shots()) {
      if (shot->remoteID() == shotID) {
        m_state.setSelectedProject(project);
        m_state.setCommentShot(shot);
        return;
      }
    }
    return;
  }
}

void RootActions::manageTeamMembers() {
  if (m_state.activeTeam()) m_state.setFlag(Flag::showTeamMembers, true);
}

void RootActions::openTeamSettings() {
  if (m_state.activeTeam()) m_state.setFlag(Flag::showTeamSettings, true);
}

void RootActions::teamGone() {
  // The settings are closed before the active team is cleared, as they are shown only for an
  // active team. The empty id stands for the personal space.
  m_state.setFlag(Flag::showTeamSettings, false);
  m_state.setActiveTeamID(QString());
}

// --- Command palette -----------------------------------------------------------------------------

bool RootActions::canEditCurrentProject() const {
  Project *open = m_state.liveSelectedProject();
  return open && m_projects.canEditProject(open);
}

void RootActions::paletteProjectAction(const PaletteProjectAction &action) {
  m_state.setFlag(Flag::showSearch, false);
  AppBus &bus = AppBus::instance();
  switch (action.kind) {
    case PaletteProjectAction::Kind::section:
      // The mode travels as its position; RootNotifications::handle turns it back into a mode and
      // applies it only while a project is selected.
      bus.post(QStringLiteral("qvSelectView"), position(action.mode));
      break;
    case PaletteProjectAction::Kind::toggleScriptDock:
      // The table is asked for before the dock is toggled, and only when another mode is current.
      if (m_state.mode() != AuthoringMode::table) bus.post(QStringLiteral("qvSelectView"), position(AuthoringMode::table));
      bus.post(QStringLiteral("qv.shot.toggleScriptDock"));
      break;
    case PaletteProjectAction::Kind::newShot:
      if (!canEditCurrentProject()) break;
      // Table and board both stay as they are; any other mode gives way to the table before the
      // shot is requested.
      if (m_state.mode() != AuthoringMode::table && m_state.mode() != AuthoringMode::board)
        m_state.setMode(AuthoringMode::table);
      // Posted later rather than at once, because the mode may have changed just above.
      bus.postLater(QStringLiteral("qvAddShot"));
      break;
    case PaletteProjectAction::Kind::share:
      m_state.setFlag(Flag::showShare, true);
      break;
  }
}

void RootActions::paletteGlobalAction(PaletteGlobalAction action, bool systemIsDark) {
  m_state.setFlag(Flag::showSearch, false);
  switch (action) {
    case PaletteGlobalAction::newProject:
      m_state.setFlag(Flag::showNewProject, true);
      break;
    case PaletteGlobalAction::toggleAppearance:
      m_state.setAppearanceRaw(toggledAppearance(m_state.appearanceRaw(), systemIsDark));
      break;
    case PaletteGlobalAction::settings:
      // No section is set here, unlike in openSettings, so the card opens with the section the
      // state already holds.
      if (m_seats.settings) m_state.setFlag(Flag::showSettings, true);
      break;
  }
}

void RootActions::paletteOpenProject(Project *project) {
  m_state.setSelectedProject(project);
  m_state.setFlag(Flag::showSearch, false);
}

void RootActions::paletteOpenShot(Shot *shot, Project *project) {
  m_state.setFlag(Flag::showSearch, false);
  m_state.setSelectedProject(project);
  if (m_state.mode() != AuthoringMode::board) m_state.setMode(AuthoringMode::table);
  ShotRevealChannel channel = m_state.paletteReveal();
  // Each request gets a new number, so revealing the same shot twice still makes two distinct
  // requests: after `seq` 4, the next request carries token 5.
  channel.seq += 1;
  channel.pending = ShotRevealRequest{shot->remoteID(), channel.seq, false};
  m_state.setPaletteReveal(channel);
}

void RootActions::paletteRevealHandled(qint64 token) {
  ShotRevealChannel channel = m_state.paletteReveal();
  // A late answer for token 5 must not clear request 6. `seq` is left alone when a request is
  // cleared, so its token is not handed out again.
  if (!channel.pending || channel.pending->token != token) return;
  channel.pending.reset();
  m_state.setPaletteReveal(channel);
}

// --- Application activation ----------------------------------------------------------------------

void RootActions::applicationBecameActive() {
  checkClipboardForInviteLink();
  // The push is called before the catch-up revision is bumped, so local changes are on their way
  // first. The callback may be unset.
  if (pushAllPending) pushAllPending();
  if (m_state.selectedProject()) m_state.bumpCatchUpRevision();
}

QString RootActions::webHost() const { return m_services.client().config().webOrigin.host().toLower(); }

void RootActions::checkClipboardForInviteLink() {
  if (!m_seats.joinProject) return;  // nowhere to offer it yet: leave the link unmarked
  const auto link = inviteLinkToOffer(QGuiApplication::clipboard()->text(), webHost(), m_services.defaults);
  if (!link) return;
  // Remembered before the sheet opens, so the next activation does not offer the same link again,
  // even if the user dismisses it.
  HandledLinkMark::remember(m_services.defaults, *link);
  // The link is stored before the flag is set, so it is there when the sheet appears.
  m_state.setClipboardInviteLink(*link);
  m_state.setFlag(Flag::showJoinProject, true);
}
