#pragma once

#include "backend/BackendClient.h"
#include "model/ProjectCustomColumn.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <qcoro/qcorotask.h>

class ModelContext;
class Preferences;
class Project;

// Custom shot-table columns of a project: the whole list of definitions is replaced on the
// backend with "set_project_custom_columns" and the stored answer is adopted.
namespace CustomColumnSync {

// A row of "projects" read for custom columns ("id,custom_columns"); null reads as empty.
struct Row {
  QUuid id;
  QList<ProjectCustomColumn> custom_columns;
  // Strict read; throws BackendError (decoding) on a malformed row or column.
  static Row fromJson(const QJsonObject &object);
};

// Parameters of "set_project_custom_columns".
struct Params {
  QString p_project_id;  // lower-case UUID text
  QList<ProjectCustomColumn> p_columns;
  QJsonObject toJson() const;
};

// Reads a JSON array of column definitions strictly; throws BackendError (decoding).
QList<ProjectCustomColumn> decodeColumns(const QJsonValue &value);

// Sends the complete list and stores the backend's answer in the project (saved). Throws the
// failure to the caller; the project is touched only after success. A project whose stored
// definitions cannot be read is refused before sending: a list built from them would drop columns.
QCoro::Task<> setColumns(QList<ProjectCustomColumn> columns, QPointer<Project> project, ModelContext &context,
                         BackendClient &client = backendClient());

// Column changes made on this computer that the backend has not confirmed: the changed columns as
// they are here, per project, kept in the preferences across restarts until a push confirms them.
// The push sweep sends them; the default preferences are the standard ones.
QList<ProjectCustomColumn> unsentColumns(const QUuid &projectID, Preferences *preferences = nullptr);
// Adds (or replaces, by id) columns to the project's unsent ones.
void markUnsent(const QUuid &projectID, const QList<ProjectCustomColumn> &columns, Preferences *preferences = nullptr);
// Drops the unsent columns that equal one of `columns` (the backend took that version, or it was
// taken back); a column changed again meanwhile stays unsent.
void clearUnsent(const QUuid &projectID, const QList<ProjectCustomColumn> &columns, Preferences *preferences = nullptr);

}  // namespace CustomColumnSync
