/*
 * Builds the workspace widget and keeps it in step with RootState. User actions change flags,
 * project slots or the selection in the state; its changed signal then leads the sheets, the
 * detail page, the overlays, the alerts and the window title to compare themselves with it and
 * catch up. The sync methods can run any number of times, since each acts only on a difference,
 * and that lets a state change made during a sync re-enter them. Pages and sheets come from the
 * factories in m_seats, which may be empty. All geometry and stacking is settled in relayout.
 */
#include "workspace/RootView.h"

#include "platform/AppBus.h"
#include "ui/ModalFocusScope.h"
#include "ui/Motion.h"

#include "model/Project.h"
#include "model/Shot.h"
#include "model/Team.h"
#include "platform/Tr.h"
#include "sync/ShotSync.h"
#include "ui/AlertRequest.h"
#include "ui/PopupLayer.h"
#include "ui/SheetHost.h"
#include "ui/PopoverController.h"
#include "ui/SheetPresenter.h"
#include "ui/SheetRequest.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"
#include "workspace/AccountMenu.h"
#include "workspace/OverlayLayers.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootNotifications.h"
#include "workspace/RootState.h"
#include "workspace/Sidebar.h"
#include "workspace/SidebarToggle.h"
#include "workspace/Toast.h"
#include "workspace/ToastBanner.h"
#include "workspace/WorkspaceRefresh.h"
#include "workspace/WorkspaceToolbar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

using Flag = RootState::Flag;
using Slot = RootState::ProjectSlot;
using Field = RootState::Field;

namespace {

const MotionCurve kSidebarSlide = MotionCurve::easeInOut(250);
const QPoint kTogglePosition(12, 10);

// The detail column: the window background behind the title row and the page.
class DetailColumn final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::windowBackground());
  }
};

// The text form serves as the identity of sheet items, alerts and the detail page, so a comparison
// needs no pointer to a project that may be gone.
QString uuidKey(const QUuid &id) { return id.toString(QUuid::WithoutBraces); }

}  // namespace

RootView::RootView(WorkspaceServices services, WorkspaceSeats seats, QWidget *parent)
    : QWidget(parent), m_services(services), m_seats(std::move(seats)) {
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // The state comes first because the objects below take references to it, and the projects object
  // comes before the actions and notifications that use it.
  m_state = new RootState(services.context, services.defaults, this);
  m_toast = new Toast(this);
  m_projects = new ProjectActions(*m_state, *m_toast, services, m_seats, this);
  m_actions = new RootActions(*m_state, *m_projects, *m_toast, services, m_seats, this);
  m_refresh = new WorkspaceRefresh(*m_state, services, this);
  m_notifications = new RootNotifications(*m_state, *m_projects, *m_refresh, *m_toast, this);
  m_presenter = new SheetPresenter(this);

  // The callbacks hold a guarded pointer, so a call made after the refresh object is destroyed
  // does nothing.
  QPointer<WorkspaceRefresh> refresh(m_refresh);
  m_projects->requestFullRefresh = [refresh](bool deep) {
    if (refresh) refresh->refreshAll(deep);
  };
  m_actions->sheetsShown = [presenter = m_presenter] { return !presenter->isEmpty(); };
  m_actions->pushAllPending = [refresh] {
    if (refresh) refresh->pushEverythingPending();  // nothing once the store closed with the session
  };

  m_sidebar = new Sidebar(*m_state, *m_actions, *m_projects, m_seats, this);
  m_detail = new DetailColumn(this);
  m_toolbar = new WorkspaceToolbar(*this, m_detail);
  m_toggle = new SidebarToggle(this);
  connect(m_toggle, &QAbstractButton::clicked, m_actions, &RootActions::toggleSidebar);
  m_paletteLayer = new CommandPaletteLayer(*this, this);
  m_banner = new ToastBanner(*m_toast, this);

  // The animated value runs between 0 (hidden) and 1 (fully shown), and each step lays out the
  // window again.
  m_sidebarSlide = Motion::value(this, "sidebar", m_sidebarShown, [this](qreal v) {
    m_sidebarShown = v;
    relayout();
  });

  buildSheets();
  new SheetHost(m_presenter, this);
  // A sheet coming over the window closes the account menu and the notifications under it.
  connect(m_presenter, &SheetPresenter::idsChanged, this, [this, shown = qsizetype(0)]() mutable {
    // `shown` keeps the stack size of the previous signal, so only growth closes the popovers:
    // going from 1 to 2 does, going from 2 back to 1 doesn't.
    const qsizetype now = m_presenter->stack().size();
    if (now > std::exchange(shown, now)) {
      m_state->setFlag(Flag::showAccountMenu, false);
      m_state->setFlag(Flag::showNotifications, false);
    }
  });

  auto *palette = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
  connect(palette, &QShortcut::activated, m_actions, &RootActions::toggleSearch);
  // Ctrl+, is the application menu's settings command.
  AppBus::instance().observe(QStringLiteral("qvOpenSettings"), this, [this](const QVariant &, const QVariantMap &) {
    if (!m_seats.settings) return;
    m_state->setFlag(Flag::showAccountMenu, false);  // the settings take its place
    m_state->setFlag(Flag::showSettings, true);
  });

  // The sheets connected their own handlers in buildSheets, so Qt calls those before this one for
  // the same signal.
  connect(m_state, &RootState::changed, this, [this](Field field) {
    switch (field) {
      case Field::sidebar:
        m_toggle->setSidebarVisible(m_state->sidebarVisible());
        m_sidebarSlide->animateTo(m_state->sidebarVisible() ? 1.0 : 0.0, kSidebarSlide);
        break;
      // These fields affect nothing that is synced below, so the work is skipped for them.
      case Field::inspector:
      case Field::paletteReveal:
      case Field::loading:
      case Field::notifications:
      case Field::panelLastSeen:
      case Field::catchUpRevision:
      case Field::account:
      case Field::settingsSection:
        break;
      default:
        // Clearing comes first, so the steps after it don't build views for switches that have
        // nothing to show. Each switch it clears emits and re-enters this handler; that ends
        // because the setters ignore equal values.
        dropEmptySeats();
        syncDetail();
        syncOverlays();
        syncAlerts();
        updateWindowTitle();
        break;
    }
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    // After activation, so the clipboard may be read.
    if (state == Qt::ApplicationActive)
      QTimer::singleShot(0, this, [this] { m_actions->applicationBecameActive(); });
  });

  // The state hasn't signalled anything yet, so the first page and layout are produced by hand.
  syncDetail();
  syncOverlays();
  relayout();
}

RootView::~RootView() {
  // Every sheet request (those of the alerts and the toolbar too) goes before the presenter.
  m_sheets.clear();
  // The search is recursive, so it also finds requests owned by child widgets.
  qDeleteAll(findChildren<SheetRequest *>());
}

AccountMenu *RootView::accountMenu() const { return m_accountMenu; }

QString RootView::windowTitleText() const {
  // A project that is deleted but still selected doesn't lend its name to the title.
  if (const Project *open = m_state->liveSelectedProject()) return open->name();
  return qvtr("Velmora分镜");
}

void RootView::updateWindowTitle() {
  if (QWidget *top = window()) top->setWindowTitle(windowTitleText());
}

// --- Sheets --------------------------------------------------------------------------------------

void RootView::buildSheets() {
  RootState &state = *m_state;
  // A sheet shown while a flag is set; its own ways out clear the flag.
  const auto flagSheet = [this, &state](Flag flag, bool onBackdrop, std::function<QWidget *()> content) {
    auto *sheet = new SheetRequest(this, std::move(content), SheetRequest::Options{onBackdrop, false});
    sheet->onDismissed = [&state, flag] { state.setFlag(flag, false); };
    // The binding works both ways: the flag presents the sheet, and a dismissal clears the flag.
    // The comparison breaks the circle, and it also filters out signals caused by other flags,
    // because Field::flag doesn't say which one changed.
    connect(m_state, &RootState::changed, sheet, [sheet, &state, flag](Field field) {
      if (field == Field::flag && sheet->isPresented() != state.flag(flag)) sheet->setPresented(state.flag(flag));
    });
    m_sheets.append(sheet);
  };
  // A sheet shown while a project slot holds a project.
  const auto slotSheet = [this, &state](Slot slot, bool onBackdrop, std::function<QWidget *(Project *)> content) {
    auto *sheet = new SheetRequest(this, SheetRequest::Options{onBackdrop, false});
    sheet->onDismissed = [&state, slot] { state.setProject(slot, nullptr); };
    connect(m_state, &RootState::changed, sheet, [sheet, &state, slot, content](Field field) {
      if (field != Field::projectSlot) return;
      // The content may be built later than this handler runs, so the project is held by a guarded
      // pointer and tested again inside the factory.
      QPointer<Project> project = state.project(slot);
      const std::optional<QString> id = project ? std::optional<QString>(uuidKey(project->remoteID())) : std::nullopt;
      // Going from project A to B gives a new id and so new content; a change in some other slot
      // leaves the id equal and the open sheet untouched. An empty slot gives no id, which takes
      // the item away.
      if (id == sheet->item()) return;
      sheet->setItem(id, [project, content]() -> QWidget * { return project ? content(project) : nullptr; });
    });
    m_sheets.append(sheet);
  };
  const auto openProject = [this] { return m_state->liveSelectedProject(); };

  flagSheet(Flag::showShare, true, [this, openProject]() -> QWidget * {
    Project *open = openProject();
    return open && m_seats.share ? m_seats.share(*this, open, false) : nullptr;
  });
  // The print sheet uses the same factory as the share sheet, told apart by the last argument.
  flagSheet(Flag::showBoardPrint, true, [this, openProject]() -> QWidget * {
    Project *open = openProject();
    return open && m_seats.share ? m_seats.share(*this, open, true) : nullptr;
  });
  {
    auto *comments = new SheetRequest(this, SheetRequest::Options{false, false});
    comments->onDismissed = [&state] { state.setCommentShot(nullptr); };
    connect(m_state, &RootState::changed, comments, [this, comments, &state](Field field) {
      // The sheet needs both a comment shot and a live open project, so it listens to both fields;
      // losing either one clears the item.
      if (field != Field::commentShot && field != Field::selectedProject) return;
      QPointer<Shot> shot = state.commentShot();
      QPointer<Project> open = state.liveSelectedProject();
      const bool show = shot && open && m_seats.comments;
      const std::optional<QString> id = show ? std::optional<QString>(uuidKey(shot->remoteID())) : std::nullopt;
      if (id == comments->item()) return;
      comments->setItem(id, [this, shot, open]() -> QWidget * {
        return shot && open ? m_seats.comments(*this, shot, open) : nullptr;
      });
    });
    m_sheets.append(comments);
  }
  flagSheet(Flag::showShortcuts, true, [this]() -> QWidget * { return m_seats.shortcuts ? m_seats.shortcuts(*this) : nullptr; });
  flagSheet(Flag::showNewProject, false,
            [this]() -> QWidget * { return m_seats.newProject ? m_seats.newProject(*this) : nullptr; });
  flagSheet(Flag::showTeamMembers, true, [this]() -> QWidget * {
    // The team is looked up when the content is built, so the sheet gets the team that is active
    // then.
    Team *team = m_state->activeTeam();
    return team && m_seats.teamMembers ? m_seats.teamMembers(*this, team) : nullptr;
  });
  flagSheet(Flag::showTeamSettings, false, [this]() -> QWidget * {
    Team *team = m_state->activeTeam();
    return team && m_seats.teamSettings ? m_seats.teamSettings(*this, team) : nullptr;
  });
  slotSheet(Slot::permission, true, [this](Project *p) -> QWidget * {
    return m_seats.editProject ? m_seats.editProject(*this, p, true) : nullptr;
  });
  flagSheet(Flag::showActivity, true, [this, openProject]() -> QWidget * {
    Project *open = openProject();
    return open && m_seats.activity ? makeActivitySheet(*this, m_seats.activity(*this, open)) : nullptr;
  });
  flagSheet(Flag::showJoinProject, false, [this]() -> QWidget * {
    return m_seats.joinProject ? m_seats.joinProject(*this, m_state->clipboardInviteLink()) : nullptr;
  });
  // The join sheet's own ways out also empty the link it was given.
  m_sheets.last()->onDismissed = [this] { m_projects->joinClosed(); };
  flagSheet(Flag::showCreateTeam, false,
            [this]() -> QWidget * { return m_seats.createTeam ? m_seats.createTeam(*this) : nullptr; });
  slotSheet(Slot::teamTransfer, false, [this](Project *p) -> QWidget * {
    return m_seats.teamTransfer ? m_seats.teamTransfer(*this, p) : nullptr;
  });
  slotSheet(Slot::editing, false, [this](Project *p) -> QWidget * {
    return m_seats.editProject ? m_seats.editProject(*this, p, false) : nullptr;
  });

  // Only the way out is wired here; syncAlerts presents the alert once its slot holds a project.
  const auto alert = [this](Slot slot) {
    auto *request = new AlertRequest(this);
    request->onDismissed = [this, slot] { m_state->setProject(slot, nullptr); };
    return request;
  };
  m_deleteAlert = alert(Slot::pendingDelete);
  m_leaveAlert = alert(Slot::pendingLeave);
  m_teamRemovalAlert = alert(Slot::pendingTeamRemoval);
  m_resetAlert = alert(Slot::pendingReset);
  m_completeAlert = alert(Slot::pendingComplete);
}

// Clears switches and slots that can't show anything, because their factory is empty or the open
// project or active team they need is missing. Otherwise a switch would stay on with no view to
// turn it off. For instance, when the stored team id becomes empty while the team members sheet is
// open, Field::stored leads here and its flag is cleared. The account menu isn't listed because
// this class builds it without a factory.
void RootView::dropEmptySeats() {
  RootState &s = *m_state;
  const bool open = s.liveSelectedProject() != nullptr;
  const bool team = s.activeTeam() != nullptr;
  const auto drop = [&s](Flag f, bool available) {
    if (s.flag(f) && !available) s.setFlag(f, false);
  };
  drop(Flag::showNewProject, bool(m_seats.newProject));
  drop(Flag::showShortcuts, bool(m_seats.shortcuts));
  drop(Flag::showCreateTeam, bool(m_seats.createTeam));
  drop(Flag::showTeamMembers, m_seats.teamMembers && team);
  drop(Flag::showTeamSettings, m_seats.teamSettings && team);
  drop(Flag::showActivity, m_seats.activity && open);
  drop(Flag::showJoinProject, bool(m_seats.joinProject));
  drop(Flag::showProjectInfo, m_seats.projectInfoCard && open);
  drop(Flag::showShare, m_seats.share && open);
  drop(Flag::showBoardPrint, m_seats.share && open);
  drop(Flag::showSettings, bool(m_seats.settings));
  drop(Flag::showSearch, bool(m_seats.commandPalette));
  drop(Flag::showNotifications, bool(m_seats.notificationsPanel));
  // Both slots are served by the same factory, which receives a flag that tells them apart.
  for (Slot slot : {Slot::permission, Slot::editing}) {
    if (s.project(slot) && !m_seats.editProject) s.setProject(slot, nullptr);
  }
  if (s.project(Slot::teamTransfer) && !m_seats.teamTransfer) s.setProject(Slot::teamTransfer, nullptr);
  if (s.commentShot() && !m_seats.comments) s.setCommentShot(nullptr);
}

void RootView::syncAlerts() {
  struct Binding {
    AlertRequest *request;
    Slot slot;
    std::function<ProjectActions::Alert(Project *)> build;
  };
  ProjectActions &p = *m_projects;
  const Binding bindings[] = {
      {m_deleteAlert, Slot::pendingDelete, [&p](Project *x) { return p.deleteAlert(x, false); }},
      {m_leaveAlert, Slot::pendingLeave, [&p](Project *x) { return p.leaveAlert(x); }},
      {m_teamRemovalAlert, Slot::pendingTeamRemoval, [&p](Project *x) { return p.teamRemovalAlert(x); }},
      {m_resetAlert, Slot::pendingReset, [&p](Project *x) { return p.resetProgressAlert(x); }},
      {m_completeAlert, Slot::pendingComplete, [&p](Project *x) { return p.completeProjectAlert(x); }},
  };
  for (const Binding &b : bindings) {
    Project *project = m_state->project(b.slot);
    // The property remembers which project the alert was last presented for. While it is up for A
    // and the slot still holds A, nothing happens, so unrelated state changes don't restart it; if
    // the slot moves to B, the text and actions are built anew.
    const QVariant shownFor = b.request->property("qvProject");
    const QString id = project ? uuidKey(project->remoteID()) : QString();
    if (!project) {
      if (b.request->isPresented()) b.request->close();
      // Forgetting the id keeps it from outliving the alert it belonged to.
      b.request->setProperty("qvProject", QVariant());
    } else if (!b.request->isPresented() || shownFor.toString() != id) {
      const ProjectActions::Alert alert = b.build(project);
      b.request->setProperty("qvProject", id);
      b.request->present(alert.title, alert.message, alert.actions);
    }
  }
}

// --- Detail and overlays -------------------------------------------------------------------------

void RootView::syncDetail() {
  Project *open = m_state->liveSelectedProject();
  // The key names what the detail column shows: "project:" with an id, or "landing:" with a
  // number. While a project is open the landing isn't part of it, so a landing change leaves the
  // page alone, and so does a change of mode.
  const QString key = open ? QStringLiteral("project:") + uuidKey(open->remoteID())
                           : QStringLiteral("landing:%1").arg(int(m_state->landing()));
  if (key == m_detailKey) return;
  // Stored before the page is built, so a state change raised by the factory finds the key equal
  // and doesn't build the same page twice.
  m_detailKey = key;
  if (m_detailContent) {
    // The old page may be the one whose click asked for the change.
    m_detailContent->hide();
    m_detailContent->deleteLater();
  }
  QWidget *page = nullptr;
  if (open) {
    if (m_seats.shotArea) page = m_seats.shotArea(*this, open);
  } else {
    switch (m_state->landing()) {
      case Landing::home: page = m_seats.home ? m_seats.home(*this) : nullptr; break;
      case Landing::library: page = m_seats.library ? m_seats.library(*this) : nullptr; break;
      case Landing::inbox: page = m_seats.inbox ? m_seats.inbox(*this) : nullptr; break;
    }
  }
  // Assigned even when there is no page, so the member doesn't keep pointing at the old one
  // awaiting deletion.
  m_detailContent = page;
  if (page) {
    // Giving a widget a new parent hides it in Qt, so it has to be shown explicitly afterwards.
    page->setParent(m_detail);
    page->show();
    // Taken once: showEvent sets the wish when it finds no page that can take the keys, and the
    // first page built afterwards uses it up. The page is the timer's context, so the call is
    // dropped if the page is destroyed first.
    if (std::exchange(m_keysToFirstPage, false))
      QTimer::singleShot(0, page, [page = QPointer<QWidget>(page)] {
        QWidget *focus = QApplication::focusWidget();
        // Focus in another window or inside the sheet host belongs to something on top, and the
        // page must not take it away.
        bool inLayer = focus && focus->window() != page->window();
        for (QWidget *w = focus; w && !inLayer; w = w->parentWidget()) inLayer = w->objectName() == QLatin1String("SheetHost");
        if (page && page->isVisible() && !inLayer && !page->isAncestorOf(focus) &&
            !ModalFocusScope::tabStops(page).isEmpty())
          ModalFocusScope::focusFirstField(page);
      });
  }
  relayout();
}

namespace {
// Overlays close from their own click handlers: hide now, delete once the event is done.
template <class Layer>
void dismissLayer(QPointer<Layer> &layer) {
  // The pointer is cleared at once although the widget lives a little longer, so the next sync can
  // build a fresh layer while the old one waits for deletion.
  layer->hide();
  layer->deleteLater();
  layer = nullptr;
}
}  // namespace

void RootView::syncOverlays() {
  RootState &s = *m_state;
  // An overlay coming closes the kit's popovers under it.
  if ((s.flag(Flag::showAccountMenu) && !m_accountMenu) || (s.flag(Flag::showNotifications) && !m_notificationsLayer) ||
      (s.flag(Flag::showSearch) && !m_paletteLayer->isShown()) || (s.flag(Flag::showSettings) && !m_settingsLayer))
    PopoverController::closeAllIn(window());
  // A set flag without a layer creates one, and a layer without its flag is dismissed; when the
  // two agree nothing happens, so repeated calls don't stack up layers.
  if (s.flag(Flag::showAccountMenu) && !m_accountMenu) {
    m_accountMenu = new AccountMenu(*this, this);
    m_accountMenu->show();
    (new ModalFocusScope(m_accountMenu))->setMenuKeys(true);
  } else if (!s.flag(Flag::showAccountMenu) && m_accountMenu) {
    dismissLayer(m_accountMenu);
  }
  if (s.flag(Flag::showNotifications) && !m_notificationsLayer) {
    m_notificationsLayer = new NotificationsLayer(*this, this);
    m_notificationsLayer->show();
  } else if (!s.flag(Flag::showNotifications) && m_notificationsLayer) {
    dismissLayer(m_notificationsLayer);
  }
  // The palette layer is created once in the constructor and only shown or hidden, unlike the
  // other three, which are made for each opening.
  m_paletteLayer->setShown(s.flag(Flag::showSearch));
  if (s.flag(Flag::showSettings) && !m_settingsLayer) {
    m_settingsLayer = new SettingsLayer(*this, this);
    m_settingsLayer->show();
    new ModalFocusScope(m_settingsLayer);
  } else if (!s.flag(Flag::showSettings) && m_settingsLayer) {
    // The settings layer has its own way of leaving, so only the pointer is dropped here and
    // dismissLayer isn't used.
    m_settingsLayer->dismiss();
    m_settingsLayer = nullptr;
  }
  // A new layer has no size or place in the stack until the layout has run.
  relayout();
}

void RootView::relayout() {
  const QRect area = rect();
  const int sidebarW = Sidebar::kWidth;
  // The sidebar slides at full width instead of shrinking. With a width of 200 and m_sidebarShown
  // at 0.25, shownW is 50, the sidebar starts at -150 and the detail column at 50.
  const int shownW = qRound(sidebarW * m_sidebarShown);
  m_sidebar->setGeometry(shownW - sidebarW, 0, sidebarW, area.height());
  // Fully slid out, it is hidden as well, so its controls can't be reached with the Tab key.
  m_sidebar->setVisible(m_sidebarShown > 0.001);
  m_detail->setGeometry(shownW, 0, qMax(0, area.width() - shownW), area.height());
  m_toolbar->setGeometry(0, 0, m_detail->width(), WorkspaceToolbar::kHeight);
  if (m_detailContent)
    m_detailContent->setGeometry(0, WorkspaceToolbar::kHeight, m_detail->width(),
                                 qMax(0, m_detail->height() - WorkspaceToolbar::kHeight));
  m_toggle->move(kTogglePosition);
  // Raised above the sidebar and the detail column, but before the overlays, so that those cover
  // it. From here on the order of the raise calls is the stacking order.
  m_toggle->raise();
  // Overlays from the lowest: account menu, notifications, palette, toast, settings; sheets on top.
  for (QWidget *layer : {static_cast<QWidget *>(m_accountMenu.data()), static_cast<QWidget *>(m_notificationsLayer.data()),
                         static_cast<QWidget *>(m_paletteLayer), static_cast<QWidget *>(m_settingsLayer.data())}) {
    if (layer) layer->setGeometry(area);
  }
  if (m_accountMenu) m_accountMenu->raise();
  if (m_notificationsLayer) m_notificationsLayer->raise();
  m_paletteLayer->raise();
  m_banner->place(area);
  if (m_settingsLayer) m_settingsLayer->raise();
  // The constructor keeps no pointer to the host, so it is looked up among the direct children; it
  // has to stay a direct child to be found.
  if (auto *host = findChild<SheetHost *>(QString(), Qt::FindDirectChildrenOnly); host && host->isVisible()) host->raise();
  // Runs last because the calls above have just changed the order of the siblings.
  if (window()) PopupLayer::forWindow(window())->restack();
}

// --- Events --------------------------------------------------------------------------------------

void RootView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  relayout();
}

void RootView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  updateWindowTitle();
  // A widget can be shown many times, but what follows belongs to the first time only: repeated,
  // it would double the connection below and start the refresh again.
  if (m_started) return;
  m_started = true;
  // When this view is the top-level window itself, keyPressEvent already receives those keys and
  // no filter is needed.
  if (QWidget *top = window(); top && top != this) top->installEventFilter(this);
  // A kit popover opening in the window closes the account menu and the notifications.
  connect(PopupLayer::forWindow(window()), &PopupLayer::surfaceAdded, this, [this](int level) {
    // Surfaces of other levels leave the two popovers open.
    if (level != PopupLayer::kPopoverLevel) return;
    m_state->setFlag(Flag::showAccountMenu, false);
    m_state->setFlag(Flag::showNotifications, false);
  });
  Theme::instance().refresh();
  if (m_syncOnShow) m_refresh->start();
  // The keys land in the workspace when it replaces the sign-in view (its focus went with it, and
  // the toolkit passed it on to the sidebar): on the page shown (its first field, else its first
  // control), else the first control of the window; a sheet that took them keeps them.
  QTimer::singleShot(0, this, [self = QPointer<RootView>(this)] {
    if (!self || !self->isVisible()) return;
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *w = focus; w; w = w->parentWidget())
      if (w->objectName() == QLatin1String("SheetHost")) return;
    if (QWidget *page = self->m_detailContent; page && !ModalFocusScope::tabStops(page).isEmpty()) {
      // Focus already inside the page stays where it is, so a field that a page focused by itself
      // isn't overridden.
      if (!page->isAncestorOf(focus)) ModalFocusScope::focusFirstField(page);
    } else {
      self->m_keysToFirstPage = true;  // the page that comes first takes them
      if (!self->isAncestorOf(focus)) ModalFocusScope::focusNextInside(self, true);
    }
  });
}

void RootView::keyPressEvent(QKeyEvent *event) {
  // escape() acts as well as answers, so it is tested last, once the key is known to be a plain
  // Escape and no sheet is open. If it returns false, the key goes the usual way through the base
  // class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_presenter->isEmpty() &&
      m_actions->escape()) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Applies the same conditions as keyPressEvent; returning true stops the key from reaching the
// window.
bool RootView::eventFilter(QObject *watched, QEvent *event) {
  // Keys that reach the window itself (nothing focused inside it).
  if (watched == window() && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && m_presenter->isEmpty() &&
        m_actions->escape())
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

void RootView::changeEvent(QEvent *event) {
  // The title without an open project is translated text, so it is fetched again in the new
  // language.
  if (event->type() == QEvent::LanguageChange) updateWindowTitle();
  QWidget::changeEvent(event);
}
