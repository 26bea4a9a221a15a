#include "shootday/OneShotLocator.h"

OneShotLocator::OneShotLocator(std::unique_ptr<LocationProvider> provider, int timeoutMs, QObject *parent)
    : QObject(parent), m_provider(std::move(provider)) {
  m_timeout.setSingleShot(true);
  m_timeout.setInterval(timeoutMs);
  connect(&m_timeout, &QTimer::timeout, this, [this] {
    if (m_provider) m_provider->stop();
    finish(Problem::failed);
  });
  if (!m_provider) return;
  // Answers are handled on a later turn, where the checks against late answers are made.
  connect(m_provider.get(), &LocationProvider::accessChanged, this, &OneShotLocator::accessChanged, Qt::QueuedConnection);
  connect(m_provider.get(), &LocationProvider::located, this, [this](const QList<LocationProvider::Fix> &fixes) {
    if (fixes.isEmpty() || !m_busy) return;
    m_lastFix = fixes.last();
    finish(std::nullopt);
  }, Qt::QueuedConnection);
  connect(m_provider.get(), &LocationProvider::failed, this, [this](bool denied) {
    if (m_busy) finish(denied ? Problem::denied : Problem::failed);
  }, Qt::QueuedConnection);
}

void OneShotLocator::clearProblem() {
  if (!m_problem) return;
  m_problem.reset();
  emit changed();
}

void OneShotLocator::requestFix() {
  if (!m_provider) {
    finish(Problem::failed);
    return;
  }
  switch (m_provider->access()) {
  case LocationProvider::Access::restricted:
  case LocationProvider::Access::denied: finish(Problem::denied); return;
  case LocationProvider::Access::notDetermined:
    // onFix stays set: the access answer resumes the request.
    m_provider->requestAccess();
    return;
  case LocationProvider::Access::authorized: break;
  }
  m_busy = true;
  m_provider->requestLocation();
  m_timeout.start();
  emit changed();
}

void OneShotLocator::finish(std::optional<Problem> problem) {
  m_timeout.stop();
  m_busy = false;
  m_problem = problem;
  std::function<void()> callback = std::exchange(onFix, nullptr);
  emit changed();
  if (!problem && callback) callback();
}

void OneShotLocator::accessChanged(LocationProvider::Access access) {
  if (m_problem == Problem::denied && access == LocationProvider::Access::authorized) {
    m_problem.reset();
    emit changed();
  }
  if (onFix && !m_busy && access != LocationProvider::Access::notDetermined) requestFix();
}
