#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ModelStore;
class Preferences;
class StoreError;

// Keeps the local store of the signed-in user open: one file per user, opened at sign-in and
// switched when the user changes, so one account never sees or pushes another's rows. A store
// that cannot be opened is reported to onOpenFailure and left on disk untouched.
class UserStoreHost final : public QObject {
  Q_OBJECT
public:
  using Opener = std::function<std::unique_ptr<ModelStore>(const QString &userID)>;

  explicit UserStoreHost(QObject *parent = nullptr);
  ~UserStoreHost() override;

  // Replaces how a user's store is opened (tests), and how it is opened for reading only.
  void setOpener(Opener opener) { m_opener = std::move(opener); }
  void setReadOnlyOpener(Opener opener) { m_readOnlyOpener = std::move(opener); }

  // Opens the store of `user` (closing another one first), or closes it for nobody.
  void switchTo(const std::optional<QUuid> &user);
  // Closes the store and opens the same user's again, without saving (a store found damaged: the
  // opener moves the file aside and makes it anew with what it still yields). False when none was
  // open or it could not be opened again (reported to onOpenFailure). The closed store's context is
  // kept, over no file, until the host goes: reads and saves already under way still hold it.
  bool reopen();
  // Closes the store of a deleted account and removes its file, and the preferences that name the
  // user or a project the user owned (the backend removed those projects with the account).
  void removeStoreOf(const QUuid &user);
  // The preferences cleaned on account deletion (default: the standard ones).
  void setPreferences(Preferences *preferences) { m_preferences = preferences; }

  ModelStore *store() const { return m_store.get(); }
  std::optional<QUuid> user() const { return m_user; }

  // Called with the error when a store cannot be opened.
  std::function<void(const StoreError &)> onOpenFailure;
  // Asked when the store cannot be written (its folder or file): true opens it for reading only,
  // leaving the file as it is (saves then fail and say so); false reports the failure.
  std::function<bool(const StoreError &)> offerReadOnly;

signals:
  void storeChanged(ModelStore *store);

private:
  Opener m_opener;
  Opener m_readOnlyOpener;
  std::unique_ptr<ModelStore> m_store;
  std::vector<std::unique_ptr<ModelStore>> m_retired;  // stores made anew, see reopen()
  std::optional<QUuid> m_user;
  Preferences *m_preferences = nullptr;
};
