#include "shots/ShotArea.h"

#include "backend/BackendClient.h"
#include "editing/ShotEdits.h"
#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "platform/AppBus.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "ui/Announcement.h"
#include "shots/ColumnLayoutPersistence.h"
#include "shots/CustomColumnOperations.h"
#include "shots/ShotAreaStyle.h"
#include "shots/ShotAreaTableHost.h"
#include "shots/ShotAreaToolbar.h"
#include "shots/ShotBatchBar.h"
#include "shots/ShotColumnsPicker.h"
#include "shots/ShotFilterPanel.h"
#include "sync/MembershipSync.h"
#include "sync/ReadLedger.h"
#include "sync/ShotSync.h"
#include "ui/AlertRequest.h"
#include "ui/SheetRequest.h"
#include "ui/Fonts.h"
#include "ui/GhostButton.h"
#include "ui/ModalFocusScope.h"
#include "ui/Motion.h"
#include "ui/PermissionDeniedMessage.h"
#include "ui/PopoverController.h"
#include "ui/ShotStatusColor.h"
#include "ui/Theme.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The docked companion's column: as it takes or gives its width beside the table, the panel inside
// keeps its own width and slides in from (or out to) the column's left edge, clipped by it.
class CompanionColumn final : public QWidget {
public:
  CompanionColumn(QWidget *panel, int width, QWidget *parent) : QWidget(parent), m_panel(panel) {
    setObjectName(QStringLiteral("companion-column"));
    panel->setParent(this);
    setPanelWidth(width);
  }
  void setPanelWidth(int width) {
    m_width = width;
    if (m_panel) m_panel->setGeometry(m_panel->x(), 0, m_width, height());
  }

protected:
  void resizeEvent(QResizeEvent *event) override {
    QWidget::resizeEvent(event);
    setPanelWidth(m_width);
  }

private:
  QPointer<QWidget> m_panel;
  int m_width = 0;
};

constexpr auto kCompanionFrameKey = "mac.scriptCompanion.floatFrame";
// How often an empty project's table looks again whether the first read of its shots has ended.
constexpr int kEmptyCardRecheckMs = 50;

QColor menuStatusDot(ShotStatus status) {
  switch (status) {
    case ShotStatus::pending: return QColor(245, 166, 35);
    case ShotStatus::shot: return QColor(52, 199, 89);
    case ShotStatus::reshoot: return QColor(71, 145, 255);
    case ShotStatus::cancelled: return QColor(154, 154, 154);
  }
  return {};
}

}  // namespace

ShotArea::ShotArea(ShotAreaInputs inputs, ShotAreaPages pages, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_pages(std::move(pages)) {
  setObjectName(QStringLiteral("shotArea"));
  BackendClient &client = m_inputs.client ? *m_inputs.client : backendClient();
  m_inputs.client = &client;
  Preferences &prefs = m_inputs.preferences ? *m_inputs.preferences : Preferences::standard();
  m_inputs.preferences = &prefs;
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

QList<Shot *> ShotArea::visibleShots() const {
  if (!m_inputs.project) return {};
  // Without a filter or another sort the storyboard order is the answer: no second pass over the shots.
  if (!m_filter.isActive()) return m_inputs.project->orderedShots();
  return filteredAndSortedShots(m_inputs.project->orderedShots(), m_filter);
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

// --- Modes -------------------------------------------------------------------------------------

void ShotArea::switchMode(ShotAreaMode next) {
  if (next == ShotAreaMode::schedule && m_scheduleBoardShotID) {
    m_scheduleScrollRestoreShotID = m_scheduleBoardShotID;
    m_scheduleBoardShotID.reset();
    if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(nullptr);
  } else if (next != ShotAreaMode::board && next != ShotAreaMode::schedule) {
    m_scheduleBoardShotID.reset();
    m_scheduleScrollRestoreShotID.reset();
  }
  if (m_inputs.setMode)
    m_inputs.setMode(next);
  else
    m_localMode = next;
  modeChanged();
}

namespace {
// The keys are in a sheet, popover or other layer over the window, which give them back themselves.
bool keysInLayer() {
  for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (w->objectName() == QLatin1String("SheetHost") || (w->isWindow() && w->parentWidget())) return true;
  return false;
}
}  // namespace

void ShotArea::focusPage(const std::optional<QUuid> &row) {
  QWidget *page = currentPage();
  if (!page || !isVisible()) return;
  if (mode() == ShotAreaMode::table) {
    Shot *shot = nullptr;
    if (row && m_inputs.project)
      for (Shot *s : m_inputs.project->liveShots())
        if (s->remoteID() == *row) shot = s;
    if (shot && visibleShots().contains(shot)) {
      m_activeTableShotID = shot->remoteID();
      m_tableReveal.request(shot->remoteID(), true);
      stateTouched();
      return;
    }
  }
  if (page->metaObject()->indexOfMethod("focusFirstField()") >= 0 && QMetaObject::invokeMethod(page, "focusFirstField"))
    return;
  ModalFocusScope::focusFirstField(page);
}

void ShotArea::modeChanged() {
  const ShotAreaMode now = mode();
  // The keys follow the page they were in to the page of the new mode.
  QWidget *focus = QApplication::focusWidget();
  const bool keysInPage = currentPage() && focus && currentPage()->isAncestorOf(focus);
  if (keysInPage)
    QTimer::singleShot(0, this, [self = QPointer<ShotArea>(this)] {
      if (self && self->isVisible() && !self->currentPage()->isAncestorOf(QApplication::focusWidget()) && !keysInLayer())
        self->focusPage();
    });
  m_manage = false;
  m_checked.clear();
  m_filterPopover->close(false, false);
  m_columnsPopover->close(false, false);
  if (now != ShotAreaMode::table) m_tableReveal.clear();
  if (now != ShotAreaMode::board) m_boardReveal.clear();
  syncPage();
  stateTouched();
}

void ShotArea::selectedShotChanged() {
  Shot *selected = m_inputs.selectedShot ? m_inputs.selectedShot() : nullptr;
  if (mode() == ShotAreaMode::table && selected) m_activeTableShotID = selected->remoteID();
  stateTouched();
}

void ShotArea::paletteRevealChanged() {
  if (!m_inputs.paletteReveal) return;
  const auto request = m_inputs.paletteReveal();
  if (!request) return;
  if (m_inputs.project)
    for (Shot *shot : m_inputs.project->orderedShots())
      if (shot->remoteID() == request->shotID) {
        revealShot(shot, true);
        break;
      }
  if (m_inputs.paletteRevealHandled) m_inputs.paletteRevealHandled(request->token);
}

void ShotArea::clearFilterForShot(Shot *shot) {
  if (visibleShots().contains(shot)) return;
  ShotFilterState f = m_filter;
  f.status.reset();
  f.tags.clear();
  f.customSelects.clear();
  f.search.clear();
  setFilter(f);
}

void ShotArea::revealShot(Shot *shot, bool focusTable) {
  if (!shot) return;
  clearFilterForShot(shot);
  if (mode() == ShotAreaMode::board) {
    if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(shot);
    m_boardReveal.request(shot->remoteID(), false);
  } else {
    m_activeTableShotID = shot->remoteID();
    m_tableReveal.request(shot->remoteID(), focusTable);
  }
  stateTouched();
}

void ShotArea::addShotFromCommand() {
  if (!canEdit()) {
    denied();
    return;
  }
  Shot *shot = ShotEdits::addShot(m_inputs.project, *m_inputs.context);
  if (shot) AppBus::instance().post(QStringLiteral("qv.table.focusContent"), shot->remoteID());
}

void ShotArea::openReview(const QUuid &shotID, int imageIndex) {
  const QList<Shot *> shots = visibleShots();
  if (m_reviewShotID) return;
  Shot *first = nullptr;
  for (Shot *s : shots)
    if (s->remoteID() == shotID) {
      first = s;
      break;
    }
  if (!first) return;
  m_reviewShots = shots;
  m_reviewImageIndex = std::max(imageIndex, 0);
  m_reviewShotID = shotID;
  if (m_pages.quickReview) {
    QPointer<ShotArea> self(this);
    QPointer<Shot> start(first);
    m_reviewSheet->setContent([self, start]() -> QWidget * {
      if (!self || !start) return nullptr;
      return self->m_pages.quickReview(self->m_reviewShots, start, self->m_reviewImageIndex, self->canStatus(),
                                       [self](std::optional<QUuid> returnTo) {
                                         if (self) self->closeReview(returnTo);
                                       });
    });
    m_reviewSheet->onDismissed = [self] {
      if (self && self->m_reviewShotID) self->closeReview(std::nullopt);
    };
    m_reviewSheet->setPresented(true);
  }
  stateTouched();
}

void ShotArea::closeReview(const std::optional<QUuid> &returnTo) {
  const auto target = returnTo ? returnTo : m_reviewShotID;
  if (target && m_inputs.project)
    for (Shot *s : m_inputs.project->orderedShots())
      if (s->remoteID() == *target) {
        revealShot(s, false);
        break;
      }
  m_reviewShotID.reset();
  m_reviewShots.clear();
  m_reviewSheet->setPresented(false);
  stateTouched();
}

void ShotArea::toggleScriptDock() {
  m_inputs.preferences->setValue(QStringLiteral("mac.scriptCompanion"), !scriptCompanionShown());
  syncPage();
  stateTouched();
}

void ShotArea::observeNotifications() {
  AppBus &bus = AppBus::instance();
  bus.observe(QStringLiteral("qvAddShot"), this, [this](const QVariant &, const QVariantMap &) {
    if (mode() == ShotAreaMode::table || mode() == ShotAreaMode::board) addShotFromCommand();
  });
  bus.observe(QStringLiteral("qv.shot.openReview"), this, [this](const QVariant &object, const QVariantMap &info) {
    if (mode() != ShotAreaMode::table && mode() != ShotAreaMode::board) return;
    const QUuid id = object.typeId() == QMetaType::QUuid ? object.toUuid() : QUuid::fromString(object.toString());
    if (id.isNull()) return;
    const QVariant index = info.value(QStringLiteral("imageIndex"));
    openReview(id, index.canConvert<int>() ? index.toInt() : 0);
  });
  bus.observe(QStringLiteral("qv.shot.toggleScriptDock"), this, [this](const QVariant &, const QVariantMap &) {
    if (mode() == ShotAreaMode::table) toggleScriptDock();
  });
}

// --- Shot menu ---------------------------------------------------------------------------------

QList<MenuEntry> ShotArea::shotMenuEntries(Shot *shot) {
  QPointer<ShotArea> self(this);
  QPointer<Shot> target(shot);
  const bool edit = canEdit();
  const bool status = canStatus();
  const bool openInspector = m_tableHost->openInspectorOnAdd();
  ModelContext *context = m_inputs.context;
  const auto refuse = [self] {
    if (self) self->denied();
  };
  const auto select = [self](Shot *s) {
    if (self && self->m_inputs.setSelectedShot) self->m_inputs.setSelectedShot(s);
  };
  const auto insert = [=](bool above) {
    return [=] {
      if (!edit) return refuse();
      if (!self || !target) return;
      Shot *made = ShotEdits::insertShot(target, above, self->project(), *context);
      if (made && openInspector) select(made);
    };
  };
  QList<MenuEntry> statuses;
  for (const auto s : kAllShotStatuses) {
    MenuEntry entry = MenuEntry::makeAction(displayName(s), [=] {
      if (!status) return refuse();
      if (target) ShotEdits::changeShotStatus(target, s, *context);
    });
    entry.dot = menuStatusDot(s);
    statuses.append(entry);
  }
  MenuEntry remove = MenuEntry::makeAction(qvtr("删除镜头"), [=] {
    if (!edit) return refuse();
    if (!self || !target) return;
    if (self->m_inputs.selectedShot && self->m_inputs.selectedShot() == target) select(nullptr);
    ShotEdits::deleteShots({target.data()}, *context);
  });
  remove.destructive = true;
  return {
      MenuEntry::makeAction(qvtr("在上方插入镜头"), insert(true)),
      MenuEntry::makeAction(qvtr("在下方插入镜头"), insert(false)),
      MenuEntry::makeAction(qvtr("复制镜头"),
                            [=] {
                              if (!edit) return refuse();
                              if (!target) return;
                              Shot *copy = ShotEdits::duplicateShot(target, *context);
                              if (copy && openInspector) select(copy);
                            }),
      MenuEntry::makeSubmenu(qvtr("改状态"), statuses),
      MenuEntry::makeDivider(),
      MenuEntry::makeAction(qvtr("添加评论"),
                            [=] {
                              if (self && target && self->m_inputs.openComments) self->m_inputs.openComments(target);
                            }),
      MenuEntry::makeAction(qvtr("下载镜头卡片"),
                            [=] {
                              if (self && target && self->m_pages.downloadShotCard)
                                self->m_pages.downloadShotCard(target, self->project());
                            }),
      MenuEntry::makeDivider(),
      remove,
  };
}

// --- Import and split ------------------------------------------------------------------------------

bool ShotArea::batchSplitOpen() const { return m_splitSheet->item().has_value(); }
bool ShotArea::importOpen() const { return m_importSheet->item().has_value(); }

void ShotArea::openBatchSplit(SplitOrigin origin) {
  if (!canEdit()) return denied();
  if (!m_pages.batchSplitSheet || batchSplitOpen()) return;
  QPointer<ShotArea> self(this);
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  m_splitSheet->setItem(id, [self, origin]() -> QWidget * {
    if (!self) return nullptr;
    return self->m_pages.batchSplitSheet(self->project(), self->m_inputs.context, self->m_inputs.demoMode, int(origin),
                                         [self](const QList<Shot *> &created) {
                                           if (self) self->handleBatchSplitGenerated(created);
                                         });
  });
}

void ShotArea::openImport() {
  if (!canEdit()) return denied();
  if (!m_pages.importSheet || importOpen()) return;
  QPointer<ShotArea> self(this);
  m_importSheet->setItem(QUuid::createUuid().toString(QUuid::WithoutBraces), [self]() -> QWidget * {
    if (!self) return nullptr;
    return self->m_pages.importSheet(self->project(), [self](const QList<ShotInput> &rows) {
      if (self) self->handleStoryboardImport(rows);
    });
  });
}

void ShotArea::handleStoryboardImport(const QList<ShotInput> &rows) {
  if (!canEdit()) return denied();
  QList<Shot *> shots;
  try {
    shots = ShotEdits::importStoryboardRows(rows, m_inputs.project, *m_inputs.context);
  } catch (const std::exception &e) {
    alert(qvtr("没有导入"), qvtr("本机保存失败，镜头没有导入：%@", StoreError::userTextOf(e)), {});
    return;
  }
  if (shots.isEmpty()) return;
  QPointer<ShotArea> self(this);
  QPointer<Shot> first(shots.first());
  QTimer::singleShot(0, this, [self, first] {
    if (self && first && first->isLive()) self->revealShot(first, false);
  });
  showBatchToast(shots, qvtr("导入分镜表"));
}

void ShotArea::handleBatchSplitGenerated(const QList<Shot *> &shots) {
  if (shots.isEmpty()) return;
  if (mode() != ShotAreaMode::table) switchMode(ShotAreaMode::table);
  QPointer<ShotArea> self(this);
  QPointer<Shot> first(shots.first());
  // The sheet that had the keys closes and what opened it is gone with the script view: the table
  // takes them, on the first new shot.
  QTimer::singleShot(0, this, [self, first] {
    if (self && first && first->isLive()) self->revealShot(first, true);
  });
  showBatchToast(shots, ShotEdits::scriptSplitUndoName());
}

// --- Pages and overlays ---------------------------------------------------------------------------

ShotAreaPageContext ShotArea::pageContext() {
  ShotAreaPageContext c;
  c.project = m_inputs.project;
  {
    QPointer<ShotArea> area(this);
    c.selectedShot = [area]() -> Shot * {
      return area && area->m_inputs.selectedShot ? area->m_inputs.selectedShot() : nullptr;
    };
    c.setSelectedShot = [area](Shot *shot) {
      if (area && area->m_inputs.setSelectedShot) area->m_inputs.setSelectedShot(shot);
    };
    c.manageMode = [area] { return area && area->m_manage; };
    c.setManageMode = [area](bool on) {
      if (area) area->setManageMode(on);
    };
    if (m_pages.downloadShotCard)
      c.downloadShotCard = [area](Shot *shot) {
        if (area && area->m_pages.downloadShotCard) area->m_pages.downloadShotCard(shot, area->project());
      };
    c.onStateChanged = [area](QObject *receiver, std::function<void()> fn) {
      if (area) QObject::connect(area, &ShotArea::stateChanged, receiver, [fn = std::move(fn)] { fn(); });
    };
  }
  c.context = m_inputs.context;
  c.canEdit = canEdit();
  c.canStatus = canStatus();
  c.demoMode = m_inputs.demoMode;
  QPointer<ShotArea> self(this);
  c.denied = [self] {
    if (self) self->denied();
  };
  c.openShotOnBoard = [self](Shot *shot) {
    if (self) self->openScheduleShotOnBoard(shot);
  };
  c.openCallSheetDay = [self](const QUuid &day) {
    if (self) self->openCallSheetDay(day);
  };
  c.openShotFromScript = [self](Shot *shot) {
    if (self) self->openShotFromScript(shot);
  };
  c.boardFocusShotID = [self]() -> std::optional<QUuid> {
    if (!self) return std::nullopt;
    if (self->m_boardReveal.pending) return self->m_boardReveal.pending->shotID;
    return self->m_scheduleBoardShotID;
  };
  c.boardFocusToken = [self]() -> std::optional<qint64> {
    if (!self || !self->m_boardReveal.pending) return std::nullopt;
    return self->m_boardReveal.pending->token;
  };
  c.canReturnToSchedule = [self] { return self && self->m_scheduleBoardShotID.has_value(); };
  c.returnToSchedule = [self] {
    if (self) self->switchMode(ShotAreaMode::schedule);
  };
  c.scheduleScrollToShotID = [self]() -> std::optional<QUuid> {
    return self ? self->m_scheduleScrollRestoreShotID : std::nullopt;
  };
  c.scheduleDidRestoreScroll = [self] {
    if (self) self->m_scheduleScrollRestoreShotID.reset();
  };
  c.callSheetDayID = [self]() -> std::optional<QUuid> { return self ? self->m_callSheetDayID : std::nullopt; };
  c.setCallSheetDayID = [self](const std::optional<QUuid> &day) {
    if (self) self->m_callSheetDayID = day;
  };
  c.canOpenReview = [self] { return self && self->m_tableHost->canOpenReview(); };
  c.companionFloating = companionFloating();
  c.areaWidth = width();
  c.companionFrame = [self]() -> QString {
    return self ? self->m_inputs.preferences->stringValue(QString::fromLatin1(kCompanionFrameKey)).value_or(QString())
                : QString();
  };
  c.setCompanionFrame = [self](const QString &text) {
    if (self) self->m_inputs.preferences->setValue(QString::fromLatin1(kCompanionFrameKey), text);
  };
  c.openScript = [self] {
    if (self) self->switchMode(ShotAreaMode::script);
  };
  c.openShotFromCompanion = [self](Shot *shot) {
    if (self) self->openShotFromCompanion(shot);
  };
  c.toggleCompanionFloating = [self] {
    if (self) self->toggleCompanionFloating();
  };
  c.closeCompanion = [self] {
    if (self) self->closeScriptCompanion();
  };
  c.activeShotID = [self]() -> std::optional<QUuid> {
    if (!self) return std::nullopt;
    if (self->m_activeTableShotID) return self->m_activeTableShotID;
    Shot *selected = self->m_inputs.selectedShot ? self->m_inputs.selectedShot() : nullptr;
    return selected ? std::optional<QUuid>(selected->remoteID()) : std::nullopt;
  };
  if (canEdit() && m_pages.batchSplitSheet)
    c.batchSplit = [self] {
      if (self) self->openBatchSplit(SplitOrigin::companion);
    };
  if (m_pages.batchSplitSheet)
    c.openBatchSplit = [self] {
      if (self) self->openBatchSplit(SplitOrigin::scriptWorkspace);
    };
  c.scriptShotActions = [self]() -> std::optional<ScriptShotActions> {
    return self ? self->scriptShotActions() : std::nullopt;
  };
  c.openComments = m_inputs.openComments;
  c.shots = [self] { return self ? self->visibleShots() : QList<Shot *>{}; };
  c.boardFields = [self] { return self ? self->columnLayout().boardFields() : QList<ShotColumn>{}; };
  return c;
}

void ShotArea::openScheduleShotOnBoard(Shot *shot) {
  if (!shot) return;
  // The board shows the shot as the one opened from the schedule: under the default filter and
  // sort, with nothing selected and no other reveal pending.
  setFilter(ShotFilterState{});
  if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(nullptr);
  m_scheduleScrollRestoreShotID.reset();
  m_boardReveal.clear();
  m_scheduleBoardShotID = shot->remoteID();
  if (m_inputs.setMode)
    m_inputs.setMode(ShotAreaMode::board);
  else
    m_localMode = ShotAreaMode::board;
  modeChanged();
}

void ShotArea::openCallSheetDay(const QUuid &dayID) {
  m_callSheetDayID = dayID;
  switchMode(ShotAreaMode::callsheet);
}

QWidget *ShotArea::emptyPage(const QString &text) {
  auto *page = new QWidget(m_stack);
  auto *layout = new QVBoxLayout(page);
  auto *label = new QLabel(text, page);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(qvFont(14, QFont::Medium));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ThemeColors::textTertiary());
  label->setPalette(pal);
  layout->addWidget(label);
  return page;
}

QWidget *ShotArea::pageFor(ShotAreaMode m) {
  const int key = static_cast<int>(m);
  if (QWidget *existing = m_pageWidgets.value(key)) return existing;
  QWidget *page = nullptr;
  const ShotAreaPageContext context = pageContext();
  switch (m) {
    case ShotAreaMode::table: {
      page = new QWidget(m_stack);
      auto *row = new QHBoxLayout(page);
      row->setContentsMargins(16, 8, 16, 16);
      row->setSpacing(0);
      m_tablePage = m_pages.table ? m_pages.table(*m_tableHost) : nullptr;
      if (!m_tablePage) m_tablePage = emptyPage(qvtr("分镜表稍后可用"));
      m_tablePage->setParent(page);
      row->addWidget(m_tablePage, 1);
      placeCompanion(page, context, ShotAreaStyle::scriptDockCurve);
      break;
    }
    case ShotAreaMode::script: page = m_pages.script ? m_pages.script(context) : nullptr; break;
    case ShotAreaMode::board: page = m_pages.board ? m_pages.board(context) : nullptr; break;
    case ShotAreaMode::schedule: page = m_pages.schedule ? m_pages.schedule(context) : nullptr; break;
    case ShotAreaMode::callsheet: page = m_pages.callSheet ? m_pages.callSheet(context) : nullptr; break;
    case ShotAreaMode::ideaBoard: page = m_pages.ideaBoard ? m_pages.ideaBoard(context) : nullptr; break;
  }
  if (!page) page = emptyPage(qvtr("这个视图稍后可用"));
  page->setParent(m_stack);
  m_stack->addWidget(page);
  m_pageWidgets.insert(key, page);
  return page;
}

void ShotArea::placeCompanion(QWidget *page, const ShotAreaPageContext &context, const MotionCurve &enter) {
  if (!m_pages.scriptCompanion || !scriptCompanionShown()) return;
  m_companion = m_pages.scriptCompanion(context);
  m_companionFloatingShown = companionFloating();
  if (!m_companion) return;
  if (m_companionFloatingShown) {
    // The floating card places itself inside the page and keeps its frame there.
    m_companion->setParent(page);
    m_companion->raise();
  } else {
    // The column takes its width beside the table as the panel moves in from its left edge and
    // fades in.
    const int full = companionWidth(width());
    const bool moving = page->isVisible();
    m_companionColumn = new CompanionColumn(m_companion, full, page);
    static_cast<QBoxLayout *>(page->layout())->insertWidget(0, m_companionColumn);
    Motion::fixedWidth(m_companionColumn, moving ? 0 : full, full, enter);
    m_companion->move(moving ? -full : 0, 0);
    if (moving) {
      m_companion->hide();  // fades in from nothing
      Motion::fade(m_companion, true, enter);
      Motion::move(m_companion, QPoint(0, 0), enter);
      m_companionColumn->show();
    } else {
      m_companion->show();
    }
    return;
  }
  // The floating card grows in from its top-left corner.
  if (page->isVisible()) Motion::growIn(m_companion, ShotAreaStyle::companionScale, QPointF(0, 0), enter);
}

QWidget *ShotArea::currentPage() const { return m_stack->currentWidget(); }
ShotFilterPanel *ShotArea::filterPanel() const { return m_filterPanel; }
ShotColumnsPicker *ShotArea::columnsPicker() const { return m_columnsPicker; }

void ShotArea::syncPage() {
  const ShotAreaMode m = mode();
  const bool companionChanged =
      bool(m_companion) != scriptCompanionShown() || (m_companion && m_companionFloatingShown != companionFloating());
  if (m == ShotAreaMode::table && companionChanged && m_pages.scriptCompanion)
    if (QWidget *page = m_pageWidgets.value(int(m))) {
      // The companion comes, goes, docks or floats beside the table page, which stays as it is
      // (scroll position, active cell, editors).
      // It comes and goes with the show/close ease-out, or the dock/float spring when it only
      // changes form.
      const bool formChange = m_companion && scriptCompanionShown();
      const MotionCurve &curve = formChange ? ShotAreaStyle::companionFloatCurve : ShotAreaStyle::scriptDockCurve;
      if (m_companion) {
        if (m_companionFloatingShown) {
          Motion::shrinkAway(m_companion, ShotAreaStyle::companionScale, QPointF(0, 0), curve);
        } else if (m_companionColumn) {
          // Its picture moves out to the left as the column narrows, and fades.
          if (QWidget *leaving = Motion::narrowAway(m_companionColumn, curve)) Motion::fade(leaving, false, curve);
          m_companionColumn->hide();
          m_companionColumn->deleteLater();
        }
        m_companion->hide();
        m_companion->deleteLater();
        m_companion = nullptr;
        m_companionColumn = nullptr;
      }
      placeCompanion(page, pageContext(), curve);
    }
  m_stack->setCurrentWidget(pageFor(m));
  syncOverlays();
}

void ShotArea::syncToolbar() {
  ShotAreaToolbar::State s;
  s.mode = mode();
  s.scriptShown = scriptCompanionShown();
  s.scriptAvailable = bool(m_pages.scriptCompanion);
  s.filterActive = m_filter.isActive();
  s.filterOpen = m_filterPopover->isOpen();
  s.columnsOpen = m_columnsPopover->isOpen();
  s.manage = m_manage;
  m_toolbar->setState(s);
}

bool ShotArea::firstShotReadRunning() const {
  if (!m_inputs.project) return false;
  const QUuid key = m_inputs.project->remoteID();
  return ShotSync::shotReads().running(key) && ShotSync::shotReads().lastSucceeded(key) == 0;
}

void ShotArea::syncOverlays() {
  const bool table = mode() == ShotAreaMode::table;
  // The empty-state card: only when the project has no live shots at all. A project just opened
  // may be about to read its shots for the first time, and while that read runs they are on their
  // way: the card shows after a first look a moment later, and after that read's end.
  bool empty = table && m_inputs.project && m_inputs.project->liveShots().isEmpty();
  if (empty && !m_emptyCard && (!m_emptyCardLooked || firstShotReadRunning())) {
    empty = false;
    if (!m_emptyCardRecheck) {
      m_emptyCardRecheck = true;
      QTimer::singleShot(kEmptyCardRecheckMs, this, [this] {
        m_emptyCardRecheck = false;
        m_emptyCardLooked = true;
        syncOverlays();
      });
    }
  }
  if (empty && !m_emptyCard && m_pages.emptyTable) {
    m_emptyCardFills = true;
    m_emptyCard = m_pages.emptyTable(
        canEdit(), [this] { openBatchSplit(SplitOrigin::emptyTable); }, [this] { addShotFromCommand(); },
        [this] { openImport(); });
    m_emptyCard->setParent(this);
    Motion::fade(m_emptyCard, true, isVisible() ? ShotAreaStyle::emptyCardFade : MotionCurve::instant());
  } else if (empty && !m_emptyCard) {
    m_emptyCardFills = false;
    m_emptyCard = new QWidget(this);
    m_emptyCard->setObjectName(QStringLiteral("emptyCard"));
    auto *column = new QVBoxLayout(m_emptyCard);
    auto *title = new QLabel(qvtr("还没有镜头"), m_emptyCard);
    title->setFont(qvFont(15, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    ButtonLabel addLabel;
    addLabel.text = qvtr("添加第一个镜头");
    addLabel.symbol = QStringLiteral("plus");
    addLabel.font = qvFont(13, QFont::Medium);
    auto *add = new GhostButton(addLabel, true, false, m_emptyCard);
    add->setObjectName(QStringLiteral("addFirst"));
    connect(add, &QAbstractButton::clicked, this, [this] { addShotFromCommand(); });
    column->addWidget(add, 0, Qt::AlignCenter);
    if (m_pages.importSheet) {
      ButtonLabel importLabel;
      importLabel.text = qvtr("导入分镜表");
      importLabel.font = qvFont(13, QFont::Medium);
      auto *import = new GhostButton(importLabel, false, false, m_emptyCard);
      import->setObjectName(QStringLiteral("importCSV"));
      connect(import, &QAbstractButton::clicked, this, [this] { openImport(); });
      column->addWidget(import, 0, Qt::AlignCenter);
    }
    if (m_pages.batchSplitSheet && canEdit()) {
      ButtonLabel splitLabel;
      splitLabel.text = qvtr("从脚本拆镜");
      splitLabel.font = qvFont(13, QFont::Medium);
      auto *split = new GhostButton(splitLabel, false, false, m_emptyCard);
      split->setObjectName(QStringLiteral("batchSplit"));
      connect(split, &QAbstractButton::clicked, this, [this] { openBatchSplit(SplitOrigin::emptyTable); });
      column->addWidget(split, 0, Qt::AlignCenter);
    }
    m_emptyCard->show();
  } else if (!empty && m_emptyCard) {
    Motion::fadeAway(m_emptyCard, ShotAreaStyle::emptyCardFade);
    m_emptyCard->hide();
    m_emptyCard->deleteLater();
    m_emptyCard = nullptr;
  }

  const bool bar = table && m_manage && !m_checked.isEmpty();
  if (bar && !m_batchBar) {
    ShotBatchBar::Inputs in;
    in.project = m_inputs.project;
    in.context = m_inputs.context;
    in.canEdit = canEdit();
    in.canStatus = canStatus();
    if (const auto user = currentUserID(*m_inputs.client)) in.userID = user->toString(QUuid::WithoutBraces);
    ShotBatchBar::Hooks hooks;
    hooks.selection = [this] { return m_checked; };
    hooks.setSelection = [this](const QSet<QUuid> &s) { setChecked(s); };
    hooks.selectedShot = [this] { return m_inputs.selectedShot ? m_inputs.selectedShot() : nullptr; };
    hooks.setSelectedShot = [this](Shot *s) {
      if (m_inputs.setSelectedShot) m_inputs.setSelectedShot(s);
    };
    hooks.done = [this] { setManageMode(false); };
    hooks.returnKeys = [this](const std::optional<QUuid> &row) {
      // Done or Escape keep the row the keys were on; a move or delete name theirs.
      const QList<Shot *> live = m_inputs.project ? m_inputs.project->liveShots() : QList<Shot *>();
      const bool active = m_activeTableShotID && std::any_of(live.begin(), live.end(), [&](const Shot *s) {
                            return s->remoteID() == *m_activeTableShotID;
                          });
      focusPage(!m_manage && active ? m_activeTableShotID : row);
    };
    hooks.denied = [this] { denied(); };
    hooks.failure = [toast = m_inputs.toast](const QString &message) {
      if (toast) toast(message, true);
    };
    m_batchBar = new ShotBatchBar(in, hooks, this);
    m_batchBar->show();
    // Tab goes from the table on to the bar.
    QWidget *previous = QApplication::focusWidget();
    if (previous && currentPage() && currentPage()->isAncestorOf(previous))
      for (QWidget *stop : ModalFocusScope::tabStops(m_batchBar)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
      }
  } else if (!bar && m_batchBar) {
    m_batchBar->hide();
    m_batchBar->deleteLater();
    m_batchBar = nullptr;
  } else if (m_batchBar) {
    m_batchBar->refresh();
  }

  syncBatchToast();
  layoutOverlays();
}

void ShotArea::layoutOverlays() {
  const QRect content = m_stack->geometry();
  if (m_emptyCard && m_emptyCardFills) {
    // Over the table's content, below its header row.
    m_emptyCard->setGeometry(content.adjusted(16, 8 + 40, -16, -16));
    m_emptyCard->raise();
  } else if (m_emptyCard) {
    const QSize size = m_emptyCard->sizeHint().expandedTo(QSize(260, 120));
    m_emptyCard->setGeometry(QRect(content.center() - QPoint(size.width() / 2, size.height() / 2), size));
    m_emptyCard->raise();
  }
  if (m_batchBar) {
    m_batchBar->adjustSize();
    const QSize size = m_batchBar->sizeHint();
    m_batchBar->setGeometry((width() - size.width()) / 2, content.bottom() - ShotAreaStyle::batchBottom - size.height(),
                            size.width(), size.height());
    m_batchBar->raise();
  }
  if (m_toast) {
    m_toast->adjustSize();
    const QSize size = m_toast->sizeHint();
    m_toast->setGeometry((width() - size.width()) / 2, height() - ShotAreaStyle::toastBottom - size.height(),
                         size.width(), size.height());
    m_toast->raise();
  }
}

void ShotArea::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (auto *column = static_cast<CompanionColumn *>(m_companionColumn.data())) {
    column->setFixedWidth(companionWidth(width()));
    column->setPanelWidth(companionWidth(width()));
  }
  layoutOverlays();
}

void ShotArea::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // A project opened (or just created) gives its page the keys, unless a layer over the window
  // holds them.
  if (!std::exchange(m_shownOnce, true))
    QTimer::singleShot(0, this, [self = QPointer<ShotArea>(this)] {
      if (self && self->isVisible() && !self->isAncestorOf(QApplication::focusWidget()) && !keysInLayer())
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
