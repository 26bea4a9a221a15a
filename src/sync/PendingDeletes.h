#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class BackendClient;

// Deletions the user confirmed that the backend has not confirmed yet, kept per user in a small
// file (<AppData>/pending-deletes/<user>.json) so they survive a restart. The next push sweep
// sends them again; pulls leave their ids alone. An entry goes on success or on "not found".
// Kinds: "shot", "shootDay", "project". Main thread only.
namespace PendingDeletes {

void add(const QUuid &user, const QString &kind, const QUuid &id);
void remove(const QUuid &user, const QString &kind, const QUuid &id);
bool contains(const QUuid &user, const QString &kind, const QUuid &id);
QList<QUuid> ids(const QUuid &user, const QString &kind);

// Records the deletion for the user of the stored session, read without a refresh or any wait, so
// a delete made offline with an expired token stays pending; answers that user (null when none).
QUuid addForStoredUser(const BackendClient &client, const QString &kind, const QUuid &id);

}  // namespace PendingDeletes
