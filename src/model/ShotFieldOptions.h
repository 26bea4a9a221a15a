#pragma once

#include "model/ModelText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Shot;

// Built-in choices and normal forms of five shot text fields. Stored values are always the
// Simplified Chinese options; only display is translated.
namespace ShotFieldOptions {

enum class Category { size, movement, focalLength, shootingTime, shootingScene };

QString rawValue(Category category);

// The built-in options in their fixed order (empty for shootingScene).
const QStringList &options(Category category);
// The built-in option whose display text equals `text` exactly, else `text` unchanged.
QString canonicalValue(const QString &text, Category category, const TextLookup &lookup = appLanguageText);
// "35" → "35mm", "24～70 毫米" → "24-70mm"; anything else comes back trimmed.
QString normalizedFocalLength(const QString &text);
// 日出 0, 日景 1, 黄昏 2, 夜景 3, anything else 4.
int shootingTimeRank(const QString &text);
// Built-in options followed by the values in first-occurrence order, canonicalised, without
// blanks or repeats. Focal lengths are normalised, merged ignoring case and sorted by leading number.
QStringList suggestions(Category category, const QList<Shot *> &shots, const TextLookup &lookup = appLanguageText);
QStringList suggestions(Category category, const QList<std::optional<QString>> &values,
                        const TextLookup &lookup = appLanguageText);
QStringList focalLengthSuggestions(const QList<std::optional<QString>> &values);
// The number a text begins with (digits of any script and "."), or nothing.
std::optional<double> leadingNumber(const QString &text);

}  // namespace ShotFieldOptions
