#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// One project visible to the signed-in user (answer of "my_projects").
// Field names are the JSON keys; times stay as the text the backend sent.
struct ProjectRow {
  QUuid id;
  std::optional<QUuid> owner_id;
  QString name;
  QString type;
  QString orientation;
  std::optional<QString> client;
  std::optional<QString> shooting_date;
  std::optional<QString> updated_at;
  std::optional<QUuid> team_id;
  std::optional<QString> visibility;
  std::optional<QString> script_content;
  std::optional<QString> script_updated_at;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static ProjectRow fromJson(const QJsonObject &object);
  // The same keys in field order; absent optional fields are left out.
  QJsonObject toJson() const;
};
