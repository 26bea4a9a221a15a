#pragma once

#include "platform/SecretStore.h"

#include <QHash>

// Secrets kept in memory for the life of the process.
class MemorySecretStore final : public SecretStore {
  Q_OBJECT
public:
  using SecretStore::SecretStore;

  QCoro::Task<std::optional<QByteArray>> read(QString key) override;
  QCoro::Task<bool> write(QString key, QByteArray value) override;
  QCoro::Task<bool> remove(QString key) override;

  // Synchronous access for the keychain fallback and tests.
  std::optional<QByteArray> value(const QString &key) const;
  void setValue(const QString &key, const QByteArray &value) { m_values.insert(key, value); }
  void erase(const QString &key) { m_values.remove(key); }

private:
  QHash<QString, QByteArray> m_values;
};
