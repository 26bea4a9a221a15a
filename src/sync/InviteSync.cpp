/*
 * Creates, lists, revokes and accepts project invite links through backend procedures, and builds
 * the web address that carries a token. Each request awaits the client's session and then makes
 * one procedure call; all but revoking decode the answer into plain values. Creating and accepting
 * catch whatever fails and pass it through errorMessage, which picks the case shown to the user;
 * listing and revoking let the error through as it came. No state is kept between calls.
 */
#include "sync/InviteSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "backend/ProjectInviteLinkRow.h"
#include "backend/ProjectInviteRecordRow.h"
#include "backend/StrictJson.h"
#include "model/Project.h"
#include "platform/Tr.h"

using SyncErrorText::upperUuid;

QString InviteSyncError::errorDescription() const {
  switch (m_case) {
  case Case::underlying:
    return m_text;
  case Case::emptyInviteResponse:
    return qvtr("没有生成邀请链接，请稍后重试");
  case Case::backendNotReady:
    return qvtr("邀请链接服务还没配置完成。请先在 Supabase 执行 invite_links.sql。");
  }
  return {};
}

namespace InviteSync {

bool ManagedInvite::isActive(const QDateTime &now) const {
  if (revokedAt) return false;
  if (!expiresAt) return true;
  return *expiresAt > now;
}

QJsonObject CreateInviteParams::toJson() const {
  return {{QStringLiteral("p_project_id"), p_project_id},
          {QStringLiteral("p_permission"), p_permission},
          {QStringLiteral("p_role_label"), p_role_label},
          {QStringLiteral("p_expires_at"), p_expires_at ? QJsonValue(*p_expires_at) : QJsonValue(QJsonValue::Null)}};
}

QCoro::Task<ProjectInvite> createInvite(Project *project, PermissionLevel permission, RoleTag role,
                                        std::optional<QDateTime> expiresAt, BackendClient &client) {
  // Errors thrown below, including the cancelled and empty-answer ones, are held here and
  // converted after the handler, which keeps the promise that nothing but InviteSyncError gets
  // out.
  std::exception_ptr failure;
  try {
    co_await client.session();
    if (!project || !project->isLive()) throw BackendError::cancelled();
    const CreateInviteParams params{upperUuid(project->remoteID()), serverValue(permission), RoleTags::rawValue(role),
                                    expiresAt ? std::optional(formatBackendTimestamp(*expiresAt)) : std::nullopt};
    const QJsonValue answer = co_await client.rpc(QStringLiteral("create_project_invite"), params.toJson());
    const auto rows = decodeRows<ProjectInviteLinkRow>(answer);
    if (rows.isEmpty()) throw InviteSyncError(InviteSyncError::Case::emptyInviteResponse);
    const ProjectInviteLinkRow &row = rows.first();
    ProjectInvite invite;
    invite.token = row.token;
    invite.permission = permissionLevelFromServerValue(row.permission);
    // An absent label and one that fromRaw does not know both end in the requested role, so the
    // invite has a role either way.
    invite.role = RoleTags::fromRaw(row.role_label.value_or(RoleTags::rawValue(role))).value_or(role);
    invite.expiresAt = parseBackendTimestamp(row.expires_at);
    co_return invite;
  } catch (...) {
    failure = std::current_exception();
  }
  throw errorMessage(failure);
}

QCoro::Task<QList<ManagedInvite>> listInvites(Project *project, BackendClient &client) {
  co_await client.session();
  if (!project || !project->isLive()) throw BackendError::cancelled();
  const QJsonValue answer = co_await client.rpc(
      QStringLiteral("list_project_invites"), SyncErrorText::params("p_project_id", upperUuid(project->remoteID())));
  QList<ManagedInvite> invites;
  for (const ProjectInviteRecordRow &row : decodeRows<ProjectInviteRecordRow>(answer)) {
    ManagedInvite invite;
    invite.id = row.id;
    invite.token = row.token;
    invite.createdBy = row.created_by;
    invite.permission = permissionLevelFromServerValue(row.permission);
    // No requested role exists here to fall back on, so an absent or unknown label becomes
    // `other`.
    invite.role = RoleTags::fromRaw(row.role_label.value_or(QStringLiteral("other"))).value_or(RoleTag::other);
    invite.expiresAt = parseBackendTimestamp(row.expires_at);
    invite.revokedAt = parseBackendTimestamp(row.revoked_at);
    invite.createdAt = parseBackendTimestamp(row.created_at);
    invites.append(invite);
  }
  co_return invites;
}

QCoro::Task<> revokeInvite(QUuid inviteID, BackendClient &client) {
  co_await client.session();
  co_await client.rpc(QStringLiteral("revoke_project_invite"), SyncErrorText::params("p_invite_id", upperUuid(inviteID)));
}

QCoro::Task<QUuid> acceptInvite(QString token, BackendClient &client) {
  std::exception_ptr failure;
  try {
    co_await client.session();
    const QJsonValue answer = co_await client.rpc(QStringLiteral("accept_project_invite"),
                                                  SyncErrorText::params("p_token", token.trimmed()));
    // An answer that is not a text, or a text that does not parse as a UUID, ends as a decoding
    // error.
    const auto id = answer.isString() ? StrictJson::parseUuid(answer.toString()) : std::nullopt;
    if (!id) throw BackendError::decoding(QStringLiteral("expected the project's UUID"));
    co_return *id;
  } catch (...) {
    failure = std::current_exception();
  }
  throw errorMessage(failure);
}

QUrl webLink(const QString &path, const QString &token, const BackendClient &client) {
  // Trailing slashes go because inviteURL's path starts with its own: a base ending in two slashes
  // still yields a single one before "invite".
  QString base = client.config().webOrigin.toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + path + token);
}

QUrl inviteURL(const QString &token, const BackendClient &client) {
  return webLink(QStringLiteral("/invite/"), token, client);
}

InviteSyncError errorMessage(const std::exception &error) {
  // Must come first: an emptyInviteResponse thrown in createInvite would otherwise be rewrapped as
  // another case and lose its message.
  if (const auto *own = dynamic_cast<const InviteSyncError *>(&error)) return *own;
  const QString text = SyncErrorText::lowerCombined(error);
  // Checked before the permission phrases, so a text holding both kinds reports backendNotReady.
  // contains() is case sensitive here, so a new phrase has to be in lower case to match the
  // lowered text.
  for (const char *phrase : {"could not find the function", "pgrst202", "schema cache", "does not exist"})
    if (text.contains(QLatin1String(phrase))) return InviteSyncError(InviteSyncError::Case::backendNotReady);
  if (text.contains(QLatin1String("insufficient permission")) || text.contains(QLatin1String("permission denied")))
    return InviteSyncError(InviteSyncError::Case::underlying,
                           qvtr("无法生成邀请链接：需要项目所有者或可编辑权限，且该项目需已同步到云端。"));
  return InviteSyncError(InviteSyncError::Case::underlying, SyncErrorText::localizedDescription(error));
}

// Rethrows to regain the exception's type, then uses the overload above; something not derived
// from std::exception gets a fixed text. `error` must not be null, which holds for callers that
// take it from current_exception() inside a handler.
InviteSyncError errorMessage(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return errorMessage(e);
  } catch (...) {
    return InviteSyncError(InviteSyncError::Case::underlying, QStringLiteral("unknown error"));
  }
}

}  // namespace InviteSync
