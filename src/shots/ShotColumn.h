#pragma once

#include <QList>
#include <QString>
#include <optional>

// The built-in shot-field columns of the shot table, in declaration order (the default order and
// the repair of an incomplete order rest on it).
enum class ShotColumn {
  size,
  movement,
  focalLength,
  shootingTime,
  shootingScene,
  duration,
  status,
  tags,
  dialogue,
  note,
  takeNote,
};

namespace ShotColumns {

// The eleven columns in declaration order.
const QList<ShotColumn> &all();

// "size", "focalLength", ... (the column's stable identifier).
QString rawValue(ShotColumn column);
// Exactly one of the eleven raw values, case-sensitive, untrimmed; anything else gives nothing.
std::optional<ShotColumn> fromRawValue(const QString &raw);

// The key of the column in the server copy of the layout ("focal_length", "duration_sec", ...).
QString serverKey(ShotColumn column);
std::optional<ShotColumn> fromServerKey(const QString &key);

// The heading in the application language, looked up afresh at each call.
QString title(ShotColumn column);

// The column identifier of a built-in column: "col." + raw value.
QString columnID(ShotColumn column);

}  // namespace ShotColumns

// Identifiers of the columns that are not shot fields.
namespace ShotColumnIDs {
inline constexpr auto number = "num";
inline constexpr auto thumbnail = "thumb";
inline constexpr auto content = "content";
inline constexpr auto builtInPrefix = "col.";
inline constexpr auto customPrefix = "custom:";

bool isCustom(const QString &columnID);
// "custom:" + id.
QString custom(const QString &customColumnID);
}  // namespace ShotColumnIDs

// The default heading of any column identifier: a custom identifier and anything unknown come back
// unchanged.
QString columnTitle(const QString &columnID);
