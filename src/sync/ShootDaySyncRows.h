/*
 * Defines the value types that stand between the local shoot day and the backend's JSON.
 * ShootDayRow is only read and UpsertParams only written, while the crew and site payloads nested
 * in both go either way. Times stay as backend text here; the sync code converts them to and from
 * QDateTime.
 */
#pragma once

#include "model/GearItem.h"
#include "model/TimelineItem.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

// Wire records of the shoot-day procedures ("project_shoot_days", "upsert_shoot_day",
// "delete_shoot_day"). Reading is strict (a malformed row fails the whole answer, except inside
// gear and day-flow objects, which take their defaults); writing leaves absent values out.
namespace ShootDaySync {

// A default-made value has all four details absent and writes an empty object; applyFields uses
// one to clear the site when a row has none.
struct SiteInfoPayload {
  std::optional<QString> parking;
  std::optional<QString> meals;
  std::optional<QString> hospital;
  std::optional<QString> emergency;
  static SiteInfoPayload fromJson(const QJsonObject &object);
  QJsonObject toJson() const;
};

// Also serves as the form in which a local crew is compared with a row's crew.
struct MemberPayload {
  QString name;
  QString role;
  std::optional<QString> call_time;
  qint64 sort_order = 0;
  std::optional<QString> user_id;
  std::optional<QString> phone;
  static MemberPayload fromJson(const QJsonObject &object);
  QJsonObject toJson() const;
};

// An empty optional means the key was missing or null. For lists that differs from an empty list,
// though applyFields treats both as empty.
struct ShootDayRow {
  QUuid id;
  QUuid project_id;
  qint64 day_order = 0;
  std::optional<QString> the_date;
  std::optional<QString> call_time;
  std::optional<QString> on_set_time;
  std::optional<QString> location_name;
  std::optional<QString> location_address;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<QString> weather_note;
  std::optional<QString> note;
  std::optional<QStringList> scene_names;
  std::optional<QStringList> shot_ids;
  std::optional<QList<GearItem>> gear;
  std::optional<QList<TimelineItem>> timeline;
  std::optional<SiteInfoPayload> site_info;
  std::optional<QList<MemberPayload>> members;
  std::optional<QString> updated_at;
  bool deleted = false;
  // Throws BackendError (decoding).
  static ShootDayRow fromJson(const QJsonObject &object);
};

// The lists are not optional, so a push states each of them in full, empty ones included.
struct UpsertParams {
  QString p_id;
  QString p_project_id;
  qint64 p_day_order = 0;
  std::optional<QString> p_the_date;
  std::optional<QString> p_call_time;
  std::optional<QString> p_on_set_time;
  std::optional<QString> p_location_name;
  std::optional<QString> p_location_address;
  std::optional<double> p_latitude;
  std::optional<double> p_longitude;
  std::optional<QString> p_weather_note;
  std::optional<QString> p_note;
  QStringList p_scene_names;
  QStringList p_shot_ids;
  QList<GearItem> p_gear;
  QList<TimelineItem> p_timeline;
  SiteInfoPayload p_site_info;
  QList<MemberPayload> p_members;
  QJsonObject toJson() const;
};

}  // namespace ShootDaySync
