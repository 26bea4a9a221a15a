#pragma once

#include "sync/SyncErrorText.h"

#include <QHash>
#include <QJsonObject>
#include <QUuid>
#include <exception>
#include <memory>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();
class Project;
class SyncInFlightEntry;

// Failures of sending a project's own script text.
class ScriptSyncError final : public SyncUserError {
public:
  enum class Case { sessionUnavailable, invalidTimestamp };
  explicit ScriptSyncError(Case c) : m_case(c) {}
  Case errorCase() const { return m_case; }
  QString errorDescription() const override;

private:
  Case m_case;
};

namespace ProjectSync {

// Parameters of "update_project_script".
struct ScriptParams {
  QString p_project_id;
  QString p_content;
  QJsonObject toJson() const;
};

// One running script push per project; callers that arrive meanwhile share its outcome.
struct ScriptPushRun {
  SyncInFlightEntry *entry = nullptr;
  std::shared_ptr<std::exception_ptr> failure;
};
QHash<QUuid, ScriptPushRun> &scriptPushesInFlight();

// Sends the project's pending script edit (made by the signed-in user) and confirms it with the
// backend's save time. Returns at once when nothing is pending; throws ScriptSyncError, the
// backend's error, a cancellation or the store's save error. Main thread only.
QCoro::Task<> pushScript(Project *project, BackendClient &client = backendClient());

// The sending loop of one push, repeated until the pending mark is gone.
QCoro::Task<> runScriptPush(Project *project, QUuid projectID, QUuid scriptOwnerID, BackendClient &client);

}  // namespace ProjectSync
