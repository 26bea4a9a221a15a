#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// One script document of a project as the server holds it (table "project_scripts",
// "reorder_project_scripts", "save_project_script"). Its creation and change times are required.
// Field names are the JSON keys; times stay as the text the backend sent.
struct CloudProjectScript {
  QUuid id;
  QUuid project_id;
  QString title;
  QString content;
  qint64 sort_order{};
  QString created_at;
  QString updated_at;
  std::optional<QString> deleted_at;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static CloudProjectScript fromJson(const QJsonObject &object);
};
