#include "shots/ShotArea.h"

#include "backend/BackendClient.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/Announcement.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/CustomColumnOperations.h"
#include "shots/ShotAreaTableHost.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/ShotBatchBar.h"
#include "shots/ShotColumnsPicker.h"
#include "shots/ShotFilterPanel.h"
#include "sync/MembershipSync.h"
#include "ui/AlertRequest.h"
#include "ui/SheetRequest.h"
#include "ui/PermissionDeniedMessage.h"
#include "ui/PopoverController.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

ShotArea::ShotArea(ShotAreaInputs inputs, ShotAreaPages pages, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_pages(std::move(pages)) {
  setObjectName(QStringLiteral("shotArea"));
  BackendClient &client = m_inputs.client ? *m_inputs.client : backendClient();
  m_inputs.client = &client;
  Preferences &prefs = m_inputs.preferences ? *m_inputs.preferences : Preferences::standard();
  m_inputs.preferences = &prefs;
  m_builtRights = {canEdit(), canStatus()};
  const QUuid projectID = m_inputs.project ? m_inputs.project->remoteID() : QUuid();
  m_layout = std::make_unique<ColumnLayoutPersistence>(projectID, m_inputs.demoMode, client, prefs, Clock::system());
  connect(m_layout.get(), &ColumnLayoutPersistence::layoutChanged, this, [this] { stateTouched(); });

  CustomColumnOperations::Hooks hooks;
  hooks.canEdit = [this] { return canEdit(); };
  hooks.denied = [this] { denied(); };
  hooks.failed = [this](const QString &text) { alert(qvtr("自定义列没有保存"), text, {}); };
  hooks.layout = [this] { return columnLayout(); };
  hooks.commitLayout = [this](const ShotColumnLayout &layout) { commitColumnLayout(layout); };
  m_customColumns = std::make_unique<CustomColumnOperations>(m_inputs.project, *m_inputs.context, m_inputs.demoMode,
                                                            client, hooks);
  connect(m_customColumns.get(), &CustomColumnOperations::columnsChanged, this, [this] { stateTouched(); });
  m_tableHost = new ShotAreaTableHost(*this);

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_toolbar = new ShotAreaToolbar(this);
  column->addWidget(m_toolbar);
  m_stack = new QStackedWidget(this);
  column->addWidget(m_stack, 1);
  m_toolbar->onMode = [this](ShotAreaMode mode) { switchMode(mode); };
  m_toolbar->onAdd = [this] { addShotFromCommand(); };
  m_toolbar->onScript = [this] { toggleScriptDock(); };
  m_toolbar->onFilter = [this] { showFilterPanel(!(m_filterPanel && m_filterPopover->isOpen())); };
  m_toolbar->onColumns = [this] { showColumnsPicker(!(m_columnsPicker && m_columnsPopover->isOpen())); };
  m_toolbar->onSelect = [this] {
    if (permission() == PermissionLevel::viewOnly) {
      denied();
      return;
    }
    setManageMode(!m_manage);
  };
  m_toolbar->onEmptyClick = [this] {
    if (QWidget *focus = QApplication::focusWidget()) focus->clearFocus();
    if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(nullptr);
  };
  m_filterPopover = new PopoverController(this);
  m_columnsPopover = new PopoverController(this);
  m_alert = new AlertRequest(this);
  m_optionsSheet = new SheetRequest(this, SheetRequest::Options{});
  m_importSheet = new SheetRequest(this, SheetRequest::Options{});
  m_splitSheet = new SheetRequest(this, SheetRequest::Options{});
  m_reviewSheet = new SheetRequest(this, SheetRequest::Options{false, true});

  if (m_inputs.project && m_inputs.project->context())
    connect(m_inputs.project->context(), &ModelContext::objectsChanged, this, [this](const ModelChanges &changes) {
      // Members read again (a member added, removed or given another level): the open project
      // takes the new level at once, and asks the backend for it.
      const auto memberOfThis = [this](const QList<ModelObject *> &objects) {
        for (const ModelObject *o : objects) {
          if (o->entityKind() != EntityKind::membership) continue;
          const Project *of = static_cast<const Membership *>(o)->project();
          if (!of || of == m_inputs.project) return true;
        }
        return false;
      };
      if (m_syncedPermission && (memberOfThis(changes.inserted) || memberOfThis(changes.updated) ||
                                 memberOfThis(changes.deleted))) {
        m_syncedPermission.reset();
        refreshPermission();
      }
      stateTouched();
    });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
  observeNotifications();
  refreshPermission();
  m_layout->load();
  syncPage();
  syncToolbar();
}

ShotArea::~ShotArea() {
  ExportScope::shared().setFilter(std::nullopt);
  m_layout->disappear();
}

// --- Permission ------------------------------------------------------------------------------

PermissionLevel ShotArea::permission() const {
  if (m_inputs.demoMode) return PermissionLevel::canEdit;
  if (m_syncedPermission) return *m_syncedPermission;
  if (!m_inputs.project) return PermissionLevel::viewOnly;
  const auto user = currentUserID(*m_inputs.client);
  return m_inputs.project->accessLevel(user ? std::optional<QString>(user->toString(QUuid::WithoutBraces))
                                            : std::nullopt);
}

bool ShotArea::canEdit() const {
  const auto level = permission();
  return level == PermissionLevel::canEdit || level == PermissionLevel::projectAdmin;
}

bool ShotArea::canStatus() const { return permission() != PermissionLevel::viewOnly; }

void ShotArea::refreshPermission() {
  if (m_inputs.demoMode || !m_inputs.project || !currentUserID(*m_inputs.client)) return;
  QPointer<ShotArea> self(this);
  [](QPointer<ShotArea> area, QPointer<Project> project, ModelContext &context, BackendClient &client) -> QCoro::Task<> {
    try {
      QCoro::Task<PermissionLevel> fetching = MembershipSync::fetchPermission(project, context, client);
      const PermissionLevel level = co_await fetching;
      if (area && area->project() == project) {
        area->m_syncedPermission = level;
        area->stateTouched();
      }
    } catch (...) {
    }
  }(self, QPointer<Project>(m_inputs.project), *m_inputs.context, *m_inputs.client);
}

void ShotArea::followRights() {
  const std::pair<bool, bool> rights{canEdit(), canStatus()};
  if (rights == m_builtRights) return;
  m_builtRights = rights;
  QWidget *focus = QApplication::focusWidget();
  const bool keysInPage = currentPage() && focus && currentPage()->isAncestorOf(focus);
  // The mode pages, the table's script companion, the empty table's card and the batch bar took
  // the rights of the moment they were built (the table reads them live): pages of other modes
  // are built again when next shown, the shown ones now.
  for (auto it = m_pageWidgets.begin(); it != m_pageWidgets.end();) {
    if (it.key() == int(ShotAreaMode::table) || !it.value()) {
      ++it;
      continue;
    }
    QWidget *page = it.value();
    it = m_pageWidgets.erase(it);
    m_stack->removeWidget(page);
    page->deleteLater();
  }
  const auto drop = [](QWidget *built) {
    if (!built) return;
    built->hide();
    built->deleteLater();
  };
  drop(m_companion);
  drop(m_companionColumn);
  drop(m_emptyCard);
  drop(m_batchBar);
  m_companion = nullptr;
  m_companionColumn = nullptr;
  m_emptyCard = nullptr;
  m_batchBar = nullptr;
  syncPage();
  if (keysInPage && !currentPage()->isAncestorOf(QApplication::focusWidget())) focusPage();
}

void ShotArea::denied() {
  m_noPermissionShown = true;
  alert(qvtr("没有编辑权限"), permissionDeniedMessage(qvtr("镜头内容"), permission()), {});
}

void ShotArea::alert(const QString &title, const QString &message, QList<AlertAction> actions) {
  m_lastAlertTitle = title;
  if (actions.isEmpty())
    m_alert->presentMessage(title, message, qvtr("知道了"));
  else
    m_alert->present(title, message, actions);
  m_alert->onDismissed = [this] { m_noPermissionShown = false; };
}

// --- State -------------------------------------------------------------------------------------

ShotAreaMode ShotArea::mode() const { return m_inputs.mode ? m_inputs.mode() : m_localMode; }

const ShotColumnLayout &ShotArea::columnLayout() const { return m_layout->layout(); }

void ShotArea::commitColumnLayout(const ShotColumnLayout &layout) { m_layout->commit(layout); }

ShotTableHost &ShotArea::tableHost() const { return *m_tableHost; }

QList<Shot *> ShotArea::orderedShots() const {
  const Project *project = m_inputs.project;
  const ModelContext *context = project->context();
  // The same list as before (its data shared) compares equal at once.
  const QList<Shot *> all = project->shots();
  if (project != m_ordered.project || context != m_ordered.context || !context ||
      context->revision() != m_ordered.revision || all != m_ordered.all)
    m_ordered = {project, context, context ? context->revision() : 0, all, project->orderedShots()};
  return m_ordered.ordered;
}

QList<Shot *> ShotArea::visibleShots() const {
  if (!m_inputs.project) return {};
  // Without a filter or another sort the storyboard order is the answer: no second pass over the shots.
  if (!m_filter.isActive()) return orderedShots();
  return filteredAndSortedShots(orderedShots(), m_filter);
}

void ShotArea::setFilter(const ShotFilterState &filter) {
  if (filter == m_filter) return;
  m_filter = filter;
  publishExportFilter();
  stateTouched();
}

void ShotArea::publishExportFilter() {
  ExportScope::shared().setFilter(m_filter.isActive() ? std::optional<ShotFilterState>(m_filter) : std::nullopt);
}

void ShotArea::setManageMode(bool on) {
  // The keys stay on the toolbar button (or go on through the table): the mode is told once.
  if (on != m_manage) Announcement::announce(this, on ? qvtr("选择模式已开启") : qvtr("选择模式已关闭"));
  m_manage = on;
  if (!on) m_checked.clear();
  stateTouched();
}

void ShotArea::setChecked(const QSet<QUuid> &checked) {
  m_checked = checked;
  stateTouched();
}

void ShotArea::stateTouched() {
  followRights();
  syncToolbar();
  syncOverlays();
  if (m_filterPanel && m_filterPopover->isOpen()) {
    ShotFilterPanel::Inputs in = m_filterPanel->inputs();
    in.state = m_filter;
    in.resultCount = visibleShots().size();
    in.totalCount = m_inputs.project ? m_inputs.project->orderedShots().size() : 0;
    m_filterPanel->setInputs(in);
  }
  emit m_tableHost->changed();
  emit stateChanged();
}

void ShotArea::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  fitCompanionColumn();
  layoutOverlays();
}

void ShotArea::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // A project opened (or just created) gives its page the keys, unless a layer over the window
  // holds them. Keys in the toolbar are the toolkit's, passed on from the page that went (the
  // library's field): they go to the page too.
  if (!std::exchange(m_shownOnce, true))
    QTimer::singleShot(0, this, [self = QPointer<ShotArea>(this)] {
      if (self && self->isVisible() && !self->currentPage()->isAncestorOf(QApplication::focusWidget()) && !keysInLayer())
        self->focusPage();
    });
  publishExportFilter();
  paletteRevealChanged();
  layoutOverlays();
}

void ShotArea::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  ExportScope::shared().setFilter(std::nullopt);
  m_layout->disappear();
}

void ShotArea::keyPressEvent(QKeyEvent *event) {
  // Escape that nothing inside took leaves select mode; the keys stay where they are.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_manage) {
    setManageMode(false);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ShotArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), ThemeColors::windowBackground());
}
