#include "sync/CustomColumnSync.h"

#include "backend/BackendError.h"
#include "backend/StrictJson.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "platform/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace CustomColumnSync {

namespace {

QString unsentKey(const QUuid &projectID) {
  return QStringLiteral("qv.customColumns.unsent.") + projectID.toString(QUuid::WithoutBraces).toLower();
}

Preferences &preferencesOr(Preferences *preferences) { return preferences ? *preferences : Preferences::standard(); }

void storeUnsent(const QUuid &projectID, const QList<ProjectCustomColumn> &columns, Preferences &preferences) {
  if (columns.isEmpty())
    preferences.remove(unsentKey(projectID));
  else
    preferences.setValue(unsentKey(projectID), ProjectCustomColumn::encodeList(columns));
}

}  // namespace

QList<ProjectCustomColumn> unsentColumns(const QUuid &projectID, Preferences *preferences) {
  const std::optional<QString> text = preferencesOr(preferences).stringValue(unsentKey(projectID));
  if (!text || text->trimmed().isEmpty()) return {};
  return ProjectCustomColumn::decodeList(*text);
}

void markUnsent(const QUuid &projectID, const QList<ProjectCustomColumn> &columns, Preferences *preferences) {
  if (columns.isEmpty()) return;
  QList<ProjectCustomColumn> unsent = unsentColumns(projectID, preferences);
  for (const auto &column : columns) {
    bool replaced = false;
    for (auto &u : unsent)
      if (u.id == column.id) {
        u = column;
        replaced = true;
      }
    if (!replaced) unsent.append(column);
  }
  storeUnsent(projectID, unsent, preferencesOr(preferences));
}

void clearUnsent(const QUuid &projectID, const QList<ProjectCustomColumn> &columns, Preferences *preferences) {
  const QList<ProjectCustomColumn> unsent = unsentColumns(projectID, preferences);
  if (unsent.isEmpty()) return;
  QList<ProjectCustomColumn> left;
  for (const auto &u : unsent)
    if (!columns.contains(u)) left.append(u);
  if (left.size() != unsent.size()) storeUnsent(projectID, left, preferencesOr(preferences));
}

QList<ProjectCustomColumn> decodeColumns(const QJsonValue &value) {
  if (value.isNull() || value.isUndefined()) return {};
  if (!value.isArray()) throw BackendError::decoding(QStringLiteral("custom_columns: expected an array"));
  const QJsonArray array = value.toArray();
  if (array.isEmpty()) return {};
  const QList<ProjectCustomColumn> columns =
      ProjectCustomColumn::decodeList(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
  if (columns.size() != array.size()) throw BackendError::decoding(QStringLiteral("custom_columns: malformed column"));
  return columns;
}

Row Row::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  Row row;
  row.id = json.uuid(QLatin1String("id"));
  row.custom_columns = decodeColumns(object.value(QLatin1String("custom_columns")));
  return row;
}

QJsonObject Params::toJson() const {
  const QString encoded = ProjectCustomColumn::encodeList(p_columns);
  const QJsonArray columns = encoded.isEmpty() ? QJsonArray() : QJsonDocument::fromJson(encoded.toUtf8()).array();
  return QJsonObject{{QStringLiteral("p_project_id"), p_project_id}, {QStringLiteral("p_columns"), columns}};
}

QCoro::Task<> setColumns(QList<ProjectCustomColumn> columns, QPointer<Project> project, ModelContext &context,
                         BackendClient &client) {
  co_await client.session();
  if (!project || !project->isLive()) throw BackendError::cancelled();
  const QString stored = project->customColumnsJSON().trimmed();
  const QJsonDocument storedDoc = QJsonDocument::fromJson(stored.toUtf8());
  const bool emptyArray = storedDoc.isArray() && storedDoc.array().isEmpty();
  if (!stored.isEmpty() && !emptyArray && ProjectCustomColumn::decodeList(stored).isEmpty())
    throw BackendError(BackendError::Kind::invalidInput,
                       QStringLiteral("the stored custom columns cannot be read; refusing to replace them"));
  Params params;
  params.p_project_id = project->remoteID().toString(QUuid::WithoutBraces).toLower();
  params.p_columns = columns;
  const QJsonObject body = params.toJson();
  const QJsonValue answer = co_await client.rpc(QStringLiteral("set_project_custom_columns"), body);
  const QList<ProjectCustomColumn> adopted = decodeColumns(answer);
  if (!project || !project->isLive()) co_return;
  project->setCustomColumns(adopted);
  try {
    context.save();
  } catch (...) {
  }
}

}  // namespace CustomColumnSync
