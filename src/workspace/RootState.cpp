/*
 * Holds the root view's state and settles the fields that depend on one another. A typical setter
 * returns early on an equal value, otherwise stores it, adjusts dependent fields through the other
 * setters and emits changed with a Field, so listeners re-read the state instead of receiving
 * values. Store changes come in through storeChanged, which first drops what is gone and then
 * reports. Stored settings go another way: their setters write to Preferences, whose own changed
 * signal comes back as Field::stored.
 */
#include "workspace/RootState.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/Team.h"
#include "platform/Preferences.h"

#include <algorithm>

namespace {
constexpr int kInspectorClearDelayMs = 500;
}  // namespace

RootState::RootState(ModelContext &context, Preferences &defaults, QObject *parent)
    : QObject(parent), m_context(&context), m_defaults(defaults) {
  m_sidebarVisible = m_defaults.boolValue(kSidebarVisibleKey).value_or(true);
  m_inspectorIn.setSingleShot(true);
  // A zero interval fires once control is back in the event loop, so a shot selected and cleared
  // within one turn leaves the inspector closed.
  m_inspectorIn.setInterval(0);
  connect(&m_inspectorIn, &QTimer::timeout, this, [this] {
    if (!m_selectedShot || m_inspectorShown) return;
    m_inspectorShown = true;
    emitChanged(Field::inspector);
  });
  m_inspectorOut.setSingleShot(true);
  m_inspectorOut.setInterval(kInspectorClearDelayMs);
  connect(&m_inspectorOut, &DelayTimer::timeout, this, [this] {
    // Both fields are tested again at the timeout: dropVanished may have emptied m_displayShot in
    // the meantime, and then there is nothing to report.
    if (m_selectedShot || !m_displayShot) return;
    m_displayShot = nullptr;
    emitChanged(Field::inspector);
  });
  connect(&context, &ModelContext::objectsChanged, this, &RootState::storeChanged);
  // The sidebar key is left out because setSidebarVisible reports that change itself as
  // Field::sidebar; m_sidebarVisible is read from Preferences just once, above.
  connect(&m_defaults, &Preferences::changed, this, [this](const QString &key) {
    if (key == kAppearanceKey || key == kActiveTeamKey || key == kScriptDockKey || key == kNotificationsLastSeenKey ||
        key == QLatin1String("mac.lastHandledInviteLink"))
      emitChanged(Field::stored);
  });
  // Object addresses serve as identity and are only compared. Without this starting list the first
  // store change would report Field::projects for any non-empty store, even with nothing moved.
  for (Project *p : projects()) m_projectOrder.append(qint64(quintptr(p)));
}

RootState::~RootState() = default;

ModelContext *RootState::context() const { return m_context; }
Project *RootState::selectedProject() const { return m_selectedProject; }
Shot *RootState::selectedShot() const { return m_selectedShot; }
Shot *RootState::displayShot() const { return m_displayShot; }
Project *RootState::project(ProjectSlot slot) const { return m_slots[int(slot)]; }
Shot *RootState::commentShot() const { return m_commentShot; }

// --- The store ---------------------------------------------------------------------------------

QList<Project *> RootState::projects() const {
  // The pointer turns null when the context is destroyed before this object; callers then see an
  // empty store.
  if (!m_context) return {};
  return m_context->fetch<Project>(
      {}, [](const Project *a, const Project *b) { return a->updatedAt() > b->updatedAt(); });
}

QList<Team *> RootState::teams() const {
  if (!m_context) return {};
  return m_context->fetch<Team>({}, [](const Team *a, const Team *b) { return a->createdAt() < b->createdAt(); });
}

Team *RootState::activeTeam() const {
  const QString id = activeTeamID();
  if (id.isEmpty()) return nullptr;
  // Only the team's side is converted, so the stored id has to be upper case and without braces
  // already: a stored "AB…" can match where "ab…" can't. An id that no team has gives none, like
  // an empty one.
  for (Team *team : teams())
    if (team->remoteID().toString(QUuid::WithoutBraces).toUpper() == id) return team;
  return nullptr;
}

bool RootState::isLive(const Project *project) { return project && project->isLive(); }

Project *RootState::liveSelectedProject() const { return isLive(m_selectedProject) ? m_selectedProject.data() : nullptr; }

// Fields are cleaned before anything is reported, so listeners of the two signals below don't meet
// a vanished project. If B is updated and the order goes from A, B to B, A, both signals are
// emitted; an edit that leaves the order alone emits Field::store only.
void RootState::storeChanged(const ModelChanges &) {
  dropVanished();
  QList<qint64> order;
  for (Project *p : projects()) order.append(qint64(quintptr(p)));
  if (order != m_projectOrder) {
    m_projectOrder = order;
    emitChanged(Field::projects);
  }
  emitChanged(Field::store);
}

void RootState::dropVanished(const QSet<QUuid> &announced) {
  // An empty pointer doesn't count as gone, as there is nothing to clear. An announced project
  // counts even while it is still live.
  const auto gone = [&announced](const QPointer<Project> &p) {
    return p && (!p->isLive() || announced.contains(p->remoteID()));
  };
  const bool selectionGone = gone(m_selectedProject);
  for (int i = 0; i < kProjectSlotCount; ++i) {
    if (gone(m_slots[i])) setProject(ProjectSlot(i), nullptr);
  }
  const auto shotGone = [](const QPointer<Shot> &s) { return s && !s->isLive(); };
  // Shots are tested by their own liveness, not against `announced`; the selected shot of an
  // announced open project is cleared through setSelectedProject below.
  if (shotGone(m_selectedShot)) setSelectedShot(nullptr);
  if (shotGone(m_commentShot)) setCommentShot(nullptr);
  // Clearing the selection only starts the delayed emptying, which would leave a dead shot on
  // display for 500 ms, so it is emptied here at once.
  if (shotGone(m_displayShot) && !m_selectedShot) {
    m_displayShot = nullptr;
    emitChanged(Field::inspector);
  }
  // setSelectedProject doesn't touch the comment shot or these four switches, so they are reset
  // here, where the project they refer to has gone.
  if (selectionGone) {
    setSelectedProject(nullptr);
    setCommentShot(nullptr);
    for (Flag f : {Flag::showShare, Flag::showActivity, Flag::showProjectInfo, Flag::showDeleteProject}) setFlag(f, false);
  }
}

// --- Selection and mode ------------------------------------------------------------------------

void RootState::setSelectedProject(Project *project) {
  if (m_selectedProject == project) return;
  // The new project is stored before the tidy-up, because the setters below emit and their
  // listeners already read selectedProject. The two signals at the end come once the other fields
  // agree with it.
  m_selectedProject = project;
  setSelectedShot(nullptr);
  setFlag(Flag::showAccountMenu, false);
  setFlag(Flag::showNotifications, false);
  if (m_mode == AuthoringMode::script) setMode(AuthoringMode::table);
  emitChanged(Field::selectedProject);
  emit selectedProjectChanged(project);
}

void RootState::setSelectedShot(Shot *shot) {
  if (m_selectedShot == shot) return;
  m_selectedShot = shot;
  // Going from shot A to shot B with the inspector open swaps m_displayShot and starts no timer.
  // Stopping m_inspectorOut matters when a shot is picked within the 500 ms after a deselection,
  // as the pending emptying belongs to the old one.
  if (shot) {
    m_inspectorOut.stop();
    m_displayShot = shot;
    if (!m_inspectorShown) m_inspectorIn.start();
  } else {
    // m_displayShot keeps its value here, so the last shot stays readable until m_inspectorOut
    // fires.
    m_inspectorIn.stop();
    m_inspectorShown = false;
    m_inspectorOut.start();
  }
  emitChanged(Field::selectedShot);
  emitChanged(Field::inspector);
}

void RootState::setMode(AuthoringMode mode) {
  if (m_mode == mode) return;
  m_mode = mode;
  setFlag(Flag::showAccountMenu, false);
  setFlag(Flag::showNotifications, false);
  if (mode == AuthoringMode::board) setSelectedShot(nullptr);
  emitChanged(Field::mode);
}

void RootState::setLanding(Landing landing) {
  if (m_landing == landing) return;
  m_landing = landing;
  emitChanged(Field::landing);
}

void RootState::setLoading(bool loading) {
  if (m_isLoading == loading) return;
  m_isLoading = loading;
  emitChanged(Field::loading);
}

void RootState::setSidebarVisible(bool visible) {
  if (m_sidebarVisible == visible) return;
  m_sidebarVisible = visible;
  m_defaults.setValue(kSidebarVisibleKey, visible);
  setFlag(Flag::showAccountMenu, false);
  setFlag(Flag::showNotifications, false);
  emitChanged(Field::sidebar);
}

// Unlike the visibility, the width isn't written to Preferences.
void RootState::setSidebarWidth(int width) {
  if (m_sidebarWidth == width) return;
  m_sidebarWidth = width;
  emitChanged(Field::sidebar);
}

// --- Sheets and overlays -----------------------------------------------------------------------

void RootState::setFlag(Flag f, bool value) {
  // The popovers that give way are written directly to the array, so one Field::flag signal can
  // stand for several changed switches; listeners have to compare every switch they depend on. The
  // closing works one way: opening the account menu closes the notifications but leaves showSearch
  // and showSettings as they are.
  if (m_flags[int(f)] == value) return;
  m_flags[int(f)] = value;
  // One transient at a time: the account menu and the notifications give way to each other, to
  // the palette and to the settings.
  if (value && (f == Flag::showAccountMenu || f == Flag::showNotifications || f == Flag::showSearch ||
                f == Flag::showSettings))
    for (const Flag popover : {Flag::showAccountMenu, Flag::showNotifications})
      if (popover != f) m_flags[int(popover)] = false;
  emitChanged(Field::flag);
}

void RootState::setProject(ProjectSlot slot, Project *project) {
  if (m_slots[int(slot)] == project) return;
  m_slots[int(slot)] = project;
  emitChanged(Field::projectSlot);
}

void RootState::setClipboardInviteLink(const QString &link) {
  if (m_clipboardInviteLink == link) return;
  m_clipboardInviteLink = link;
  emitChanged(Field::clipboardLink);
}

void RootState::setCommentShot(Shot *shot) {
  if (m_commentShot == shot) return;
  m_commentShot = shot;
  emitChanged(Field::commentShot);
}

void RootState::setSettingsSection(SettingsSection section) {
  if (m_settingsSection == section) return;
  m_settingsSection = section;
  emitChanged(Field::settingsSection);
}

// The comparison includes token and seq, so asking for the same shot again under a new token still
// counts as a change and is signalled.
void RootState::setPaletteReveal(const ShotRevealChannel &channel) {
  if (m_paletteReveal == channel) return;
  m_paletteReveal = channel;
  emitChanged(Field::paletteReveal);
}

bool RootState::reviewBlocked(bool sheetsShown) const {
  return sheetsShown || flag(Flag::showSearch) || flag(Flag::showSettings) || flag(Flag::showAccountMenu) ||
         flag(Flag::showNotifications);
}

// --- Account and notifications -----------------------------------------------------------------

void RootState::setAccountDisplayName(const std::optional<QString> &name) {
  if (m_accountDisplayName == name) return;
  m_accountDisplayName = name;
  emitChanged(Field::account);
}

void RootState::setAccountAvatar(const QImage &avatar) {
  // Only null after null is skipped; a real image is signalled again even if its pixels are the
  // same, which avoids comparing them.
  if (m_accountAvatar.isNull() && avatar.isNull()) return;
  m_accountAvatar = avatar;
  emitChanged(Field::account);
}

// Rows aren't compared, so each call signals, even with an identical list. setNotifProfiles does
// the same under the same Field.
void RootState::setNotifications(const QList<NotificationSync::NotificationRow> &rows) {
  m_notifications = rows;
  emitChanged(Field::notifications);
}

void RootState::setNotifProfiles(const QHash<QUuid, NotificationSync::ProfileRow> &profiles) {
  m_notifProfiles = profiles;
  emitChanged(Field::notifications);
}

void RootState::setPanelLastSeen(double seconds) {
  if (m_panelLastSeen == seconds) return;
  m_panelLastSeen = seconds;
  emitChanged(Field::panelLastSeen);
}

// With a last-seen time of 100 and rows created at 90, 100 and 130, the count is 1. With nothing
// stored the limit is 0, so every row with a positive time is unread.
int RootState::unreadNotificationCount() const {
  const double seen = notificationsLastSeen();
  return int(std::count_if(m_notifications.begin(), m_notifications.end(),
                           [seen](const NotificationSync::NotificationRow &row) { return row.createdAtSeconds() > seen; }));
}

void RootState::bumpCatchUpRevision() {
  ++m_catchUpRevision;
  emitChanged(Field::catchUpRevision);
}

// --- Stored settings ---------------------------------------------------------------------------

QString RootState::appearanceRaw() const {
  return m_defaults.stringValue(kAppearanceKey).value_or(QStringLiteral("system"));
}

void RootState::setAppearanceRaw(const QString &raw) {
  // The contains test lets a value equal to the default be stored explicitly: with no key present,
  // "system" already reads back as "system" but is still written. setActiveTeamID does the same
  // for the empty id.
  if (appearanceRaw() == raw && m_defaults.contains(kAppearanceKey)) return;
  m_defaults.setValue(kAppearanceKey, raw);
}

QString RootState::activeTeamID() const { return m_defaults.stringValue(kActiveTeamKey).value_or(QString()); }

void RootState::setActiveTeamID(const QString &id) {
  if (activeTeamID() == id && m_defaults.contains(kActiveTeamKey)) return;
  m_defaults.setValue(kActiveTeamKey, id);
}

bool RootState::scriptDockOpen() const { return m_defaults.boolValue(kScriptDockKey).value_or(false); }

double RootState::notificationsLastSeen() const {
  return m_defaults.doubleValue(kNotificationsLastSeenKey).value_or(0.0);
}

void RootState::setNotificationsLastSeen(double seconds) { m_defaults.setValue(kNotificationsLastSeenKey, seconds); }
