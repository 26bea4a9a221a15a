#include "model/ReferenceImageHistory.h"

#include "model/Shot.h"

namespace ReferenceImageHistory {

namespace {

QStringList missingFrom(const QStringList &side, const QStringList &other) {
  QStringList out;
  for (const QString &path : side)
    if (!other.contains(path)) out.append(path);
  return out;
}

}  // namespace

Kind kind(const Change &change) {
  const QStringList removed = missingFrom(change.from, change.to);
  const QStringList added = missingFrom(change.to, change.from);
  if (!removed.isEmpty() && !added.isEmpty()) return {Kind::Type::replaced, 0};
  if (!removed.isEmpty()) return {Kind::Type::removed, int(removed.size())};
  if (!added.isEmpty()) return {Kind::Type::added, int(added.size())};
  const bool sameCover = change.from.isEmpty() == change.to.isEmpty() &&
                         (change.from.isEmpty() || change.from.first() == change.to.first());
  return {sameCover ? Kind::Type::reordered : Kind::Type::coverChanged, 0};
}

Revert revertedPaths(const Change &change, const QStringList &current, int limit) {
  QStringList result;
  for (const QString &path : change.from)
    if (!path.isEmpty() && !result.contains(path)) result.append(path);
  for (const QString &path : current) {
    if (path.isEmpty() || change.from.contains(path) || change.to.contains(path) || result.contains(path))
      continue;
    result.append(path);
  }
  Revert out;
  const int keep = qMax(0, limit);
  out.overflow = qMax(0, int(result.size()) - keep);
  out.paths = result.mid(0, keep);
  return out;
}

QStringList paths(const Shot &shot) { return shot.allRefImagePaths(); }

}  // namespace ReferenceImageHistory
