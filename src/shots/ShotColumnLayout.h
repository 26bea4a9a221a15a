#pragma once

#include "shots/ShotColumn.h"
#include "shots/TableArrangement.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Clock;
class Preferences;
struct ShotTableLayoutPreferences;

// Which built-in columns of the shot table show and in which order, the content and thumbnail
// switches, the arrangement, and which custom columns show. Held per signed-in user and project,
// cached locally with a dirty flag while the server copy lags behind.
struct ShotColumnLayout {
  QString columnsRaw;   // visible built-in columns joined by ","; "none" = none; "" = the default set
  QString orderRaw;     // order of the built-in columns; completed on reading
  bool showContent = true;
  bool showThumbnail = true;
  TableArrangement arrangement;
  QStringList customVisible;  // "custom:" ids switched on, in switching order
  QStringList customKnown;    // "custom:" ids whose visibility was ever set

  bool operator==(const ShotColumnLayout &) const = default;

  static ShotColumnLayout defaultLayout();

  // Visible columns: "" -> the eight default ones, "none" -> none; unknown pieces and repeats skipped.
  static QList<ShotColumn> decodeVisibleColumns(const QString &text);
  static QString encodeVisibleColumns(const QList<ShotColumn> &columns);
  // Always all eleven columns: missing ones are inserted after their nearest predecessor.
  static QList<ShotColumn> decodeColumnOrder(const QString &text);
  static QString encodeColumnOrder(const QList<ShotColumn> &columns);

  // Complete, canonical texts (idempotent).
  ShotColumnLayout normalized() const;
  // The visible built-in columns in display order.
  QList<ShotColumn> boardFields() const;
  // A custom column shows when switched on or never recorded.
  bool isCustomColumnVisible(const QString &columnID) const;
  void setCustomColumnVisible(const QString &columnID, bool visible);

  // The server form, and a layout from it (callers normalise the result).
  ShotTableLayoutPreferences preferences() const;
  static ShotColumnLayout fromPreferences(const ShotTableLayoutPreferences &preferences);

  // "mac.shotTable.layout.v1.<user>.<project>", both lower-case.
  static QString cacheKey(const QString &projectID, const QString &userID);
};

struct ShotColumnLayoutCacheEntry {
  ShotColumnLayout layout;
  bool dirty = false;
  bool operator==(const ShotColumnLayoutCacheEntry &) const = default;
};

namespace ShotColumnLayoutCache {

// The cached layout of a project for a user; without a valid payload, the layout of the older
// single-key settings, stored at once as a clean entry.
ShotColumnLayoutCacheEntry load(const QString &projectID, const QString &userID, Preferences &preferences,
                                const Clock &clock);
ShotColumnLayoutCacheEntry load(const QString &projectID, const QString &userID);

// Stores a payload of version 1 with the server form of the normalised layout.
void store(const QString &projectID, const QString &userID, const ShotColumnLayout &layout, bool dirty,
           Preferences &preferences, const Clock &clock);
void store(const QString &projectID, const QString &userID, const ShotColumnLayout &layout, bool dirty);

}  // namespace ShotColumnLayoutCache
