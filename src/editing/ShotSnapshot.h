#pragma once

#include "model/ShotStatus.h"

#include <QString>
#include <QStringList>
#include <optional>

class Shot;

// A plain copy of a shot's editable values, without identity: no remoteID, project, takes, who set
// the status, stamps or pending status. Deleting keeps snapshots to rebuild shots on undo;
// duplicating and copying make their copies from one.
struct ShotSnapshot {
  qint64 order = 0;
  QString shotNumber;
  QString size;
  QString movement;
  std::optional<QString> focalLength;
  std::optional<QString> shootingTime;
  std::optional<QString> shootingScene;
  QString content;
  std::optional<QString> dialogue;
  std::optional<double> durationSec;
  std::optional<QString> note;
  std::optional<QString> takeNote;
  QStringList tags;
  QString customFieldsJSON;
  std::optional<QString> refImagePath;
  QStringList refImagePaths;
  ShotStatus status = ShotStatus::pending;

  static ShotSnapshot of(const Shot &shot);
  // A new shot (in no project or context) with a new remoteID, no takes, updatedAt now and
  // needsSync true; time and scene trimmed (blank: none); an empty image list filled from
  // refImagePath; tags and custom values exactly as in the snapshot. The caller inserts it.
  Shot *makeShot() const;

  bool operator==(const ShotSnapshot &) const = default;
};
