#include "shots/CustomColumnPush.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/TableQuery.h"
#include "sync/CustomColumnSync.h"

#include <QJsonArray>
#include <QSet>

namespace CustomColumnPush {

namespace {

const ProjectCustomColumn *findColumn(const QList<ProjectCustomColumn> &list, const QString &id) {
  for (const auto &c : list)
    if (c.id == id) return &c;
  return nullptr;
}

bool holdsChange(const QList<ProjectCustomColumn> &stored, const QStringList &touched,
                 const QList<ProjectCustomColumn> &after) {
  return applyChange(stored, touched, after) == stored;
}

}  // namespace

QStringList touchedIDs(const QList<ProjectCustomColumn> &before, const QList<ProjectCustomColumn> &after) {
  QStringList ids;
  for (const auto &c : after) {
    const auto *old = findColumn(before, c.id);
    if ((!old || !(*old == c)) && !ids.contains(c.id)) ids.append(c.id);
  }
  for (const auto &c : before)
    if (!findColumn(after, c.id) && !ids.contains(c.id)) ids.append(c.id);
  return ids;
}

QList<ProjectCustomColumn> applyChange(QList<ProjectCustomColumn> base, const QStringList &touched,
                                       const QList<ProjectCustomColumn> &after) {
  for (const auto &id : touched) {
    const auto *wanted = findColumn(after, id);
    qsizetype at = -1;
    for (qsizetype i = 0; i < base.size() && at < 0; ++i)
      if (base[i].id == id) at = i;
    if (wanted && at >= 0)
      base[at] = *wanted;
    else if (wanted)
      base.append(*wanted);
    else if (at >= 0)
      base.removeAt(at);
  }
  return base;
}

QCoro::Task<QList<ProjectCustomColumn>> fetch(QUuid projectID, BackendClient &client) {
  const QString id = projectID.toString(QUuid::WithoutBraces).toLower();
  const TableQuery query = client.from(QStringLiteral("projects")).select(QStringLiteral("id,custom_columns")).eq(QStringLiteral("id"), id);
  const QJsonValue answer = co_await query.execute();
  const QJsonArray rows = answer.toArray();
  if (!answer.isArray() || rows.size() != 1 || !rows.first().isObject())
    throw BackendError::decoding(QStringLiteral("projects: the project's custom columns were not found"));
  co_return CustomColumnSync::Row::fromJson(rows.first().toObject()).custom_columns;
}

QCoro::Task<QList<ProjectCustomColumn>> push(QUuid projectID, QList<ProjectCustomColumn> before,
                                             QList<ProjectCustomColumn> after, BackendClient &client) {
  const QStringList touched = touchedIDs(before, after);
  co_await client.session();
  QList<ProjectCustomColumn> stored = co_await fetch(projectID, client);
  int attempt = 0;
  while (attempt < 3 && !holdsChange(stored, touched, after)) {
    ++attempt;
    CustomColumnSync::Params params;
    params.p_project_id = projectID.toString(QUuid::WithoutBraces).toLower();
    params.p_columns = applyChange(stored, touched, after);
    const QJsonObject body = params.toJson();
    const QString procedure = QStringLiteral("set_project_custom_columns");
    const QJsonValue answer = co_await client.rpc(procedure, body);
    CustomColumnSync::decodeColumns(answer);  // a malformed answer fails the push
    // Read again: a member whose write was based on an older list may have replaced ours.
    stored = co_await fetch(projectID, client);
  }
  if (!holdsChange(stored, touched, after))
    throw BackendError(BackendError::Kind::http, QStringLiteral("the custom columns were changed by another member; try again"));
  co_return stored;
}

}  // namespace CustomColumnPush
