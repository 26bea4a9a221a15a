/*
 * Carries out the workspace's project actions: it derives the user's rights, lists projects by
 * workspace, copies client links, and deletes, leaves, moves or re-marks projects after a
 * confirmation. An alert built here holds the project, and its confirming button calls the
 * matching confirm method or changeProgress(), which tests again that the project is live. Backend
 * calls run as coroutines that hold this object by QPointer, and the project too where it is
 * needed after a wait, since either may be gone by then. Results go back to RootState and the
 * toast.
 */
#include "workspace/ProjectActions.h"

#include "auth/AuthService.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "model/StoreError.h"
#include "model/Team.h"
#include "platform/HandledLinkMark.h"
#include "platform/Tr.h"
#include "sync/InviteSync.h"
#include "sync/LeaveProjectSync.h"
#include "sync/PendingDeletes.h"
#include "sync/ProjectDelete.h"
#include "sync/ProjectSync.h"
#include "sync/ProjectTeamMove.h"
#include "sync/SyncErrorText.h"
#include "workspace/RootState.h"
#include "workspace/Toast.h"
#include "workspace/WorkspaceSeats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <qcoro/qcorotimer.h>

using Slot = RootState::ProjectSlot;
using Flag = RootState::Flag;

namespace {

constexpr int kTeamAttachAttempts = 3;
// Multiplied by the attempt's number, so the wait grows: 600 ms after the first failure, 1200 ms
// after the second.
constexpr int kTeamAttachPauseMs = 600;
constexpr int kCreateTeamDelayMs = 250;
constexpr int kClientLinkDays = 7;

// QUuid writes lower-case digits, while team IDs are compared here as exact upper-case text. Each
// comparison with a project's teamID() has to go through this form, or equal IDs would not match.
QString upperText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// The error's text for a toast.
QString describe(const std::exception_ptr &error) {
  // An exception_ptr can only be looked into by throwing it again. Null, or something not derived
  // from std::exception, gives an empty text.
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return SyncErrorText::localizedDescription(e);
  } catch (...) {
  }
  return QString();
}

void logFailure(const char *operation, const std::exception_ptr &error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception &e) {
    SyncErrorText::logError(operation, e);
  } catch (...) {
  }
}

// Live shots in storyboard order whose status is one of `statuses`.
QList<Shot *> shotsWithStatus(const Project *project, std::initializer_list<ShotStatus> statuses) {
  // Null is allowed and gives an empty list, which the callers treat as nothing to change.
  QList<Shot *> shots;
  if (!project) return shots;
  for (Shot *shot : project->orderedShots())
    if (std::find(statuses.begin(), statuses.end(), shot->status()) != statuses.end()) shots.append(shot);
  return shots;
}
// The two sets overlap in the reshoot status, and a status named in neither is left alone. With 3
// pending, 5 shot, 1 to reshoot and 2 cancelled, resetting takes 6 shots and completing takes 4.
QList<Shot *> shotsToResetProgress(const Project *p) { return shotsWithStatus(p, {ShotStatus::shot, ShotStatus::reshoot}); }
QList<Shot *> shotsToMarkShot(const Project *p) { return shotsWithStatus(p, {ShotStatus::pending, ShotStatus::reshoot}); }

void saveQuietly(ModelContext &context, const char *operation) {
  try {
    // Callers carry on after a failed save: the change stands in memory and only the log tells of
    // it. Exceptions other than StoreError pass through.
    context.save();
  } catch (const StoreError &e) {
    std::fprintf(stderr, "%s error: %s\n", operation, qPrintable(e.message()));
  }
}

}  // namespace

BackendClient &WorkspaceServices::client() const { return auth.client(); }

ProjectActions::ProjectActions(RootState &state, Toast &toast, WorkspaceServices services, const WorkspaceSeats &seats,
                               QObject *parent)
    : QObject(parent), m_state(state), m_toast(toast), m_services(services), m_seats(seats) {}

// Empty when nobody is signed in, otherwise the upper-case form that owns() hands on.
std::optional<QString> ProjectActions::currentUserText() const {
  const auto user = m_services.auth.userID();
  if (!user) return std::nullopt;
  return upperText(*user);
}

// --- Workspace projects and rights ---------------------------------------------------------------

QList<Project *> ProjectActions::workspaceProjects() const {
  QList<Project *> result;
  const Team *team = m_state.activeTeam();
  const QString teamText = team ? upperText(team->remoteID()) : QString();
  for (Project *p : m_state.projects()) {
    if (team ? (p->teamID() && *p->teamID() == teamText) : inPersonalSpace(p)) result.append(p);
  }
  return result;
}

// A project of a team the user is not in (they are a member of the project only) has no team
// workspace to be listed in: the personal space lists it, so every project they can open is listed.
bool ProjectActions::inPersonalSpace(const Project *project) const {
  if (!project->teamID()) return true;
  for (const Team *team : m_state.teams())
    if (upperText(team->remoteID()) == *project->teamID()) return false;
  return true;
}

// An empty ID stands for the personal space. Any other must be in the form upperText() gives,
// because the comparison is exact.
int ProjectActions::projectCount(const QString &workspaceID) const {
  int count = 0;
  for (const Project *p : m_state.projects()) {
    if (workspaceID.isEmpty() ? inPersonalSpace(p) : (p->teamID() && *p->teamID() == workspaceID)) ++count;
  }
  return count;
}

PermissionLevel ProjectActions::myAccessLevel(const Project *project) const {
  const auto user = currentUserText();
  // The level is asked with the lower-case form of the ID, unlike the ownership test, which passes
  // the upper-case one. Keep the two apart when changing either call.
  return project->effectiveAccessLevel(user ? std::optional<QString>(user->toLower()) : std::nullopt, m_state.teams());
}

bool ProjectActions::owns(const Project *project) const { return project->isOwned(currentUserText()); }

bool ProjectActions::canManageProjectAccess(const Project *project) const {
  // Ownership is asked separately, so an owner passes whatever level the project reports for them.
  return owns(project) || myAccessLevel(project) == PermissionLevel::projectAdmin;
}

// Goes by the user's role in the project's team, not by their level in the project. A team missing
// from the state's list gives false, as no role is known for it.
bool ProjectActions::canManageProjectTeam(const Project *project) const {
  if (!project->teamID()) return false;
  for (const Team *team : m_state.teams()) {
    if (upperText(team->remoteID()) == *project->teamID()) return canManage(team->myRole());
  }
  return false;
}

bool ProjectActions::canRemoveProjectFromTeam(const Project *project) const {
  return project->hasTeam() && (owns(project) || canManageProjectTeam(project));
}

// Works out level, ownership and team role once and derives every right from them, by the same
// rules as the single methods above, so a change to one belongs in both. A team manager who
// neither owns the project nor has more than view-only access gets no editing, status or access
// rights, but may change its visibility and take it out of the team.
std::optional<ProjectMenuRights> ProjectActions::menuRights(const Project *project) const {
  if (!RootState::isLive(project)) return std::nullopt;
  const PermissionLevel level = myAccessLevel(project);
  const bool owned = owns(project);
  const bool teamManage = canManageProjectTeam(project);
  ProjectMenuRights rights;
  rights.canEdit = level == PermissionLevel::canEdit || level == PermissionLevel::projectAdmin;
  rights.canStatus = level != PermissionLevel::viewOnly;
  rights.canManageAccess = owned || level == PermissionLevel::projectAdmin;
  rights.canManageVisibility = rights.canManageAccess || teamManage;
  rights.canRemoveFromTeam = project->hasTeam() && (owned || teamManage);
  return rights;
}

bool ProjectActions::canEditProject(const Project *project) const {
  const PermissionLevel level = myAccessLevel(project);
  return level == PermissionLevel::canEdit || level == PermissionLevel::projectAdmin;
}

// --- Quick actions -------------------------------------------------------------------------------

void ProjectActions::toggleProjectVisibility(Project *project) {
  // The seat is optional: while it is unset, the action does nothing.
  if (!project || !m_seats.applyProjectVisibility) return;
  // The same rule as canManageVisibility in menuRights().
  if (!canManageProjectAccess(project) && !canManageProjectTeam(project)) return;
  QPointer<ProjectActions> self(this);
  // Success needs no message. The failure callback may run after this object is gone, hence the
  // guarded pointer.
  m_seats.applyProjectVisibility(project, !project->isPrivate(), m_services.context, [] {}, [self] {
    if (self) self->m_toast.show(qvtr("可见性修改失败"), true);
  });
}

QCoro::Task<> ProjectActions::copyClientLink(Project *project) {
  if (!project || !canManageProjectAccess(project)) co_return;
  QPointer<ProjectActions> self(this);
  // Bound before the wait, because client() goes through this object, which may no longer exist
  // when the link is built.
  BackendClient &backend = client();
  // Seven days from now, to the minute: a link made on a Tuesday at 15:00 ends the next Tuesday at
  // 15:00.
  const std::optional<QDateTime> expiresAt = QDateTime::currentDateTime().addDays(kClientLinkDays);
  QString link;
  std::exception_ptr error;
  try {
    const InviteSync::ProjectInvite invite =
        co_await InviteSync::createInvite(project, PermissionLevel::viewOnly, RoleTag::other, expiresAt, backend);
    link = InviteSync::inviteURL(invite.token, backend).toString();
  } catch (...) {
    // Kept for later, since showing the toast first needs the test that this object still exists.
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    logFailure("ProjectActions.copyClientLink", error);
    self->m_toast.show(qvtr("链接生成失败"), true);
    co_return;
  }
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(link);
  HandledLinkMark::remember(self->m_services.defaults, link);
  self->m_toast.show(qvtr("已复制客户链接"), false);
}

QCoro::Task<> ProjectActions::attachProjectToTeam(Project *project, QUuid teamID) {
  QPointer<ProjectActions> self(this);
  QPointer<Project> guard(project);
  BackendClient &backend = client();
  // The project is pushed first, so that the backend has had the chance to learn of it before it
  // is asked to put it in a team.
  co_await ProjectSync::saveAndPush(guard, backend);
  bool attached = false;
  std::exception_ptr lastError;
  // Tested before each attempt, because the push, the call and the pause all wait: the loop also
  // ends when this object or the project is gone.
  for (int attempt = 1; attempt <= kTeamAttachAttempts && !attached && self && guard && guard->isLive(); ++attempt) {
    lastError = nullptr;
    try {
      co_await TeamSync::setProjectTeam(guard, teamID, false, backend);
      attached = true;
    } catch (...) {
      lastError = std::current_exception();
    }
    if (!attached) {
      const std::chrono::milliseconds pause(kTeamAttachPauseMs * attempt);
      co_await QCoro::sleepFor(pause);
    }
  }
  // Without an attempt there is no error to report: a project deleted during the first push ends
  // here silently.
  if (!attached && lastError && self) {
    logFailure("ProjectActions.attachProjectToTeam", lastError);
    self->m_toast.show(qvtr("未能把项目加入团队：%@", describe(lastError)), true);
  }
}

// --- Confirmations -------------------------------------------------------------------------------

void ProjectActions::confirmDeleteProject(Project *project) {
  if (!RootState::isLive(project)) return;
  // Tested here as well as in whatever offered the action, because from here on the deletion takes
  // effect locally at once.
  if (!owns(project)) {
    m_toast.show(qvtr("只有项目所有者可以删除整个项目"), true);
    return;
  }
  // Copied first: the deletion mark and the backend call both need the ID after the object has
  // been deleted.
  const QUuid id = project->remoteID();
  // The selection is cleared before the deletion, so the state does not keep pointing at a removed
  // project or one of its shots.
  m_state.setSelectedProject(nullptr);
  m_state.setSelectedShot(nullptr);
  m_services.context.deleteObject(project);
  // Recorded before the save, so that one save stores both the removal and the mark that lets a
  // later sweep retry it.
  PendingDeletes::record(m_services.context, PendingDeletes::kProject, id, id);
  saveQuietly(m_services.context, "ProjectActions.deleteProject");
  // Reports its own failure; the deletion stays pending and is retried by the next push sweep.
  ProjectSync::deleteProject(id, &m_services.context, client());
}

void ProjectActions::confirmLeaveProject(Project *project) {
  if (!RootState::isLive(project)) return;
  const QUuid id = project->remoteID();
  // Cleared before the backend answers, and not restored if leaving fails.
  if (m_state.selectedProject() == project) {
    m_state.setSelectedProject(nullptr);
    m_state.setSelectedShot(nullptr);
  }
  QPointer<ProjectActions> self(this);
  QPointer<Project> guard(project);
  BackendClient &backend = client();
  // The lambda captures nothing on purpose. A coroutine copies its parameters into its own frame,
  // but captures live in the lambda object, which is destroyed at the end of this statement while
  // the coroutine may still be waiting.
  [](QPointer<ProjectActions> self, QPointer<Project> guard, QUuid id, BackendClient &backend) -> QCoro::Task<> {
    std::exception_ptr error;
    try {
      co_await LeaveProjectSync::leave(id, backend);
    } catch (...) {
      error = std::current_exception();
    }
    if (!self) co_return;
    // Unlike a deletion, the local copy goes only after the backend has agreed, so a failure
    // leaves the project in place. No pending deletion is recorded either, as the project itself
    // is not to be deleted.
    if (!error && guard && guard->isLive()) {
      self->m_services.context.deleteObject(guard);
      saveQuietly(self->m_services.context, "ProjectActions.leaveProject");
    }
    // The slot is emptied on success and on failure alike, and only once the request has ended.
    self->m_state.setProject(Slot::pendingLeave, nullptr);
    if (error) {
      logFailure("ProjectActions.leaveProject", error);
      self->m_toast.show(qvtr("退出项目失败：%@", describe(error)), true);
    }
  }(self, guard, id, backend);
}

void ProjectActions::confirmRemoveProjectFromTeam(Project *project) {
  // The alert may have been open for a while, so the right to remove is asked again along with the
  // live test.
  if (!RootState::isLive(project) || !canRemoveProjectFromTeam(project)) return;
  QPointer<ProjectActions> self(this);
  QPointer<Project> guard(project);
  [](QPointer<ProjectActions> self, QPointer<Project> guard) -> QCoro::Task<> {
    std::exception_ptr error;
    try {
      // `self` can be used untested here because nothing has been waited for yet; after the wait
      // it has to be tested.
      co_await TeamSync::moveProjectOutOfTeam(guard, self->m_services.context, true, self->client());
    } catch (...) {
      error = std::current_exception();
    }
    if (!self) co_return;
    if (error) {
      self->m_toast.show(qvtr("移出团队失败：%@", describe(error)), true);
    } else {
      self->m_toast.show(qvtr("已移出团队"), false);
    }
    self->m_state.setProject(Slot::pendingTeamRemoval, nullptr);
  }(self, guard);
}

// Builds the cancel and destructive pair that the delete and leave alerts share. The project may
// disappear while the alert is open, in which case `perform` is called with null and has to cope
// with it.
QList<AlertAction> ProjectActions::confirmAlertActions(const QString &confirmTitle, Project *project,
                                                       std::function<void(Project *)> perform) {
  QPointer<Project> held(project);
  return {AlertAction{qvtr("取消"), AlertAction::Role::cancel, [] {}},
          AlertAction{confirmTitle, AlertAction::Role::destructive, [held, perform] { perform(held); }}};
}

// `fromToolbar` changes only the button's title; text and effect are the same. The name is read
// right away, so the project must not be null.
ProjectActions::Alert ProjectActions::deleteAlert(Project *project, bool fromToolbar) {
  QPointer<ProjectActions> self(this);
  return {qvtr("删除项目？"), qvtr("将永久删除「%@」及其全部镜头、参考图、评论、通告单等数据，无法撤销。", project->name()),
          confirmAlertActions(fromToolbar ? qvtr("删除项目") : qvtr("删除"), project, [self](Project *p) {
            if (self) self->confirmDeleteProject(p);
          })};
}

ProjectActions::Alert ProjectActions::leaveAlert(Project *project) {
  QPointer<ProjectActions> self(this);
  return {qvtr("退出项目？"), qvtr("退出「%@」后将不再看到该项目，需要对方重新邀请才能加入。", project->name()),
          confirmAlertActions(qvtr("退出项目"), project, [self](Project *p) {
            if (self) self->confirmLeaveProject(p);
          })};
}

// Builds its own actions because confirmAlertActions() always gives the confirming button the
// destructive role, and this one is normal.
ProjectActions::Alert ProjectActions::teamRemovalAlert(Project *project) {
  QPointer<ProjectActions> self(this);
  QPointer<Project> held(project);
  return {qvtr("将项目移出团队？"),
          qvtr("「%@」的内容不会删除，将回到项目创建者的个人空间；现有显式项目成员及权限保持不变。", project->name()),
          {AlertAction{qvtr("取消"), AlertAction::Role::cancel, [] {}},
           AlertAction{qvtr("确认移出"), AlertAction::Role::normal, [self, held] {
                         if (self) self->confirmRemoveProjectFromTeam(held);
                       }}}};
}

// --- Shooting progress ---------------------------------------------------------------------------

bool ProjectActions::canChangeShotStatuses() const { return bool(m_seats.setStatusForShots); }

void ProjectActions::requestResetProgress(Project *project) { requestProgress(project, false); }

void ProjectActions::requestCompleteProject(Project *project) { requestProgress(project, true); }

// Shared first half of resetting and completing; it changes no shot. A missing seat or a project
// that is not live ends it silently, while view-only access or a lack of matching shots is
// explained by a toast.
void ProjectActions::requestProgress(Project *project, bool complete) {
  if (!canChangeShotStatuses() || !RootState::isLive(project)) return;
  if (myAccessLevel(project) == PermissionLevel::viewOnly) {
    m_toast.show(qvtr("你没有修改镜头状态的权限"), true);
    return;
  }
  if ((complete ? shotsToMarkShot(project) : shotsToResetProgress(project)).isEmpty()) {
    m_toast.show(complete ? qvtr("这个项目已经全部拍完") : qvtr("这个项目的镜头都还是待拍"), false);
    return;
  }
  // Only notes which project is meant. The statuses change later, when the alert's button calls
  // changeProgress().
  m_state.setProject(complete ? Slot::pendingComplete : Slot::pendingReset, project);
}

ProjectActions::Alert ProjectActions::resetProgressAlert(Project *project) {
  QPointer<ProjectActions> self(this);
  QPointer<Project> held(project);
  // The number is counted when the alert is built. changeProgress() gathers the shots afresh, so
  // its toast can name another number if statuses changed in between.
  return {qvtr("重置拍摄进度？"),
          qvtr("将「%@」的 %lld 个已拍 / 需重拍镜头改回待拍。已取消的镜头不变，之后可按 ⌘Z 撤销。", project->name(),
               qint64(shotsToResetProgress(project).size())),
          {AlertAction{qvtr("取消"), AlertAction::Role::cancel, [] {}},
           AlertAction{qvtr("重置"), AlertAction::Role::destructive, [self, held] {
                         if (self) self->changeProgress(held, false);
                       }}}};
}

ProjectActions::Alert ProjectActions::completeProjectAlert(Project *project) {
  QPointer<ProjectActions> self(this);
  QPointer<Project> held(project);
  return {qvtr("完成项目？"),
          qvtr("将「%@」剩下的 %lld 个待拍 / 需重拍镜头标为已拍。已取消的镜头不变，之后可按 ⌘Z 撤销。", project->name(),
               qint64(shotsToMarkShot(project).size())),
          {AlertAction{qvtr("取消"), AlertAction::Role::cancel, [] {}},
           AlertAction{qvtr("全部标为已拍"), AlertAction::Role::normal, [self, held] {
                         if (self) self->changeProgress(held, true);
                       }}}};
}

void ProjectActions::changeProgress(Project *project, bool complete) {
  if (!RootState::isLive(project) || !m_seats.setStatusForShots) return;
  // Gathered again at the moment of the change, so shots that have since reached the wanted status
  // are not touched.
  const QList<Shot *> shots = complete ? shotsToMarkShot(project) : shotsToResetProgress(project);
  const int changed = m_seats.setStatusForShots(shots, complete ? ShotStatus::shot : ShotStatus::pending, project,
                                                complete ? qvtr("完成项目") : qvtr("重置拍摄进度"), m_services.context);
  // The toast reports what the seat says it changed, not the length of the list: with 6 shots
  // gathered and 5 changed it says 5, and with none it stays away.
  if (changed < 1) return;
  m_toast.show(complete ? qvtr("已完成项目：%lld 个镜头标为已拍", qint64(changed))
                        : qvtr("已重置：%lld 个镜头改回待拍", qint64(changed)),
               false);
}

// --- Callbacks of the project sheets -------------------------------------------------------------

void ProjectActions::projectCreated(Project *project) {
  // The sheet closes even without a project; null simply means there is nothing to select or
  // attach.
  m_state.setFlag(Flag::showNewProject, false);
  if (!project) return;
  m_state.setSelectedProject(project);
  // Not waited for: the project is selected at once, while the attachment runs on and reports its
  // own failure. Without an active team it stays a personal project.
  if (const Team *team = m_state.activeTeam()) attachProjectToTeam(project, team->remoteID());
}

void ProjectActions::teamTransferClosed() { m_state.setProject(Slot::teamTransfer, nullptr); }

// The slot is emptied in either case; a null team only means that no success is announced.
void ProjectActions::teamTransferred(Team *team) {
  m_state.setProject(Slot::teamTransfer, nullptr);
  if (team) m_toast.show(qvtr("已转为「%@」的团队项目", team->name()), false);
}

void ProjectActions::teamTransferAskedForNewTeam() {
  m_state.setProject(Slot::teamTransfer, nullptr);
  QPointer<RootState> state(&m_state);
  // The new-team flag is raised 250 ms after the transfer slot was emptied, not in the same step.
  // With `this` as its context the timer lapses if this object goes first, and the state has a
  // guard of its own.
  QTimer::singleShot(kCreateTeamDelayMs, this, [state] {
    if (state) state->setFlag(Flag::showCreateTeam, true);
  });
}

void ProjectActions::joinClosed() {
  m_state.setFlag(Flag::showJoinProject, false);
  // Dropped together with the sheet, so that an old link is not left over for the next opening.
  m_state.setClipboardInviteLink(QString());
}

void ProjectActions::joinedProject() {
  // The callback is optional; while it is unset, joining triggers no refresh from here.
  if (requestFullRefresh) requestFullRefresh(false);
}

void ProjectActions::joinedTeam(const QString &teamID) {
  // Set before the refresh is requested, so the refresh already runs with the joined team as the
  // active one.
  m_state.setActiveTeamID(teamID);
  if (requestFullRefresh) requestFullRefresh(false);
}

void ProjectActions::teamCreated(const QUuid &teamID) {
  // Stored in the upper-case form that the comparisons with a project's team ID use.
  m_state.setActiveTeamID(upperText(teamID));
  // The project selected so far came from another workspace, so the new team starts at the library
  // with nothing selected.
  m_state.setSelectedProject(nullptr);
  m_state.setLanding(Landing::library);
  m_state.setFlag(Flag::showCreateTeam, false);
}
