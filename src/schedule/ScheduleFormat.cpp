#include "schedule/ScheduleFormat.h"

#include "model/ProjectOrientation.h"
#include "model/ShootDay.h"
#include "model/Shot.h"
#include "schedule/ScenePlanSync.h"
#include "platform/Tr.h"

#include <cmath>

namespace ScheduleFormat {

QString shotDurationText(const std::optional<double> &seconds) {
  if (!seconds) return QStringLiteral("—");
  const double s = *seconds;
  if (std::isfinite(s) && s == std::round(s) && std::fabs(s) < 9.0e15)
    return qvtr("%@s", QString::number(qint64(s)));
  return qvtr("%@s", QString::number(s, 'g', QLocale::FloatingPointShortest));
}

double frameAspect(const QString &orientationRawValue) {
  const auto orientation = projectOrientationFromRaw(orientationRawValue);
  return orientation ? aspectRatio(*orientation) : 16.0 / 9.0;
}

qint64 donePercent(qint64 done, qint64 total) {
  if (total <= 0) return 0;
  return qint64(std::round(double(done) / double(total) * 100.0));
}

QList<std::pair<ShotStatus, qint64>> statusParts(const QList<Shot *> &shots) {
  QList<std::pair<ShotStatus, qint64>> parts;
  for (ShotStatus status : {ShotStatus::pending, ShotStatus::shot, ShotStatus::reshoot, ShotStatus::cancelled}) {
    qint64 n = 0;
    for (const Shot *shot : shots)
      if (shot->status() == status) ++n;
    if (n > 0) parts.append({status, n});
  }
  return parts;
}

QList<double> statusPartWidths(const QList<std::pair<ShotStatus, qint64>> &parts, double width) {
  qint64 total = 0;
  for (const auto &p : parts) total += p.second;
  const double usable = width - 2.0 * double(parts.size() - 1);
  QList<double> out;
  for (const auto &p : parts) out.append(std::max(2.0, double(p.second) * usable / double(std::max<qint64>(total, 1))));
  return out;
}

qint64 estimatedDays(qint64 totalMinutes) {
  return std::max<qint64>(1, (totalMinutes + 599) / 600);
}

std::optional<QStringList> movedScene(const QStringList &keys, const QString &dragged, const QString &target) {
  if (dragged == target) return std::nullopt;
  const qsizetype from = keys.indexOf(dragged);
  const qsizetype to = keys.indexOf(target);
  if (from < 0 || to < 0) return std::nullopt;
  QStringList out = keys;
  out.removeAt(from);
  const qsizetype t = out.indexOf(target);
  const qsizetype at = std::min<qsizetype>(from < to ? t + 1 : t, out.size());
  out.insert(at, dragged);
  return out;
}

SceneProgress sceneProgress(const QList<Shot *> &shots) {
  SceneProgress p;
  for (const Shot *shot : shots) {
    if (shot->status() == ShotStatus::shot) ++p.done;
    if (shot->status() != ShotStatus::cancelled) ++p.total;
  }
  return p;
}

qint64 partialMinutes(qint64 items, qint64 total, qint64 planned) {
  return qint64(std::round(double(items) * double(planned) / double(std::max<qint64>(total, 1))));
}

QString rowMinutesText(qint64 items, qint64 total, const std::optional<qint64> &planned) {
  const QString approx = QStringLiteral("≈ ");
  if (!planned) return approx + ScenePlanSync::minutesText(ScenePlanSync::estimatedMinutes(items));
  if (items >= total) return ScenePlanSync::minutesText(*planned);
  return approx + ScenePlanSync::minutesText(partialMinutes(items, total, *planned));
}

bool canMoveUp(const ShootDay &day, const QString &key, qsizetype index, bool partial) {
  if (index == 0 || partial) return false;
  const QStringList names = day.sceneNames();
  return names.isEmpty() || names.first() != key;
}

bool canMoveDown(const ShootDay &day, const QString &key, bool partial) {
  if (partial) return false;
  const QStringList names = day.sceneNames();
  return names.isEmpty() || names.last() != key;
}

}  // namespace ScheduleFormat
