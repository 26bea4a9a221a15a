#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

class BackendClient;
class Clock;

// What triggered a product usage event.
enum class ProductTriggerSource { other };

// Records a few product usage events of the signed-in user through "record_product_event":
// fire and forget, sent one at a time in order, at most 16 open, "app_open" at most once per
// user and China Standard Time day. Nothing is ever reported or retried. Main thread only.
class ProductEventTracker final : public QObject {
  Q_OBJECT
public:
  enum class Event { appOpen, firstShotCreated, exportTriggered };

  static ProductEventTracker &shared();
  ProductEventTracker(BackendClient &client, const Clock &clock, QObject *parent = nullptr);

  // The shared tracker's track().
  static void record(Event event, const QMap<QString, QString> &props = {},
                     ProductTriggerSource source = ProductTriggerSource::other);

  void track(Event event, const QMap<QString, QString> &props = {},
             ProductTriggerSource source = ProductTriggerSource::other);

  bool shouldSend(Event event, const QUuid &userID, const QDateTime &at);
  static QString dayKey(const QDateTime &date);
  static QMap<QString, QString> filterProps(const QMap<QString, QString> &props);
  static QString wireName(Event event);
  static QString sourceValue(ProductTriggerSource source);
  static QJsonObject payload(Event event, const QMap<QString, QString> &props, ProductTriggerSource source);
  static const QMap<QString, QStringList> &allowedProps();

  int inFlight() const { return m_inFlight; }

signals:
  // Emitted when a send task has finished (sent, skipped or failed).
  void sendFinished();

private:
  struct Pending {
    QUuid userID;
    QJsonObject payload;
  };
  void pump();

  BackendClient &m_client;
  const Clock &m_clock;
  int m_inFlight = 0;
  bool m_sending = false;
  QList<Pending> m_queue;
  QSet<QString> m_sentDailyKeys;
};
