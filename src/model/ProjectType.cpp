#include "model/ProjectType.h"

QString rawValue(ProjectType type) {
  switch (type) {
    case ProjectType::ad: return QStringLiteral("ad");
    case ProjectType::shortVideo: return QStringLiteral("shortVideo");
    case ProjectType::mv: return QStringLiteral("mv");
    case ProjectType::documentary: return QStringLiteral("documentary");
    case ProjectType::film: return QStringLiteral("film");
  }
  return QStringLiteral("ad");
}

std::optional<ProjectType> projectTypeFromRaw(const QString &raw) {
  for (ProjectType t : kAllProjectTypes)
    if (rawValue(t) == raw) return t;
  return std::nullopt;
}

QString displayName(ProjectType type, const TextLookup &lookup) {
  switch (type) {
    case ProjectType::ad: return lookup(QStringLiteral("广告"));
    case ProjectType::shortVideo: return lookup(QStringLiteral("短视频"));
    case ProjectType::mv: return QStringLiteral("MV");
    case ProjectType::documentary: return lookup(QStringLiteral("纪录片"));
    case ProjectType::film: return lookup(QStringLiteral("电影"));
  }
  return {};
}
