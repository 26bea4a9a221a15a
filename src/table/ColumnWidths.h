#pragma once

#include "model/ProjectCustomColumn.h"
#include "table/WidthPrefs.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ModelContext;
class Shot;

// Fonts the table measures with (see ShotTableStyle for the real fonts).
enum class TableFont { heading, number, content, cell, duration, chip, label, pill };
using TextMeasure = std::function<double(const QString &, TableFont)>;
// A cheap figure the measure of a text exceeds by little (kerning), or nothing when it cannot tell.
using TextEstimate = std::function<std::optional<double>(const QString &, TableFont)>;

// Width rules of the shot table's columns: defaults, limits, the heading's need, the target and
// measured widths, and the per-column preferences they read. Text widths come from the injected
// measure function. What a shot's cells measure is kept per shot and column until the shot
// changes (its `changed` signal) or leaves the list, so a layout pass measures only changed shots.
// The shots of a project opened anew are connected later (on the next event-loop turn, or when the
// watch scheduler says: the table, after its first drawing); what a shot changed since it was
// measured is measured again then.
class ColumnWidths {
public:
  // With `estimate`, the free texts of a column are measured widest estimate first, until no
  // estimate left can reach the widest measure.
  explicit ColumnWidths(TextMeasure measure, TextEstimate estimate = nullptr);
  ~ColumnWidths();
  ColumnWidths(const ColumnWidths &) = delete;
  ColumnWidths &operator=(const ColumnWidths &) = delete;

  void setRatio(double ratio) { m_ratio = ratio; }
  double ratio() const { return m_ratio; }
  void setShots(const QList<Shot *> &shots);
  void setCustomColumns(const QList<ProjectCustomColumn> &columns);
  // Forgets every measured cell and every heading (the texts or fonts they were measured with, or
  // the language, changed).
  void clearMeasurements();
  // Told, once per change, when a shot's kept cells were dropped because it changed: the automatic
  // widths may differ now, and the next layout measures only that shot again.
  void setOnCellsChanged(std::function<void()> handler) { m_onCellsChanged = std::move(handler); }
  // User headings of the arrangement, by column identifier.
  void setArrangementTitles(const QMap<QString, QString> &titles);
  // Default heading of a column identifier (the column model's lookup).
  void setTitleLookup(std::function<QString(const QString &)> lookup);
  // Decides when the deferred watching of a newly listed project's shots runs (given the work to
  // run); without one it runs on the next event-loop turn. The work does nothing once this is gone.
  using WatchScheduler = std::function<void(std::function<void()>)>;
  void setWatchScheduler(WatchScheduler scheduler) { m_scheduleWatch = std::move(scheduler); }
  // Shots connected per event-loop turn when the scheduler starts the watching: at most this many,
  // and no more once a turn has spent kWatchSliceMs connecting.
  static constexpr qsizetype kWatchSlice = 1000;
  static constexpr double kWatchSliceMs = 2.0;

  WidthPrefMap &prefs() { return m_prefs; }
  const WidthPrefMap &prefs() const { return m_prefs; }

  // "col.size" → "size"; other identifiers unchanged.
  static QString widthKey(const QString &columnID);
  double defaultWidth(const QString &key) const;
  std::pair<double, double> widthLimits(const QString &columnID) const;
  double headerMinimumWidth(const QString &columnID) const;
  // (max(min limit, heading need), max(that, max limit)).
  std::pair<double, double> columnWidthRange(const QString &columnID) const;
  double clampToRange(const QString &columnID, double width) const;

  // The heading shown for a column, kept until the headings' sources or the language change.
  QString heading(const QString &columnID) const;

  // Measures the cells of the given columns that a target width would measure, in one sweep over
  // the shots (each shot read once for every column), so the target widths read kept figures.
  void measureColumns(const QStringList &columnIDs) const;
  double targetWidth(const QString &columnID) const;
  double autoWidth(const QString &columnID) const;

  // "content" without a preference when shown; else the visible built-in columns without a manual one.
  QStringList autoSizedColumnIDs(bool contentShown, const QStringList &visibleBuiltInRaws) const;
  // Fixes the current width of every automatic column but `except` as a manual preference.
  // Returns whether any preference was set.
  bool freezeAutoColumns(const QString &except, bool contentShown, const QStringList &visibleBuiltInRaws,
                         const QHash<QString, double> &currentWidths);
  // Scale stored for a user drag: four decimals, at least 0.05.
  double dragScale(const QString &columnID, double width) const;

  // The largest thumbnail height for the ratio (h of the limits table).
  static double thumbHeightLimit(double ratio);

private:
  // How one column measures a shot's cell: its cache key, the figure where the caller caps it, and
  // the measure.
  struct CellMeasure {
    QString cell;
    double enough = 0;
    std::function<double(const Shot &)> measure;
  };
  // The measure of an automatic column whose cells are measured one by one, or nothing.
  std::optional<CellMeasure> cellMeasure(const QString &columnID) const;
  // Whether the target width of a column is its automatic width.
  bool targetIsAuto(const QString &key) const;
  double autoWidthOfBuiltIn(const QString &raw) const;
  // The measure of a text in a font, remembered: many cells of a column repeat the same text.
  double w(const QString &text, TableFont font) const;
  // The largest of `init` and what `measure` gives each shot for the cache key `cell`, or, once a
  // shot gives at least `enough` (where the caller caps the column), a figure of at least that.
  double widestCell(const QString &cell, double init, double enough, const std::function<double(const Shot &)> &measure) const;
  // widestCell for cells whose measure is that of the text `read` gives, in `font`.
  double widestText(const QString &cell, double enough, TableFont font, const std::function<QString(const Shot &)> &read) const;
  // Connects the shots of the list not yet watched, at most `limit` of them and for about
  // `budgetMs` (every one without a limit); true once every shot of the list is watched.
  bool watchShots(qsizetype limit = -1, double budgetMs = -1) const;
  // Before cells are measured or a kept figure is read: the shots of one context, none of them
  // watched yet, are watched on the next event-loop turn (or once the context changes), then the
  // cells of shots changed meanwhile are dropped; other shots are watched at once.
  void ensureWatching() const;
  // Connects the shots now; forgets the cells of the shots changed since they were measured (every
  // cell when the shots no longer share the guarded context). `sliced`: a slice of the shots per
  // event-loop turn, the guard held until the last.
  void watchDeferred(bool sliced = false) const;
  // The context of every shot of the list, or null when they do not share one.
  ModelContext *sharedContext() const;
  // Drops what a shot's cells measured.
  void forgetShot(const Shot *shot);
  // The same, the widest figures left alone.
  void forgetCells(const Shot *shot) const;
  // Forgets every cell and every shot's place.
  void dropCells() const;
  // The place of each shot of the list in every column's figures, in the list's order.
  const std::vector<qsizetype> &listSlots() const;
  // The figures of a cache key, one per place (NaN where not measured).
  std::vector<double> &cellsOf(const QString &cell) const;
  // Stops watching a shot and forgets it.
  void unwatch(const Shot *shot);
  // A watched shot changed: forgets its cells and tells the handler.
  void shotChanged(const Shot *shot);

  struct Watch {
    QMetaObject::Connection changed;  // false once the shot has ended
  };

  TextMeasure m_measure;
  TextEstimate m_estimate;
  std::unique_ptr<QObject> m_watch;  // receiver of the shots' signals
  mutable QHash<const Shot *, Watch> m_watched;
  mutable bool m_allWatched = false;  // every shot of m_shots is in m_watched
  mutable qsizetype m_watchedUpTo = 0;  // every shot of m_shots before it is in m_watched
  mutable bool m_watchDue = false;    // cells measured unwatched, under the guard below
  WatchScheduler m_scheduleWatch;
  mutable QPointer<ModelContext> m_guardContext;
  mutable quint64 m_guardRevision = 0;
  // A shot's place in the figures of every column, kept until every cell is dropped.
  mutable QHash<const Shot *, qsizetype> m_slots;
  mutable std::vector<qsizetype> m_listSlots;  // the place of each shot of m_shots
  mutable QHash<QString, std::vector<double>> m_cells;  // by cache key, then place
  mutable QHash<QString, double> m_widest;  // by cache key, over every shot
  mutable QHash<QString, double> m_textWidths[8];  // by font, then text
  mutable QHash<QString, QString> m_headings;  // by column identifier
  double m_ratio = 16.0 / 9.0;
  QList<Shot *> m_shots;
  QList<ProjectCustomColumn> m_custom;
  QMap<QString, QString> m_titles;
  std::function<QString(const QString &)> m_titleLookup;
  std::function<void()> m_onCellsChanged;
  WidthPrefMap m_prefs;
};

// The thumbnail image size and base row height that follow the "thumb" column's width.
struct ThumbSizing {
  double rowHeight = 74;
  QSizeF thumb{142, 80};
};
ThumbSizing thumbSizing(double thumbColumnWidth, double ratio);

// One fitting pass: where the width left over by the target widths goes.
struct FitInput {
  QList<std::pair<QString, double>> columns;  // every column but "spacer", in table order, with its width
  double available = 0;
  double scrollerWidth = 0;
  double trailingInset = 0;
  QString resizedID;             // column the user is dragging, or empty
  bool contentShown = false;
  bool contentHasPref = false;   // any entry for "content"
  QStringList flexibleIDs;       // visible built-in ids without a manual preference (content hidden)
};
struct FitResult {
  QHash<QString, double> widths;  // every column, "spacer" included
  std::optional<double> fitWidth; // the card shrinks to this width
  bool overflow = false;
};
FitResult fitColumns(const FitInput &input);

// The frozen columns: {"lead","num"} plus the pinned columns present, unless those together are
// wider than 0.7 × the available width.
QSet<QString> frozenColumnSet(const QList<std::pair<QString, double>> &columns, const QStringList &pinned,
                              double available);
