#pragma once

#include "editing/ShotEdits.h"
#include "model/ShotStatus.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

class ModelContext;
class Project;
class Shot;

// The decisions of the batch bar over the checked shots: which shots they are, their common
// status, where "移到指定镜号之前" puts them and which projects a copy may go to.
namespace ShotBatchActions {

// The project's ordered live shots whose remoteID is checked, in project order.
QList<Shot *> selectedShots(const Project *project, const QSet<QUuid> &selection);
// The one status all of them share; nothing for several or none.
std::optional<ShotStatus> commonStatus(const QList<Shot *> &shots);
// The same for the project's live shots whose remoteID is checked, without ordering them.
std::optional<ShotStatus> commonStatus(const Project *project, const QSet<QUuid> &selection);

// A whole base-10 number with an optional sign, within 64 bits; nothing otherwise.
std::optional<qint64> parseWholeNumber(const QString &text);

// Where the checked shots go for a typed shot number, or nothing when the number is refused
// ("没有这个镜号"): before the first unchecked shot from the numbered one on, or at the end.
std::optional<ShotEdits::ShotMoveTarget> moveBeforeNumber(const QString &typed, const Project *project,
                                                          const QSet<QUuid> &selection);

// Other live projects the user may edit, most recently updated first.
QList<Project *> copyTargetProjects(ModelContext &context, const Project *project,
                                    const std::optional<QString> &userID);

}  // namespace ShotBatchActions
