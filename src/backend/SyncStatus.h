#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class Clock;

// The shared health of synchronisation: every sync step adds one to activeOperations when it
// starts and calls endOperation() once when it ends; a failing step records its (Simplified
// Chinese) message with setLastError() and then setLastErrorAt(). Main thread only.
// Setters notify only on a change; beginOperation() always notifies.
class SyncStatus final : public QObject {
  Q_OBJECT
public:
  static SyncStatus &shared();
  explicit SyncStatus(const Clock &clock, QObject *parent = nullptr);

  std::optional<QString> lastError() const { return m_lastError; }
  std::optional<QDateTime> lastErrorAt() const { return m_lastErrorAt; }
  std::optional<QDateTime> lastSuccessAt() const { return m_lastSuccessAt; }
  int activeOperations() const { return m_activeOperations; }

  void setLastError(const std::optional<QString> &error);
  void setLastErrorAt(const std::optional<QDateTime> &at);
  void setLastSuccessAt(const std::optional<QDateTime> &at);
  void setActiveOperations(int count);

  // Adds one running step (always notifies).
  void beginOperation();
  // Ends a step: the count drops by one (never below 0); a success records the time.
  void endOperation(bool succeeded);
  // Records a failure: the message, then the current time.
  void recordFailure(const QString &message);
  // Records a success time directly (pulls that succeed).
  void recordSuccess();

  // The last error is newer than the last success.
  bool hasUnresolvedError() const;

signals:
  void lastErrorChanged();
  void lastErrorAtChanged();
  void lastSuccessAtChanged();
  void activeOperationsChanged();

private:
  const Clock &m_clock;
  std::optional<QString> m_lastError;
  std::optional<QDateTime> m_lastErrorAt;
  std::optional<QDateTime> m_lastSuccessAt;
  int m_activeOperations = 0;
};
