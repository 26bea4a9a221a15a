#include "script/ScriptDocumentSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/BackendTime.h"
#include "backend/CloudProjectScript.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ProjectScript.h"
#include "model/StoreError.h"
#include "script/ScriptMerge.h"
#include "sync/SyncInFlight.h"

#include <QJsonArray>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace ScriptDocumentSync {
namespace {

using Failure = ScriptDocumentSyncError::Case;

[[noreturn]] void fail(Failure c) { throw ScriptDocumentSyncError(c); }

QString upper(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

bool signedInAs(const BackendClient &client, const QUuid &user) {
  const auto session = client.currentSession();
  return session && session->user.id == user;
}

bool isStored(const ProjectScript *script) { return script && script->isLive() && script->context(); }

QList<CloudProjectScript> decodeRows(const QJsonValue &value) {
  if (!value.isArray()) throw BackendError::decoding(QStringLiteral("expected a list of script rows"));
  QList<CloudProjectScript> rows;
  const QJsonArray array = value.toArray();
  rows.reserve(array.size());
  for (const QJsonValue &v : array) rows.append(CloudProjectScript::fromJson(v.toObject()));
  return rows;
}

// After a refused save: the server's row and the pending edit become one pending edit against the
// server's revision. A deletion meeting another member's edit gives way to the edit.
void mergeRefused(ProjectScript *script, const CloudProjectScript &row) {
  if (script->deletedAt()) {
    script->setPendingRevision(std::nullopt);
    script->setPendingOwnerID(std::nullopt);
    apply(row, script);
    return;
  }
  const QString title = script->title().trimmed().isEmpty() ? row.title : script->title();
  script->setContent(ScriptMerge::mergeUnion(script->content(), row.content));
  script->setTitle(title);
  script->setCloudRevision(row.updated_at);
  script->setDeletedAt(std::nullopt);  // typing into a document another member deleted keeps it
  script->setPendingRevision(QUuid::createUuid());
}

}  // namespace

QJsonObject saveParams(const ProjectScript &script) {
  QJsonObject o;
  o.insert(QStringLiteral("p_project_id"), script.project() ? upper(script.project()->remoteID()) : QString());
  o.insert(QStringLiteral("p_id"), upper(script.id()));
  o.insert(QStringLiteral("p_title"), script.title());
  o.insert(QStringLiteral("p_content"), script.content());
  o.insert(QStringLiteral("p_sort_order"), script.sortOrder());
  o.insert(QStringLiteral("p_deleted"), script.deletedAt().has_value());
  const std::optional<QString> revision = script.cloudRevision();
  o.insert(QStringLiteral("p_expected_updated_at"), revision ? QJsonValue(*revision) : QJsonValue(QJsonValue::Null));
  return o;
}

QHash<QUuid, PushRun> &inFlightPushes() {
  static QHash<QUuid, PushRun> runs;
  return runs;
}

QSet<QUuid> &reorderingProjects() {
  static QSet<QUuid> projects;
  return projects;
}

bool isRevisionConflict(const BackendError &error) {
  return error.kind() == BackendError::Kind::http && error.message().contains(QLatin1String("script revision conflict"));
}

QCoro::Task<QUuid> signedInUserID(BackendClient &client) {
  co_await client.session();
  const auto session = client.currentSession();
  if (!session) fail(Failure::sessionChanged);
  co_return session->user.id;
}

void checkCanSave(const ProjectScript *script, const QUuid &userID) {
  if (!isStored(script)) fail(Failure::missingContext);
  if (!script->project()) fail(Failure::missingContext);
  if (script->deletedAt()) fail(Failure::missingContext);
  if (reorderingProjects().contains(script->project()->remoteID())) fail(Failure::pendingEdits);
  const std::optional<QUuid> owner = script->pendingOwnerID();
  if (owner && *owner != userID) fail(Failure::sessionChanged);
}

// Stamped in the backend's time, like the rows it sends.
void markPending(ProjectScript *script, const QUuid &userID, const Clock &serverClock) {
  if (!script->context()) fail(Failure::missingContext);
  script->setPendingOwnerID(userID);
  script->setPendingRevision(QUuid::createUuid());
  script->setUpdatedAt(serverClock.now());
  script->context()->save();
}

void apply(const CloudProjectScript &row, ProjectScript *script) {
  script->setTitle(row.title);
  script->setContent(row.content);
  script->setSortOrder(row.sort_order);
  if (const auto created = parseISO8601Date(row.created_at)) script->setCreatedAt(*created);
  if (const auto updated = parseISO8601Date(row.updated_at)) script->setUpdatedAt(*updated);
  script->setDeletedAt(row.deleted_at ? parseISO8601Date(row.deleted_at) : std::nullopt);
  script->setCloudRevision(row.updated_at);
}

QCoro::Task<> save(ProjectScript *scriptArg, std::optional<QString> title, std::optional<QString> content,
                   BackendClient &client) {
  const QPointer<ProjectScript> script(scriptArg);
  const std::optional<QUuid> user = currentUserID(client);
  if (!user) fail(Failure::sessionChanged);
  checkCanSave(script, *user);
  if (title) script->setTitle(*title);
  if (content) script->setContent(*content);
  // A text this computer cannot keep still goes to the backend, the other copy; the local failure
  // is what the save reports.
  std::exception_ptr local;
  try {
    markPending(script, *user, client.serverClock());
  } catch (const StoreError &) {
    local = std::current_exception();
  }
  co_await push(script, client);
  if (local) std::rethrow_exception(local);
}

QCoro::Task<> push(ProjectScript *scriptArg, BackendClient &client) {
  const QPointer<ProjectScript> script(scriptArg);
  bool again = true;
  while (again) {
    const QUuid user = co_await signedInUserID(client);
    if (!script) co_return;
    const QUuid id = script->id();
    QHash<QUuid, PushRun> &runs = inFlightPushes();
    if (runs.contains(id)) {
      const PushRun joined = runs.value(id);
      co_await qCoro(joined.entry, &SyncInFlightEntry::finished);
      if (*joined.failure) std::rethrow_exception(*joined.failure);
      again = script && script->pendingRevision().has_value();
    } else {
      const PushRun run{new SyncInFlightEntry, std::make_shared<std::exception_ptr>()};
      runs.insert(id, run);
      try {
        co_await sendPending(script, user, client);
      } catch (...) {
        *run.failure = std::current_exception();
      }
      inFlightPushes().remove(id);
      emit run.entry->finished();
      run.entry->deleteLater();
      if (*run.failure) std::rethrow_exception(*run.failure);
      again = false;
    }
  }
}

QCoro::Task<> sendPending(ProjectScript *scriptArg, QUuid userID, BackendClient &client) {
  const QPointer<ProjectScript> script(scriptArg);
  int merges = 0;
  bool more = true;
  while (more) {
    if (!isStored(script) || !script->project()) co_return;
    const std::optional<QUuid> sent = script->pendingRevision();
    if (!sent) co_return;
    if (script->pendingOwnerID() != userID) fail(Failure::sessionChanged);
    if (!signedInAs(client, userID)) fail(Failure::sessionChanged);

    const QString procedure = QStringLiteral("save_project_script");
    const QJsonObject params = saveParams(*script);
    QJsonValue answer;
    std::optional<BackendError> refusal;
    try {
      answer = co_await client.rpc(procedure, params, true);
    } catch (const BackendError &error) {
      if (!isRevisionConflict(error) || merges >= kMaxConflictMerges) throw;
      refusal = error;
    }
    if (!isStored(script)) fail(Failure::sessionChanged);
    if (!signedInAs(client, userID)) fail(Failure::sessionChanged);

    if (refusal) {
      // Another member saved first: fetch their row, merge, and send the merge against it.
      ++merges;
      TableQuery query = client.from(QStringLiteral("project_scripts"));
      query.select().eq(QStringLiteral("id"), script->id());
      const QJsonValue fetched = co_await query.execute();
      if (!isStored(script)) fail(Failure::sessionChanged);
      if (!signedInAs(client, userID)) fail(Failure::sessionChanged);
      const QList<CloudProjectScript> rows = decodeRows(fetched);
      if (rows.isEmpty() || script->pendingOwnerID() != userID) throw *refusal;
      mergeRefused(script, rows.first());
    } else {
      const CloudProjectScript row = CloudProjectScript::fromJson(answer.toObject());
      script->setCloudRevision(row.updated_at);
      if (script->pendingRevision() == sent) {
        script->setPendingRevision(std::nullopt);
        script->setPendingOwnerID(std::nullopt);
        apply(row, script);
      }
    }
    script->context()->save();
  }
}

QCoro::Task<> start(Project *projectArg, BackendClient &client) {
  const QPointer<Project> project(projectArg);
  const QUuid user = co_await signedInUserID(client);
  if (!project) co_return;
  QList<QPointer<ProjectScript>> mine;
  for (ProjectScript *script : project->scripts())
    if (isStored(script) && script->pendingOwnerID() == user) mine.append(script);
  for (const QPointer<ProjectScript> &script : mine) {
    if (script && script->pendingOwnerID() == user) co_await push(script, client);
  }
}

void merge(const QList<CloudProjectScript> &rows, Project *project, ModelContext &context) {
  QHash<QUuid, ProjectScript *> byID;
  for (ProjectScript *script : project->scripts())
    if (isStored(script) && !byID.contains(script->id())) byID.insert(script->id(), script);
  for (const CloudProjectScript &row : rows) {
    if (row.project_id != project->remoteID()) continue;
    if (ProjectScript *local = byID.value(row.id)) {
      if (local->pendingRevision()) continue;
      const std::optional<QDateTime> updated = parseISO8601Date(row.updated_at);
      if (!updated) continue;
      if (*updated >= local->updatedAt()) apply(row, local);
      continue;
    }
    auto created = std::make_unique<ProjectScript>(row.id, row.title, row.content, row.sort_order,
                                                   QDateTime::currentDateTimeUtc());
    ProjectScript *script = context.insert(std::move(created));
    apply(row, script);
    script->setProject(project);
    byID.insert(row.id, script);
  }
}

QCoro::Task<std::optional<QDateTime>> pull(Project *projectArg, std::optional<QDateTime> since,
                                           BackendClient &client) {
  const QPointer<Project> project(projectArg);
  const QUuid user = co_await signedInUserID(client);
  if (!project || !project->isLive() || !project->context()) fail(Failure::missingContext);
  const QUuid projectID = project->remoteID();
  QHash<QUuid, QString> snapshot;
  for (ProjectScript *script : project->scripts())
    if (isStored(script) && script->cloudRevision() && !snapshot.contains(script->id()))
      snapshot.insert(script->id(), *script->cloudRevision());

  QList<CloudProjectScript> rows;
  std::optional<QUuid> cursor;
  bool more = true;
  while (more) {
    TableQuery query = client.from(QStringLiteral("project_scripts"));
    query.select().eq(QStringLiteral("project_id"), projectID);
    if (since) query.gte(QStringLiteral("updated_at"), formatBackendTimestamp(since->addSecs(-60)));
    if (cursor) query.gt(QStringLiteral("id"), cursor->toString(QUuid::WithoutBraces).toLower());
    query.order(QStringLiteral("id")).limit(200);
    const QJsonValue page = co_await query.execute();
    const QList<CloudProjectScript> decoded = decodeRows(page);
    rows.append(decoded);
    more = decoded.size() == 200;
    if (more) cursor = decoded.last().id;
  }

  if (!project || !project->isLive() || !project->context()) fail(Failure::sessionChanged);
  if (!signedInAs(client, user)) fail(Failure::sessionChanged);
  if (reorderingProjects().contains(projectID)) co_return since;

  merge(rows, project, *project->context());
  if (!since) {
    QSet<QUuid> listed;
    for (const CloudProjectScript &row : rows) listed.insert(row.id);
    for (ProjectScript *script : project->scripts()) {
      if (!isStored(script) || !script->cloudRevision() || script->pendingRevision()) continue;
      if (snapshot.value(script->id()) != *script->cloudRevision() || listed.contains(script->id())) continue;
      project->context()->deleteObject(script);
    }
  }
  project->context()->save();

  std::optional<QDateTime> latest = since;
  for (const CloudProjectScript &row : rows) {
    const std::optional<QDateTime> t = parseISO8601Date(row.updated_at);
    if (t && (!latest || *t > *latest)) latest = t;
  }
  co_return latest;
}

QCoro::Task<> reorder(Project *projectArg, QList<QUuid> ids, BackendClient &client) {
  const QPointer<Project> project(projectArg);
  const QUuid user = co_await signedInUserID(client);
  if (!project || !project->isLive() || !project->context()) fail(Failure::missingContext);
  const QList<ProjectScript *> live = project->orderedScripts();
  QSet<QUuid> liveIDs;
  for (const ProjectScript *script : live) liveIDs.insert(script->id());
  if (ids.size() != live.size() || QSet<QUuid>(ids.begin(), ids.end()) != liveIDs) fail(Failure::invalidOrder);
  for (const ProjectScript *script : project->scripts())
    if (isStored(script) && script->pendingRevision()) fail(Failure::pendingEdits);
  const QUuid projectID = project->remoteID();
  if (reorderingProjects().contains(projectID)) fail(Failure::pendingEdits);
  reorderingProjects().insert(projectID);

  QList<QPair<QPointer<ProjectScript>, qint64>> previous;
  for (ProjectScript *script : live) {
    previous.append({script, script->sortOrder()});
    script->setSortOrder(ids.indexOf(script->id()));
  }
  auto restore = [previous, projectID]() {
    for (const auto &entry : previous)
      if (entry.first && entry.first->isLive()) entry.first->setSortOrder(entry.second);
    reorderingProjects().remove(projectID);
  };

  QJsonArray idTexts;
  for (const QUuid &id : ids) idTexts.append(upper(id));
  const QString procedure = QStringLiteral("reorder_project_scripts");
  const QJsonObject params{{QStringLiteral("p_project_id"), upper(projectID)}, {QStringLiteral("p_ids"), idTexts}};
  QJsonValue answer;
  try {
    answer = co_await client.rpc(procedure, params);
  } catch (...) {
    restore();
    throw;
  }
  try {
    if (!project || !project->isLive() || !project->context() || !signedInAs(client, user))
      fail(Failure::sessionChanged);
    merge(decodeRows(answer), project, *project->context());
    project->context()->save();
  } catch (...) {
    restore();
    throw;
  }
  reorderingProjects().remove(projectID);
}

namespace {

void markDeleted(ProjectScript *script, const QUuid &userID, const Clock &serverClock) {
  checkCanSave(script, userID);
  script->setDeletedAt(serverClock.now());
  markPending(script, userID, serverClock);
}

}  // namespace

QCoro::Task<> remove(ProjectScript *scriptArg, BackendClient &client) {
  const QPointer<ProjectScript> script(scriptArg);
  // Stored as a pending edit for the stored session's user before anything waits: neither a stop
  // nor a session that cannot be refreshed offline brings the document back.
  const std::optional<QUuid> stored = currentUserID(client);
  if (stored) markDeleted(script, *stored, client.serverClock());
  const QUuid user = co_await signedInUserID(client);
  if (!stored) markDeleted(script, user, client.serverClock());
  else if (user != *stored) fail(Failure::sessionChanged);
  co_await push(script, client);
}

}  // namespace ScriptDocumentSync
