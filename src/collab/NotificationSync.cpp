#include "collab/NotificationSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "backend/StrictJson.h"

#include <QJsonArray>

namespace NotificationSync {

NotificationRow NotificationRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  NotificationRow row;
  row.id = json.uuid(QLatin1String("id"));
  row.kind = json.text(QLatin1String("kind"));
  row.project_id = json.uuid(QLatin1String("project_id"));
  row.project_name = json.text(QLatin1String("project_name"));
  row.shot_id = json.optionalUuid(QLatin1String("shot_id"));
  row.shot_number = json.optionalText(QLatin1String("shot_number"));
  row.actor_id = json.optionalUuid(QLatin1String("actor_id"));
  row.actor_name = json.optionalText(QLatin1String("actor_name"));
  row.body = json.optionalText(QLatin1String("body"));
  const QJsonValue mention = object.value(QLatin1String("is_mention"));
  if (!mention.isBool()) throw BackendError::decoding(QStringLiteral("is_mention: expected a boolean"));
  row.is_mention = mention.toBool();
  row.read_at = json.optionalText(QLatin1String("read_at"));
  row.created_at = json.optionalText(QLatin1String("created_at"));
  return row;
}

double NotificationRow::createdAtSeconds() const {
  const auto at = parseBackendTimestamp(created_at);
  return at ? double(at->toMSecsSinceEpoch()) / 1000.0 : 0.0;
}

namespace {

QCoro::Task<QList<NotificationRow>> fetchFrom(QString procedure, int limit, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_limit"), limit);
  const QJsonValue answer = co_await client.rpc(procedure, params);
  co_return decodeRows<NotificationRow>(answer);
}

}  // namespace

QCoro::Task<QList<NotificationRow>> fetchNotifications(int limit, BackendClient &client) {
  const QString current = QStringLiteral("my_notifications_v2");
  const QString older = QStringLiteral("my_notifications");
  bool fallBack = false;
  QList<NotificationRow> rows;
  try {
    rows = co_await fetchFrom(current, limit, client);
  } catch (...) {
    fallBack = true;  // the first error is never reported
  }
  if (fallBack) rows = co_await fetchFrom(older, limit, client);
  co_return rows;
}

}  // namespace NotificationSync
