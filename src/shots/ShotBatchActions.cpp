#include "shots/ShotBatchActions.h"

#include "model/ModelContext.h"
#include "model/ModelText.h"
#include "model/PermissionLevel.h"
#include "model/Project.h"
#include "model/Shot.h"

#include <algorithm>

namespace ShotBatchActions {

QList<Shot *> selectedShots(const Project *project, const QSet<QUuid> &selection) {
  QList<Shot *> out;
  if (!project) return out;
  for (Shot *shot : project->orderedShots())
    if (selection.contains(shot->remoteID())) out.append(shot);
  return out;
}

std::optional<ShotStatus> commonStatus(const QList<Shot *> &shots) {
  std::optional<ShotStatus> common;
  for (const Shot *shot : shots) {
    if (common && *common != shot->status()) return std::nullopt;
    common = shot->status();
  }
  return common;
}

std::optional<ShotStatus> commonStatus(const Project *project, const QSet<QUuid> &selection) {
  QList<Shot *> checked;
  if (project)
    for (Shot *shot : project->liveShots())
      if (selection.contains(shot->remoteID())) checked.append(shot);
  return commonStatus(checked);
}

std::optional<qint64> parseWholeNumber(const QString &text) {
  qsizetype i = 0;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  if (i == text.size()) return std::nullopt;
  for (qsizetype j = i; j < text.size(); ++j)
    if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<ShotEdits::ShotMoveTarget> moveBeforeNumber(const QString &typed, const Project *project,
                                                          const QSet<QUuid> &selection) {
  // Horizontal white space only: a line break stays and fails the number.
  const auto number = parseWholeNumber(ModelText::trimmedBlanks(typed));
  if (!number || *number <= 0 || !project) return std::nullopt;
  const QList<Shot *> ordered = project->orderedShots();
  for (qsizetype i = 0; i < ordered.size(); ++i) {
    if (parseWholeNumber(ordered[i]->shotNumber()) != number) continue;
    for (qsizetype j = i; j < ordered.size(); ++j)
      if (!selection.contains(ordered[j]->remoteID())) return ShotEdits::ShotMoveTarget::before(ordered[j]);
    return ShotEdits::ShotMoveTarget::end();
  }
  if (*number > ordered.size()) return ShotEdits::ShotMoveTarget::end();
  return std::nullopt;
}

QList<Project *> copyTargetProjects(ModelContext &context, const Project *project,
                                    const std::optional<QString> &userID) {
  QList<Project *> out;
  QList<Project *> all;
  try {
    all = context.fetch<Project>();
  } catch (...) {
    return out;
  }
  for (Project *p : all) {
    if (p == project || !p->isLive()) continue;
    const PermissionLevel level = p->accessLevel(userID);
    if (level == PermissionLevel::canEdit || level == PermissionLevel::projectAdmin) out.append(p);
  }
  std::stable_sort(out.begin(), out.end(), [](const Project *a, const Project *b) { return a->updatedAt() > b->updatedAt(); });
  return out;
}

}  // namespace ShotBatchActions
