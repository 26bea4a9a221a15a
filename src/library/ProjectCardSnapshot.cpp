#include "library/ProjectCardSnapshot.h"

#include "library/CoverImages.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::optional<ProjectCardSnapshot> ProjectCardSnapshot::make(const Project *project, int scrubLimit) {
  if (!project || !project->isLive()) return std::nullopt;
  QList<ShotRow> rows;
  const QList<Shot *> shots = project->liveShots();
  rows.reserve(shots.size());
  for (const Shot *shot : shots) {
    const std::optional<QString> cover = shot->primaryRefImagePath();
    if (cover) {
      CoverImages::noteShot(*cover, shot->remoteID());
      CoverImages::noteShot(cover->trimmed(), shot->remoteID());  // scrub frames are trimmed
    }
    rows.append({shot->order(), shot->status(), cover, shot->updatedAt()});
  }
  return build(project->remoteID(), project->name(), project->type(), project->orientation(), project->updatedAt(),
               rows, scrubLimit);
}

QList<ProjectCardSnapshot> ProjectCardSnapshot::makeAll(const QList<Project *> &projects, int scrubLimit) {
  QList<ProjectCardSnapshot> out;
  for (const Project *p : projects) {
    if (p && p->isLive()) {
      (void)p->context()->fetch<Shot>();  // one read of every shot instead of one per project
      break;
    }
  }
  out.reserve(projects.size());
  for (const Project *p : projects) {
    if (auto s = make(p, scrubLimit)) out.append(*s);
  }
  return out;
}

ProjectCardSnapshot ProjectCardSnapshot::build(const QUuid &id, const QString &name, ProjectType type,
                                               ProjectOrientation orientation, const QDateTime &updatedAt,
                                               const QList<ShotRow> &rows, int scrubLimit) {
  ProjectCardSnapshot s;
  s.id = id;
  s.name = name;
  s.type = type;
  s.orientation = orientation;
  s.shotCount = rows.size();
  qsizetype cancelled = 0;
  for (const ShotRow &row : rows) {
    switch (row.status) {
      case ShotStatus::shot: ++s.shotDoneCount; break;
      case ShotStatus::reshoot: ++s.reshootCount; break;
      case ShotStatus::pending: ++s.pendingCount; break;
      case ShotStatus::cancelled: ++cancelled; break;
    }
  }
  s.progressPercent = progressPercentOf(s.shotDoneCount, s.shotCount, cancelled);

  // Sort by order, then by position, so the result does not depend on the sort's stability.
  QList<qsizetype> index(rows.size());
  std::iota(index.begin(), index.end(), 0);
  std::sort(index.begin(), index.end(), [&rows](qsizetype a, qsizetype b) {
    return rows.at(a).order != rows.at(b).order ? rows.at(a).order < rows.at(b).order : a < b;
  });
  QList<std::optional<QString>> covers;
  covers.reserve(rows.size());
  for (const qsizetype i : index) {
    const std::optional<QString> &cover = rows.at(i).cover;
    if (cover && !s.coverImagePath) s.coverImagePath = cover;
    covers.append(cover);
  }
  s.scrubFramePaths = scrubFramePathsOf(covers, scrubLimit);

  s.lastActivity = updatedAt;
  for (const ShotRow &row : rows) {
    if (row.updatedAt > s.lastActivity) s.lastActivity = row.updatedAt;
  }
  return s;
}

int ProjectCardSnapshot::progressPercentOf(qsizetype done, qsizetype total, qsizetype cancelled) {
  const qsizetype d = total - cancelled;
  if (d <= 0) return 0;
  return int(std::clamp(std::round(double(done) / double(d) * 100.0), 0.0, 100.0));
}

QStringList ProjectCardSnapshot::scrubFramePathsOf(const QList<std::optional<QString>> &covers, int limit) {
  QStringList out;
  if (limit <= 0) return out;
  for (const std::optional<QString> &cover : covers) {
    if (!cover) continue;
    const QString trimmed = cover->trimmed();
    if (trimmed.isEmpty() || trimmed.toLower().endsWith(QLatin1String(".gif")) || out.contains(trimmed)) continue;
    out.append(trimmed);
    if (out.size() >= limit) break;
  }
  return out;
}
