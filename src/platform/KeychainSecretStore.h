#pragma once

#include "platform/MemorySecretStore.h"

// Secrets in the desktop's Secret Service (through QtKeychain), service name `service`.
// When the Secret Service cannot be used (no D-Bus session, no keyring), values are kept in
// memory for the life of the process instead, and `unavailable()` is emitted once.
// Nothing ever falls back to a file.
class KeychainSecretStore final : public SecretStore {
  Q_OBJECT
public:
  explicit KeychainSecretStore(QString service, QObject *parent = nullptr);

  QCoro::Task<std::optional<QByteArray>> read(QString key) override;
  QCoro::Task<bool> write(QString key, QByteArray value) override;
  QCoro::Task<bool> remove(QString key) override;

  // True once the Secret Service has failed and the memory fallback is in use.
  bool isUsingFallback() const { return m_fallback; }
  // True once any store of this process has fallen back: a session will not outlive the run.
  static bool anyUsingFallback();

signals:
  void unavailable();

private:
  void switchToFallback(const QString &operation, const QString &reason);

  QString m_service;
  bool m_fallback = false;
  MemorySecretStore m_memory;
};
