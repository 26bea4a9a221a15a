#include "workspace/StandardSeats.h"

#include "backend/BackendClient.h"
#include "home/HomePage.h"
#include "images/ReferenceImageCache.h"
#include "images/ReferenceImageIntake.h"
#include "import/FeishuImportService.h"
#include "import/FeishuImportSheet.h"
#include "import/StoryboardImportSheet.h"
#include "library/CoverImages.h"
#include "library/ProjectInfoCard.h"
#include "library/ProjectLibrary.h"
#include "library/ProjectMenu.h"
#include "library/ProjectSheet.h"
#include "library/TeamTransferSheet.h"
#include "model/ModelContext.h"
#include "model/Shot.h"
#include "model/Team.h"
#include "palette/ReleaseChannel.h"
#include "table/ShotTableStyle.h"
#include "team/MembersPanel.h"
#include "workspace/ProjectActions.h"
#include "workspace/RootActions.h"
#include "workspace/RootState.h"
#include "workspace/RootView.h"

#include <QApplication>
#include <QTimer>
#include <QPointer>
#include <QSet>

// Seats of project library and home page.
namespace {

using Flag = RootState::Flag;
using Slot = RootState::ProjectSlot;

ProjectCallbacks projectCallbacks(RootView &root) {
  QPointer<RootView> view(&root);
  const auto with = [view](auto action) {
    return [view, action](Project *p) {
      if (view && p) action(*view, p);
    };
  };
  ProjectCallbacks cb;
  cb.onOpen = with([](RootView &r, Project *p) { r.actions().openProject(p); });
  cb.onEdit = with([](RootView &r, Project *p) { r.actions().editProject(p); });
  cb.onMoveToTeam = with([](RootView &r, Project *p) { r.state().setProject(Slot::teamTransfer, p); });
  // Deleting, leaving and taking out of the team ask first (the root view's confirmations).
  cb.onDelete = with([](RootView &r, Project *p) { r.state().setProject(Slot::pendingDelete, p); });
  cb.onLeave = with([](RootView &r, Project *p) { r.state().setProject(Slot::pendingLeave, p); });
  cb.onToggleVisibility = with([](RootView &r, Project *p) { r.projects().toggleProjectVisibility(p); });
  cb.onRemoveFromTeam = with([](RootView &r, Project *p) { r.state().setProject(Slot::pendingTeamRemoval, p); });
  cb.onCopyLink = with([](RootView &r, Project *p) { r.projects().copyClientLink(p); });
  cb.onShare = with([](RootView &r, Project *p) { r.actions().shareProject(p); });
  cb.onPermission = with([](RootView &r, Project *p) { r.state().setProject(Slot::permission, p); });
  return cb;
}

ProjectRights rightsOf(RootView &root, Project *project) {
  const std::optional<ProjectMenuRights> r = root.projects().menuRights(project);
  if (!r) return {};
  return {r->canEdit, r->canStatus, r->canManageAccess, r->canManageVisibility, r->canRemoveFromTeam};
}

std::function<void()> newProject(RootView &root) {
  if (!root.seats().newProject) return {};
  QPointer<RootView> view(&root);
  return [view] {
    if (view) view->state().setFlag(Flag::showNewProject, true);
  };
}

ProjectLibrary::Inputs libraryInputs(RootView &root) {
  QPointer<RootView> view(&root);
  RootState &state = root.state();
  ProjectLibrary::Inputs in;
  in.projects = root.projects().workspaceProjects();
  in.teams = state.teams();
  in.activeTeam = state.activeTeam();
  in.activeTeamID = state.activeTeamID();
  in.isLoading = state.isLoading();
  in.userID = root.projects().currentUserText();
  in.rights = [view](Project *p) { return view ? rightsOf(*view, p) : ProjectRights{}; };
  in.callbacks = projectCallbacks(root);
  in.onNew = newProject(root);
  const auto act = [view](auto action) {
    return [view, action] {
      if (view) action(*view);
    };
  };
  if (root.seats().createTeam) in.onCreateTeam = act([](RootView &r) { r.state().setFlag(Flag::showCreateTeam, true); });
  in.onManageMembers = act([](RootView &r) { r.actions().manageTeamMembers(); });
  if (root.seats().joinProject) in.onJoinProject = act([](RootView &r) { r.state().setFlag(Flag::showJoinProject, true); });
  in.onTeamSettings = act([](RootView &r) { r.actions().openTeamSettings(); });
  in.onSwitchWorkspace = [view](const QString &key) {
    if (view) view->actions().switchWorkspace(key);
  };
  in.projectCount = [view](const QString &key) { return view ? view->projects().projectCount(key) : 0; };
  in.accountName = root.actions().displayedAccountName();
  in.accountAvatar = state.accountAvatar();
  return in;
}

// The first card's shots are read on a thread of their own while a landing page shows, so opening
// it finds them read instead of reading thousands of rows on the click.
void readFirstCardShotsAhead(RootView &root, const QList<Project *> &projects) {
  if (!projects.isEmpty()) root.services().context.prefetchShots(projects.first());
}

// Runs `then` once the page (or anything in it) has been drawn, after that drawing: work that would
// compete with building and drawing the first frame waits for it. A page never drawn never runs it.
class AfterFirstPaint final : public QObject {
public:
  AfterFirstPaint(QWidget *page, std::function<void()> then) : QObject(page), m_page(page), m_then(std::move(then)) {
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::Paint || !m_then || !watched->isWidgetType()) return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget != m_page && !m_page->isAncestorOf(widget)) return false;
    qApp->removeEventFilter(this);
    QTimer::singleShot(0, m_page, std::exchange(m_then, nullptr));
    deleteLater();
    return false;
  }

private:
  QWidget *m_page;
  std::function<void()> m_then;
};

// Once the page is on screen: the first card's read ahead, and the fonts and glyphs of the table
// it opens to (found and drawn once per thread, on first use, else on the click).
void prepareFirstCardAfterFirstPaint(QWidget *page, RootView &root, std::function<QList<Project *>()> projects) {
  new AfterFirstPaint(page, [view = QPointer<RootView>(&root), projects = std::move(projects)] {
    if (view) readFirstCardShotsAhead(*view, projects());
    ShotTableStyle::prepareFonts();
  });
}

QWidget *makeLibrary(RootView &root) {
  auto *page = new ProjectLibrary(libraryInputs(root));
  QPointer<RootView> view(&root);
  prepareFirstCardAfterFirstPaint(page, root, [view] { return view ? view->projects().workspaceProjects() : QList<Project *>(); });
  QObject::connect(&root.state(), &RootState::changed, page, [page, view](RootState::Field field) {
    using Field = RootState::Field;
    if (!view) return;
    switch (field) {
      case Field::projects:
      case Field::stored:
      case Field::loading:
      case Field::account:
      case Field::store: {
        ProjectLibrary::Inputs inputs = libraryInputs(*view);
        readFirstCardShotsAhead(*view, inputs.projects);
        page->setInputs(std::move(inputs));
        break;
      }
      default: break;
    }
  });
  return page;
}

QWidget *makeHome(RootView &root) {
  QPointer<RootView> view(&root);
  HomePage::Inputs in;
  in.projects = [view] { return view ? view->state().projects() : QList<Project *>(); };
  in.onOpen = [view](Project *p) {
    if (view && p) view->actions().openProject(p);
  };
  in.onViewAll = [view] {
    if (view) view->actions().showLanding(Landing::library);
  };
  in.onOpenMention = [view](const QUuid &project, const QUuid &shot) {
    if (view) view->actions().openMention(project, shot);
  };
  const ProjectCallbacks callbacks = projectCallbacks(root);
  in.projectMenu = [view, callbacks](Project *p) -> QList<MenuEntry> {
    if (!view) return {};
    return ProjectMenu{p, view->projects().currentUserText(), rightsOf(*view, p), callbacks}.entries();
  };
  in.onNewProject = newProject(root);
  const WorkspaceServices &s = root.services();
  auto *page = new HomePage(s.context, s.defaults, s.client(), in);
  prepareFirstCardAfterFirstPaint(page, root, [view] { return view ? view->state().projects() : QList<Project *>(); });
  return page;
}

// The imported image files of the new shots, saved in slices.
QCoro::Task<> importSeedImages(ModelContext *context, BackendClient *client, QList<QPointer<Shot>> shots,
                               QList<QStringList> images) {
  QCoro::Task<int> intake = ReferenceImageIntake::importReferenceImageBatch(std::move(shots), std::move(images), *context, *client);
  co_await intake;
}

ProjectSheet::Services sheetServices(RootView &root) {
  const WorkspaceServices &s = root.services();
  BackendClient *client = &s.client();
  ProjectSheet::Services services{s.context, s.client(), [client] { return currentUserID(*client); }};
  services.openTableImport = [](QWidget *sheet, std::function<void(QList<StoryboardTableImport::Row>)> apply) {
    StoryboardImportSheet::present(sheet, std::move(apply));
  };
  // The online-document and Office file import is offered in beta builds.
  if (ReleaseChannel::current().isBetaBuild()) {
    services.openFeishuImport = [client](QWidget *sheet, std::function<void(FeishuImportSheet::Result)> apply) {
      FeishuImportSheet::present(sheet, std::move(apply), FeishuImportService::linkReader(*client));
    };
  }
  ModelContext *context = &s.context;
  services.importImages = [context, client](QList<QPointer<Shot>> shots, QList<QStringList> images) {
    return importSeedImages(context, client, std::move(shots), std::move(images));
  };
  services.membersPanel = [client](Project *project, ModelContext &context) -> QWidget * {
    return new MembersPanel(project, context, *client);
  };
  return services;
}

// Covers come from the shared image cache; a miss starts one load and repaints the windows when
// it arrives. A local file is read for the shot that stored it; a failed load is tried again a
// while later (a bucket object may not be reachable yet right after start).
QImage coverImage(const QUuid &shot, const QString &path, int maxPixel) {
  const QString key = ReferenceImageCache::key(shot, path, maxPixel);
  const QImage hit = ReferenceImageCache::cached(key);
  if (!hit.isNull()) return hit;
  static QSet<QString> loading;
  if (loading.contains(key)) return {};
  loading.insert(key);
  [](QString key, QUuid shot, QString path, int maxPixel) -> QCoro::Task<> {
    const QImage image = co_await ReferenceImageCache::loadCachedReferenceImage(shot, path, maxPixel);
    if (image.isNull()) {
      QTimer::singleShot(std::chrono::seconds(30), qApp, [key] { loading.remove(key); });
      co_return;
    }
    loading.remove(key);
    for (QWidget *window : QApplication::topLevelWidgets())
      if (window->isVisible()) window->update();
  }(key, shot, path, maxPixel);
  return {};
}

}  // namespace

void addLibrarySeats(WorkspaceSeats &seats) {
  CoverImages::setProvider(coverImage);
  seats.home = makeHome;
  seats.library = makeLibrary;
  seats.newProject = [](RootView &root) -> QWidget * {
    QPointer<RootView> view(&root);
    return new ProjectSheet(sheetServices(root), nullptr, false, [view](Project *project) {
      if (view) view->projects().projectCreated(project);
    });
  };
  seats.editProject = [](RootView &root, Project *project, bool onVisibilityTab) -> QWidget * {
    return new ProjectSheet(sheetServices(root), project, onVisibilityTab, [](Project *) {});
  };
  seats.teamTransfer = [](RootView &root, Project *project) -> QWidget * {
    QPointer<RootView> view(&root);
    TeamTransferSheet::Callbacks cb;
    cb.onClose = [view] {
      if (view) view->projects().teamTransferClosed();
    };
    cb.onTransferred = [view](Team *team) {
      if (view) view->projects().teamTransferred(team);
    };
    cb.onCreateTeam = [view] {
      if (view) view->projects().teamTransferAskedForNewTeam();
    };
    const WorkspaceServices &s = root.services();
    return new TeamTransferSheet(s.context, s.client(), project, root.state().teams(), cb);
  };
  seats.projectInfoCard = [](RootView &root, Project *project) -> QWidget * {
    QPointer<RootView> view(&root);
    QPointer<Project> held(project);
    return new ProjectInfoCard(project, root.projects().canEditProject(project), [view, held] {
      if (!view || !held) return;
      view->state().setFlag(Flag::showProjectInfo, false);
      view->actions().editProject(held);
    });
  };
}
