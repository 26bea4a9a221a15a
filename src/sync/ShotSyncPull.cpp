// Shot pull and merge, custom-column read and catch-up. The merge leaves alone every shot with
// unsynced changes, the shot under edit, and shots whose deletion is still pending.
#include "sync/ShotSync.h"

#include "backend/BackendError.h"
#include "backend/StrictJson.h"
#include "backend/SyncStatus.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"
#include "platform/Tr.h"
#include "sync/CustomColumnSync.h"
#include "sync/MergeWrite.h"
#include "sync/PendingDeletes.h"

#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <QUrlQuery>

namespace ShotSync {

namespace {

constexpr int kPageSize = 500;
constexpr int kColumnChunk = 200;
const char *const kPullFailure = "镜头拉取失败：%@";
const char *const kCatchUpFailure = "镜头追赶失败：%@";

bool isLive(const ModelObject *object) { return object && object->isLive(); }

std::optional<QString> trimmedOrNone(const std::optional<QString> &v) {
  if (!v) return std::nullopt;
  const QString t = v->trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QStringList referenceList(const ShotRow &row) {
  if (row.ref_image_paths && !row.ref_image_paths->isEmpty()) return *row.ref_image_paths;
  if (row.ref_image_path) return {*row.ref_image_path};
  return {};
}

// Sets a plain field when different; notes the change.
template <class V>
void setIfDifferent(Shot *shot, V (Shot::*get)() const, void (Shot::*set)(const V &), const V &value, bool &changed) {
  if ((shot->*get)() == value) return;
  (shot->*set)(value);
  changed = true;
}

void applyFields(Shot *shot, const ShotRow &row, bool &changed) {
  if (shot->remoteID() != row.id) {
    shot->setRemoteID(row.id);
    changed = true;
  }
  if (shot->order() != row.order) {
    shot->setOrder(row.order);
    changed = true;
  }
  setIfDifferent(shot, &Shot::shotNumber, &Shot::setShotNumber, row.shot_number, changed);
  setIfDifferent(shot, &Shot::size, &Shot::setSize, row.size.value_or(QString()), changed);
  setIfDifferent(shot, &Shot::movement, &Shot::setMovement, row.movement.value_or(QString()), changed);
  assignIfChanged(shot, &Shot::focalLength, &Shot::setFocalLength, row.focal_length, changed);
  assignIfChanged(shot, &Shot::shootingTime, &Shot::setShootingTime, trimmedOrNone(row.shooting_time), changed);
  assignIfChanged(shot, &Shot::shootingScene, &Shot::setShootingScene, trimmedOrNone(row.shooting_scene), changed);
  setIfDifferent(shot, &Shot::content, &Shot::setContent, row.content.value_or(QString()), changed);
  assignIfChanged(shot, &Shot::dialogue, &Shot::setDialogue, row.dialogue, changed);
  setIfDifferent(shot, &Shot::durationSec, &Shot::setDurationSec, row.duration_sec, changed);
  assignIfChanged(shot, &Shot::note, &Shot::setNote, row.note, changed);
  assignIfChanged(shot, &Shot::takeNote, &Shot::setTakeNote, row.take_note, changed);
  setIfDifferent(shot, &Shot::tags, &Shot::setTags, row.tags.value_or(QStringList()), changed);
  if (row.custom_fields && shot->customFields() != *row.custom_fields) {
    shot->setCustomFields(*row.custom_fields);
    changed = true;
  }
}

// The keeper of two live shots with one remoteID.
bool prefers(const Shot *candidate, const Shot *kept) {
  if (candidate->hasUnsyncedChanges() != kept->hasUnsyncedChanges()) return candidate->hasUnsyncedChanges();
  return candidate->updatedAt() > kept->updatedAt();
}

QUuid sessionUser(BackendClient &client) {
  const auto session = client.currentSession();
  return session ? session->user.id : QUuid();
}

// One page of a project's rows from "project_shots", ordered by "order" then "id".
QCoro::Task<QList<ShotRow>> readPage(BackendClient &client, QString projectID, int offset) {
  BackendRequest request;
  request.method = "POST";
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), projectID);
  request.body = QJsonDocument(params).toJson(QJsonDocument::Compact);
  const QString path = QStringLiteral("rpc/project_shots?order=order.asc,id.asc&offset=%1&limit=%2")
                           .arg(offset)
                           .arg(kPageSize);
  const QJsonValue answer = co_await client.sendRest(path, std::move(request));
  co_return decodeRows<ShotRow>(answer);
}

void recordPullFailure(const std::exception_ptr &error, const char *key, bool reportStatus) {
  if (!reportStatus) return;
  if (!isCancellationError(error)) SyncStatus::shared().recordFailure(qvtr(key, errorDescription(error)));
  SyncStatus::shared().endOperation(false);
}

void recordPullSuccess(bool reportStatus) {
  if (reportStatus) SyncStatus::shared().endOperation(true);
  else SyncStatus::shared().recordSuccess();
}

}  // namespace

std::function<bool(const QUuid &)> &isShotBeingEdited() {
  static std::function<bool(const QUuid &)> predicate = [](const QUuid &) { return false; };
  return predicate;
}

bool &needsRefreshAfterEdit() {
  static bool flag = false;
  return flag;
}

QCoro::Task<> mergeShots(QList<ShotRow> rows, QPointer<Project> project, ModelContext &context,
                         bool skipImagePrefetch, BackendClient &client) {
  QPointer<ModelContext> ctx(&context);
  if (!isLive(project)) co_return;
  const QUuid user = sessionUser(client);
  bool changed = false;

  QSet<QUuid> rowIDs;
  for (const ShotRow &row : std::as_const(rows)) rowIDs.insert(row.id);

  const QList<Shot *> live = project->liveShots();
  QHash<QUuid, Shot *> index;
  for (Shot *shot : live) {
    auto it = index.find(shot->remoteID());
    if (it == index.end()) index.insert(shot->remoteID(), shot);
    else if (prefers(shot, *it)) *it = shot;
  }

  auto guardEdit = [](const QUuid &id) {
    if (!isShotBeingEdited()(id)) return false;
    needsRefreshAfterEdit() = true;
    return true;
  };

  // Shots the server no longer lists.
  for (Shot *shot : live) {
    if (!shot->isLive() || rowIDs.contains(shot->remoteID()) || shot->hasUnsyncedChanges()) continue;
    if (guardEdit(shot->remoteID())) continue;
    context.deleteObject(shot);
    changed = true;
  }
  // Duplicates of one remoteID without local work or takes.
  for (Shot *shot : live) {
    if (!shot->isLive() || index.value(shot->remoteID()) == shot) continue;
    if (shot->hasUnsyncedChanges() || !shot->takes().isEmpty()) continue;
    if (guardEdit(shot->remoteID())) continue;
    context.deleteObject(shot);
    changed = true;
  }

  for (const ShotRow &row : std::as_const(rows)) {
    if (!isLive(project) || !ctx) co_return;
    // A deletion this user made that the backend has not confirmed yet.
    if (PendingDeletes::contains(user, QStringLiteral("shot"), row.id)) continue;
    QPointer<Shot> found = index.value(row.id);
    if (found && (!found->isLive() || found->hasUnsyncedChanges())) continue;
    if (guardEdit(row.id)) continue;

    std::unique_ptr<Shot> created;
    Shot *shot = found.data();
    if (!shot) {
      created = std::make_unique<Shot>(row.order, row.shot_number, QString(), QString(), std::nullopt, std::nullopt,
                                       std::nullopt, QString(), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                       QStringList(), ShotStatus::pending, std::nullopt,
                                       QDateTime::currentDateTimeUtc(), false);
      shot = created.get();
    }
    applyFields(shot, row, changed);

    const QStringList refs = referenceList(row);
    if (!skipImagePrefetch) {
      for (const QString &path : refs) {
        if (path.startsWith(QLatin1Char('/')) || !path.contains(QLatin1Char('/'))) continue;
        try {
          co_await resolveReferenceImage(path, client);
        } catch (...) {
        }
      }
      if (!isLive(project) || !ctx) co_return;
      if (!created) {
        if (!found || !found->isLive() || found->hasUnsyncedChanges()) continue;
      }
    }
    const std::optional<QString> first = refs.isEmpty() ? std::nullopt : std::optional<QString>(refs.first());
    if (shot->refImagePaths() != refs || shot->refImagePath() != first) {
      shot->setAllRefImagePaths(refs);
      changed = true;
    }
    const ShotStatus status = shotStatusFromRaw(row.status).value_or(ShotStatus::pending);
    if (shot->status() != status) {
      shot->setStatus(status);
      changed = true;
    }
    const std::optional<QString> updatedBy =
        row.status_updated_by ? std::optional<QString>(StrictJson::uuidText(*row.status_updated_by)) : std::nullopt;
    assignIfChanged(shot, &Shot::statusUpdatedBy, &Shot::setStatusUpdatedBy, updatedBy, changed);
    if (shot->needsSync()) {
      shot->setNeedsSync(false);
      changed = true;
    }
    if (created) {
      bool exists = false;
      for (Shot *s : project->liveShots())
        if (s->remoteID() == row.id) exists = true;
      if (exists) continue;
      Shot *inserted = context.insert(std::move(created));
      inserted->setProject(project);
      index.insert(row.id, inserted);
      changed = true;
    }
  }
  if (changed && ctx) {
    try {
      ctx->save();
    } catch (...) {
    }
  }
}

QCoro::Task<> pullCustomColumns(QList<QPointer<Project>> projects, ModelContext &context, BackendClient &client) {
  QPointer<ModelContext> ctx(&context);
  QStringList ids;
  for (const QPointer<Project> &p : std::as_const(projects))
    if (p) ids.append(p->remoteID().toString(QUuid::WithoutBraces).toLower());
  if (ids.isEmpty()) co_return;

  QList<CustomColumnSync::Row> rows;
  try {
    for (qsizetype start = 0; start < ids.size(); start += kColumnChunk) {
      const QJsonValue answer = co_await client.from(QStringLiteral("projects"))
                                    .select(QStringLiteral("id,custom_columns"))
                                    .in(QStringLiteral("id"), ids.mid(start, kColumnChunk))
                                    .execute();
      rows.append(decodeRows<CustomColumnSync::Row>(answer));
    }
  } catch (...) {
    co_return;
  }
  QHash<QUuid, QList<ProjectCustomColumn>> byID;
  for (const auto &row : std::as_const(rows))
    if (!byID.contains(row.id)) byID.insert(row.id, row.custom_columns);
  bool changed = false;
  for (const QPointer<Project> &p : std::as_const(projects)) {
    if (!isLive(p) || !byID.contains(p->remoteID())) continue;
    const QList<ProjectCustomColumn> &columns = byID[p->remoteID()];
    if (p->customColumns() != columns) {
      p->setCustomColumns(columns);
      changed = true;
    }
  }
  if (changed && ctx) {
    try {
      ctx->save();
    } catch (...) {
    }
  }
}

QCoro::Task<> pullShots(QPointer<Project> project, ModelContext &context, bool reportStatus, bool skipImagePrefetch,
                        BackendClient &client) {
  if (!project) co_return;
  QPointer<ModelContext> ctx(&context);
  const QString projectID = project->remoteID().toString(QUuid::WithoutBraces).toUpper();
  if (reportStatus) SyncStatus::shared().beginOperation();
  QList<ShotRow> rows;
  std::exception_ptr failure;
  try {
    co_await client.session();
    for (int offset = 0;; offset += kPageSize) {
      const QList<ShotRow> page = co_await readPage(client, projectID, offset);
      rows.append(page);
      if (page.size() != kPageSize) break;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    recordPullFailure(failure, kPullFailure, reportStatus);
    co_return;
  }
  if (ctx) {
    co_await mergeShots(rows, project, *ctx, skipImagePrefetch, client);
    QList<QPointer<Project>> one;
    one.append(project);
    if (ctx) co_await pullCustomColumns(one, *ctx, client);
  }
  recordPullSuccess(reportStatus);
}

QCoro::Task<> catchUp(QList<QPointer<Project>> projects, ModelContext &context, bool reportStatus,
                      bool skipImagePrefetch, BackendClient &client) {
  QPointer<ModelContext> ctx(&context);
  if (reportStatus) SyncStatus::shared().beginOperation();
  QList<ShotRow> rows;
  std::exception_ptr failure;
  try {
    co_await client.session();
    for (int offset = 0;; offset += kPageSize) {
      const QJsonValue answer = co_await client.from(QStringLiteral("shots"))
                                    .select(QStringLiteral("*"))
                                    .order(QStringLiteral("project_id"))
                                    .order(QStringLiteral("order"))
                                    .order(QStringLiteral("id"))
                                    .offset(offset)
                                    .limit(kPageSize)
                                    .execute();
      const QList<ShotRow> page = decodeRows<ShotRow>(answer);
      rows.append(page);
      if (page.size() != kPageSize) break;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    recordPullFailure(failure, kCatchUpFailure, reportStatus);
    co_return;
  }
  QHash<QUuid, QList<ShotRow>> groups;
  for (ShotRow &row : rows) groups[row.project_id].append(std::move(row));
  for (const QPointer<Project> &project : std::as_const(projects)) {
    if (!ctx) break;
    if (!project) continue;
    co_await mergeShots(groups.value(project->remoteID()), project, *ctx, skipImagePrefetch, client);
  }
  if (ctx) co_await pullCustomColumns(projects, *ctx, client);
  recordPullSuccess(reportStatus);
}

}  // namespace ShotSync
