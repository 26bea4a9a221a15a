/*
 * Maps each gear category to its stored text and its label key; the way back from a stored text
 * runs the same mapping in reverse, so the raw texts stand in one place.
 */
#include "model/GearCategory.h"

QString rawValue(GearCategory category) {
  switch (category) {
    case GearCategory::camera: return QStringLiteral("camera");
    case GearCategory::lens: return QStringLiteral("lens");
    case GearCategory::lighting: return QStringLiteral("lighting");
    case GearCategory::audio: return QStringLiteral("audio");
    case GearCategory::art: return QStringLiteral("art");
    case GearCategory::other: return QStringLiteral("other");
  }
  return QStringLiteral("other");
}

std::optional<GearCategory> gearCategoryFromRaw(const QString &raw) {
  // Searches by rawValue, so a new enumerator is found only once it is in kAllGearCategories and
  // has a case above.
  for (GearCategory c : kAllGearCategories)
    if (rawValue(c) == raw) return c;
  return std::nullopt;
}

QString labelKey(GearCategory category) {
  switch (category) {
    case GearCategory::camera: return QStringLiteral("器材分类·摄影");
    case GearCategory::lens: return QStringLiteral("器材分类·镜头");
    case GearCategory::lighting: return QStringLiteral("器材分类·灯光");
    case GearCategory::audio: return QStringLiteral("器材分类·收音");
    case GearCategory::art: return QStringLiteral("器材分类·美术");
    case GearCategory::other: return QStringLiteral("器材分类·其他");
  }
  // A value outside the enumerators gives an empty key, where rawValue gives "other".
  return {};
}

QString displayName(GearCategory category, const TextLookup &lookup) { return lookup(labelKey(category)); }
