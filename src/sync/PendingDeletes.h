#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <qcoro/qcorotask.h>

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

// Starts a deletion the caller made locally: records it for the stored session's user before
// anything waits (so a delete made offline with an expired token stays pending), then reads the
// session, refreshing it. Answers the user it is pending for; throws when the session cannot be
// read or another user is signed in now (it then stays pending for its own user).
QCoro::Task<QUuid> begin(BackendClient &client, QString kind, QUuid id);

}  // namespace PendingDeletes
