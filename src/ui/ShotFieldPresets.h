#pragma once

#include <QString>
#include <QStringList>

// The built-in values of shot fields that offer presets, as stored in shots (Simplified Chinese),
// and the mapping between stored values and what the user sees in the application language.
// Mirrors the model's ShotFieldOptions so that the combo field works without the model.
namespace ShotFieldPresets {

enum class Category { size, movement, focalLength, shootingTime, shootingScene };

QStringList options(Category category);
// The localised title of a stored value (the value itself when untranslated).
QString localizedTitle(const QString &value);
// The option whose localised title equals `text` exactly, else `text` unchanged.
QString canonicalValue(const QString &text, Category category);
// "35", "35 MM", "35毫米" → "35mm"; "24 ～ 70mm", "24-70" → "24-70mm"; other texts trimmed only.
QString normalizedFocalLength(const QString &text);

}  // namespace ShotFieldPresets
