#pragma once

#include "model/ShotStatus.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class Shot;

// Sort keys of the shot area, in the order the filter panel lists them.
enum class ShotSortMode { shotNumber, updated, shootingTime, shootingScene };

namespace ShotSortModes {
const QList<ShotSortMode> &all();
QString rawValue(ShotSortMode mode);
QString title(ShotSortMode mode);
}  // namespace ShotSortModes

// The filter and sort of one shot area: the table, the board and the export of the filtered
// shots show the same subset in the same order.
struct ShotFilterState {
  std::optional<ShotStatus> status;
  QStringList tags;                              // any of them, ignoring case
  QMap<QString, QSet<QString>> customSelects;    // "custom:" id -> option ids, one of which a shot holds
  QString search;
  ShotSortMode sortMode = ShotSortMode::shotNumber;
  bool ascending = true;

  bool operator==(const ShotFilterState &) const = default;

  // Differs from the default, a sort other than by shot number or a descending one included.
  bool isActive() const;
};

// The search text as the filter uses it: spaces of every kind and tabs trimmed, line breaks kept.
QString trimmedSearchText(const QString &text);

// The shots (a project's ordered live shots) that pass the filter, in display order.
QList<Shot *> filteredAndSortedShots(const QList<Shot *> &shots, const ShotFilterState &filter);

// The filter of the shot area on screen while it is active (the export sheet reads it).
class ExportScope {
public:
  static ExportScope &shared();
  const std::optional<ShotFilterState> &filter() const { return m_filter; }
  void setFilter(std::optional<ShotFilterState> filter) { m_filter = std::move(filter); }

private:
  ExportScope() = default;
  std::optional<ShotFilterState> m_filter;
};
