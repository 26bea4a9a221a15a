#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// One member of a team (answer of "team_member_directory").
// Field names are the JSON keys; times stay as the text the backend sent.
struct TeamMemberDirectoryRow {
  QUuid id;
  QUuid team_id;
  QUuid user_id;
  std::optional<QString> display_name;
  std::optional<QString> email;
  std::optional<QString> masked_phone;
  std::optional<QString> avatar_path;
  std::optional<QString> role_label;
  QString team_role;
  std::optional<QString> created_at;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static TeamMemberDirectoryRow fromJson(const QJsonObject &object);
  // The same keys in field order; absent optional fields are left out.
  QJsonObject toJson() const;
};
