#include "shots/ShotTableLayoutPreferences.h"

#include "shots/ShotColumn.h"

#include "shots/ShotJson.h"

#include <QJsonArray>

namespace {

// Reads an optional key: missing or null is absent; a wrong type is a failure (false).
template <typename T, typename Read>
bool readOptional(const QJsonObject &object, const char *key, std::optional<T> &out, Read read) {
  const auto value = object.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return true;
  auto parsed = read(value);
  if (!parsed) return false;
  out = std::move(*parsed);
  return true;
}

}  // namespace

QJsonObject ShotTableLayoutPreferences::toJson() const {
  QJsonObject object{{QStringLiteral("version"), version},
                     {QStringLiteral("visible_columns"), ShotJson::array(visibleColumns)},
                     {QStringLiteral("column_order"), ShotJson::array(columnOrder)},
                     {QStringLiteral("show_content"), showContent}};
  if (showThumbnail) object.insert(QStringLiteral("show_thumbnail"), *showThumbnail);
  if (pinnedColumns) object.insert(QStringLiteral("pinned_columns"), ShotJson::array(*pinnedColumns));
  if (layoutOrder) object.insert(QStringLiteral("layout_order"), ShotJson::array(*layoutOrder));
  if (columnTitles) {
    QJsonObject titles;
    for (auto it = columnTitles->cbegin(); it != columnTitles->cend(); ++it) titles.insert(it.key(), it.value());
    object.insert(QStringLiteral("column_titles"), titles);
  }
  return object;
}

std::optional<ShotTableLayoutPreferences> ShotTableLayoutPreferences::fromJson(const QJsonObject &object) {
  ShotTableLayoutPreferences p;
  const auto version = object.value(QLatin1String("version"));
  // An integer: a JSON number without a fraction.
  if (!version.isDouble() || version.toDouble() != static_cast<double>(version.toInteger())) return std::nullopt;
  p.version = static_cast<int>(version.toInteger());
  auto visible = ShotJson::strings(object.value(QLatin1String("visible_columns")));
  auto order = ShotJson::strings(object.value(QLatin1String("column_order")));
  const auto content = object.value(QLatin1String("show_content"));
  if (!visible || !order || !content.isBool()) return std::nullopt;
  p.visibleColumns = std::move(*visible);
  p.columnOrder = std::move(*order);
  p.showContent = content.toBool();

  const auto readBool = [](const QJsonValue &v) { return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt; };
  const auto readTitles = [](const QJsonValue &v) -> std::optional<QMap<QString, QString>> {
    if (!v.isObject()) return std::nullopt;
    QMap<QString, QString> map;
    const auto o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
      if (!it.value().isString()) return std::nullopt;
      map.insert(it.key(), it.value().toString());
    }
    return map;
  };
  if (!readOptional(object, "show_thumbnail", p.showThumbnail, readBool) ||
      !readOptional(object, "pinned_columns", p.pinnedColumns, ShotJson::strings) ||
      !readOptional(object, "layout_order", p.layoutOrder, ShotJson::strings) ||
      !readOptional(object, "column_titles", p.columnTitles, readTitles))
    return std::nullopt;
  return p;
}

std::optional<QString> serverColumnID(const QString &columnID) {
  if (columnID == QLatin1String(ShotColumnIDs::thumbnail)) return QStringLiteral("thumbnail");
  if (columnID == QLatin1String(ShotColumnIDs::content)) return columnID;
  if (ShotColumnIDs::isCustom(columnID)) return columnID;
  // The prefix is dropped without being compared.
  if (const auto column = ShotColumns::fromRawValue(columnID.mid(4))) return ShotColumns::serverKey(*column);
  return std::nullopt;
}

std::optional<QString> columnIDForServerID(const QString &serverID) {
  if (serverID == QLatin1String("thumbnail")) return QString::fromLatin1(ShotColumnIDs::thumbnail);
  if (serverID == QLatin1String(ShotColumnIDs::content)) return serverID;
  if (ShotColumnIDs::isCustom(serverID)) return serverID;
  if (const auto column = ShotColumns::fromServerKey(serverID)) return ShotColumns::columnID(*column);
  return std::nullopt;
}
