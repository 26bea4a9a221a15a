/*
 * Maps each shot status to its stored text and its display name, and stored text back to a status.
 */
#include "model/ShotStatus.h"

#include "platform/Tr.h"

QString rawValue(ShotStatus status) {
  switch (status) {
    case ShotStatus::pending: return QStringLiteral("pending");
    case ShotStatus::shot: return QStringLiteral("shot");
    case ShotStatus::reshoot: return QStringLiteral("reshoot");
    case ShotStatus::cancelled: return QStringLiteral("cancelled");
  }
  // Reached only by a value outside the enum, which is then written as pending.
  return QStringLiteral("pending");
}

std::optional<ShotStatus> shotStatusFromRaw(const QString &raw) {
  // Searches through rawValue, so both directions share one spelling; a new status must also join
  // kAllShotStatuses to be readable.
  for (ShotStatus s : kAllShotStatuses)
    if (rawValue(s) == raw) return s;
  return std::nullopt;
}

QString sourceName(ShotStatus status) {
  switch (status) {
    case ShotStatus::pending: return QStringLiteral(QV_TR_NOOP("待拍"));
    case ShotStatus::shot: return QStringLiteral(QV_TR_NOOP("已拍"));
    case ShotStatus::reshoot: return QStringLiteral(QV_TR_NOOP("需重拍"));
    case ShotStatus::cancelled: return QStringLiteral(QV_TR_NOOP("已取消"));
  }
  return {};
}

QString displayName(ShotStatus status, const TextLookup &lookup) { return lookup(sourceName(status)); }
