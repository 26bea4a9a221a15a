#pragma once

#include "backend/BackendClient.h"
#include "model/DaySchedule.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <qcoro/qcorotask.h>

class Preferences;

// The scene plan of a project: planned minutes per scene key, cached in the preferences
// ("shootingSchedule.sceneMinutes.<UPPER UUID>"), and the shared scene order; sent to and pulled
// from the backend. Main thread only. Failures are silent: nothing is reported anywhere; a change
// that did not reach the backend stays marked unsent for the push sweep.
//
// Sends of one project go out one at a time, in the order of the changes, and pending changes are
// coalesced: the newest minutes of a scene and the newest order are what is sent last. A pull
// waits for the project's sends and drops an answer that a local change overtook.
namespace ScenePlanSync {

using SceneMinutes = DaySchedule::SceneMinutes;

// One row of "project_scene_plans".
struct Row {
  QString sceneKey;  // wire form
  std::optional<qint64> estMinutes;
  std::optional<qint64> sortOrder;
  static Row fromJson(const QJsonObject &object);
};

struct Plan {
  QStringList order;
  SceneMinutes minutes;
  bool operator==(const Plan &) const = default;
};

// "__qv_no_scene__" on the wire for the no-scene group; other keys unchanged.
QString wireKey(const QString &key);
QString localKey(const QString &wire);
// The project id as the parameters carry it (lower case).
QString wireProjectID(const QUuid &projectID);

QString minutesKey(const QUuid &projectID);
// The cached map; empty when missing, not a map, or any value is not a whole number.
SceneMinutes cachedMinutes(const QUuid &projectID, Preferences &prefs);
SceneMinutes cachedMinutes(const QUuid &projectID);
void cacheMinutes(const SceneMinutes &minutes, const QUuid &projectID, Preferences &prefs);
void cacheMinutes(const SceneMinutes &minutes, const QUuid &projectID);

// Updates the cache at once and queues the send (nothing clears the value: none removes the key).
void setSceneMinutes(std::optional<qint64> minutes, const QString &key, const QUuid &projectID, Preferences &prefs,
                     BackendClient &client = backendClient());
void setSceneMinutes(std::optional<qint64> minutes, const QString &key, const QUuid &projectID);
// Queues the whole order for sending (the caller saved it already). It goes with the order as the
// backend last gave it here (sceneOrderBase), so the backend keeps what other members changed
// meanwhile and applies this machine's moves to it; the order it answers becomes the saved one
// unless a newer reorder is waiting. A move another member made of the same scene to another place
// stands, and kSceneOrderLost is posted (object: the project id).
void queueSceneOrder(const QStringList &keys, const QUuid &projectID, Preferences &prefs,
                     BackendClient &client = backendClient());
void queueSceneOrder(const QStringList &keys, const QUuid &projectID, BackendClient &client = backendClient());
inline constexpr const char *kSceneOrderLost = "qvSceneOrderLost";
// Posted when the saved order became the one the backend merged (object: the project id).
inline constexpr const char *kSceneOrderMerged = "qvSceneOrderMerged";
// The order as the backend last gave it to this machine ("shootingSchedule.sceneOrderBase.<UPPER
// UUID>", local keys); nothing before the first pull or send that returned one.
std::optional<QStringList> sceneOrderBase(const QUuid &projectID, Preferences &prefs);

// Single sends, as the queue makes them.
QCoro::Task<> pushSceneMinutes(QUuid projectID, QString key, std::optional<qint64> minutes,
                               BackendClient &client = backendClient());
QCoro::Task<> pushSceneOrder(QStringList keys, QUuid projectID, BackendClient &client = backendClient());
// Changes made on this computer that the backend has not taken yet are marked in the preferences
// ("shootingSchedule.unsent.<UPPER UUID>"): the scene keys, the empty key for the order. A mark
// goes when the backend took (or refused for good) that change; pulls keep marked values.
QStringList unsentSlots(const QUuid &projectID, Preferences &prefs);
// Sends the marked changes again from the caches, and ends when they are sent or failed.
QCoro::Task<> pushUnsent(QUuid projectID, Preferences &prefs, BackendClient &client);
// Ends when the project has nothing queued or being sent.
QCoro::Task<> flushed(QUuid projectID);
// Changes queued or in flight for the project.
bool hasPendingSends(const QUuid &projectID);

// The shared plan: with rows, both caches are replaced by it and it is answered; without rows the
// saved order and the cached minutes are sent (they never reached the backend) and nothing is
// answered. Nothing on failure, after a change of account, or when a local change came meanwhile.
QCoro::Task<std::optional<Plan>> pullPlan(QUuid projectID, Preferences &prefs, BackendClient &client = backendClient());
QCoro::Task<std::optional<Plan>> pullPlan(QUuid projectID);
// The plan of rows (keys in local form).
Plan planFromRows(const QList<Row> &rows);

// 10 minutes per shot, up to a multiple of 15, at least 15.
qint64 estimatedMinutes(qint64 shotCount);
// "%lld 分钟", "%lld 小时", "%lld 小时 %lld 分".
QString minutesText(qint64 minutes);
// "%lld 分" or "%@ 小时" with whole or one-decimal hours.
QString shortMinutesText(qint64 minutes);

}  // namespace ScenePlanSync
