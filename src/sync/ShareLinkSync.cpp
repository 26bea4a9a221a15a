/*
 * Reads and switches a project's public link through two backend procedures that share one helper,
 * and builds the link's address from its token. The helper waits for the session, sends the
 * project id and decodes the rows strictly.
 */
#include "sync/ShareLinkSync.h"

#include "backend/BackendClient.h"
#include "backend/StrictJson.h"
#include "model/Project.h"
#include "sync/InviteSync.h"
#include "sync/SyncErrorText.h"

namespace ShareLinkSync {

ShareStatus ShareStatus::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ShareStatus status;
  status.token = json.text(QLatin1String("token"));
  // The type is checked by hand because toBool would quietly turn a missing or mistyped value into
  // false.
  const QJsonValue enabled = object.value(QLatin1String("enabled"));
  if (!enabled.isBool()) throw BackendError::decoding(QStringLiteral("\"enabled\" is not a boolean"));
  status.enabled = enabled.toBool();
  return status;
}

namespace {

QCoro::Task<std::optional<ShareStatus>> call(QString procedure, Project *project, std::optional<bool> enabled,
                                             BackendClient &client) {
  co_await client.session();
  if (!project || !project->isLive()) throw BackendError::cancelled();
  QJsonObject params{{QStringLiteral("p_project_id"), SyncErrorText::upperUuid(project->remoteID())}};
  // Left out for a status query, so one helper serves both procedures.
  if (enabled) params.insert(QStringLiteral("p_enabled"), *enabled);
  const auto rows = decodeRows<ShareStatus>(co_await client.rpc(procedure, params));
  // No row means that there is no link state to report; otherwise only the first row counts.
  if (rows.isEmpty()) co_return std::nullopt;
  co_return rows.first();
}

}  // namespace

QCoro::Task<std::optional<ShareStatus>> fetchStatus(Project *project, BackendClient &client) {
  return call(QStringLiteral("get_project_share"), project, std::nullopt, client);
}

QCoro::Task<std::optional<ShareStatus>> setEnabled(Project *project, bool enabled, BackendClient &client) {
  return call(QStringLiteral("set_project_share"), project, enabled, client);
}

QUrl shareURL(const QString &token, const BackendClient &client) {
  return InviteSync::webLink(QStringLiteral("/s/"), token, client);
}

}  // namespace ShareLinkSync
