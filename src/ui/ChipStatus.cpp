/*
 * Gives each status its fixed colour, localised name and raw string, and turns a raw string back
 * into a status. The returns after the switches catch values outside the enumeration, which the
 * unchecked cast in toChipStatus() can produce.
 */
#include "ui/ChipStatus.h"

#include "platform/Tr.h"

QColor chipStatusColor(ChipStatus status) {
  switch (status) {
  case ChipStatus::pending: return QColor(245, 166, 35);
  case ChipStatus::shot: return QColor(52, 199, 89);
  case ChipStatus::reshoot: return QColor(71, 145, 255);
  case ChipStatus::cancelled: return QColor(154, 154, 154);
  }
  return QColor(154, 154, 154);
}

QString chipStatusName(ChipStatus status) {
  switch (status) {
  case ChipStatus::pending: return qvtr("待拍");
  case ChipStatus::shot: return qvtr("已拍");
  case ChipStatus::reshoot: return qvtr("需重拍");
  case ChipStatus::cancelled: return qvtr("已取消");
  }
  return {};
}

QString rawValue(ChipStatus status) {
  switch (status) {
  case ChipStatus::pending: return QStringLiteral("pending");
  case ChipStatus::shot: return QStringLiteral("shot");
  case ChipStatus::reshoot: return QStringLiteral("reshoot");
  case ChipStatus::cancelled: return QStringLiteral("cancelled");
  }
  return {};
}

std::optional<ChipStatus> chipStatusFromRaw(const QString &raw) {
  // Searching through rawValue() keeps both directions in step; the match is exact, so "Shot"
  // gives nullopt.
  for (ChipStatus s : kAllChipStatuses)
    if (rawValue(s) == raw) return s;
  return std::nullopt;
}
