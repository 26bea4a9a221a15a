#pragma once

#include <QList>
#include <QString>
#include <QVector>
#include <optional>

class Project;
class Shot;
struct ProjectCustomColumn;

// What the palette searches and shows of a project or a shot.
namespace PaletteCandidates {

using Fields = QVector<std::optional<QString>>;

// Name, client, the type's name and the frame's ratio label ("16:9" for an unknown frame).
Fields projectFields(const Project &project);
// Content, dialogue, notes, number, tags, then one value per active custom column (a select
// column's option name; empty for a missing value or an unknown option).
Fields shotFields(const Shot &shot, const QList<ProjectCustomColumn> &activeColumns);
// The text a shot row is titled with: content, else dialogue (markup still in it).
QString shotRawTitle(const Shot &shot);
// The shown title: markup turned into plain text, trimmed, "镜头" when nothing is left.
QString shotTitle(const QString &rawTitle);

}  // namespace PaletteCandidates
