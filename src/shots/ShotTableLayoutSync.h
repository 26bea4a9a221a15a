#pragma once

#include "shots/ShotTableLayoutPreferences.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;

// The server copy of the signed-in user's column layout of a project.
namespace ShotTableLayoutSync {

struct GetParams {
  QString p_project_id;  // lower-case UUID text
  QJsonObject toJson() const;
};

struct SetParams {
  QString p_project_id;
  ShotTableLayoutPreferences p_preferences;  // sent as a JSON object
  QJsonObject toJson() const;
};

struct Row {
  ShotTableLayoutPreferences preferences;
};

// An answer of "get_shot_table_layout_preferences": an array of rows with a valid "preferences"
// object each; throws BackendError (decoding) otherwise.
QList<Row> decodeRows(const QJsonValue &answer);

// The server copy, or nothing when there is none. Throws the session's or the call's failure, and
// a cancellation when the signed-in user changed while the call ran.
QCoro::Task<std::optional<ShotTableLayoutPreferences>> fetch(QUuid projectID, BackendClient &client);
// Stores the server copy; a cancellation when nobody is signed in (nothing is sent).
QCoro::Task<> push(ShotTableLayoutPreferences preferences, QUuid projectID, BackendClient &client);

}  // namespace ShotTableLayoutSync
