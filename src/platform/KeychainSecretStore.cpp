#include "platform/KeychainSecretStore.h"

#include "platform/SecretServiceWarmUp.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <atomic>
#include <cstdio>

namespace {
std::atomic<bool> g_anyFallback{false};
}

bool KeychainSecretStore::anyUsingFallback() { return g_anyFallback.load(); }

KeychainSecretStore::KeychainSecretStore(QString service, QObject *parent)
    : SecretStore(parent), m_service(std::move(service)) {}

void KeychainSecretStore::switchToFallback(const QString &operation, const QString &reason) {
  if (m_fallback) return;
  m_fallback = true;
  g_anyFallback = true;
  std::fprintf(stderr, "KeychainSecretStore.%s error: %s; keeping secrets in memory only\n",
               qPrintable(operation), qPrintable(reason));
  emit unavailable();
}

QCoro::Task<std::optional<QByteArray>> KeychainSecretStore::read(QString key) {
  // The first read of an entry read ahead at start takes that answer (a write or removal since
  // has dropped it).
  const std::shared_ptr<SecretServiceWarmUp::ReadAhead> ahead = SecretServiceWarmUp::takeReadAhead(m_service, key);
  if (ahead) {
    if (!ahead->isSettled()) {
      const QFuture<void> settled = ahead->settled();
      co_await settled;
    }
    const SecretServiceWarmUp::Answer answer = ahead->take();
    if (answer.kind == SecretServiceWarmUp::Answer::Kind::value) {
      std::optional<QByteArray> value = answer.value;
      co_return value;
    }
    if (answer.kind == SecretServiceWarmUp::Answer::Kind::absent) co_return std::nullopt;
  }
  if (m_fallback) co_return m_memory.value(key);
  auto *job = new QKeychain::ReadPasswordJob(m_service);
  job->setAutoDelete(true);
  job->setKey(key);
  job->start();
  co_await qCoro(job, &QKeychain::Job::finished);
  if (job->error() == QKeychain::NoError) co_return job->binaryData();
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  switchToFallback(QStringLiteral("read"), job->errorString());
  co_return m_memory.value(key);
}

QCoro::Task<bool> KeychainSecretStore::write(QString key, QByteArray value) {
  SecretServiceWarmUp::dropReadAhead(m_service, key);
  m_memory.setValue(key, value);
  if (m_fallback) co_return true;
  auto *job = new QKeychain::WritePasswordJob(m_service);
  job->setAutoDelete(true);
  job->setKey(key);
  job->setBinaryData(value);
  job->start();
  co_await qCoro(job, &QKeychain::Job::finished);
  if (job->error() != QKeychain::NoError) switchToFallback(QStringLiteral("write"), job->errorString());
  co_return true;
}

QCoro::Task<bool> KeychainSecretStore::remove(QString key) {
  SecretServiceWarmUp::dropReadAhead(m_service, key);
  m_memory.erase(key);
  if (m_fallback) co_return true;
  auto *job = new QKeychain::DeletePasswordJob(m_service);
  job->setAutoDelete(true);
  job->setKey(key);
  job->start();
  co_await qCoro(job, &QKeychain::Job::finished);
  const auto error = job->error();
  if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
    switchToFallback(QStringLiteral("remove"), job->errorString());
  }
  co_return true;
}
