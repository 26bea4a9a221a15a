/*
 * Turns a project, or rows of plain shot values, into the figures a card shows. make() reads the
 * store through ShotSummary and remembers its last result per project, while build() computes the
 * same fields from rows passed in and touches no cache. Both share progressPercentOf and
 * scrubFramePathsOf, so the rounding and the choice of frames agree between them. The table of
 * remembered results is a plain static without a lock, so calls to make() have to stay on one
 * thread.
 */
#include "library/ProjectCardSnapshot.h"

#include "library/CoverImages.h"

#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShotSummary.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The last snapshot made of each project, kept while its context's revision stands: the home page
// and its cards ask for the same snapshot in one turn, and each asking reads the store.
struct Made {
  // The table is keyed by address, which a new project may reuse after the old one is destroyed.
  // The guarded pointer is null by then, so the stale entry cannot match.
  QPointer<const Project> project;
  const ModelContext *context = nullptr;
  quint64 revision = 0;
  int scrubLimit = 0;
  ProjectCardSnapshot snapshot;
  // Kept so that a cache hit can report the shots of its covers to CoverImages again.
  QList<ShotSummary::Cover> covers;
};
QHash<const Project *, Made> &madeSnapshots() {
  static QHash<const Project *, Made> made;
  return made;
}

// Both spellings are noted because coverImagePath keeps the path as stored, while the scrub frames
// use the trimmed one.
void noteCovers(const QList<ShotSummary::Cover> &covers) {
  for (const ShotSummary::Cover &cover : covers) {
    CoverImages::noteShot(cover.path, cover.shot);
    CoverImages::noteShot(cover.path.trimmed(), cover.shot);  // scrub frames are trimmed
  }
}

}  // namespace

std::optional<ProjectCardSnapshot> ProjectCardSnapshot::make(const Project *project, int scrubLimit) {
  if (!project || !project->isLive()) return std::nullopt;
  QHash<const Project *, Made> &made = madeSnapshots();
  // All four must match; a different scrubLimit counts as a miss, since it changes how many covers
  // were read.
  if (const auto it = made.constFind(project); it != made.cend() && it->project == project &&
                                               it->context == project->context() &&
                                               it->revision == project->context()->revision() &&
                                               it->scrubLimit == scrubLimit) {
    noteCovers(it->covers);
    return it->snapshot;
  }
  // Covers are read until the scrub frames are complete (the first cover comes with them).
  QSet<QString> frames;
  // Looks only at the newest cover and so relies on being asked after each one, with a list that
  // is not empty. The filter must agree with scrubFramePathsOf: "a.jpg", " a.jpg " and "b.gif"
  // count as one frame. A looser test here would stop the reading too early and leave frames out.
  const ShotSummary::Enough enough = [&frames, scrubLimit](const QList<ShotSummary::Cover> &covers) {
    const QString trimmed = covers.last().path.trimmed();
    if (!trimmed.isEmpty() && !trimmed.toLower().endsWith(QLatin1String(".gif"))) frames.insert(trimmed);
    return frames.size() >= qsizetype(scrubLimit);
  };
  const ShotSummary summary = ShotSummary::of(project, enough);

  ProjectCardSnapshot s;
  s.id = project->remoteID();
  s.name = project->name();
  s.type = project->type();
  s.orientation = project->orientation();
  s.shotCount = summary.total;
  s.shotDoneCount = summary.count(ShotStatus::shot);
  s.reshootCount = summary.count(ShotStatus::reshoot);
  s.pendingCount = summary.count(ShotStatus::pending);
  s.progressPercent = progressPercentOf(s.shotDoneCount, s.shotCount, summary.count(ShotStatus::cancelled));
  noteCovers(summary.covers);
  QList<std::optional<QString>> covers;
  covers.reserve(summary.covers.size());
  for (const ShotSummary::Cover &cover : summary.covers) covers.append(cover.path);
  // The first cover is taken as it is, so unlike a scrub frame it may be a GIF.
  if (!summary.covers.isEmpty()) s.coverImagePath = summary.covers.first().path;
  s.scrubFramePaths = scrubFramePathsOf(covers, scrubLimit);
  s.lastActivity = project->updatedAt();
  if (summary.newestUpdate > s.lastActivity) s.lastActivity = summary.newestUpdate;
  // Entries of destroyed projects are dropped before each insertion, which keeps the table from
  // growing with them.
  made.removeIf([](const QHash<const Project *, Made>::iterator &entry) { return entry->project.isNull(); });
  made.insert(project, {project, project->context(), project->context()->revision(), scrubLimit, s, summary.covers});
  return s;
}

QList<ProjectCardSnapshot> ProjectCardSnapshot::makeAll(const QList<Project *> &projects, int scrubLimit) {
  QList<ProjectCardSnapshot> out;
  out.reserve(projects.size());
  for (const Project *p : projects) {
    // Projects that are not live are skipped, so positions in the result need not match those in
    // the input.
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
      // Cancelled shots stay in shotCount and have no field of their own; the number only lowers
      // the denominator of the percent.
      case ShotStatus::cancelled: ++cancelled; break;
    }
  }
  s.progressPercent = progressPercentOf(s.shotDoneCount, s.shotCount, cancelled);

  // Sort by order, then by position, so the result does not depend on the sort's stability.
  QList<qsizetype> index(rows.size());
  std::iota(index.begin(), index.end(), 0);
  // Sorts positions, not rows, which leaves the input untouched: orders 2, 1, 1 give the index 1,
  // 2, 0.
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
  // 3 done of 10 with 2 cancelled is 3 / 8 = 37.5, shown as 38. If every shot is cancelled, the
  // result is 0.
  const qsizetype d = total - cancelled;
  if (d <= 0) return 0;
  return int(std::clamp(std::round(double(done) / double(d) * 100.0), 0.0, 100.0));
}

QStringList ProjectCardSnapshot::scrubFramePathsOf(const QList<std::optional<QString>> &covers, int limit) {
  QStringList out;
  // Needed up front because the size test below runs after an append: a limit of 0 would otherwise
  // return one path.
  if (limit <= 0) return out;
  for (const std::optional<QString> &cover : covers) {
    if (!cover) continue;
    const QString trimmed = cover->trimmed();
    // The GIF test ignores case but the duplicate test does not: "X.GIF" is skipped, while "A.jpg"
    // and "a.jpg" are both kept.
    if (trimmed.isEmpty() || trimmed.toLower().endsWith(QLatin1String(".gif")) || out.contains(trimmed)) continue;
    out.append(trimmed);
    if (out.size() >= limit) break;
  }
  return out;
}
