#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// The invite just created for a project (answer of "create_project_invite").
// Field names are the JSON keys; times stay as the text the backend sent.
struct ProjectInviteLinkRow {
  QString token;
  QString permission;
  std::optional<QString> role_label;
  std::optional<QString> expires_at;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static ProjectInviteLinkRow fromJson(const QJsonObject &object);
  // The same keys in field order; absent optional fields are left out.
  QJsonObject toJson() const;
};
