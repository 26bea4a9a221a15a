#include "sync/PendingDeletes.h"

#include "backend/BackendClient.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

namespace PendingDeletes {

namespace {

using Entries = QList<QPair<QString, QUuid>>;

QString userKey(const QUuid &user) { return user.toString(QUuid::WithoutBraces).toLower(); }

QString fileOf(const QUuid &user) {
  return AppPaths::dataDir() + QStringLiteral("/pending-deletes/") + userKey(user) + QStringLiteral(".json");
}

QHash<QUuid, Entries> &cache() {
  static QHash<QUuid, Entries> entries;
  return entries;
}

Entries &entriesOf(const QUuid &user) {
  auto it = cache().find(user);
  if (it != cache().end()) return *it;
  Entries loaded;
  QFile file(fileOf(user));
  if (file.open(QIODevice::ReadOnly)) {
    const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue &v : array) {
      const QJsonObject o = v.toObject();
      const QUuid id = QUuid::fromString(o.value(QStringLiteral("id")).toString());
      const QString kind = o.value(QStringLiteral("kind")).toString();
      if (!id.isNull() && !kind.isEmpty()) loaded.append({kind, id});
    }
  }
  return *cache().insert(user, loaded);
}

void write(const QUuid &user) {
  QJsonArray array;
  for (const auto &[kind, id] : std::as_const(entriesOf(user)))
    array.append(QJsonObject{{QStringLiteral("kind"), kind},
                             {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toLower()}});
  const QString path = fileOf(user);
  AppPaths::ensurePrivateDir(AppPaths::dataDir() + QStringLiteral("/pending-deletes"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(array).toJson(QJsonDocument::Compact)) < 0 ||
      !file.commit())
    std::fprintf(stderr, "PendingDeletes.write error: %s\n", qPrintable(file.errorString()));
}

}  // namespace

void add(const QUuid &user, const QString &kind, const QUuid &id) {
  if (user.isNull() || id.isNull() || contains(user, kind, id)) return;
  entriesOf(user).append({kind, id});
  write(user);
}

void remove(const QUuid &user, const QString &kind, const QUuid &id) {
  if (user.isNull()) return;
  if (entriesOf(user).removeAll(QPair<QString, QUuid>(kind, id)) > 0) write(user);
}

bool contains(const QUuid &user, const QString &kind, const QUuid &id) {
  if (user.isNull()) return false;
  return entriesOf(user).contains(QPair<QString, QUuid>(kind, id));
}

QList<QUuid> ids(const QUuid &user, const QString &kind) {
  QList<QUuid> out;
  if (user.isNull()) return out;
  for (const auto &[k, id] : std::as_const(entriesOf(user)))
    if (k == kind) out.append(id);
  return out;
}

QCoro::Task<QUuid> begin(BackendClient &client, QString kind, QUuid id) {
  QUuid user = currentUserID(client).value_or(QUuid());
  add(user, kind, id);
  const BackendSession session = co_await client.session();
  if (user.isNull()) {  // a stored session not read yet
    user = session.user.id;
    add(user, kind, id);
  } else if (session.user.id != user) {
    throw BackendError::cancelled();
  }
  co_return user;
}

}  // namespace PendingDeletes
