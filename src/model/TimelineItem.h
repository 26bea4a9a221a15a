#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One row of a shoot day's day flow (ShootDay::timeline). Compared by all fields.
struct TimelineItem {
  QString id;                                // lower-case UUID text
  QString kind = QStringLiteral("custom");   // "scene" or "custom" (other texts kept as they are)
  std::optional<QString> sceneKey;           // scene rows: the scene key
  QString title;
  QString start = QStringLiteral("08:00");   // "HH:mm"
  qint64 minutes = 30;                       // reads below 0 become 0
  bool locked = false;                       // keeps its start when the flow is re-timed
  std::optional<QString> note;

  TimelineItem();  // a new id, every other field at its default
  bool operator==(const TimelineItem &) const = default;

  // Every key written; absent scene_key and note as null.
  QJsonObject toJson() const;
  static TimelineItem fromJson(const QJsonObject &object);
  static QString encodeList(const QList<TimelineItem> &items);
  static std::optional<QList<TimelineItem>> decodeList(const QString &json);
};
