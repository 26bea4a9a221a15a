#pragma once

#include "backend/BackendClient.h"
#include "backend/ShotRow.h"
#include "sync/ReadLedger.h"
#include "sync/SyncInFlight.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class ModelContext;
class Project;
class Shot;

// Shot sync: push with bounded retries, write requests, pull and merge, catch-up, deletion and
// restore, reference images in storage. Stateless apart from the in-flight map and the edit guard.
// Operations run on the main thread and re-read their models after every wait.
namespace ShotSync {

// The shot's reference images changed while they were being uploaded.
class WriteInterruption final : public std::exception {
public:
  enum class Case { newerReferenceImages };
  explicit WriteInterruption(Case c = Case::newerReferenceImages) : m_case(c) {}
  Case kind() const { return m_case; }
  const char *what() const noexcept override { return "newerReferenceImages"; }
  bool operator==(const WriteInterruption &other) const { return m_case == other.m_case; }

private:
  Case m_case;
};

// --- Edit guard shared with the shot table -------------------------------------------------------

// Answers yes for the shot whose cell editor is open (the default answers no for every id).
std::function<bool(const QUuid &)> &isShotBeingEdited();
// Set by a merge that left a field of the shot under edit alone; the table clears it and posts
// "qvRefresh" when the editor closes.
bool &needsRefreshAfterEdit();
// The column whose cell editor is open on the shot under edit ("content", "col.note",
// "custom:<id>", ...; empty when unknown): a merge leaves that field alone and takes the others.
QString &columnBeingEdited();
// The "upsert_shot" field that a table column writes ("custom_fields" for every custom column);
// empty for columns that write none.
QString syncFieldOfColumn(const QString &columnID);

// --- Field merge ---------------------------------------------------------------------------------

// Writes the row's values into the shot (as backend values, not local edits): every field except
// those edited locally and not yet confirmed, and except the open cell's field of the shot under
// edit (then the table is asked for a refresh when the editor closes). The status follows the row
// unless a status change is pending. Answers whether anything changed.
bool mergeFields(Shot *shot, const ShotRow &row);

// Whether the store already holds what an announced "shots" row says (`removed` for a row deleted
// from the table): the shot is gone here when the row is deleted, otherwise a merge of the row
// would change nothing. Such an announcement is this process's own echo, or one a merge already
// took. A row cut down to its keys is never held.
bool holdsAnnouncedShot(ModelContext &context, const QJsonObject &record, bool removed);

// --- Write requests ------------------------------------------------------------------------------

// Parameters of "upsert_shot" (19 keys; p_custom_fields is left out when absent).
struct UpsertShotParams {
  QString p_id;
  QString p_project_id;
  qint64 p_order = 0;
  QString p_shot_number;
  QString p_size;
  QString p_movement;
  std::optional<QString> p_focal_length;
  std::optional<QString> p_shooting_time;
  std::optional<QString> p_shooting_scene;
  QString p_content;
  std::optional<QString> p_dialogue;
  std::optional<double> p_duration_sec;
  std::optional<QString> p_note;
  std::optional<QString> p_take_note;
  std::optional<QString> p_ref_image_path;
  QStringList p_ref_image_paths;
  QString p_status;
  QStringList p_tags;
  std::optional<QMap<QString, QString>> p_custom_fields;
  // A field-list write: only these fields are written (a new row takes all), each with the time
  // of its local edit in server time (milliseconds since the epoch). Left out for a whole-row write.
  std::optional<QStringList> p_fields;
  QMap<QString, qint64> p_field_times;
  // With a field list: the lists named there as they stood before the local edits ("tags",
  // "ref_image_paths"), so the backend merges what was added and removed since into its own.
  QMap<QString, QStringList> p_list_bases;

  QJsonObject toJson() const;
};

// The older 13-parameter form; the five nullable keys are left out when absent.
struct LegacyUpsertShotParams {
  explicit LegacyUpsertShotParams(const UpsertShotParams &params);
  UpsertShotParams source;
  QJsonObject toJson() const;
};

// Uploads the shot's local images and fills the parameters from the shot's state.
QCoro::Task<UpsertShotParams> makeUpsertParams(QPointer<Shot> shot, QString projectID,
                                               BackendClient &client = backendClient());
// What one "upsert_shot" carried and what the backend answered.
struct UpsertOutcome {
  QDateTime carried;                 // the shot's updatedAt when the parameters were built
  QMap<QString, qint64> sentFields;  // the unsynced fields sent, with their edit times
  QMap<QString, qint64> sentTimes;   // the fields written, with their edit times in server time
  QStringList sentRefImagePaths;     // the image keys sent (local-only images are never sent)
  std::optional<QJsonObject> answer;  // the row a field-list write answers
};
// Sends "upsert_shot" as a field list: the fields edited locally, or every field for a shot made
// here (inserted when missing, never revived when deleted meanwhile), with their edit times in
// server time; falls back to the whole-row and the older forms on a backend without field lists.
QCoro::Task<UpsertOutcome> sendUpsert(QPointer<Shot> shot, QString projectID, BackendClient &client = backendClient());
enum class AnswerOutcome { applied, deletedRemotely };
// Takes a confirmed write's answer: the fields sent that were not edited again are no longer
// unsynced, and the row's values are merged (images the backend holds as sent keep the local list,
// which also names the images kept on this device only). A shot the backend holds as deleted is
// deleted here (as a pull would) and the answer says so.
AnswerOutcome takeUpsertAnswer(Shot *shot, const UpsertOutcome &outcome);
// Posted (AppBus) when a write's answer says some of its fields lost to newer edits of another
// member: the shot's remoteID as the object, "shotNumber" and "fields" (backend names) as user info.
inline constexpr const char *kEditsLost = "qvShotEditsLost";
// Posts kEditsLost for the fields a field-list answer names as "lost" (nothing when none).
void reportLostFields(const Shot &shot, const QJsonObject &answer);
// Posted (AppBus) when texts sent for a shot another member deleted meanwhile were newer than the
// delete: the shot's remoteID as the object, "shotNumber" and "fields" (backend names) as user info.
inline constexpr const char *kEditsDeleted = "qvShotEditsDeleted";
// The text fields among `sent` (backend names) with the shot's values, as "keep_deleted_shot_edits"
// takes them.
QJsonObject sentTextValues(const Shot &shot, const QMap<QString, qint64> &sent);
// Keeps texts sent for a shot another member deleted meanwhile on its deleted row where they are
// newer than what it holds ("keep_deleted_shot_edits", with their edit times in server time), so
// restoring the shot brings them back; posts kEditsDeleted for those made after the delete. Never throws.
QCoro::Task<> keepEditsOfDeletedShot(QUuid id, QString shotNumber, QJsonObject values, QMap<QString, qint64> times,
                                     BackendClient &client = backendClient());
bool isMissingUpsertShotFunction(const std::exception &error);
bool isMissingUpsertShotFunction(const std::exception_ptr &error);
// Confirms a status change with "set_shot_status" for `userID` (lower-case).
QCoro::Task<> sendShotStatus(QPointer<Shot> shot, QString userID, QString shotID, QString status,
                             BackendClient &client = backendClient());

// --- Push ----------------------------------------------------------------------------------------

// Running passes by shot remoteID (main thread only).
SyncInFlight<QUuid> &pushesInFlight();
// Running deletes by shot remoteID: a delete waits for the shot's pass, a pass for the delete.
SyncInFlight<QUuid> &deletesInFlight();

// After a field edit: updatedAt now, dirty, save, push. Never throws.
QCoro::Task<> saveAndPush(QPointer<Shot> shot, ModelContext *context = nullptr, BackendClient &client = backendClient());
// After a status edit: records the status as a pending change (a new token each time), saves,
// pushes. Never throws.
QCoro::Task<> saveStatusChange(QPointer<Shot> shot, ModelContext *context = nullptr,
                               BackendClient &client = backendClient());
// Starts a pass for the shot or joins the running one; none starts for a deleted shot (nor for one
// whose deletion is pending).
QCoro::Task<> push(QPointer<Shot> shot, ModelContext *context = nullptr, BackendClient &client = backendClient());
// One pass: sends until the shot is clean, three attempts per request.
QCoro::Task<> runPush(QPointer<Shot> shot, ModelContext *context = nullptr, BackendClient &client = backendClient());
// Sends every pending project, script, shot and deletion of `project` (all projects when null).
QCoro::Task<> pushAllPending(ModelContext &context, QPointer<Project> project = {},
                             BackendClient &client = backendClient());

// --- Pull ----------------------------------------------------------------------------------------

// Reads the project's shots ("project_shots" in id order: a first page of 500, then the ids after
// it in up to four key ranges read side by side, each asked for as one answer) and merges each as
// it arrives, in key order, so the first rows show early; the pictures are fetched after the rows. Then a local shot the listing lacked is
// deleted only when a read of "shots" by its id confirms the backend no longer has it. A call while
// a pull or catch-up of the project runs waits for it: that read stands for this one when it had
// no answer yet and succeeds, otherwise the project is caught up after it (what changed since, or
// the whole listing when it was never merged). Rows are decoded off the main
// thread and merged in batches across event-loop turns.
QCoro::Task<> pullShots(QPointer<Project> project, ModelContext &context, bool reportStatus, bool skipImagePrefetch,
                        BackendClient &client = backendClient());
// Merges the complete listing `rows` of the project, read by a request stamped `requestStamp`
// (SyncSequence; now() for rows read just now): shots written after it are left alone, listed
// shots are created or updated, and clean shots the listing lacks are deleted.
QCoro::Task<> mergeShots(QList<ShotRow> rows, QPointer<Project> project, ModelContext &context, quint64 requestStamp,
                         bool skipImagePrefetch, BackendClient &client = backendClient());
// The rows of a list answer of shots, as the document reader (decodeRows) reads them: the same rows,
// or the same BackendError for an answer it refuses. Runs on any thread.
QList<ShotRow> decodeShotRows(const QByteArray &answer);
QCoro::Task<> pullCustomColumns(QList<QPointer<Project>> projects, ModelContext &context,
                                BackendClient &client = backendClient());
// Brings the shots of the listed projects up to date. The store keeps, per user and project, the
// newest "updated_at" merged: a project without one is pulled as pullShots does; for the others
// only the rows changed since the oldest mark (less an overlap) are read, with the listed ids
// (deleted rows are not readable) to find the shots that went and the rows not held here, and the
// same confirmation before a deletion. A project whose read is already under way is not read twice:
// a read without an answer yet stands for this one when it succeeds, an answered or failed one is
// waited for and the project read after it. With
// `coveredSince` (a ReadLedger stamp), a read of a project begun at or after it that succeeded, or
// that succeeds while waited for, stands for this one too. With `announced` (the catch-up of a
// change the realtime feed announced) a read already under way never stands for this one: it is
// waited for and the project read after it. A row left alone because a local write of the shot
// ended after the read is read again once that write is done.
QCoro::Task<> catchUp(QList<QPointer<Project>> projects, ModelContext &context, bool reportStatus,
                      bool skipImagePrefetch, BackendClient &client = backendClient(),
                      std::optional<quint64> coveredSince = std::nullopt, bool announced = false);
// When the store holds no project yet, or one whose shots were never read here, the backend's read
// mark is asked now, so a pull of such a project that begins in the next seconds (the listing just
// asked for, a project opened from it) sends its first page at once.
void askReadMarkAheadOfPulls(ModelContext &context, const QUuid &user, BackendClient &client = backendClient());
// The complete reads of a project's shots (pulls and catch-ups) by project remoteID.
ReadLedger &shotReads();
// Puts the project's live shots in places 1..n, one shot per place, when a merge left gaps or two
// shots in one place: ordered by place, then id (so members who read the same rows agree), a moved
// shot gets the number of its new place, as a local edit, saved. Nothing while a cell of a moved
// shot is open. Answers the shots moved.
QList<QPointer<Shot>> mendShotPlaces(Project *project, ModelContext &context);
// Pending work of the project (made offline, say) was sent: its next merge mends.
void markShotOrderToMend(const QUuid &project);
// Whether the project's places are to be mended after this merge (answered once).
bool takeShotOrderToMend(const QUuid &project);
// After a merge of a project marked to mend: mendShotPlaces, then sends the moved shots one after
// another.
QCoro::Task<> mendShotOrder(QPointer<Project> project, ModelContext &context, BackendClient &client = backendClient());

// --- Deletion and restore ------------------------------------------------------------------------

// Removes the shot row on the backend after the caller removed it locally and recorded the deletion
// in the same save (PendingDeletes::record; recorded and saved here when the caller did not). It
// goes out once the shot's pass under way has ended, and stays pending until the backend confirms
// it (the next push sweep sends it again).
QCoro::Task<> deleteShot(QUuid id, QPointer<ModelContext> context, BackendClient &client = backendClient());
QCoro::Task<> restoreShot(QUuid eventID, BackendClient &client = backendClient());
// Sends the pending shot, shoot-day and gear-kit deletions of the context's store for the signed-in
// user (taking in the file an earlier version kept); answers how many are still pending.
QCoro::Task<int> retryPendingDeletes(ModelContext &context, BackendClient &client = backendClient());

// --- Reference images ----------------------------------------------------------------------------

QCoro::Task<> uploadReferenceImage(QByteArray data, QString key, QString contentType,
                                   BackendClient &client = backendClient());
// Uploads the shot's local images; answers the paths to send (object keys only).
QCoro::Task<QStringList> uploadLocalReferenceImages(QPointer<Shot> shot, QString projectID,
                                                    BackendClient &client = backendClient());
// Makes sure an object key has a local copy in the cache.
QCoro::Task<> resolveReferenceImage(QString path, BackendClient &client = backendClient());

// --- Helpers -------------------------------------------------------------------------------------

// The error's description for messages ("%@" of the Chinese texts).
QString errorDescription(const std::exception_ptr &error);

}  // namespace ShotSync
