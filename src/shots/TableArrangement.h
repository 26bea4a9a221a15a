#pragma once

#include "shots/ShotColumn.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class Preferences;

// The per-project arrangement of the shot table's columns: their order, the frozen (pinned)
// columns and the headings the user gave them. Stored as compact JSON under
// "mac.shotTable.arrangement.<scope>"; saving announces "qv.table.arrangementChanged" with the scope.
struct TableArrangement {
  QStringList order;               // may hold hidden or vanished columns
  QStringList pinned;              // frozen columns, kept at the left
  QMap<QString, QString> titles;   // column identifier -> user's heading

  bool operator==(const TableArrangement &) const = default;
  bool isEmpty() const { return order.isEmpty() && pinned.isEmpty() && titles.isEmpty(); }

  static TableArrangement empty() { return {}; }

  static QString preferenceKey(const QString &scope);

  // Reads the stored arrangement; a missing or unreadable value gives the empty arrangement.
  static TableArrangement load(const QString &scope);
  static TableArrangement load(const QString &scope, const Preferences &preferences);
  // Stores it and posts "qv.table.arrangementChanged" with the scope as object.
  void save(const QString &scope) const;
  void save(const QString &scope, Preferences &preferences) const;

  // Renames a column in memory: trimmed, at most 20 characters; empty or the default heading
  // removes the user's heading.
  void setTitle(const QString &columnID, const QString &heading);
  // The user's heading, else the default one.
  QString title(const QString &columnID) const;

  // The compact JSON text of the stored form, and its strict reading ("order" and "pinned"
  // required, "titles" optional).
  QByteArray toJson() const;
  static std::optional<TableArrangement> fromJson(const QByteArray &json);
};

// The movable columns of a project in arranged order: "thumb" and "content" (when shown), the
// built-in columns and the custom columns ("custom:" + id, in the project's order), placed by the
// arrangement's order; built-in columns that are not pinned keep the relative order of
// `columnOrder`; pinned ones first.
QStringList arrangedColumnIDs(const QList<ShotColumn> &columnOrder, const QStringList &customIDs,
                              const QStringList &arrangementOrder, const QStringList &pinned,
                              bool showThumbnail = true, bool showContent = true);

// Cuts a heading or option name to the length the table allows: trimmed, first 20 characters as
// the user sees them.
QString trimmedColumnName(const QString &text, int maxCharacters = 20);
