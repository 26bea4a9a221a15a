#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <optional>

// Strict JSON helpers of the folder's stored forms.
namespace ShotJson {

inline QJsonArray array(const QStringList &list) {
  QJsonArray out;
  for (const auto &s : list) out.append(s);
  return out;
}

// An array whose items are all strings; anything else gives nothing.
inline std::optional<QStringList> strings(const QJsonValue &value) {
  if (!value.isArray()) return std::nullopt;
  QStringList list;
  for (const auto &item : value.toArray()) {
    if (!item.isString()) return std::nullopt;
    list.append(item.toString());
  }
  return list;
}

}  // namespace ShotJson
