#include "shots/ShotFilter.h"

#include "model/Project.h"
#include "model/ProjectCustomColumn.h"
#include "model/Shot.h"
#include "model/ShotFieldOptions.h"
#include "platform/Tr.h"

#include <QCollator>
#include <algorithm>

namespace {

// The collator's order with runs of digits compared by their value: "Scene 2" before "Scene 10".
int numberAwareCompare(const QCollator &collator, const QString &a, const QString &b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool digitA = a.at(i).isDigit(), digitB = b.at(j).isDigit();
    qsizetype ei = i, ej = j;
    while (ei < a.size() && a.at(ei).isDigit() == digitA) ++ei;
    while (ej < b.size() && b.at(ej).isDigit() == digitB) ++ej;
    const QStringView pa = QStringView(a).mid(i, ei - i), pb = QStringView(b).mid(j, ej - j);
    if (digitA && digitB) {
      QStringView na = pa, nb = pb;
      while (na.size() > 1 && na.front() == u'0') na = na.mid(1);
      while (nb.size() > 1 && nb.front() == u'0') nb = nb.mid(1);
      if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
      if (const int c = na.compare(nb); c != 0) return c;
    } else if (const int c = collator.compare(pa, pb); c != 0) {
      return c;
    }
    i = ei;
    j = ej;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return collator.compare(a, b);
}


struct SortModeInfo {
  ShotSortMode mode;
  const char *raw;
  const char *title;
};

constexpr SortModeInfo kSortModes[] = {
    {ShotSortMode::shotNumber, "shotNumber", QV_TR_NOOP("镜号")},
    {ShotSortMode::updated, "updated", QV_TR_NOOP("最近更新")},
    {ShotSortMode::shootingTime, "shootingTime", QV_TR_NOOP("场景时段")},
    {ShotSortMode::shootingScene, "shootingScene", QV_TR_NOOP("拍摄场景")},
};

bool isTrimmedSpace(QChar c) {
  return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// One text against the prepared query.
struct Query {
  QString text;
  bool caseless = false;  // the query has letters with case

  bool matches(const QString &candidate) const {
    if (candidate.isEmpty()) return false;
    return candidate.contains(text, caseless ? Qt::CaseInsensitive : Qt::CaseSensitive);
  }
  bool matches(const std::optional<QString> &candidate) const { return candidate && matches(*candidate); }
};

struct SelectCondition {
  QString columnID;  // the custom column's id (the key of its values)
  QSet<QString> options;
};

bool matchesSearch(const Shot *shot, const Query &query, const QString (&statusTitles)[4],
                   const QList<ProjectCustomColumn> &columns) {
  if (query.matches(shot->content()) || query.matches(shot->shotNumber()) || query.matches(shot->size()) ||
      query.matches(shot->movement()) || query.matches(statusTitles[static_cast<int>(shot->status())]) ||
      query.matches(shot->focalLength()) || query.matches(shot->shootingTime()) ||
      query.matches(shot->shootingScene()) || query.matches(shot->dialogue()) || query.matches(shot->note()) ||
      query.matches(shot->takeNote()))
    return true;
  for (const auto &tag : shot->tags())
    if (query.matches(tag)) return true;
  if (columns.isEmpty() || shot->customFieldsJSON().isEmpty()) return false;
  const auto values = shot->customFields();
  for (const auto &column : columns) {
    const QString value = values.value(column.id);
    if (column.isSelect()) {
      const auto option = column.option(value);
      if (option && query.matches(option->name)) return true;
    } else if (query.matches(value)) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace ShotSortModes {

const QList<ShotSortMode> &all() {
  static const QList<ShotSortMode> modes{ShotSortMode::shotNumber, ShotSortMode::updated, ShotSortMode::shootingTime,
                                         ShotSortMode::shootingScene};
  return modes;
}

QString rawValue(ShotSortMode mode) { return QString::fromLatin1(kSortModes[static_cast<int>(mode)].raw); }

QString title(ShotSortMode mode) { return qvtr(kSortModes[static_cast<int>(mode)].title); }

}  // namespace ShotSortModes

QString trimmedSearchText(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isTrimmedSpace(text.at(begin))) ++begin;
  while (end > begin && isTrimmedSpace(text.at(end - 1))) --end;
  return text.mid(begin, end - begin);
}

bool ShotFilterState::isActive() const {
  if (status || !tags.isEmpty()) return true;
  for (const auto &options : customSelects)
    if (!options.isEmpty()) return true;
  return !trimmedSearchText(search).isEmpty() || sortMode != ShotSortMode::shotNumber || !ascending;
}

QList<Shot *> filteredAndSortedShots(const QList<Shot *> &shots, const ShotFilterState &filter) {
  if (shots.isEmpty()) return {};

  // Everything that does not depend on the shot, once per call.
  Query query;
  query.text = trimmedSearchText(filter.search).toLower();
  query.caseless = query.text.toLower() != query.text.toUpper();
  const bool searching = !query.text.isEmpty();
  QSet<QString> tagSet;
  for (const auto &tag : filter.tags) tagSet.insert(tag.toLower());
  const Project *project = shots.first()->project();
  const QList<ProjectCustomColumn> columns = project ? project->activeCustomColumns() : QList<ProjectCustomColumn>{};
  QList<SelectCondition> selects;
  for (auto it = filter.customSelects.cbegin(); it != filter.customSelects.cend(); ++it) {
    if (it.value().isEmpty()) continue;
    for (const auto &column : columns) {
      if (QLatin1String("custom:") + column.id != it.key()) continue;
      selects.append({column.id, it.value()});
      break;
    }
  }
  QString statusTitles[4];
  for (const auto s : kAllShotStatuses) statusTitles[static_cast<int>(s)] = displayName(s);

  QList<Shot *> kept;
  kept.reserve(shots.size());
  for (Shot *shot : shots) {
    if (filter.status && shot->status() != *filter.status) continue;
    if (!tagSet.isEmpty()) {
      bool any = false;
      for (const auto &tag : shot->tags()) {
        if (tagSet.contains(tag.toLower())) {
          any = true;
          break;
        }
      }
      if (!any) continue;
    }
    if (!selects.isEmpty()) {
      const auto values = shot->customFields();
      bool all = true;
      for (const auto &condition : selects) {
        if (!condition.options.contains(values.value(condition.columnID))) {
          all = false;
          break;
        }
      }
      if (!all) continue;
    }
    if (searching && !matchesSearch(shot, query, statusTitles, columns)) continue;
    kept.append(shot);
  }

  // Sort keys, read once per kept shot; the tie-break is the ascending order whatever the direction.
  struct Entry {
    Shot *shot;
    qint64 order;
    qint64 updated;
    int rank;
    QString scene;
  };
  QList<Entry> entries;
  entries.reserve(kept.size());
  for (Shot *shot : kept) {
    Entry e{shot, shot->order(), 0, 0, {}};
    switch (filter.sortMode) {
      case ShotSortMode::shotNumber: break;
      case ShotSortMode::updated: {
        const QDateTime at = shot->updatedAt();
        e.updated = at.isValid() ? at.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        break;
      }
      case ShotSortMode::shootingTime:
        e.rank = ShotFieldOptions::shootingTimeRank(shot->shootingTime().value_or(QString()).trimmed());
        break;
      case ShotSortMode::shootingScene: e.scene = shot->shootingScene().value_or(QString()); break;
    }
    entries.append(std::move(e));
  }
  const bool up = filter.ascending;
  const auto byKey = [up](auto a, auto b, qint64 orderA, qint64 orderB) {
    if (a != b) return up ? a < b : b < a;
    return orderA < orderB;
  };
  switch (filter.sortMode) {
    case ShotSortMode::shotNumber:
      std::stable_sort(entries.begin(), entries.end(),
                       [up](const Entry &a, const Entry &b) { return up ? a.order < b.order : b.order < a.order; });
      break;
    case ShotSortMode::updated:
      std::stable_sort(entries.begin(), entries.end(),
                       [&](const Entry &a, const Entry &b) { return byKey(a.updated, b.updated, a.order, b.order); });
      break;
    case ShotSortMode::shootingTime:
      std::stable_sort(entries.begin(), entries.end(),
                       [&](const Entry &a, const Entry &b) { return byKey(a.rank, b.rank, a.order, b.order); });
      break;
    case ShotSortMode::shootingScene: {
      QCollator collator;  // the user's locale
      std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        const int c = numberAwareCompare(collator, a.scene, b.scene);
        if (c != 0) return up ? c < 0 : c > 0;
        return a.order < b.order;
      });
      break;
    }
  }
  QList<Shot *> result;
  result.reserve(entries.size());
  for (const auto &e : entries) result.append(e.shot);
  return result;
}

ExportScope &ExportScope::shared() {
  static ExportScope scope;
  return scope;
}
