#include "sync/CustomColumnSync.h"

#include "backend/BackendError.h"
#include "backend/StrictJson.h"
#include "model/ModelContext.h"
#include "model/Project.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace CustomColumnSync {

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
