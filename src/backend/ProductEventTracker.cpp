/*
 * Sends usage events of the signed-in user to the backend one at a time, keeping send failures
 * from the caller. track() filters and queues an event, and pump() sends the head of the queue and
 * calls itself again when that send ends. m_sending allows one send at a time, while m_inFlight
 * counts waiting and running events together. Nothing here locks, so calls must stay on one
 * thread.
 */
#include "backend/ProductEventTracker.h"

#include "backend/BackendClient.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QTimeZone>

ProductEventTracker &ProductEventTracker::shared() {
  // Created on first use and never deleted, so its destructor does not run at exit.
  static ProductEventTracker *instance = new ProductEventTracker(backendClient(), Clock::system());
  return *instance;
}

ProductEventTracker::ProductEventTracker(BackendClient &client, const Clock &clock, QObject *parent)
    : QObject(parent), m_client(client), m_clock(clock) {}

void ProductEventTracker::record(Event event, const QMap<QString, QString> &props, ProductTriggerSource source) {
  shared().track(event, props, source);
}

const QMap<QString, QStringList> &ProductEventTracker::allowedProps() {
  static const QMap<QString, QStringList> allowed{
      {QStringLiteral("format"),
       {QStringLiteral("pdf"), QStringLiteral("call_sheet"), QStringLiteral("csv"), QStringLiteral("docx"),
        QStringLiteral("md"), QStringLiteral("txt")}}};
  return allowed;
}

QString ProductEventTracker::wireName(Event event) {
  switch (event) {
    case Event::appOpen: return QStringLiteral("app_open");
    case Event::firstShotCreated: return QStringLiteral("first_shot_created");
    case Event::exportTriggered: return QStringLiteral("export_triggered");
  }
  return {};
}

QString ProductEventTracker::sourceValue(ProductTriggerSource) { return QStringLiteral("other"); }

QString ProductEventTracker::dayKey(const QDateTime &date) {
  // A fixed zone gives the same day key on machines in different zones: 2025-03-01T17:00Z counts
  // as "2025-03-02". The system zone serves when the zone data is missing.
  QTimeZone zone("Asia/Shanghai");
  if (!zone.isValid()) zone = QTimeZone::systemTimeZone();
  return date.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd"));
}

QMap<QString, QString> ProductEventTracker::filterProps(const QMap<QString, QString> &props) {
  QMap<QString, QString> kept;
  for (auto it = props.begin(); it != props.end(); ++it) {
    const auto allowed = allowedProps().constFind(it.key());
    // Key and value must both be listed: format "pdf" stays, format "xls" is dropped, and the
    // event is still sent without it.
    if (allowed != allowedProps().constEnd() && allowed->contains(it.value())) kept.insert(it.key(), it.value());
  }
  return kept;
}

QJsonObject ProductEventTracker::payload(Event event, const QMap<QString, QString> &props, ProductTriggerSource source) {
  QJsonObject filtered;
  const auto kept = filterProps(props);
  for (auto it = kept.begin(); it != kept.end(); ++it) filtered.insert(it.key(), it.value());
  QJsonObject out;
  out.insert(QStringLiteral("p_event_name"), wireName(event));
  out.insert(QStringLiteral("p_platform"), QStringLiteral("mac_dmg"));
  out.insert(QStringLiteral("p_trigger_source"), sourceValue(source));
  out.insert(QStringLiteral("p_props"), filtered);
  return out;
}

// Besides answering, this marks the user's day as used, before the send and whatever its result.
// Call it only once the event is sure to be queued.
bool ProductEventTracker::shouldSend(Event event, const QUuid &userID, const QDateTime &at) {
  if (event != Event::appOpen) return true;
  const QString key = userID.toString(QUuid::WithoutBraces).toUpper() + QLatin1Char(':') + dayKey(at);
  if (m_sentDailyKeys.contains(key)) return false;
  // Bounds the set: at 17 keys it is emptied, after which an earlier key can pass again.
  if (m_sentDailyKeys.size() > 16) m_sentDailyKeys.clear();
  m_sentDailyKeys.insert(key);
  return true;
}

void ProductEventTracker::track(Event event, const QMap<QString, QString> &props, ProductTriggerSource source) {
  // At most 16 events are counted at once. Testing this before shouldSend keeps a dropped app_open
  // from using up its day.
  if (m_inFlight > 15) return;
  const auto userID = currentUserID(m_client);
  if (!userID) return;
  if (!shouldSend(event, *userID, m_clock.now())) return;
  ++m_inFlight;
  m_queue.append({*userID, payload(event, props, source)});
  pump();
}

void ProductEventTracker::pump() {
  if (m_sending || m_queue.isEmpty()) return;
  m_sending = true;
  const Pending next = m_queue.takeFirst();
  // Passed as parameters, not captures: the coroutine frame keeps its parameters, while captures
  // would die with the temporary lambda at the first suspension.
  [](QPointer<ProductEventTracker> self, Pending item) -> QCoro::Task<> {
    // The account may have changed while the event waited; it is then skipped, but the counters
    // below are still released.
    if (isCurrentUser(item.userID, self->m_client)) {
      try {
        co_await self->m_client.rpc(QStringLiteral("record_product_event"), item.payload);
      } catch (const std::exception &) {
        // Never reported, never retried.
      }
    }
    // The tracker may have been destroyed during the await; the QPointer is then null.
    if (!self) co_return;
    --self->m_inFlight;
    // Must be cleared before pump(), which otherwise returns at once and leaves the queue
    // standing.
    self->m_sending = false;
    emit self->sendFinished();
    self->pump();
  }(this, next);
}
