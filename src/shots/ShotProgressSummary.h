#pragma once

#include "model/ShotStatus.h"

#include <QList>
#include <QString>
#include <utility>

// Shots per status, as the progress pill and its tip show them.
struct ShotProgressSummary {
  qint64 shot = 0;
  qint64 pending = 0;
  qint64 reshoot = 0;
  qint64 cancelled = 0;
  bool operator==(const ShotProgressSummary &) const = default;

  static ShotProgressSummary fromStatuses(const QList<ShotStatus> &statuses);

  // (shot), (pending), then (reshoot) and (cancelled) only when above 0.
  QList<std::pair<ShotStatus, qint64>> parts() const;
  // Cancelled shots count in no total.
  qint64 total() const { return shot + pending + reshoot; }
  bool done() const { return total() >= 1 && shot >= total(); }
  double fraction() const;
  // "已拍 3 · 待拍 7 · …" in the application language.
  QString partsText() const;
};

// The status chosen by the number keys 1 to 4 (Qt key codes); nothing for any other key.
std::optional<ShotStatus> shotStatusForNumberKey(int key);
