#pragma once

#include "model/PermissionLevel.h"
#include "model/RoleTag.h"
#include "sync/SyncErrorText.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();
class Project;

// Failures of creating and accepting invites, with their message for the user.
class InviteSyncError final : public SyncUserError {
public:
  enum class Case { underlying, emptyInviteResponse, backendNotReady };
  explicit InviteSyncError(Case c, QString text = {}) : m_case(c), m_text(std::move(text)) {}
  Case errorCase() const { return m_case; }
  // The carried text of `underlying`.
  QString text() const { return m_text; }
  QString errorDescription() const override;

private:
  Case m_case;
  QString m_text;
};

// Expiring invite links of a project: created, listed, revoked, accepted. Nothing local changes.
namespace InviteSync {

struct ProjectInvite {
  QString token;
  PermissionLevel permission = PermissionLevel::viewOnly;
  RoleTag role = RoleTag::other;
  std::optional<QDateTime> expiresAt;
};

struct ManagedInvite {
  QUuid id;
  QString token;
  PermissionLevel permission = PermissionLevel::viewOnly;
  RoleTag role = RoleTag::other;
  std::optional<QDateTime> expiresAt;
  std::optional<QDateTime> revokedAt;
  QUuid createdBy;
  std::optional<QDateTime> createdAt;
  // Not revoked, and without expiry or expiring strictly after `now`.
  bool isActive(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
};

struct CreateInviteParams {
  QString p_project_id;
  QString p_permission;
  QString p_role_label;
  std::optional<QString> p_expires_at;  // written as JSON null when absent
  QJsonObject toJson() const;
};

// Throws only InviteSyncError.
QCoro::Task<ProjectInvite> createInvite(Project *project, PermissionLevel permission, RoleTag role,
                                        std::optional<QDateTime> expiresAt, BackendClient &client = backendClient());
// Revoked and expired invites included, in the backend's order. Throws the backend's error.
QCoro::Task<QList<ManagedInvite>> listInvites(Project *project, BackendClient &client = backendClient());
QCoro::Task<> revokeInvite(QUuid inviteID, BackendClient &client = backendClient());
// The joined project's identifier. Throws only InviteSyncError.
QCoro::Task<QUuid> acceptInvite(QString token, BackendClient &client = backendClient());

// <web base>/invite/<token>
QUrl inviteURL(const QString &token, const BackendClient &client = backendClient());
// The web application's base address followed by `path` and the token unchanged.
QUrl webLink(const QString &path, const QString &token, const BackendClient &client);

// Classifies any failure of the invite services.
InviteSyncError errorMessage(const std::exception &error);
InviteSyncError errorMessage(const std::exception_ptr &error);

}  // namespace InviteSync
