#include "shootday/GearKitSync.h"

#include "backend/BackendError.h"
#include "model/ModelContext.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"
#include "sync/SyncErrorText.h"

#include <QJsonDocument>
#include <algorithm>

namespace GearKitSync {

std::optional<QString> cacheUserID(const BackendClient &client) {
  const std::optional<QUuid> user = currentUserID(client);
  if (!user) return std::nullopt;
  return user->toString(QUuid::WithoutBraces).toLower();
}

QString cacheKey(const QString &user) { return QStringLiteral("gearKits.") + user; }

QList<GearKit> cachedKits(Preferences &prefs, const BackendClient &client) {
  const std::optional<QString> user = cacheUserID(client);
  if (!user) return {};
  const std::optional<QString> text = prefs.stringValue(cacheKey(*user));
  if (!text) return {};
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return {};
  return GearKit::listFromJson(doc.array()).value_or(QList<GearKit>());
}

void writeCache(const QList<GearKit> &kits, const QString &user, Preferences &prefs) {
  const QJsonDocument doc(GearKit::listToJson(kits));
  prefs.setValue(cacheKey(user), QString::fromUtf8(doc.toJson(QJsonDocument::Compact)));
}

namespace {

QString accountChangedText() { return qvtr("账号已切换，这套器材没有存到云端"); }

const QString kUnsentPrefix = QStringLiteral("gearKits.unsent.");

QString lowerKitID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

// One unsent kit and the project it was saved in (null: not known).
struct UnsentMark {
  QUuid kit;
  QUuid project;
};

QList<UnsentMark> unsentMarks(const QString &key, Preferences &prefs) {
  QList<UnsentMark> marks;
  const std::optional<QString> text = prefs.stringValue(key);
  if (!text) return marks;
  for (const QString &part : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const qsizetype at = part.indexOf(QLatin1Char('@'));
    const QUuid id = QUuid::fromString(at < 0 ? part : part.left(at));
    if (id.isNull()) continue;
    if (std::any_of(marks.cbegin(), marks.cend(), [&](const UnsentMark &m) { return m.kit == id; })) continue;
    marks.append({id, at < 0 ? QUuid() : QUuid::fromString(part.mid(at + 1))});
  }
  return marks;
}

void writeUnsent(const QString &user, const QList<UnsentMark> &marks, Preferences &prefs) {
  if (marks.isEmpty()) {
    prefs.remove(kUnsentPrefix + user);
    return;
  }
  QStringList texts;
  for (const UnsentMark &m : marks)
    texts.append(m.project.isNull() ? lowerKitID(m.kit) : lowerKitID(m.kit) + QLatin1Char('@') + lowerKitID(m.project));
  prefs.setValue(kUnsentPrefix + user, texts.join(QLatin1Char(',')));
}

// A newer save of a kit marked already keeps its first project unless that one was not known.
void markUnsent(const QString &user, const QUuid &id, const QUuid &project, Preferences &prefs) {
  QList<UnsentMark> marks = unsentMarks(kUnsentPrefix + user, prefs);
  const auto it = std::find_if(marks.begin(), marks.end(), [&](const UnsentMark &m) { return m.kit == id; });
  if (it == marks.end()) marks.append({id, project});
  else if (it->project.isNull() && !project.isNull()) it->project = project;
  else return;
  writeUnsent(user, marks, prefs);
}

void clearUnsent(const QString &user, const QUuid &id, Preferences &prefs) {
  QList<UnsentMark> marks = unsentMarks(kUnsentPrefix + user, prefs);
  if (marks.removeIf([&](const UnsentMark &m) { return m.kit == id; }) > 0) writeUnsent(user, marks, prefs);
}

const QString kBasesPrefix = QStringLiteral("gearKits.bases.");

QJsonObject readBases(const QString &user, Preferences &prefs) {
  const std::optional<QString> text = prefs.stringValue(kBasesPrefix + user);
  if (!text) return {};
  return QJsonDocument::fromJson(text->toUtf8()).object();
}

void writeBases(const QString &user, const QJsonObject &bases, Preferences &prefs) {
  prefs.setValue(kBasesPrefix + user, QString::fromUtf8(QJsonDocument(bases).toJson(QJsonDocument::Compact)));
}

QJsonArray itemsJson(const QList<GearKitItem> &items) {
  QJsonArray out;
  for (const GearKitItem &item : items) out.append(item.toJson());
  return out;
}

// The kit as the backend holds it after a save's answer: the cached kit and the base of its next
// save. When the kit was changed here again while the save was out, that change was made from
// the kit as sent: the sent kit is its base (the backend's version would count what the merge
// kept of another computer as removed here), and the cache keeps the change.
void adoptAnswer(const QString &user, const GearKit &sent, const QJsonValue &answer, Preferences &prefs) {
  const std::optional<GearKit> stored = GearKit::fromJson(answer);
  if (!stored || stored->id != sent.id) return;
  QList<GearKit> kits = GearKit::listFromJson(
      QJsonDocument::fromJson(prefs.stringValue(cacheKey(user)).value_or(QString()).toUtf8()).array())
                            .value_or(QList<GearKit>());
  const auto cached = std::find_if(kits.begin(), kits.end(), [&](const GearKit &k) { return k.id == sent.id; });
  const bool changedSince = cached != kits.end() && *cached != sent;
  QJsonObject bases = readBases(user, prefs);
  bases.insert(lowerKitID(sent.id), (changedSince ? sent : *stored).toJson());
  writeBases(user, bases, prefs);
  if (changedSince || cached == kits.end() || *stored == sent) return;
  *cached = *stored;
  writeCache(kits, user, prefs);
}

bool isUnreachable(const std::exception &e) {
  const auto *backend = dynamic_cast<const BackendError *>(&e);
  return backend && (backend->kind() == BackendError::Kind::network ||
                     (backend->kind() == BackendError::Kind::http && backend->httpStatus() >= 500));
}

// Sends one kit of `user`, with the items it was read with when known; nothing when the backend
// took it, else the failure's text. `unreachable` tells that the backend could not be reached.
QCoro::Task<std::optional<QString>> send(GearKit kit, QString user, Preferences *prefs, BackendClient *client,
                                         bool *unreachable) {
  QJsonObject params{{QStringLiteral("p_id"), kit.id.toString(QUuid::WithoutBraces).toUpper()},
                     {QStringLiteral("p_name"), kit.name},
                     {QStringLiteral("p_items"), itemsJson(kit.items)}};
  const std::optional<GearKit> base = readBase(user, kit.id, *prefs);
  if (base) {
    params.insert(QStringLiteral("p_name_base"), base->name);
    params.insert(QStringLiteral("p_items_base"), itemsJson(base->items));
  }
  QString failure;
  QByteArray answer;
  try {
    const QString name = QStringLiteral("upsert_gear_kit");
    QCoro::Task<QByteArray> call = client->rpcRaw(name, params);
    answer = co_await call;
  } catch (const std::exception &e) {
    failure = SyncErrorText::localizedDescription(e);
    *unreachable = isUnreachable(e);
  }
  if (!failure.isEmpty()) co_return failure;
  if (cacheUserID(*client) == user) adoptAnswer(user, kit, QJsonDocument::fromJson(answer).object(), *prefs);
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<std::optional<QList<GearKit>>> pull(Preferences *prefs, BackendClient *client,
                                                QPointer<ModelContext> context) {
  try {
    co_await client->session();
  } catch (...) {
    co_return std::nullopt;
  }
  const std::optional<QString> user = cacheUserID(*client);
  if (!user) co_return std::nullopt;
  QJsonValue answer;
  try {
    const QString name = QStringLiteral("my_gear_kits");
    const QJsonObject none;
    QCoro::Task<QJsonValue> call = client->rpc(name, none, false);
    answer = co_await call;
  } catch (...) {
    co_return std::nullopt;
  }
  std::optional<QList<GearKit>> kits = GearKit::listFromJson(answer);
  if (!kits) co_return std::nullopt;
  if (cacheUserID(*client) != user) co_return std::nullopt;
  if (context)
    kits->removeIf([&](const GearKit &k) { return PendingDeletes::contains(*context, PendingDeletes::kGearKit, k.id); });
  // Kits saved here and not yet sent stay as they are here, first, with the base they were edited from.
  const QList<QUuid> unsent = unsentKitIDs(*user, *prefs);
  const QJsonObject oldBases = readBases(*user, *prefs);
  QJsonObject bases;
  for (const GearKit &kit : std::as_const(*kits)) bases.insert(lowerKitID(kit.id), kit.toJson());
  for (const QUuid &id : unsent)
    if (oldBases.contains(lowerKitID(id))) bases.insert(lowerKitID(id), oldBases.value(lowerKitID(id)));
    else bases.remove(lowerKitID(id));
  writeBases(*user, bases, *prefs);
  if (!unsent.isEmpty()) {
    const QList<GearKit> cached = cachedKits(*prefs, *client);
    for (qsizetype i = cached.size() - 1; i >= 0; --i) {
      const GearKit &local = cached.at(i);
      if (!unsent.contains(local.id)) continue;
      kits->removeIf([&](const GearKit &k) { return k.id == local.id; });
      kits->prepend(local);
    }
  }
  writeCache(*kits, *user, *prefs);
  co_return kits;
}

QCoro::Task<std::optional<QString>> save(GearKit kit, Preferences *prefs, BackendClient *client, QUuid project) {
  QList<GearKit> list = cachedKits(*prefs, *client);
  list.removeIf([&](const GearKit &k) { return k.id == kit.id; });
  list.prepend(kit);
  const std::optional<QString> user = cacheUserID(*client);
  if (user) {
    writeCache(list, *user, *prefs);
    markUnsent(*user, kit.id, project, *prefs);
  }
  QString failure;
  bool unreachable = false;
  try {
    co_await client->session();
  } catch (const std::exception &e) {
    failure = SyncErrorText::localizedDescription(e);
    unreachable = isUnreachable(e);
  }
  // Kept here, marked unsent: the push sweep sends it when the backend answers again.
  if (unreachable && user) co_return std::nullopt;
  if (!failure.isEmpty()) co_return failure;
  if (!user || cacheUserID(*client) != user) co_return accountChangedText();
  QCoro::Task<std::optional<QString>> sending = send(kit, *user, prefs, client, &unreachable);
  const std::optional<QString> sent = co_await sending;
  if (unreachable) co_return std::nullopt;
  // Sent, or refused for good: either way it no longer waits.
  if (cacheUserID(*client) == user) clearUnsent(*user, kit.id, *prefs);
  co_return sent;
}

std::optional<GearKit> readBase(const QString &user, const QUuid &kit, Preferences &prefs) {
  return GearKit::fromJson(readBases(user, prefs).value(lowerKitID(kit)));
}

QList<QUuid> unsentKitIDs(const QString &user, Preferences &prefs) {
  QList<QUuid> ids;
  for (const UnsentMark &m : unsentMarks(kUnsentPrefix + user, prefs)) ids.append(m.kit);
  return ids;
}

qsizetype unsentKitCount(Preferences &prefs) {
  qsizetype count = 0;
  for (const QString &key : prefs.keys())
    if (key.startsWith(kUnsentPrefix)) count += unsentMarks(key, prefs).size();
  return count;
}

qsizetype unsentKitCount(Preferences &prefs, const QUuid &project, const BackendClient &client) {
  const std::optional<QString> user = cacheUserID(client);
  if (!user) return 0;
  const QList<UnsentMark> marks = unsentMarks(kUnsentPrefix + *user, prefs);
  return std::count_if(marks.cbegin(), marks.cend(),
                       [&](const UnsentMark &m) { return m.project.isNull() || m.project == project; });
}

QCoro::Task<> pushUnsent(Preferences *prefs, BackendClient *client) {
  const std::optional<QString> user = cacheUserID(*client);
  if (!user) co_return;
  const QList<QUuid> ids = unsentKitIDs(*user, *prefs);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const QUuid id = ids.at(i);
    std::optional<GearKit> kit;
    for (const GearKit &k : cachedKits(*prefs, *client))
      if (k.id == id) kit = k;
    bool unreachable = false;
    std::optional<QString> failure;
    if (kit) {
      QCoro::Task<std::optional<QString>> sending = send(*kit, *user, prefs, client, &unreachable);
      failure = co_await sending;
    }
    if (failure) SyncErrorText::logError("GearKitSync.pushUnsent", BackendError(BackendError::Kind::http, *failure));
    // The kit was deleted here, taken, or refused for good: it waits no longer. The cache may have
    // changed meanwhile: a newer save of the kit marks it again itself.
    if (!unreachable && cacheUserID(*client) == user) clearUnsent(*user, id, *prefs);
  }
}

QCoro::Task<> remove(QUuid id, Preferences *prefs, BackendClient *client, QPointer<ModelContext> context,
                     QUuid project) {
  const std::optional<QString> user = cacheUserID(*client);
  if (user) {
    // First: a stop after this still ends with the kit gone everywhere.
    if (context) PendingDeletes::recordAndSave(*context, PendingDeletes::kGearKit, id, project);
    QList<GearKit> list = cachedKits(*prefs, *client);
    list.removeIf([&](const GearKit &k) { return k.id == id; });
    writeCache(list, *user, *prefs);
  }
  try {
    co_await client->session();
  } catch (...) {
    co_return;
  }
  if (!user || cacheUserID(*client) != user) co_return;
  const QUuid userID = QUuid::fromString(*user);
  QCoro::Task<bool> sending = PendingDeletes::sendGearKitDelete(id, userID, context, *client);
  co_await std::move(sending);
}

}  // namespace GearKitSync
