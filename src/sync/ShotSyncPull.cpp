// Shot pull and merge, custom-column read and catch-up. The merge takes every field of a shot
// except those edited locally and not yet confirmed and the open cell's field of the shot under
// edit; it leaves alone shots whose deletion is still pending and shots written after the pull's
// request. Listings are read by pages in id order, and a shot missing from one
// is deleted only after a read by its id confirms that the backend no longer has it.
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
#include "sync/SyncSequence.h"
#include "sync/SyncValues.h"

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
const QString kShotKind = QStringLiteral("shot");

using SyncValues::isLive;

using SyncValues::trimmedOrNone;

QStringList referenceList(const ShotRow &row) {
  if (row.ref_image_paths && !row.ref_image_paths->isEmpty()) return *row.ref_image_paths;
  if (row.ref_image_path) return {*row.ref_image_path};
  return {};
}

// The keeper of two live shots with one remoteID.
bool prefers(const Shot *candidate, const Shot *kept) {
  if (candidate->hasUnsyncedChanges() != kept->hasUnsyncedChanges()) return candidate->hasUnsyncedChanges();
  return candidate->updatedAt() > kept->updatedAt();
}

using SyncValues::lowerID;

// One page of a listing: at most kPageSize rows in id order after `after` (from the start when
// empty).
using PageReader = std::function<QCoro::Task<QList<ShotRow>>(QString after)>;

// Reads a whole listing page by page, each page after the last id read: a row that exists
// throughout is read exactly once, whatever others insert, delete or reorder meanwhile.
QCoro::Task<QList<ShotRow>> readAllByID(PageReader readPage) {
  QList<ShotRow> rows;
  QString after;
  bool more = true;
  while (more) {
    const QList<ShotRow> page = co_await readPage(after);
    rows.append(page);
    more = page.size() == kPageSize;
    if (!page.isEmpty()) after = lowerID(page.last().id);
  }
  co_return rows;
}

QCoro::Task<QList<ShotRow>> readProjectPage(BackendClient &client, QString projectID, QString after) {
  BackendRequest request;
  request.method = "POST";
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), projectID);
  request.body = QJsonDocument(params).toJson(QJsonDocument::Compact);
  QString path = QStringLiteral("rpc/project_shots?order=id.asc&limit=%1").arg(kPageSize);
  if (!after.isEmpty()) path += QStringLiteral("&id=gt.") + TableQuery::encodeValue(after);
  const QJsonValue answer = co_await client.sendRest(path, std::move(request));
  co_return decodeRows<ShotRow>(answer);
}

QCoro::Task<QList<ShotRow>> readAllShotsPage(BackendClient &client, QString after) {
  TableQuery query = client.from(QStringLiteral("shots"));
  query.select(QStringLiteral("*")).order(QStringLiteral("id")).limit(kPageSize);
  if (!after.isEmpty()) query.gt(QStringLiteral("id"), after);
  const QJsonValue answer = co_await query.execute();
  co_return decodeRows<ShotRow>(answer);
}

// Live shots of `project` that `rows` do not list and that hold nothing unsent: deleted only when
// a read by id confirms it.
QStringList missingFrom(const QList<ShotRow> &rows, const Project *project) {
  QSet<QUuid> listed;
  for (const ShotRow &row : rows) listed.insert(row.id);
  QStringList ids;
  for (const Shot *shot : project->liveShots())
    if (!listed.contains(shot->remoteID()) && !shot->hasUnsyncedChanges()) ids.append(lowerID(shot->remoteID()));
  return ids;
}

// The rows among `ids` that the backend still has (read by id, in chunks).
QCoro::Task<QList<ShotRow>> readLiveRows(BackendClient &client, QStringList ids) {
  QList<ShotRow> rows;
  for (qsizetype start = 0; start < ids.size(); start += kColumnChunk) {
    TableQuery query = client.from(QStringLiteral("shots"));
    query.select(QStringLiteral("*")).in(QStringLiteral("id"), ids.mid(start, kColumnChunk));
    const QJsonValue answer = co_await query.execute();
    rows.append(decodeRows<ShotRow>(answer));
  }
  co_return rows;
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

enum class RowOutcome { unchanged, changed, stop };

// Asks the table for a refresh when the editor of a shot that a merge touched closes.
bool guardEdit(const QUuid &id) {
  if (!isShotBeingEdited()(id)) return false;
  needsRefreshAfterEdit() = true;
  return true;
}

// Applies one row: skips pending deletes and rows older than a local write; creates a missing
// shot; merges the fields of a known one.
QCoro::Task<RowOutcome> mergeRow(ShotRow row, QPointer<Project> project, ModelContext *context,
                                 QHash<QUuid, Shot *> *index, quint64 requestStamp,
                                 bool skipImagePrefetch, BackendClient &client) {
  if (!isLive(project)) co_return RowOutcome::stop;
  if (PendingDeletes::contains(*context, kShotKind, row.id)) co_return RowOutcome::unchanged;
  if (SyncSequence::writtenSince(kShotKind, row.id, requestStamp)) co_return RowOutcome::unchanged;
  QPointer<Shot> found = index->value(row.id);
  if (found && !found->isLive()) co_return RowOutcome::unchanged;

  if (!skipImagePrefetch) {
    const QStringList refs = referenceList(row);
    for (qsizetype i = 0; i < refs.size(); ++i) {
      const QString path = refs.at(i);
      if (!path.startsWith(QLatin1Char('/')) && path.contains(QLatin1Char('/'))) {
        try {
          co_await resolveReferenceImage(path, client);
        } catch (...) {
        }
      }
    }
    if (!isLive(project)) co_return RowOutcome::stop;
    if (found && !found->isLive()) co_return RowOutcome::unchanged;
    if (SyncSequence::writtenSince(kShotKind, row.id, requestStamp)) co_return RowOutcome::unchanged;
  }

  bool changed = false;
  if (found) {
    changed = mergeFields(found, row);
  } else {
    // Without a wait the index is current; after one, other work may have added the shot.
    bool exists = false;
    if (skipImagePrefetch) {
      const Shot *known = index->value(row.id);
      exists = known && known->isLive();
    } else {
      for (Shot *s : project->liveShots())
        if (s->remoteID() == row.id) exists = true;
    }
    if (!exists) {
      const ModelObject::RemoteWrite remote;
      auto created = std::make_unique<Shot>(row.order, row.shot_number, QString(), QString(), std::nullopt, std::nullopt,
                                            std::nullopt, QString(), std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, QStringList(), ShotStatus::pending, std::nullopt,
                                            QDateTime::currentDateTimeUtc(), false);
      mergeFields(created.get(), row);
      Shot *inserted = context->insert(std::move(created));
      inserted->setProject(project);
      index->insert(row.id, inserted);
      changed = true;
    }
  }
  SyncSequence::noteMerged(kShotKind, row.id, requestStamp);
  co_return changed ? RowOutcome::changed : RowOutcome::unchanged;
}

const QHash<QString, QString> &columnFields() {
  static const QHash<QString, QString> fields{
      {QStringLiteral("num"), QStringLiteral("shot_number")},
      {QStringLiteral("content"), QStringLiteral("content")},
      {QStringLiteral("col.size"), QStringLiteral("size")},
      {QStringLiteral("col.movement"), QStringLiteral("movement")},
      {QStringLiteral("col.focalLength"), QStringLiteral("focal_length")},
      {QStringLiteral("col.shootingTime"), QStringLiteral("shooting_time")},
      {QStringLiteral("col.shootingScene"), QStringLiteral("shooting_scene")},
      {QStringLiteral("col.dialogue"), QStringLiteral("dialogue")},
      {QStringLiteral("col.note"), QStringLiteral("note")},
      {QStringLiteral("col.takeNote"), QStringLiteral("take_note")},
      {QStringLiteral("col.duration"), QStringLiteral("duration_sec")},
      {QStringLiteral("col.tags"), QStringLiteral("tags")},
      {QStringLiteral("thumb"), QStringLiteral("ref_image_paths")},
  };
  return fields;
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

QString &columnBeingEdited() {
  static QString column;
  return column;
}

QString syncFieldOfColumn(const QString &columnID) {
  if (columnID.startsWith(QLatin1String("custom:"))) return QStringLiteral("custom_fields");
  return columnFields().value(columnID);
}

bool mergeFields(Shot *shot, const ShotRow &row) {
  const ModelObject::RemoteWrite remote;
  bool changed = false;
  // Marks left without a pending push are stale: the backend's values stand.
  if (!shot->needsSync() && !shot->unsyncedFields().isEmpty()) {
    shot->setUnsyncedFields(UnsyncedFields());
    changed = true;
  }
  const bool underEdit = shot->isLive() && isShotBeingEdited()(shot->remoteID());
  const QString openField = underEdit ? syncFieldOfColumn(columnBeingEdited()) : QString();
  const auto take = [&](const char *name, bool differs) {
    if (!differs) return false;
    const QString field = QLatin1String(name);
    if (shot->keepsLocal(field)) return false;
    // The open cell's field (every field when the cell is not known) waits for the editor to close.
    if (underEdit && (openField.isEmpty() || field == openField)) {
      needsRefreshAfterEdit() = true;
      return false;
    }
    changed = true;
    return true;
  };
  if (shot->remoteID() != row.id) {
    shot->setRemoteID(row.id);
    changed = true;
  }
  if (take("order", shot->order() != row.order)) shot->setOrder(row.order);
  if (take("shot_number", shot->shotNumber() != row.shot_number)) shot->setShotNumber(row.shot_number);
  const QString size = row.size.value_or(QString());
  if (take("size", shot->size() != size)) shot->setSize(size);
  const QString movement = row.movement.value_or(QString());
  if (take("movement", shot->movement() != movement)) shot->setMovement(movement);
  if (take("focal_length", shot->focalLength() != row.focal_length)) shot->setFocalLength(row.focal_length);
  const std::optional<QString> time = trimmedOrNone(row.shooting_time);
  if (take("shooting_time", shot->shootingTime() != time)) shot->setShootingTime(time);
  const std::optional<QString> scene = trimmedOrNone(row.shooting_scene);
  if (take("shooting_scene", shot->shootingScene() != scene)) shot->setShootingScene(scene);
  const QString content = row.content.value_or(QString());
  if (take("content", shot->content() != content)) shot->setContent(content);
  if (take("dialogue", shot->dialogue() != row.dialogue)) shot->setDialogue(row.dialogue);
  if (take("duration_sec", shot->durationSec() != row.duration_sec)) shot->setDurationSec(row.duration_sec);
  if (take("note", shot->note() != row.note)) shot->setNote(row.note);
  if (take("take_note", shot->takeNote() != row.take_note)) shot->setTakeNote(row.take_note);
  const QStringList tags = row.tags.value_or(QStringList());
  if (take("tags", shot->tags() != tags)) shot->setTags(tags);
  if (row.custom_fields && take("custom_fields", shot->customFields() != *row.custom_fields))
    shot->setCustomFields(*row.custom_fields);
  const QStringList refs = referenceList(row);
  const std::optional<QString> first = refs.isEmpty() ? std::nullopt : std::optional<QString>(refs.first());
  if (take("ref_image_paths", shot->refImagePaths() != refs || shot->refImagePath() != first))
    shot->setAllRefImagePaths(refs);
  if (!shot->pendingStatusToken()) {
    const ShotStatus status = shotStatusFromRaw(row.status).value_or(ShotStatus::pending);
    if (shot->status() != status) {
      shot->setStatus(status);
      changed = true;
    }
    const std::optional<QString> updatedBy =
        row.status_updated_by ? std::optional<QString>(StrictJson::uuidText(*row.status_updated_by)) : std::nullopt;
    assignIfChanged(shot, &Shot::statusUpdatedBy, &Shot::setStatusUpdatedBy, updatedBy, changed);
  }
  return changed;
}

QCoro::Task<> mergeShots(QList<ShotRow> rows, QPointer<Project> project, ModelContext &context, quint64 requestStamp,
                         bool skipImagePrefetch, BackendClient &client) {
  if (!isLive(project)) co_return;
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

  // Shots the server no longer lists.
  for (Shot *shot : live) {
    if (!shot->isLive() || rowIDs.contains(shot->remoteID()) || shot->hasUnsyncedChanges()) continue;
    if (SyncSequence::writtenSince(kShotKind, shot->remoteID(), requestStamp)) continue;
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

  bool stop = false;
  for (qsizetype i = 0; i < rows.size() && !stop; ++i) {
    const RowOutcome outcome =
        co_await mergeRow(rows.at(i), project, &context, &index, requestStamp, skipImagePrefetch, client);
    if (outcome == RowOutcome::stop) stop = true;
    else if (outcome == RowOutcome::changed) changed = true;
  }
  if (stop) co_return;
  if (changed) {
    try {
      context.save();
    } catch (...) {
    }
  }
}

QCoro::Task<> pullCustomColumns(QList<QPointer<Project>> projects, ModelContext &context, BackendClient &client) {
  QStringList ids;
  for (const QPointer<Project> &p : std::as_const(projects))
    if (p) ids.append(p->remoteID().toString(QUuid::WithoutBraces).toLower());
  if (ids.isEmpty()) co_return;

  QList<CustomColumnSync::Row> rows;
  try {
    for (qsizetype start = 0; start < ids.size(); start += kColumnChunk) {
      TableQuery query = client.from(QStringLiteral("projects"));
      query.select(QStringLiteral("id,custom_columns")).in(QStringLiteral("id"), ids.mid(start, kColumnChunk));
      const QJsonValue answer = co_await query.execute();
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
  if (changed) {
    try {
      context.save();
    } catch (...) {
    }
  }
}

QCoro::Task<> pullShots(QPointer<Project> project, ModelContext &context, bool reportStatus, bool skipImagePrefetch,
                        BackendClient &client) {
  if (!project) co_return;
  const SyncSequence::PullWindow window;
  const QString projectID = project->remoteID().toString(QUuid::WithoutBraces).toUpper();
  if (reportStatus) SyncStatus::shared().beginOperation();
  QList<ShotRow> rows;
  std::exception_ptr failure;
  try {
    co_await client.session();
    PageReader page = [&client, projectID](QString after) { return readProjectPage(client, projectID, after); };
    rows = co_await readAllByID(std::move(page));
    if (!project) throw BackendError::cancelled();
    const QStringList missing = missingFrom(rows, project);
    if (!missing.isEmpty()) {
      const QList<ShotRow> live = co_await readLiveRows(client, missing);
      rows.append(live);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    recordPullFailure(failure, kPullFailure, reportStatus);
    co_return;
  }
  co_await mergeShots(rows, project, context, window.stamp(), skipImagePrefetch, client);
  QList<QPointer<Project>> one;
  one.append(project);
  co_await pullCustomColumns(one, context, client);
  recordPullSuccess(reportStatus);
}

QCoro::Task<> catchUp(QList<QPointer<Project>> projects, ModelContext &context, bool reportStatus,
                      bool skipImagePrefetch, BackendClient &client) {
  const SyncSequence::PullWindow window;
  if (reportStatus) SyncStatus::shared().beginOperation();
  QHash<QUuid, QList<ShotRow>> groups;
  std::exception_ptr failure;
  try {
    co_await client.session();
    PageReader page = [&client](QString after) { return readAllShotsPage(client, after); };
    const QList<ShotRow> rows = co_await readAllByID(std::move(page));
    for (const ShotRow &row : rows) groups[row.project_id].append(row);
    QStringList missing;
    for (const QPointer<Project> &project : std::as_const(projects))
      if (isLive(project)) missing.append(missingFrom(groups.value(project->remoteID()), project));
    if (!missing.isEmpty()) {
      const QList<ShotRow> live = co_await readLiveRows(client, missing);
      for (const ShotRow &row : live) groups[row.project_id].append(row);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    recordPullFailure(failure, kCatchUpFailure, reportStatus);
    co_return;
  }
  for (qsizetype i = 0; i < projects.size(); ++i) {
    const QPointer<Project> project = projects.at(i);
    const QList<ShotRow> group = project ? groups.value(project->remoteID()) : QList<ShotRow>();
    if (project) co_await mergeShots(group, project, context, window.stamp(), skipImagePrefetch, client);
  }
  co_await pullCustomColumns(projects, context, client);
  recordPullSuccess(reportStatus);
}

}  // namespace ShotSync
