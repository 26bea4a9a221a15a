#pragma once

#include "model/ModelText.h"

#include <QString>
#include <array>
#include <optional>

// Category of a gear item; the order is the order of every grouping by category.
enum class GearCategory { camera, lens, lighting, audio, art, other };

inline constexpr std::array<GearCategory, 6> kAllGearCategories{GearCategory::camera,   GearCategory::lens,
                                                               GearCategory::lighting, GearCategory::audio,
                                                               GearCategory::art,      GearCategory::other};

QString rawValue(GearCategory category);
// Exactly one of the six raw values (case-sensitive); anything else gives nothing.
std::optional<GearCategory> gearCategoryFromRaw(const QString &raw);
// "器材分类·摄影", ... the label key of the category.
QString labelKey(GearCategory category);
QString displayName(GearCategory category, const TextLookup &lookup = appLanguageText);
