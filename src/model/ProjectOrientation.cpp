#include "model/ProjectOrientation.h"

QString rawValue(ProjectOrientation orientation) {
  switch (orientation) {
    case ProjectOrientation::landscape: return QStringLiteral("landscape");
    case ProjectOrientation::portrait: return QStringLiteral("portrait");
    case ProjectOrientation::square: return QStringLiteral("square");
    case ProjectOrientation::portraitFourFive: return QStringLiteral("portraitFourFive");
    case ProjectOrientation::portraitThreeFour: return QStringLiteral("portraitThreeFour");
    case ProjectOrientation::landscapeFourThree: return QStringLiteral("landscapeFourThree");
    case ProjectOrientation::academy: return QStringLiteral("academy");
    case ProjectOrientation::cinema: return QStringLiteral("cinema");
  }
  return QStringLiteral("landscape");
}

std::optional<ProjectOrientation> projectOrientationFromRaw(const QString &raw) {
  for (ProjectOrientation o : kAllProjectOrientations)
    if (rawValue(o) == raw) return o;
  return std::nullopt;
}

ProjectOrientation projectOrientationOrLandscape(const QString &raw) {
  return projectOrientationFromRaw(raw).value_or(ProjectOrientation::landscape);
}

QString ratioLabel(ProjectOrientation orientation) {
  switch (orientation) {
    case ProjectOrientation::landscape: return QStringLiteral("16:9");
    case ProjectOrientation::portrait: return QStringLiteral("9:16");
    case ProjectOrientation::square: return QStringLiteral("1:1");
    case ProjectOrientation::portraitFourFive: return QStringLiteral("4:5");
    case ProjectOrientation::portraitThreeFour: return QStringLiteral("3:4");
    case ProjectOrientation::landscapeFourThree: return QStringLiteral("4:3");
    case ProjectOrientation::academy: return QStringLiteral("1.85:1");
    case ProjectOrientation::cinema: return QStringLiteral("2.39:1");
  }
  return QStringLiteral("16:9");
}

double aspectRatio(ProjectOrientation orientation) {
  switch (orientation) {
    case ProjectOrientation::landscape: return 16.0 / 9.0;
    case ProjectOrientation::portrait: return 0.5625;
    case ProjectOrientation::square: return 1.0;
    case ProjectOrientation::portraitFourFive: return 0.8;
    case ProjectOrientation::portraitThreeFour: return 0.75;
    case ProjectOrientation::landscapeFourThree: return 4.0 / 3.0;
    case ProjectOrientation::academy: return 1.85;
    case ProjectOrientation::cinema: return 2.39;
  }
  return 16.0 / 9.0;
}
