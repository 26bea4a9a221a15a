#pragma once

#include <QString>
#include <array>
#include <optional>

// Frame of a project's pictures. Stored as its raw value (the case name) in Project.
enum class ProjectOrientation {
  landscape,
  portrait,
  square,
  portraitFourFive,
  portraitThreeFour,
  landscapeFourThree,
  academy,
  cinema
};

inline constexpr std::array<ProjectOrientation, 8> kAllProjectOrientations{
    ProjectOrientation::landscape,         ProjectOrientation::portrait,         ProjectOrientation::square,
    ProjectOrientation::portraitFourFive,  ProjectOrientation::portraitThreeFour, ProjectOrientation::landscapeFourThree,
    ProjectOrientation::academy,           ProjectOrientation::cinema};

QString rawValue(ProjectOrientation orientation);
// Exactly one of the eight raw values (case counts); anything else gives nothing.
std::optional<ProjectOrientation> projectOrientationFromRaw(const QString &raw);
// The raw value's orientation, landscape when it names none.
ProjectOrientation projectOrientationOrLandscape(const QString &raw);
// "16:9", "9:16", ... the same in every language.
QString ratioLabel(ProjectOrientation orientation);
// Width ÷ height.
double aspectRatio(ProjectOrientation orientation);
