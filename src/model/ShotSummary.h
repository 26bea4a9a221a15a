#pragma once

#include "model/ShotStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <array>
#include <functional>

class Project;

// What a project card shows of a project's live shots: how many there are by status, the newest
// update and the shots' first pictures in shot order. Read straight from the store, without making
// shot objects, unless shots of the project hold unsaved changes (then from the objects, so the
// answer always matches `Project::liveShots()`). Main thread only.
struct ShotSummary {
  // A live shot's first picture (`Shot::primaryRefImagePath`) and the shot that holds it.
  struct Cover {
    QString path;
    QUuid shot;
    bool operator==(const Cover &) const = default;
  };
  // Asked after each cover read; true stops the reading of covers.
  using Enough = std::function<bool(const QList<Cover> &)>;

  qsizetype total = 0;
  std::array<qsizetype, 4> byStatus{};  // indexed by ShotStatus
  QDateTime newestUpdate;                // invalid without a dated shot
  // In shot order (order, then the store's order); all of them unless `enough` stopped the reading.
  QList<Cover> covers;

  qsizetype count(ShotStatus status) const { return byStatus[static_cast<size_t>(status)]; }
  bool operator==(const ShotSummary &) const = default;

  // Empty for an absent or deleted project.
  static ShotSummary of(const Project *project, const Enough &enough = {});
  // Whether a live shot of the project waits for a push (it needs sync or holds a status change),
  // read from the store while the project's shots are not made as objects, else from them.
  static bool hasShotsToPush(const Project *project);
};
