#include "schedule/ScenePlanSync.h"

#include "backend/BackendError.h"
#include "backend/StrictJson.h"
#include "model/ModelText.h"
#include "model/ShootingScheduleGroup.h"
#include "platform/AppBus.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>
#include <cmath>
#include <memory>
#include <qcoro/qcorotimer.h>

namespace ScenePlanSync {

namespace {

const QString kWireNoScene = QStringLiteral("__qv_no_scene__");

// Changes of one project waiting to be sent. Slots keep the order of the first pending change;
// a newer change of the same scene (or order) replaces the value in its slot.
struct SendQueue {
  QStringList pending;  // scene keys; the empty key stands for the order
  QHash<QString, std::optional<qint64>> minutes;
  QStringList order;
  bool running = false;
  quint64 generation = 0;  // grows with every local change
  Preferences *prefs = nullptr;  // where the unsent marks are kept; the standard ones when null
};

QHash<QUuid, std::shared_ptr<SendQueue>> &queues() {
  static QHash<QUuid, std::shared_ptr<SendQueue>> map;
  return map;
}

std::shared_ptr<SendQueue> queueOf(const QUuid &projectID) {
  auto &map = queues();
  auto it = map.find(projectID);
  if (it == map.end()) it = map.insert(projectID, std::make_shared<SendQueue>());
  return *it;
}

std::optional<qint64> wholeNumber(const QVariant &v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
      return v.toLongLong();
    case QMetaType::ULongLong:
      return v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()) ? std::optional<qint64>(v.toLongLong())
                                                                             : std::nullopt;
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
      return qint64(d);
    }
    default:
      return std::nullopt;
  }
}

QString unsentKey(const QUuid &projectID) {
  return QStringLiteral("shootingSchedule.unsent.") + ModelText::uuidText(projectID);
}

Preferences &prefsOf(const std::shared_ptr<SendQueue> &q) { return q->prefs ? *q->prefs : Preferences::standard(); }

void writeUnsent(const QUuid &projectID, const QStringList &marks, Preferences &prefs) {
  if (marks.isEmpty()) {
    prefs.remove(unsentKey(projectID));
    return;
  }
  prefs.setValue(unsentKey(projectID),
                 QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(marks)).toJson(QJsonDocument::Compact)));
}

void markUnsent(const QUuid &projectID, const QString &slot, Preferences &prefs) {
  QStringList marks = unsentSlots(projectID, prefs);
  if (!marks.contains(slot)) writeUnsent(projectID, marks << slot, prefs);
}

QString orderBaseKey(const QUuid &projectID) {
  return QStringLiteral("shootingSchedule.sceneOrderBase.") + ModelText::uuidText(projectID);
}

void writeOrderBase(const QStringList &order, const QUuid &projectID, Preferences &prefs) {
  prefs.setValue(orderBaseKey(projectID), QVariant(order));
}

// Whether the backend is done with a send: it took it, or refused it for good. False when it could
// not be reached or was not signed in (the change then waits for the push sweep). The answer of a
// send it took goes to `answer` when given.
QCoro::Task<bool> call(QString name, QJsonObject params, BackendClient *client, QJsonValue *answer = nullptr) {
  try {
    QCoro::Task<BackendSession> session = client->session();
    co_await session;
  } catch (...) {
  }
  bool done = true;
  try {
    QCoro::Task<QJsonValue> request = client->rpc(name, params);
    const QJsonValue answered = co_await request;
    if (answer) *answer = answered;
  } catch (const BackendError &e) {
    done = !(e.kind() == BackendError::Kind::network || e.kind() == BackendError::Kind::notSignedIn ||
             (e.kind() == BackendError::Kind::http && (e.httpStatus() >= 500 || e.httpStatus() == 401)));
  } catch (...) {
  }
  co_return done;
}

QCoro::Task<bool> sendMinutes(QUuid projectID, QString key, std::optional<qint64> minutes, BackendClient *client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), wireProjectID(projectID));
  params.insert(QStringLiteral("p_scene_key"), wireKey(key));
  params.insert(QStringLiteral("p_minutes"), minutes ? QJsonValue(*minutes) : QJsonValue(QJsonValue::Null));
  QCoro::Task<bool> send = call(QStringLiteral("set_scene_minutes"), params, client);
  co_return co_await send;
}

QJsonArray wireKeys(const QStringList &keys) {
  QJsonArray wire;
  for (const QString &key : keys) wire.append(wireKey(key));
  return wire;
}

// Sends the order; with `prefs`, together with the order it was made from, and what the backend
// answers is taken: the next base, the saved order when no newer one waits, a conflict told.
QCoro::Task<bool> sendOrder(QStringList keys, QUuid projectID, BackendClient *client, Preferences *prefs = nullptr) {
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), wireProjectID(projectID));
  params.insert(QStringLiteral("p_keys"), wireKeys(keys));
  const std::optional<QStringList> base = prefs ? sceneOrderBase(projectID, *prefs) : std::nullopt;
  if (base) params.insert(QStringLiteral("p_base"), wireKeys(*base));
  QJsonValue answer;
  QCoro::Task<bool> send = call(QStringLiteral("set_scene_order"), params, client, &answer);
  const bool done = co_await send;
  const QJsonValue stored = answer.toObject().value(QLatin1String("order"));
  if (!prefs || !stored.isArray()) co_return done;
  QStringList order;
  for (const QJsonValue &v : stored.toArray()) order.append(localKey(v.toString()));
  writeOrderBase(order, projectID, *prefs);
  const std::shared_ptr<SendQueue> q = queueOf(projectID);
  if (order != keys && !q->pending.contains(QString()) &&
      ShootingScheduleGroup::savedSceneOrder(projectID, *prefs) == keys) {
    ShootingScheduleGroup::saveSceneOrder(order, projectID, *prefs);
    AppBus::instance().post(QLatin1String(kSceneOrderMerged), projectID);
  }
  if (answer.toObject().value(QLatin1String("lost")).toBool())
    AppBus::instance().post(QLatin1String(kSceneOrderLost), projectID);
  co_return done;
}

QCoro::Task<> drain(QUuid projectID, BackendClient *client) {
  std::shared_ptr<SendQueue> q = queueOf(projectID);
  q->running = true;
  while (!q->pending.isEmpty()) {
    const QString slot = q->pending.takeFirst();
    bool done = false;
    if (slot.isEmpty()) {
      const QStringList order = q->order;
      QCoro::Task<bool> send = sendOrder(order, projectID, client, &prefsOf(q));
      done = co_await send;
    } else {
      const std::optional<qint64> value = q->minutes.take(slot);
      QCoro::Task<bool> send = sendMinutes(projectID, slot, value, client);
      done = co_await send;
    }
    // A newer value of the slot queued meanwhile keeps it marked until that one is sent.
    if (done && !q->pending.contains(slot)) {
      QStringList marks = unsentSlots(projectID, prefsOf(q));
      if (marks.removeAll(slot) > 0) writeUnsent(projectID, marks, prefsOf(q));
    }
  }
  q->running = false;
}

void enqueue(const QUuid &projectID, const QString &slot, BackendClient &client) {
  std::shared_ptr<SendQueue> q = queueOf(projectID);
  if (!q->pending.contains(slot)) q->pending.append(slot);
  if (!q->running) drain(projectID, &client);
}

void queueMinutes(const QUuid &projectID, const QString &key, std::optional<qint64> minutes, BackendClient &client) {
  queueOf(projectID)->minutes.insert(key, minutes);
  enqueue(projectID, key, client);
}

void queueOrder(const QUuid &projectID, const QStringList &keys, BackendClient &client) {
  queueOf(projectID)->order = keys;
  enqueue(projectID, QString(), client);
}

quint64 generationOf(const QUuid &projectID) { return queueOf(projectID)->generation; }

struct PullAnswer {
  bool ok = false;
  std::optional<QUuid> user;
  QList<Row> rows;
};

QCoro::Task<PullAnswer> fetchRows(QUuid projectID, BackendClient *client) {
  PullAnswer out;
  bool signedIn = true;
  try {
    QCoro::Task<BackendSession> session = client->session();
    co_await session;
  } catch (...) {
    signedIn = false;
  }
  if (!signedIn) co_return out;
  out.user = currentUserID(*client);
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), wireProjectID(projectID));
  try {
    const QString procedure = QStringLiteral("project_scene_plans");
    QCoro::Task<QJsonValue> request = client->rpc(procedure, params);
    const QJsonValue answer = co_await request;
    out.rows = decodeRows<Row>(answer);
    out.ok = true;
  } catch (...) {
    out.ok = false;
  }
  co_return out;
}

}  // namespace

Row Row::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  Row row;
  row.sceneKey = json.text(QLatin1String("scene_key"));
  const auto integer = [&](const char *key) -> std::optional<qint64> {
    const QJsonValue v = object.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d))
      throw BackendError::decoding(QStringLiteral("%1: expected an integer").arg(QLatin1String(key)));
    return v.toInteger();
  };
  row.estMinutes = integer("est_minutes");
  row.sortOrder = integer("sort_order");
  return row;
}

QString wireKey(const QString &key) { return key == ShootingScheduleGroup::noSceneGroupKey() ? kWireNoScene : key; }

QString localKey(const QString &wire) { return wire == kWireNoScene ? ShootingScheduleGroup::noSceneGroupKey() : wire; }

QString wireProjectID(const QUuid &projectID) { return projectID.toString(QUuid::WithoutBraces).toLower(); }

QString minutesKey(const QUuid &projectID) {
  return QStringLiteral("shootingSchedule.sceneMinutes.") + ModelText::uuidText(projectID);
}

SceneMinutes cachedMinutes(const QUuid &projectID, Preferences &prefs) {
  const QVariant value = prefs.value(minutesKey(projectID));
  if (value.typeId() != QMetaType::QVariantMap) return {};
  const QVariantMap map = value.toMap();
  SceneMinutes out;
  out.reserve(map.size());
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const auto n = wholeNumber(it.value());
    if (!n) return {};
    out.insert(it.key(), *n);
  }
  return out;
}

SceneMinutes cachedMinutes(const QUuid &projectID) { return cachedMinutes(projectID, Preferences::standard()); }

void cacheMinutes(const SceneMinutes &minutes, const QUuid &projectID, Preferences &prefs) {
  QVariantMap map;
  for (auto it = minutes.cbegin(); it != minutes.cend(); ++it) map.insert(it.key(), QVariant::fromValue(it.value()));
  prefs.setValue(minutesKey(projectID), map);
}

void cacheMinutes(const SceneMinutes &minutes, const QUuid &projectID) {
  cacheMinutes(minutes, projectID, Preferences::standard());
}

void setSceneMinutes(std::optional<qint64> minutes, const QString &key, const QUuid &projectID, Preferences &prefs,
                     BackendClient &client) {
  SceneMinutes map = cachedMinutes(projectID, prefs);
  if (minutes) map.insert(key, *minutes);
  else map.remove(key);
  cacheMinutes(map, projectID, prefs);
  queueOf(projectID)->prefs = &prefs;
  markUnsent(projectID, key, prefs);
  ++queueOf(projectID)->generation;
  queueMinutes(projectID, key, minutes, client);
}

void setSceneMinutes(std::optional<qint64> minutes, const QString &key, const QUuid &projectID) {
  setSceneMinutes(minutes, key, projectID, Preferences::standard());
}

void queueSceneOrder(const QStringList &keys, const QUuid &projectID, Preferences &prefs, BackendClient &client) {
  queueOf(projectID)->prefs = &prefs;
  queueSceneOrder(keys, projectID, client);
}

std::optional<QStringList> sceneOrderBase(const QUuid &projectID, Preferences &prefs) {
  const QVariant value = prefs.value(orderBaseKey(projectID));
  if (value.typeId() == QMetaType::QStringList) return value.toStringList();
  if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
  QStringList out;
  for (const QVariant &v : value.toList()) {
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    out.append(v.toString());
  }
  return out;
}

void queueSceneOrder(const QStringList &keys, const QUuid &projectID, BackendClient &client) {
  markUnsent(projectID, QString(), prefsOf(queueOf(projectID)));
  ++queueOf(projectID)->generation;
  queueOrder(projectID, keys, client);
}

QCoro::Task<> pushSceneMinutes(QUuid projectID, QString key, std::optional<qint64> minutes, BackendClient &client) {
  QCoro::Task<bool> send = sendMinutes(projectID, key, minutes, &client);
  co_await send;
}

QCoro::Task<> pushSceneOrder(QStringList keys, QUuid projectID, BackendClient &client) {
  QCoro::Task<bool> send = sendOrder(keys, projectID, &client);
  co_await send;
}

QStringList unsentSlots(const QUuid &projectID, Preferences &prefs) {
  const std::optional<QString> text = prefs.stringValue(unsentKey(projectID));
  if (!text) return {};
  QStringList marks;
  for (const QJsonValue &v : QJsonDocument::fromJson(text->toUtf8()).array())
    if (v.isString() && !marks.contains(v.toString())) marks.append(v.toString());
  return marks;
}

QCoro::Task<> pushUnsent(QUuid projectID, Preferences &prefs, BackendClient &client) {
  const QStringList marks = unsentSlots(projectID, prefs);
  if (marks.isEmpty()) co_return;
  queueOf(projectID)->prefs = &prefs;
  const SceneMinutes minutes = cachedMinutes(projectID, prefs);
  for (const QString &slot : marks) {
    if (slot.isEmpty()) {
      queueOrder(projectID, ShootingScheduleGroup::savedSceneOrder(projectID, prefs), client);
    } else {
      const auto found = minutes.constFind(slot);
      queueMinutes(projectID, slot, found == minutes.cend() ? std::nullopt : std::optional<qint64>(*found), client);
    }
  }
  QCoro::Task<> sent = flushed(projectID);
  co_await sent;
}

bool hasPendingSends(const QUuid &projectID) {
  const auto it = queues().constFind(projectID);
  return it != queues().cend() && ((*it)->running || !(*it)->pending.isEmpty());
}

QCoro::Task<> flushed(QUuid projectID) {
  while (hasPendingSends(projectID)) {
    QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(10));
    co_await pause;
  }
}

Plan planFromRows(const QList<Row> &rows) {
  QList<const Row *> ordered;
  for (const Row &row : rows)
    if (row.sortOrder) ordered.append(&row);
  std::stable_sort(ordered.begin(), ordered.end(), [](const Row *a, const Row *b) { return *a->sortOrder < *b->sortOrder; });
  Plan plan;
  for (const Row *row : ordered) plan.order.append(localKey(row->sceneKey));
  for (const Row &row : rows)
    if (row.estMinutes) plan.minutes.insert(localKey(row.sceneKey), *row.estMinutes);
  return plan;
}

QCoro::Task<std::optional<Plan>> pullPlan(QUuid projectID, Preferences &prefs, BackendClient &client) {
  // Changes made before the pull reach the backend first, so its answer already holds them.
  QCoro::Task<> sends = flushed(projectID);
  co_await sends;
  const quint64 generation = generationOf(projectID);
  QCoro::Task<PullAnswer> fetch = fetchRows(projectID, &client);
  const PullAnswer answer = co_await fetch;
  if (!answer.ok || !isCurrentUser(answer.user, client)) co_return std::nullopt;
  // A local change came while the request ran: its own send carries it, the answer is stale.
  if (generationOf(projectID) != generation || hasPendingSends(projectID)) co_return std::nullopt;
  if (!answer.rows.isEmpty()) {
    Plan plan = planFromRows(answer.rows);
    // What was changed here and never reached the backend stays as it is here; an unsent order
    // keeps the base it was made from.
    const QStringList marks = unsentSlots(projectID, prefs);
    if (!marks.contains(QString())) writeOrderBase(plan.order, projectID, prefs);
    const SceneMinutes local = cachedMinutes(projectID, prefs);
    for (const QString &slot : marks) {
      if (slot.isEmpty())
        plan.order = ShootingScheduleGroup::savedSceneOrder(projectID, prefs);
      else if (local.contains(slot))
        plan.minutes.insert(slot, local.value(slot));
      else
        plan.minutes.remove(slot);
    }
    ShootingScheduleGroup::saveSceneOrder(plan.order, projectID, prefs);
    cacheMinutes(plan.minutes, projectID, prefs);
    co_return plan;
  }
  // The backend has no plan yet: it receives this machine's order and estimates.
  const QStringList order = ShootingScheduleGroup::savedSceneOrder(projectID, prefs);
  if (!order.isEmpty()) queueOrder(projectID, order, client);
  const SceneMinutes minutes = cachedMinutes(projectID, prefs);
  QStringList keys = minutes.keys();
  keys.sort();
  for (const QString &key : keys) queueMinutes(projectID, key, minutes.value(key), client);
  QCoro::Task<> sent = flushed(projectID);
  co_await sent;
  co_return std::nullopt;
}

QCoro::Task<std::optional<Plan>> pullPlan(QUuid projectID) {
  QCoro::Task<std::optional<Plan>> pull = pullPlan(projectID, Preferences::standard(), backendClient());
  co_return co_await pull;
}

qint64 estimatedMinutes(qint64 shotCount) { return DaySchedule::estimatedSceneMinutes(shotCount); }

QString minutesText(qint64 minutes) {
  if (minutes >= -59 && minutes <= 59) return qvtr("%lld 分钟", minutes);
  const qint64 h = minutes / 60;
  const qint64 r = minutes % 60;
  return r == 0 ? qvtr("%lld 小时", h) : qvtr("%lld 小时 %lld 分", h, r);
}

QString shortMinutesText(qint64 minutes) {
  if (minutes <= 59) return qvtr("%lld 分", minutes);
  const double h = double(minutes) / 60.0;
  const QString number = h == std::floor(h) ? QString::number(qint64(h)) : QString::number(h, 'f', 1);
  return qvtr("%@ 小时", number);
}

}  // namespace ScenePlanSync
