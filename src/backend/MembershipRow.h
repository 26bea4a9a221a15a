#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// One member of a project (table "memberships").
// Field names are the JSON keys; times stay as the text the backend sent.
struct MembershipRow {
  QUuid id;
  QUuid project_id;
  QUuid user_id;
  std::optional<QString> display_name;
  std::optional<QString> role_label;
  QString permission;
  std::optional<QString> created_at;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static MembershipRow fromJson(const QJsonObject &object);
  // The same keys in field order; absent optional fields are left out.
  QJsonObject toJson() const;
};
