#include "table/WidthPrefs.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace WidthPrefs {

QString payloadKey(const QString &projectKey) { return QStringLiteral("mac.shotTable.columnPreferences.") + projectKey; }
QString legacyKey(const QString &projectKey) { return QStringLiteral("mac.shotTable.columnWidths.") + projectKey; }

QByteArray encodePayload(const WidthPrefMap &prefs) {
  QJsonObject preferences;
  for (auto it = prefs.cbegin(); it != prefs.cend(); ++it) {
    QJsonObject p;
    p.insert(QStringLiteral("mode"), it->mode == WidthPref::Mode::manual ? QStringLiteral("manual") : QStringLiteral("auto"));
    if (it->scale) p.insert(QStringLiteral("scale"), *it->scale);
    preferences.insert(it.key(), p);
  }
  QJsonObject root;
  root.insert(QStringLiteral("version"), 2);
  root.insert(QStringLiteral("preferences"), preferences);
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<WidthPrefMap> decodePayload(const QByteArray &json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject root = doc.object();
  const QJsonValue version = root.value(QStringLiteral("version"));
  if (!version.isDouble() || version.toDouble() != 2) return std::nullopt;
  const QJsonValue prefsValue = root.value(QStringLiteral("preferences"));
  if (!prefsValue.isObject()) return std::nullopt;
  WidthPrefMap out;
  const QJsonObject prefs = prefsValue.toObject();
  for (auto it = prefs.begin(); it != prefs.end(); ++it) {
    if (!it.value().isObject()) return std::nullopt;
    const QJsonObject p = it.value().toObject();
    const QJsonValue mode = p.value(QStringLiteral("mode"));
    WidthPref pref;
    if (mode == QJsonValue(QStringLiteral("manual"))) pref.mode = WidthPref::Mode::manual;
    else if (mode == QJsonValue(QStringLiteral("auto"))) pref.mode = WidthPref::Mode::automatic;
    else return std::nullopt;
    const QJsonValue scale = p.value(QStringLiteral("scale"));
    if (scale.isDouble()) pref.scale = scale.toDouble();
    else if (!scale.isUndefined() && !scale.isNull()) return std::nullopt;
    out.insert(it.key(), pref);
  }
  return out;
}

WidthPrefMap fromLegacyWidths(const QVariantMap &widths, const std::function<double(const QString &)> &defaultWidth) {
  WidthPrefMap out;
  for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
    const QMetaType::Type type = static_cast<QMetaType::Type>(it.value().typeId());
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::Float)
      continue;
    const double w = it.value().toDouble();
    const double base = defaultWidth(it.key());
    const double scale = std::clamp(base >= 1 ? w / base : w, 0.2, 8.0);
    out.insert(it.key(), WidthPref::manualScale(scale));
  }
  return out;
}

}  // namespace WidthPrefs
