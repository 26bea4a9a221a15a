#include "shots/ShotTableLayoutSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"

#include <QJsonArray>

namespace ShotTableLayoutSync {

namespace {

QString lowerID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

}  // namespace

QJsonObject GetParams::toJson() const { return {{QStringLiteral("p_project_id"), p_project_id}}; }

QJsonObject SetParams::toJson() const {
  return {{QStringLiteral("p_project_id"), p_project_id}, {QStringLiteral("p_preferences"), p_preferences.toJson()}};
}

QList<Row> decodeRows(const QJsonValue &answer) {
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("shot table layout: expected an array"));
  QList<Row> rows;
  for (const auto &item : answer.toArray()) {
    const auto preferences = item.toObject().value(QLatin1String("preferences"));
    if (!item.isObject() || !preferences.isObject())
      throw BackendError::decoding(QStringLiteral("shot table layout: row without preferences"));
    auto decoded = ShotTableLayoutPreferences::fromJson(preferences.toObject());
    if (!decoded) throw BackendError::decoding(QStringLiteral("shot table layout: malformed preferences"));
    rows.append(Row{std::move(*decoded)});
  }
  return rows;
}

QCoro::Task<std::optional<ShotTableLayoutPreferences>> fetch(QUuid projectID, BackendClient &client) {
  co_await client.session();
  const std::optional<QUuid> user = currentUserID(client);
  const GetParams params{lowerID(projectID)};
  const QJsonObject body = params.toJson();
  const QString procedure = QStringLiteral("get_shot_table_layout_preferences");
  const QJsonValue answer = co_await client.rpc(procedure, body);
  // Signed out or another user signed in while the call ran.
  if (!user || currentUserID(client) != user) throw BackendError::cancelled();
  const QList<Row> rows = decodeRows(answer);
  if (rows.isEmpty()) co_return std::nullopt;
  co_return rows.first().preferences;
}

QCoro::Task<> push(ShotTableLayoutPreferences preferences, QUuid projectID, BackendClient &client) {
  co_await client.session();
  if (!currentUserID(client)) throw BackendError::cancelled();
  const SetParams params{lowerID(projectID), preferences};
  const QJsonObject body = params.toJson();
  const QString procedure = QStringLiteral("set_shot_table_layout_preferences");
  co_await client.rpcRaw(procedure, body);
}

}  // namespace ShotTableLayoutSync
