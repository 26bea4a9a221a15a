#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// A saved width preference of one column: auto (measured) or manual (scale × default width).
struct WidthPref {
  enum class Mode { automatic, manual };
  Mode mode = Mode::automatic;
  std::optional<double> scale;  // manual only; absent counts as 1
  bool operator==(const WidthPref &) const = default;
  static WidthPref manualScale(double s) { return {Mode::manual, s}; }
};

using WidthPrefMap = QHash<QString, WidthPref>;

// The stored forms of a project's width preferences: the JSON payload (version 2) under
// "mac.shotTable.columnPreferences." + key and the legacy widths under "mac.shotTable.columnWidths." + key.
namespace WidthPrefs {

QString payloadKey(const QString &projectKey);
QString legacyKey(const QString &projectKey);

// {"version":2,"preferences":{key:{"mode":"auto"|"manual","scale"?:n}}}
QByteArray encodePayload(const WidthPrefMap &prefs);
// Nothing for anything but a well-formed version-2 payload.
std::optional<WidthPrefMap> decodePayload(const QByteArray &json);
// Legacy widths in points → manual scales (width ÷ default, the width itself when the default is
// below 1), limited to 0.2…8; entries that are not numbers are skipped.
WidthPrefMap fromLegacyWidths(const QVariantMap &widths, const std::function<double(const QString &)> &defaultWidth);

}  // namespace WidthPrefs
