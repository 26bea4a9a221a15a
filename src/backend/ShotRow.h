#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// One shot of a project ("project_shots" and the table "shots").
// Field names are the JSON keys; times stay as the text the backend sent.
struct ShotRow {
  QUuid id;
  QUuid project_id;
  qint64 order{};
  QString shot_number;
  std::optional<QString> size;
  std::optional<QString> movement;
  std::optional<QString> focal_length;
  std::optional<QString> shooting_time;
  std::optional<QString> shooting_scene;
  std::optional<QString> content;
  std::optional<QString> dialogue;
  std::optional<double> duration_sec;
  std::optional<QString> note;
  std::optional<QString> take_note;
  std::optional<QStringList> tags;
  std::optional<QString> ref_image_path;
  std::optional<QStringList> ref_image_paths;
  QString status;
  std::optional<QUuid> status_updated_by;
  std::optional<QString> updated_at;
  std::optional<QMap<QString, QString>> custom_fields;

  // Strict read (see StrictJson); throws BackendError on the first malformed field.
  static ShotRow fromJson(const QJsonObject &object);
  // The same keys in field order; absent optional fields are left out.
  QJsonObject toJson() const;
};
