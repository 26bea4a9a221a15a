#pragma once

#include "shots/ShotTableLayoutPreferences.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
class Preferences;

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

// A layout of the project changed on this computer that the server has not confirmed (the
// cached layout marked dirty), for any user of this computer. The default preferences are the
// standard ones.
bool hasUnsent(const QUuid &projectID, Preferences *preferences = nullptr);
// Pushes the signed-in user's unsent layout of the project; the mark goes when the server took it
// and the cache still holds that layout. Failures keep it marked (logged); never throws.
QCoro::Task<> pushUnsent(QUuid projectID, BackendClient &client, Preferences *preferences = nullptr);

}  // namespace ShotTableLayoutSync
