#pragma once

#include <QString>
#include <QUuid>
#include <functional>

// Looks up a display text by its Simplified Chinese key. Functions that take one default to the
// application language (appLanguageText); tests pass their own to stand in for a translation table.
using TextLookup = std::function<QString(const QString &key)>;

// The key's text in the application language; the key itself when there is no translation.
QString appLanguageText(const QString &key);

namespace ModelText {

// Trims white space and line breaks from both ends (Unicode White_Space, as QString::trimmed).
inline QString trimmed(const QString &text) { return text.trimmed(); }

// Trims only blanks (spaces and tabs), leaving line breaks.
QString trimmedBlanks(const QString &text);

// The first user-perceived character (grapheme cluster), whole; empty for empty text.
QString firstGrapheme(const QString &text);

// Number of user-perceived characters (grapheme clusters).
int graphemeCount(const QString &text);

// A new random UUID as lower-case text without braces.
QString newLowerUuid();

// Finder-like order of names: case-insensitive, digit runs by value, in the user's locale (English
// rules when the process runs in the C locale). Negative, zero or positive like QString::compare.
int localizedStandardCompare(const QString &a, const QString &b);

// Canonical upper-case text of a UUID ("8-4-4-4-12", no braces).
QString uuidText(const QUuid &uuid);

}  // namespace ModelText
