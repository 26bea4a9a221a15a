#pragma once

#include "shootday/LocationProvider.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

// One location fix on request for the location picker: access handling, a time-out, and two
// kinds of failure. Late answers (no request running) are dropped.
class OneShotLocator final : public QObject {
  Q_OBJECT
public:
  enum class Problem { denied, failed };
  static constexpr int kTimeoutMs = 15000;

  explicit OneShotLocator(std::unique_ptr<LocationProvider> provider, int timeoutMs = kTimeoutMs,
                          QObject *parent = nullptr);

  bool busy() const { return m_busy; }
  std::optional<Problem> problem() const { return m_problem; }
  void clearProblem();
  // The last position delivered (the map follows it after a fix).
  std::optional<LocationProvider::Fix> lastFix() const { return m_lastFix; }
  LocationProvider *provider() const { return m_provider.get(); }

  // Set before each request; called once when a fix arrives, dropped on a failure.
  std::function<void()> onFix;
  // Starts one request, or first asks for access (the request resumes when access is given).
  void requestFix();

signals:
  void changed();

private:
  void finish(std::optional<Problem> problem);
  void accessChanged(LocationProvider::Access access);

  std::unique_ptr<LocationProvider> m_provider;
  QTimer m_timeout;
  bool m_busy = false;
  std::optional<Problem> m_problem;
  std::optional<LocationProvider::Fix> m_lastFix;
};
