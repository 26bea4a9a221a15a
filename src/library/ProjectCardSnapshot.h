#pragma once

#include "model/ProjectOrientation.h"
#include "model/ProjectType.h"
#include "model/ShotStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class Project;

// Everything a project card draws, from a project and the summary of its live shots (counts and
// the first pictures, read without loading the shots): plain values only (no model object), so it
// can be read or handed to any thread.
struct ProjectCardSnapshot {
  static constexpr int kScrubLimit = 5;

  // One live shot as the snapshot reads it.
  struct ShotRow {
    qint64 order = 0;
    ShotStatus status = ShotStatus::pending;
    std::optional<QString> cover;
    QDateTime updatedAt;
    bool operator==(const ShotRow &) const = default;
  };

  QUuid id;
  QString name;
  ProjectType type = ProjectType::ad;
  ProjectOrientation orientation = ProjectOrientation::landscape;
  qsizetype shotCount = 0;
  qsizetype shotDoneCount = 0;
  qsizetype reshootCount = 0;
  qsizetype pendingCount = 0;
  int progressPercent = 0;
  std::optional<QString> coverImagePath;
  QStringList scrubFramePaths;
  QDateTime lastActivity;

  bool operator==(const ProjectCardSnapshot &) const = default;

  // Nothing for an absent, detached or deleted project.
  static std::optional<ProjectCardSnapshot> make(const Project *project, int scrubLimit = kScrubLimit);
  // One per live project, in order.
  static QList<ProjectCardSnapshot> makeAll(const QList<Project *> &projects, int scrubLimit = kScrubLimit);
  // From the values read; `rows` in live-shot order.
  static ProjectCardSnapshot build(const QUuid &id, const QString &name, ProjectType type,
                                   ProjectOrientation orientation, const QDateTime &updatedAt,
                                   const QList<ShotRow> &rows, int scrubLimit = kScrubLimit);

  // done ÷ (total − cancelled) in whole percent, halves away from zero; 0 without a denominator.
  static int progressPercentOf(qsizetype done, qsizetype total, qsizetype cancelled);
  // Trimmed, non-blank, non-GIF covers in order, each once (case counts), at most `limit`.
  static QStringList scrubFramePathsOf(const QList<std::optional<QString>> &covers, int limit);
};
