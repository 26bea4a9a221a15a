#include "sync/ProjectPull.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "backend/ProjectRow.h"
#include "backend/StrictJson.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/AppBus.h"
#include "platform/Tr.h"
#include "sync/MembershipSync.h"
#include "sync/MergeWrite.h"
#include "sync/PendingDeletes.h"
#include "sync/ReadLedger.h"
#include "sync/ShotSync.h"
#include "sync/SyncErrorText.h"
#include "sync/SyncSequence.h"

#include <QPointer>
#include <QSet>
#include <QVariant>
#include <algorithm>

using SyncErrorText::upperUuid;

namespace ProjectSync {

namespace {

std::optional<QString> optionalUpper(const std::optional<QUuid> &id) {
  if (!id) return std::nullopt;
  return upperUuid(*id);
}

bool fresherThan(const std::optional<QDateTime> &localEditAt, qint64 seconds) {
  if (!localEditAt) return false;
  return localEditAt->msecsTo(QDateTime::currentDateTimeUtc()) < seconds * 1000;
}

// Shots of the pulled projects, one after another; their outcome is not examined. A read of a
// project's shots begun since `began` stands for its catch-up.
QCoro::Task<> followShots(QList<QPointer<Project>> guarded, ModelContext &context, bool catchUp,
                          bool skipImagePrefetch, BackendClient &client, quint64 began) {
  if (catchUp) {
    co_await ShotSync::catchUp(guarded, context, false, skipImagePrefetch, client, began);
    co_return;
  }
  for (const QPointer<Project> &project : guarded) {
    if (project && project->isLive() && project->shots().isEmpty())
      co_await ShotSync::pullShots(project, context, false, skipImagePrefetch, client);
  }
}

bool holdsLocalWork(Project *project) {
  if (project->needsSync() || project->pendingScriptRevision()) return true;
  for (Shot *shot : project->liveShots())
    if (shot->needsSync() || shot->pendingStatusToken()) return true;
  return false;
}

}  // namespace

namespace {

// Writes the row's own fields as backend values; `keepLocal` leaves the fields edited here and not
// yet confirmed as they are.
void applyFields(Project *project, const ProjectRow &row, bool keepLocal) {
  const ModelObject::RemoteWrite remote;
  const auto take = [project, keepLocal](const char *field) {
    return !keepLocal || !project->keepsLocal(QLatin1String(field));
  };
  bool changed = false;
  project->setRemoteID(row.id);
  assignIfChanged(project, &Project::ownerID, &Project::setOwnerID, optionalUpper(row.owner_id), changed);
  if (take("name")) project->setName(row.name);
  if (take("type"))
    if (const auto type = projectTypeFromRaw(row.type)) project->setType(*type);
  if (take("orientation")) project->setOrientationRawValue(row.orientation);
  if (take("client")) project->setClient(row.client.value_or(QString()));
  if (take("shooting_date"))
    assignDateIfChanged(project, &Project::shootingDate, &Project::setShootingDate,
                        parseBackendTimestamp(row.shooting_date), changed);
  if (!fresherThan(project->teamLocalEditAt(), 15))
    assignIfChanged(project, &Project::teamID, &Project::setTeamID, optionalUpper(row.team_id), changed);
  if (row.visibility && !fresherThan(project->visibilityLocalEditAt(), 8))
    project->setVisibilityRawValue(row.visibility->toLower() == QStringLiteral("private") ? QStringLiteral("private")
                                                                                            : QStringLiteral("team"));
}

}  // namespace

void applyRow(Project *project, const ProjectRow &row) {
  applyFields(project, row, false);
  const ModelObject::RemoteWrite remote;
  if (!project->unsyncedFields().isEmpty()) project->setUnsyncedFields(UnsyncedFields());
  if (const auto updated = parseBackendTimestamp(row.updated_at)) {
    if (project->updatedAt().toMSecsSinceEpoch() != updated->toMSecsSinceEpoch()) project->setUpdatedAt(*updated);
  }
}

void mergeRowFields(Project *project, const ProjectRow &row) { applyFields(project, row, true); }

void applyScript(Project *project, const ProjectRow &row) {
  if (!row.script_content) return;
  if (project->pendingScriptRevision()) return;
  const std::optional<QDateTime> serverTime = parseISO8601Date(row.script_updated_at);
  if (const auto local = project->scriptUpdatedAt()) {
    if (!serverTime || *serverTime <= *local) return;
  } else if (!serverTime && project->scriptContent().toUtf8() == row.script_content->toUtf8()) {
    return;
  }
  project->setScriptContent(*row.script_content);
  project->setScriptUpdatedAt(serverTime);
}

QCoro::Task<> pull(ModelContext &context, bool reportStatus, bool catchUp, bool skipImagePrefetch,
                   BackendClient &client, std::optional<quint64> shotsCoveredSince,
                   std::optional<quint64> readsSince) {
  SyncStatus &status = SyncStatus::shared();
  if (reportStatus) status.beginOperation();
  // The store may be closed or made anew while a read waits (sign-out, a damaged store rebuilt).
  const QPointer<ModelContext> store(&context);
  // Reads of a project's members or shots that begin from here on (from `readsSince` when that is
  // earlier) are as new as this pull's.
  const quint64 now = ReadLedger::now();
  const quint64 began = readsSince ? std::min(now, *readsSince) : now;
  // A project pushed while this pull runs may be missing from its listing: it is not taken away.
  const SyncSequence::PullWindow window;

  QList<ProjectRow> rows;
  QUuid user;
  try {
    user = (co_await client.session()).user.id;
    if (store) ShotSync::askReadMarkAheadOfPulls(context, user, client);
    rows = decodeRows<ProjectRow>(co_await client.rpc(QStringLiteral("my_projects")));
  } catch (const std::exception &error) {
    if (!isCancellationError(error)) {
      SyncErrorText::logError("ProjectSync.pull", error);
      if (reportStatus) status.recordFailure(qvtr("拉取失败：%@", SyncErrorText::localizedDescription(error)));
    }
    if (reportStatus) status.endOperation(false);
    co_return;
  }
  // An answer for a user who is no longer signed in, or for a store since closed, changes nothing.
  if (!store || !isCurrentUser(user, client)) {
    if (reportStatus) status.endOperation(false);
    co_return;
  }

  QSet<QUuid> listed;
  for (const ProjectRow &row : rows) listed.insert(row.id);

  // Guarded: a project may go away while a member pull waits.
  QList<QPointer<Project>> pulled;
  for (const ProjectRow &row : rows) {
    // A deletion the backend has not confirmed yet: its row must not bring the project back.
    // (No `continue` here: the loop waits on the network.)
    if (!PendingDeletes::contains(context, PendingDeletes::kProject, row.id)) {
      Project *project = context.fetchFirst<Project>([&](const Project *p) { return p->remoteID() == row.id; });
      const bool created = project == nullptr;
      if (created) {
        project = new Project(row.name, ProjectType::shortVideo, ProjectOrientation::landscape, QString(), std::nullopt,
                              QDateTime::currentDateTimeUtc());
        project->setNeedsSync(false);
      }
      // A project with unsent edits keeps those fields and takes the others; one made or restored
      // here (sent whole) stays as it is.
      if (!project->needsSync()) applyRow(project, row);
      else if (!project->unsyncedFields().isWholeRecord()) mergeRowFields(project, row);
      applyScript(project, row);
      if (created) context.insert(project);
      pulled.append(project);
      // Members read since this pull began (the open project's, say) stand for this read.
      const QPointer<Project> guarded(project);
      bool membersRead = false;
      if (!created) membersRead = co_await MembershipSync::memberReads().covered(row.id, began);
      if (!membersRead && guarded) co_await MembershipSync::pullMembers(guarded, context, reportStatus, false, client);
      if (!store || !isCurrentUser(user, client)) {  // the store may be gone or another user's by now
        if (reportStatus) status.endOperation(false);
        co_return;
      }
    }
  }

  QList<Project *> doomed;
  QSet<QUuid> doomedIDs;
  static QSet<QUuid> told;
  const QString me = user.toString(QUuid::WithoutBraces);
  for (Project *project : context.fetch<Project>()) {
    if (!project->isLive() || listed.contains(project->remoteID())) continue;
    if (SyncSequence::writtenSince(SyncSequence::kProject, project->remoteID(), window.stamp())) continue;
    if (holdsLocalWork(project)) {
      // Someone else's project this member can no longer reach: its unsent work stays here, and
      // the member is told once.
      const auto owner = project->ownerID();
      if (owner && !owner->trimmed().isEmpty() && !project->isOwned(me) && !told.contains(project->remoteID())) {
        told.insert(project->remoteID());
        AppBus::instance().post(kProjectAccessLost, QVariant::fromValue(static_cast<QObject *>(project)),
                                {{QStringLiteral("name"), project->name()}});
      }
      continue;
    }
    if (!project->ownerID() || project->ownerID()->trimmed().isEmpty()) continue;
    doomed.append(project);
    doomedIDs.insert(project->remoteID());
  }
  if (!doomed.isEmpty()) {
    AppBus::instance().post(kLocalProjectsWillDelete, QVariant::fromValue(doomedIDs));
    for (Project *project : doomed)
      if (project->isLive()) context.deleteObject(project);
  }
  try {
    context.save();
  } catch (const std::exception &) {
    // Ignored: the changes stay in the context until the next save.
  }

  QList<QPointer<Project>> live;
  for (const QPointer<Project> &project : pulled)
    if (project && project->isLive()) live.append(project);
  const quint64 shotsSince = shotsCoveredSince ? std::min(began, *shotsCoveredSince) : began;
  co_await followShots(live, context, catchUp, skipImagePrefetch, client, shotsSince);

  if (reportStatus)
    status.endOperation(true);
  else
    status.recordSuccess();
}

}  // namespace ProjectSync
