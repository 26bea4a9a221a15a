#include "app/UserStoreHost.h"

#include "backend/SyncStatus.h"
#include "model/ModelStore.h"
#include "model/StoreError.h"

#include <cstdio>

UserStoreHost::UserStoreHost(QObject *parent) : QObject(parent) {
  m_opener = [](const QString &userID) { return ModelStore::openForUser(userID); };
}

UserStoreHost::~UserStoreHost() = default;

void UserStoreHost::switchTo(const std::optional<QUuid> &user) {
  if (user == m_user && (m_store || !user)) return;
  if (m_store) {
    m_store.reset();
    emit storeChanged(nullptr);
  }
  const bool changedUser = user != m_user;
  m_user = user;
  if (changedUser) {
    // A sync error of the previous account says nothing about this one.
    SyncStatus::shared().setLastError(std::nullopt);
    SyncStatus::shared().setLastErrorAt(std::nullopt);
  }
  if (!user) return;
  try {
    m_store = m_opener(user->toString(QUuid::WithoutBraces));
  } catch (const StoreError &e) {
    std::fprintf(stderr, "UserStoreHost.open error: %s\n", qPrintable(e.message()));
    if (onOpenFailure) onOpenFailure(e.message());
    return;
  }
  emit storeChanged(m_store.get());
}

void UserStoreHost::removeStoreOf(const QUuid &user) {
  if (m_user == user && m_store) {
    m_store.reset();
    emit storeChanged(nullptr);
  }
  if (!ModelStore::removeStoreForUser(user.toString(QUuid::WithoutBraces)))
    std::fprintf(stderr, "UserStoreHost.remove error: the store files could not all be removed\n");
}
