#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class ModelContext;
class Project;
class Shot;

// Steps shared by the shot operations (internal to the editing folder).
namespace ShotEditSteps {

// The number the program writes for a position: "%02d" (01 … 99, then 100).
QString shotNumberFor(qint64 order);
// Saves; a failure is left to the push, which saves again and reports.
void saveQuietly(ModelContext &context);
// The signed-in user as upper-case UUID text, none when nobody is signed in.
std::optional<QString> currentUserText();
// The largest order among the project's live shots (0 without shots).
qint64 largestOrder(const Project *project);

// On the next turn of the event loop, pushes the shots one after another (saveAndPush).
void pushInOrder(const QList<Shot *> &shots, ModelContext &context);
// On the next turn, sends the status changes one after another.
void pushStatusesInOrder(const QList<Shot *> &shots, ModelContext &context);
// Records the deletions of the shots `ids` of `project` as pending; the next save stores them with the local
// deletion, so every one of a batch is kept before any is sent.
void recordDeletes(const QList<QUuid> &ids, const QUuid &project, ModelContext &context);
// On the next turn, deletes the backend rows one after another (recorded by recordDeletes).
void deleteInOrder(const QList<QUuid> &ids, ModelContext &context);

// The numbers of shots by remote id: what an undo gives back.
using ShotNumbers = QHash<QUuid, QString>;
ShotNumbers numbersOf(const QList<Shot *> &shots);

// Renumbers; answers the shots that changed (they were pushed). A shot in its place keeps its
// number; a shot in `kept` takes the number it holds there instead, wherever it stands.
QList<Shot *> renumber(const QList<Shot *> &shots, ModelContext &context, bool withUndo, const ShotNumbers &kept = {});

// Registers a step on the shared registrar.
void registerStep(const QString &name, std::function<void()> handler);
// A step that deletes the shots `ids` name now (deleteShots with `deleteName`), giving the rest
// back the numbers in `kept` (what they were before the step that made the shots).
std::function<void()> deleteStep(const QList<QUuid> &ids, ModelContext &context,
                                 const std::optional<QString> &deleteName, const ShotNumbers &kept = {});

}  // namespace ShotEditSteps
