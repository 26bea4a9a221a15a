#pragma once

#include "backend/RealtimeChange.h"
#include "platform/DelayTimer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>

class RealtimeClient;

// A channel of the realtime connection ("realtime:<name>") with its postgres-change listeners.
// subscribe() joins and waits for the outcome; after a failed join or a lost connection the
// channel re-joins by itself with back-off (1, 2, 5, 10 s, then every 10 s) until unsubscribed,
// reporting subscribing and then subscribed again.
class RealtimeChannel : public QObject {
  Q_OBJECT
public:
  enum class Status { unsubscribed, subscribing, subscribed, unsubscribing };
  Q_ENUM(Status)

  RealtimeChannel(QString name, RealtimeClient *client, QObject *parent = nullptr);
  ~RealtimeChannel() override;

  QString name() const { return m_name; }
  QString topic() const { return QStringLiteral("realtime:") + m_name; }
  Status status() const { return m_status; }
  bool wantsJoined() const { return m_wantJoined; }

  // Listens to every change (insert, update, delete) of `schema`.`table`; before subscribe().
  void onPostgresChanges(const QString &schema, const QString &table);

  // Joins the channel; true once subscribed, false when the first attempt failed (the channel
  // keeps re-joining in the background).
  virtual QCoro::Task<bool> subscribe();
  // Leaves the channel and waits until that is done; stops re-joining.
  virtual QCoro::Task<> unsubscribe();

  // Messages and connection events routed by the client.
  void handleMessage(const QString &event, const QJsonObject &payload, const QString &ref);
  void socketOpened();
  void socketClosed();
  void updateAccessToken(const QString &token);

  // The back-off before re-join attempt `attempt` (0-based), in milliseconds.
  static int backoffMs(int attempt);

signals:
  void statusChanged(RealtimeChannel::Status status);
  void postgresChange(const RealtimeChange &change);
  void joinOutcome(bool subscribed);
  void leaveReplied();

protected:
  void setStatus(Status status);

private:
  void sendJoin();
  void joinFailed();
  void scheduleRejoin();

  QString m_name;
  QPointer<RealtimeClient> m_client;
  QJsonArray m_postgresChanges;
  Status m_status = Status::unsubscribed;
  bool m_wantJoined = false;
  QString m_joinRef;
  QString m_leaveRef;
  int m_rejoinAttempt = 0;
  QTimer m_joinTimeout;
  DelayTimer m_rejoinTimer;
};
