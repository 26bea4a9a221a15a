#pragma once

#include "model/ModelText.h"

#include <QString>
#include <array>
#include <optional>

// Kind of production. Stored and sent as its raw value (the case name).
enum class ProjectType { ad, shortVideo, mv, documentary, film };

inline constexpr std::array<ProjectType, 5> kAllProjectTypes{ProjectType::ad, ProjectType::shortVideo, ProjectType::mv,
                                                            ProjectType::documentary, ProjectType::film};

QString rawValue(ProjectType type);
// Exactly one of the five raw values (case counts); anything else gives nothing.
std::optional<ProjectType> projectTypeFromRaw(const QString &raw);
// "广告", "短视频", "纪录片", "电影" looked up in the application language; mv is always "MV".
QString displayName(ProjectType type, const TextLookup &lookup = appLanguageText);
