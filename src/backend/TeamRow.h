#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// One team of the signed-in user (answer of "my_teams").
// Field names are the JSON keys; times stay as the text the backend sent.
struct TeamRow {
  QUuid id;
  QString name;
  std::optional<QUuid> owner_id;
  QString default_permission;
  std::optional<QString> avatar_path;
  std::optional<QString> created_at;
  std::optional<QString> updated_at;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static TeamRow fromJson(const QJsonObject &object);
  // The same keys in field order; absent optional fields are left out.
  QJsonObject toJson() const;
};
