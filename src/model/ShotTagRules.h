#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Shot;

// The pure rules on tag text shared by tag fields, imports, shot operations, the sync, the filter
// and the activity feed. A character is a grapheme cluster; "ignoring case" is the full lower-case
// mapping, compared after canonical (NFC) normalisation; white space is the Unicode White_Space set.
// ShotTagLibrary (the signed-in user's tag library) exposes these as its own static operations.
struct ShotTagRules {
  static constexpr int kMaxTagCharacters = 24;
  static constexpr int kMaxTagsPerShot = 10;

  // "," "，" "、" ";" "；" and line feed.
  static const QList<QChar> &tagSeparators();
  // "A-Roll", "B-Roll".
  static const QStringList &builtInSuggestions();

  // Runs of white space become one space, the ends are trimmed, then the first 24 characters kept.
  static QString normalizeTagText(const QString &text);
  // Normal forms, without empties and case-insensitive repeats (first form wins), at most ten.
  static QStringList normalizedTags(const QStringList &tags);
  // Splits at the separators and normalises each piece, dropping empties (repeats stay).
  static QStringList parseTagList(const QString &text);
  // Tags in use among the shots, most used first; equal counts by localized standard order.
  // Main thread (reads shots).
  static QStringList projectTags(const QList<Shot *> &shots);
  // Whether the list holds the tag, ignoring case.
  static bool listContains(const QStringList &list, const QString &tag);
  // Candidates of primary then extra, without excluded or repeated ones, containing the query.
  static QStringList mergeSuggestions(const QStringList &primary, const QStringList &extra,
                                      const QStringList &excluded, const QString &query);
  // "+added / −removed" of a tag change, or the new list joined with "、" when nothing changed.
  static QString changeText(const QStringList &from, const QStringList &to);

  // The case-insensitive comparison key of a tag.
  static QString caseKey(const QString &tag);
};
