/*
 * Converts shoot-day records between JSON and plain structs. ShootDayRow::fromJson reads a row
 * field by field, passing its crew, site, gear and timeline objects to their own readers, and the
 * first bad value throws, so no half-filled row gets out. UpsertParams::toJson goes the other way
 * and builds the parameters of a push from the nested toJson methods. The helpers at the top give
 * both directions one rule for absent values.
 */
#include "sync/ShootDaySyncRows.h"

#include "backend/StrictJson.h"

#include <QJsonArray>

namespace ShootDaySync {

namespace {

// Does not return, so callers go on below it as if the check had passed. A text in place of the
// gear list gives "gear: expected an array".
[[noreturn]] void fail(const char *key, const char *expected) {
  throw BackendError::decoding(QStringLiteral("%1: expected %2").arg(QLatin1String(key), QLatin1String(expected)));
}

// The objects of an optional array; a non-array or a non-object element fails.
std::optional<QList<QJsonObject>> optionalObjects(const QJsonObject &object, const char *key) {
  const QJsonValue v = object.value(QLatin1String(key));
  // A missing key and a null both give nullopt, while an empty array gives an empty list, so the
  // caller can tell the two apart.
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  if (!v.isArray()) fail(key, "an array");
  QList<QJsonObject> out;
  for (const QJsonValue &e : v.toArray()) {
    if (!e.isObject()) fail(key, "objects");
    out.append(e.toObject());
  }
  return out;
}

void put(QJsonObject &o, const char *key, const std::optional<QString> &v) {
  if (v) o.insert(QLatin1String(key), *v);
}

void put(QJsonObject &o, const char *key, const std::optional<double> &v) {
  // Tests for presence, not for zero: a latitude of 0.0 is written.
  if (v) o.insert(QLatin1String(key), *v);
}

}  // namespace

SiteInfoPayload SiteInfoPayload::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  SiteInfoPayload s;
  s.parking = json.optionalText(QLatin1String("parking"));
  s.meals = json.optionalText(QLatin1String("meals"));
  s.hospital = json.optionalText(QLatin1String("hospital"));
  s.emergency = json.optionalText(QLatin1String("emergency"));
  return s;
}

QJsonObject SiteInfoPayload::toJson() const {
  QJsonObject o;
  put(o, "parking", parking);
  put(o, "meals", meals);
  put(o, "hospital", hospital);
  put(o, "emergency", emergency);
  return o;
}

MemberPayload MemberPayload::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  MemberPayload m;
  // Name, role and sort order go through the readers for required values; the other three may be
  // absent.
  m.name = json.text(QLatin1String("name"));
  m.role = json.text(QLatin1String("role"));
  m.call_time = json.optionalText(QLatin1String("call_time"));
  m.sort_order = json.integer(QLatin1String("sort_order"));
  m.user_id = json.optionalText(QLatin1String("user_id"));
  m.phone = json.optionalText(QLatin1String("phone"));
  return m;
}

QJsonObject MemberPayload::toJson() const {
  // Written even when empty. applyFields compares crews through this output, so a member field
  // left out here could change on the backend without the local crew being rebuilt.
  QJsonObject o{{QStringLiteral("name"), name}, {QStringLiteral("role"), role}};
  put(o, "call_time", call_time);
  o.insert(QStringLiteral("sort_order"), sort_order);
  put(o, "user_id", user_id);
  put(o, "phone", phone);
  return o;
}

ShootDayRow ShootDayRow::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  ShootDayRow r;
  r.id = json.uuid(QLatin1String("id"));
  r.project_id = json.uuid(QLatin1String("project_id"));
  r.day_order = json.integer(QLatin1String("day_order"));
  r.the_date = json.optionalText(QLatin1String("the_date"));
  r.call_time = json.optionalText(QLatin1String("call_time"));
  r.on_set_time = json.optionalText(QLatin1String("on_set_time"));
  r.location_name = json.optionalText(QLatin1String("location_name"));
  r.location_address = json.optionalText(QLatin1String("location_address"));
  r.latitude = json.optionalDouble(QLatin1String("latitude"));
  r.longitude = json.optionalDouble(QLatin1String("longitude"));
  r.weather_note = json.optionalText(QLatin1String("weather_note"));
  r.note = json.optionalText(QLatin1String("note"));
  r.scene_names = json.optionalTextList(QLatin1String("scene_names"));
  r.shot_ids = json.optionalTextList(QLatin1String("shot_ids"));
  // Without the key, r.gear stays nullopt instead of becoming an empty list; timeline and members
  // follow the same pattern.
  if (const auto gear = optionalObjects(object, "gear")) {
    QList<GearItem> items;
    for (const QJsonObject &o : *gear) items.append(GearItem::fromJson(o));
    r.gear = items;
  }
  if (const auto timeline = optionalObjects(object, "timeline")) {
    QList<TimelineItem> items;
    for (const QJsonObject &o : *timeline) items.append(TimelineItem::fromJson(o));
    r.timeline = items;
  }
  const QJsonValue site = object.value(QLatin1String("site_info"));
  // Absent and null leave the site unset; any other value that is not an object fails the row.
  if (!site.isUndefined() && !site.isNull()) {
    if (!site.isObject()) fail("site_info", "an object");
    r.site_info = SiteInfoPayload::fromJson(site.toObject());
  }
  if (const auto members = optionalObjects(object, "members")) {
    QList<MemberPayload> list;
    for (const QJsonObject &o : *members) list.append(MemberPayload::fromJson(o));
    r.members = list;
  }
  r.updated_at = json.optionalText(QLatin1String("updated_at"));
  const QJsonValue deleted = object.value(QLatin1String("deleted"));
  // Required, because merge deletes or creates days by this flag: a row without it fails instead
  // of passing for a live day. The answer to a push is read by the same rule.
  if (!deleted.isBool()) fail("deleted", "a boolean");
  r.deleted = deleted.toBool();
  return r;
}

QJsonObject UpsertParams::toJson() const {
  QJsonObject o{{QStringLiteral("p_id"), p_id},
                {QStringLiteral("p_project_id"), p_project_id},
                {QStringLiteral("p_day_order"), p_day_order}};
  put(o, "p_the_date", p_the_date);
  put(o, "p_call_time", p_call_time);
  put(o, "p_on_set_time", p_on_set_time);
  put(o, "p_location_name", p_location_name);
  put(o, "p_location_address", p_location_address);
  put(o, "p_latitude", p_latitude);
  put(o, "p_longitude", p_longitude);
  put(o, "p_weather_note", p_weather_note);
  put(o, "p_note", p_note);
  // Lists are written even when empty, so clearing the last scene sends [] and not a missing key.
  // The optional values above drop their key instead.
  o.insert(QStringLiteral("p_scene_names"), QJsonArray::fromStringList(p_scene_names));
  o.insert(QStringLiteral("p_shot_ids"), QJsonArray::fromStringList(p_shot_ids));
  QJsonArray gear, timeline, members;
  for (const GearItem &g : p_gear) gear.append(g.toJson());
  for (const TimelineItem &t : p_timeline) timeline.append(t.toJson());
  for (const MemberPayload &m : p_members) members.append(m.toJson());
  o.insert(QStringLiteral("p_gear"), gear);
  o.insert(QStringLiteral("p_timeline"), timeline);
  // Also written when no detail is set, as an empty object.
  o.insert(QStringLiteral("p_site_info"), p_site_info.toJson());
  o.insert(QStringLiteral("p_members"), members);
  return o;
}

}  // namespace ShootDaySync
