/*
 * Keeps secrets in an in-process hash: the coroutines run the synchronous calls and finish without
 * waiting, so writing and removing report true even for a missing key.
 */
#include "platform/MemorySecretStore.h"

std::optional<QByteArray> MemorySecretStore::value(const QString &key) const {
  const auto it = m_values.constFind(key);
  if (it == m_values.constEnd()) return std::nullopt;
  return *it;
}

QCoro::Task<std::optional<QByteArray>> MemorySecretStore::read(QString key) { co_return value(key); }

QCoro::Task<bool> MemorySecretStore::write(QString key, QByteArray value) {
  setValue(key, value);
  co_return true;
}

QCoro::Task<bool> MemorySecretStore::remove(QString key) {
  erase(key);
  co_return true;
}
