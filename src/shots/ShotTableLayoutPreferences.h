#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The server form of a column layout (also the payload of the local cache): snake_case keys, the
// built-in columns by their server keys, the thumbnail column called "thumbnail".
struct ShotTableLayoutPreferences {
  int version = 1;
  QStringList visibleColumns;
  QStringList columnOrder;
  bool showContent = true;
  std::optional<bool> showThumbnail;
  std::optional<QStringList> pinnedColumns;
  std::optional<QStringList> layoutOrder;
  std::optional<QMap<QString, QString>> columnTitles;

  bool operator==(const ShotTableLayoutPreferences &) const = default;

  // Writes the present fields (a form made from a layout has all eight).
  QJsonObject toJson() const;
  // Strict reading: the first four keys required with their types; the last four may be missing
  // or null; a wrong type anywhere fails. Unknown keys are ignored.
  static std::optional<ShotTableLayoutPreferences> fromJson(const QJsonObject &object);
};

// Local column identifier -> server identifier ("thumb" -> "thumbnail", "col.focalLength" ->
// "focal_length", "custom:…" unchanged); nothing for "num" and anything unknown.
std::optional<QString> serverColumnID(const QString &columnID);
// And back.
std::optional<QString> columnIDForServerID(const QString &serverID);
