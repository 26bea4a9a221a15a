#include "shots/ShotProgressSummary.h"

#include <QStringList>
#include <Qt>
#include <algorithm>

ShotProgressSummary ShotProgressSummary::fromStatuses(const QList<ShotStatus> &statuses) {
  ShotProgressSummary s;
  for (const auto status : statuses) {
    switch (status) {
      case ShotStatus::shot: ++s.shot; break;
      case ShotStatus::pending: ++s.pending; break;
      case ShotStatus::reshoot: ++s.reshoot; break;
      case ShotStatus::cancelled: ++s.cancelled; break;
    }
  }
  return s;
}

QList<std::pair<ShotStatus, qint64>> ShotProgressSummary::parts() const {
  QList<std::pair<ShotStatus, qint64>> out{{ShotStatus::shot, shot}, {ShotStatus::pending, pending}};
  if (reshoot > 0) out.append({ShotStatus::reshoot, reshoot});
  if (cancelled > 0) out.append({ShotStatus::cancelled, cancelled});
  return out;
}

double ShotProgressSummary::fraction() const {
  const qint64 t = total();
  return t > 0 ? std::min(double(shot) / double(t), 1.0) : 0.0;
}

QString ShotProgressSummary::partsText() const {
  QStringList pieces;
  for (const auto &[status, count] : parts()) pieces.append(displayName(status) + QLatin1Char(' ') + QString::number(count));
  return pieces.join(QStringLiteral(" \u00B7 "));
}

std::optional<ShotStatus> shotStatusForNumberKey(int key) {
  switch (key) {
    case Qt::Key_1: return ShotStatus::pending;
    case Qt::Key_2: return ShotStatus::shot;
    case Qt::Key_3: return ShotStatus::reshoot;
    case Qt::Key_4: return ShotStatus::cancelled;
    default: return std::nullopt;
  }
}
