#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// One invite of a project as listed for management ("list_project_invites").
// Field names are the JSON keys; times stay as the text the backend sent.
struct ProjectInviteRecordRow {
  QUuid id;
  QUuid project_id;
  QString token;
  QString permission;
  std::optional<QString> role_label;
  std::optional<QString> expires_at;
  std::optional<QString> revoked_at;
  QUuid created_by;
  std::optional<QString> created_at;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static ProjectInviteRecordRow fromJson(const QJsonObject &object);
  // The same keys in field order; absent optional fields are left out.
  QJsonObject toJson() const;
};
