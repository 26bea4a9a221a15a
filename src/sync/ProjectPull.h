#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();
class ModelContext;
class Project;
struct ProjectRow;

// The pull half of ProjectSync: the signed-in user's projects from "my_projects" into the store.
namespace ProjectSync {

// Merges every listed project (dirty projects keep their own fields), pulls each one's members,
// announces and deletes clean local projects the server no longer lists, saves, then pulls the
// shots (the catch-up over all pulled projects with `catchUp`, otherwise the projects without
// shots). Never throws; with `reportStatus` the pull is bracketed in SyncStatus. A read of a
// project's members or shots begun since the pull began, or since `readsSince` when earlier,
// stands for the pull's own; for the catch-up, so does one of its shots begun since
// `shotsCoveredSince` (ReadLedger stamps).
QCoro::Task<> pull(ModelContext &context, bool reportStatus, bool catchUp, bool skipImagePrefetch,
                   BackendClient &client = backendClient(), std::optional<quint64> shotsCoveredSince = std::nullopt,
                   std::optional<quint64> readsSince = std::nullopt);

// The server's fields of one row into a project (only changed fields are written).
void applyRow(Project *project, const ProjectRow &row);
// The row's own fields except those edited here and not yet confirmed (a project with unsent
// edits); team and visibility as applyRow; updatedAt and the dirty state stay.
void mergeRowFields(Project *project, const ProjectRow &row);
// The server's script text of one row, unless a pending local edit or a newer local text wins.
void applyScript(Project *project, const ProjectRow &row);

// Name of the notification posted with the set of doomed project ids before they are deleted.
inline const QString kLocalProjectsWillDelete = QStringLiteral("qvLocalProjectsWillDelete");
// Posted once per project and process when a project of another owner that holds work not sent
// yet is no longer listed (the member was removed, or the project deleted): the project as the
// object, its "name" as user info. The project and its work stay here, to be copied or exported.
inline const QString kProjectAccessLost = QStringLiteral("qvProjectAccessLost");

}  // namespace ProjectSync
