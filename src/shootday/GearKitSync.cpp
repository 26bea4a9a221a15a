#include "shootday/GearKitSync.h"

#include "model/ModelContext.h"
#include "platform/Preferences.h"
#include "platform/Tr.h"
#include "sync/PendingDeletes.h"
#include "sync/SyncErrorText.h"

#include <QJsonDocument>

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
  writeCache(*kits, *user, *prefs);
  co_return kits;
}

QCoro::Task<std::optional<QString>> save(GearKit kit, Preferences *prefs, BackendClient *client) {
  QList<GearKit> list = cachedKits(*prefs, *client);
  list.removeIf([&](const GearKit &k) { return k.id == kit.id; });
  list.prepend(kit);
  const std::optional<QString> user = cacheUserID(*client);
  if (user) writeCache(list, *user, *prefs);
  QString failure;
  try {
    co_await client->session();
  } catch (const std::exception &e) {
    failure = SyncErrorText::localizedDescription(e);
  }
  if (!failure.isEmpty()) co_return failure;
  if (!user || cacheUserID(*client) != user) co_return accountChangedText();
  QJsonArray items;
  for (const GearKitItem &item : kit.items) items.append(item.toJson());
  QJsonObject params{{QStringLiteral("p_id"), kit.id.toString(QUuid::WithoutBraces).toUpper()},
                     {QStringLiteral("p_name"), kit.name},
                     {QStringLiteral("p_items"), items}};
  try {
    const QString name = QStringLiteral("upsert_gear_kit");
    QCoro::Task<QByteArray> call = client->rpcRaw(name, params);
    co_await call;
  } catch (const std::exception &e) {
    failure = SyncErrorText::localizedDescription(e);
  }
  if (!failure.isEmpty()) co_return failure;
  co_return std::nullopt;
}

QCoro::Task<> remove(QUuid id, Preferences *prefs, BackendClient *client, QPointer<ModelContext> context) {
  const std::optional<QString> user = cacheUserID(*client);
  if (user) {
    // First: a stop after this still ends with the kit gone everywhere.
    if (context) PendingDeletes::recordAndSave(*context, PendingDeletes::kGearKit, id);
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
