#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class BackendClient;
BackendClient &backendClient();
class BackendError;
class ModelContext;
class Project;
class ProjectScript;
class SyncInFlightEntry;
struct CloudProjectScript;

// Failures of the script document sync; they carry no text of their own.
class ScriptDocumentSyncError final : public std::exception {
public:
  enum class Case { missingContext, sessionChanged, invalidOrder, pendingEdits };
  explicit ScriptDocumentSyncError(Case c) : m_case(c) {}
  Case errorCase() const { return m_case; }
  const char *what() const noexcept override { return "script document sync failure"; }

private:
  Case m_case;
};

// Keeps a project's script documents in step with "project_scripts": every edit is first a
// pending revision of the signed-in user in the local store, then sent whole with the last server
// revision seen ("save_project_script"), one push per document at a time. A save the backend
// refuses for a stale revision is merged with the server's text (nothing either side typed is
// dropped) and sent again against the server's revision. Pulls never touch a pending document.
// Main thread only; failures are thrown, never retried or reported here.
namespace ScriptDocumentSync {

// Parameters of "save_project_script" (every key always present).
QJsonObject saveParams(const ProjectScript &script);

// Running pushes by document id; projects whose reorder is in flight.
struct PushRun {
  SyncInFlightEntry *entry = nullptr;
  std::shared_ptr<std::exception_ptr> failure;
};
QHash<QUuid, PushRun> &inFlightPushes();
QSet<QUuid> &reorderingProjects();

// How many refused saves one push merges and re-sends before it gives up with the refusal.
constexpr int kMaxConflictMerges = 5;
// True for the backend's refusal of a stale revision.
bool isRevisionConflict(const BackendError &error);

// The session's user (renewed when needed); sessionChanged when signed out.
QCoro::Task<QUuid> signedInUserID(BackendClient &client = backendClient());
// Throws missingContext, pendingEdits or sessionChanged when the user may not save the document.
void checkCanSave(const ProjectScript *script, const QUuid &userID);
// Marks an unconfirmed edit of the user (new revision, updatedAt now) and saves the store.
void markPending(ProjectScript *script, const QUuid &userID);
// Copies a server row into the document (not the pending marks, not the project; no save).
void apply(const CloudProjectScript &row, ProjectScript *script);

// Writes the given title and content into the store as a pending edit of the signed-in user
// (read without waiting, so it works offline and at quit), then pushes until confirmed.
// Nothing is written when the checks fail.
QCoro::Task<> save(ProjectScript *script, std::optional<QString> title, std::optional<QString> content,
                   BackendClient &client = backendClient());
// Runs or joins the single push of the document; pushes again when an edit is still pending.
QCoro::Task<> push(ProjectScript *script, BackendClient &client = backendClient());
// The passes of one push until nothing of `userID` is pending.
QCoro::Task<> sendPending(ProjectScript *script, QUuid userID, BackendClient &client = backendClient());
// Resumes every pending push of the signed-in user in the project (deletions included), one
// after another; the first failure ends the walk.
QCoro::Task<> start(Project *project, BackendClient &client = backendClient());

// Pulls the project's rows (all, or those changed since one minute before `since`) in pages of
// 200 by id, merges them and, on a full pull, removes confirmed documents the server no longer
// lists. Returns the new checkpoint (never earlier than `since`).
QCoro::Task<std::optional<QDateTime>> pull(Project *project, std::optional<QDateTime> since,
                                           BackendClient &client = backendClient());
// Merges rows by id: pending documents are skipped; a row at least as new as the local document
// wins; unknown ids are inserted. Does not save.
void merge(const QList<CloudProjectScript> &rows, Project *project, ModelContext &context);
// Gives the live documents the positions of `ids` at once and sends the order; rolls back on
// failure.
QCoro::Task<> reorder(Project *project, QList<QUuid> ids, BackendClient &client = backendClient());
// Soft-deletes the document as a pending edit (saved before anything waits) and pushes the deletion.
QCoro::Task<> remove(ProjectScript *script, BackendClient &client = backendClient());

}  // namespace ScriptDocumentSync
