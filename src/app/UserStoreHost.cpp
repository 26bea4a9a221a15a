#include "app/UserStoreHost.h"

#include "backend/SyncStatus.h"
#include "editing/ShotFieldCommit.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "model/Project.h"
#include "model/StoreError.h"
#include "platform/Preferences.h"

#include <QFile>

#include <cstdio>

namespace {

// Rows a pull merged between its saves, shown already, are written before the store closes.
void saveBeforeClosing(ModelStore &store) {
  try {
    store.mainContext().save();
  } catch (const StoreError &e) {
    std::fprintf(stderr, "UserStoreHost.close error: %s\n", qPrintable(e.message()));
  }
}

}  // namespace

UserStoreHost::UserStoreHost(QObject *parent) : QObject(parent) {
  m_opener = [](const QString &userID) { return ModelStore::openForUser(userID); };
  m_readOnlyOpener = [](const QString &userID) { return ModelStore::openReadOnly(ModelStore::fileForUser(userID)); };
}

UserStoreHost::~UserStoreHost() {
  if (!m_store) return;
  ShotFieldCommit::flushPendingCommits();
  saveBeforeClosing(*m_store);
}

void UserStoreHost::switchTo(const std::optional<QUuid> &user) {
  // Same user: nothing to do (after a failed open, the failure has been reported once).
  if (user == m_user) return;
  if (m_store) {
    // Cell edits still waiting for their commit are saved before the store changes hands.
    ShotFieldCommit::flushPendingCommits();
    saveBeforeClosing(*m_store);
    m_store.reset();
    emit storeChanged(nullptr);
  }
  m_user = user;
  // A sync error of the previous account says nothing about this one.
  SyncStatus::shared().setLastError(std::nullopt);
  SyncStatus::shared().setLastErrorAt(std::nullopt);
  if (!user) return;
  const QString userText = user->toString(QUuid::WithoutBraces);
  try {
    m_store = m_opener(userText);
  } catch (const StoreError &e) {
    std::fprintf(stderr, "UserStoreHost.open error: %s\n", qPrintable(e.message()));
    std::optional<StoreError> failure = e;
    if (e.problem() == StoreError::Problem::cannotWrite && offerReadOnly && offerReadOnly(e)) {
      try {
        m_store = m_readOnlyOpener(userText);
        failure.reset();
      } catch (const StoreError &readOnly) {
        std::fprintf(stderr, "UserStoreHost.open error: %s\n", qPrintable(readOnly.message()));
        failure = readOnly;
      }
    }
    if (failure) {
      if (onOpenFailure) onOpenFailure(*failure);
      return;
    }
  }
  emit storeChanged(m_store.get());
}

bool UserStoreHost::reopen() {
  if (!m_store || !m_user) return false;
  ShotFieldCommit::discardPendingCommits(&m_store->mainContext());
  // The workspace over it goes, but a read or save of its sync may still be waiting on the network
  // with its context: the store stays, over no file, until the host goes.
  try {
    m_store->retire();
    m_retired.push_back(std::move(m_store));
  } catch (const StoreError &e) {
    std::fprintf(stderr, "UserStoreHost.reopen error: %s\n", qPrintable(e.message()));
    m_store.reset();
  }
  emit storeChanged(nullptr);
  try {
    m_store = m_opener(m_user->toString(QUuid::WithoutBraces));
  } catch (const StoreError &e) {
    std::fprintf(stderr, "UserStoreHost.reopen error: %s\n", qPrintable(e.message()));
    if (onOpenFailure) onOpenFailure(e);
    return false;
  }
  emit storeChanged(m_store.get());
  return true;
}

void UserStoreHost::removeStoreOf(const QUuid &user) {
  const QString userText = user.toString(QUuid::WithoutBraces);
  // The projects the user owned, read before the file goes (from the open store or the file).
  QStringList owned;
  {
    std::unique_ptr<ModelStore> closed;
    ModelStore *store = m_user == user ? m_store.get() : nullptr;
    if (!store) {
      try {
        if (QFile::exists(ModelStore::fileForUser(userText))) closed = m_opener(userText);
      } catch (const StoreError &e) {
        std::fprintf(stderr, "UserStoreHost.remove error: %s\n", qPrintable(e.message()));
      }
      store = closed.get();
    }
    if (store)
      for (const Project *project : store->mainContext().fetch<Project>())
        if (project->ownerID() && project->ownerID()->compare(userText, Qt::CaseInsensitive) == 0)
          owned.append(project->remoteID().toString(QUuid::WithoutBraces));
  }
  if (m_user == user) {
    m_user.reset();
    if (m_store) {
      ShotFieldCommit::discardPendingCommits(&m_store->mainContext());
      m_store.reset();
      emit storeChanged(nullptr);
    }
  }
  if (!ModelStore::removeStoreForUser(userText))
    std::fprintf(stderr, "UserStoreHost.remove error: the store files could not all be removed\n");

  // Keys carry ids in either case ("gearKits.<lower uid>", "mac.script.selected.<UPPER PID>").
  Preferences &preferences = m_preferences ? *m_preferences : Preferences::standard();
  QStringList ids = owned;
  ids.prepend(userText);
  for (const QString &key : preferences.keys()) {
    for (const QString &id : ids) {
      if (key.contains(id, Qt::CaseInsensitive)) {
        preferences.remove(key);
        break;
      }
    }
  }
}
