#include "shots/ShotTableLayoutSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "shots/ShotColumnLayout.h"
#include "sync/SyncErrorText.h"

#include <QJsonArray>

namespace ShotTableLayoutSync {

namespace {

QString lowerID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toLower(); }

Preferences &preferencesOr(Preferences *preferences) { return preferences ? *preferences : Preferences::standard(); }

// The cached entry of the user's layout, when one is stored (reading none would store a default).
std::optional<ShotColumnLayoutCacheEntry> cachedEntry(const QString &project, const QString &user,
                                                      Preferences &preferences) {
  if (!preferences.contains(ShotColumnLayout::cacheKey(project, user))) return std::nullopt;
  return ShotColumnLayoutCache::load(project, user, preferences, Clock::system());
}

}  // namespace

QJsonObject GetParams::toJson() const { return {{QStringLiteral("p_project_id"), p_project_id}}; }

QJsonObject SetParams::toJson() const {
  return {{QStringLiteral("p_project_id"), p_project_id}, {QStringLiteral("p_preferences"), p_preferences.toJson()}};
}

QList<Row> decodeRows(const QJsonValue &answer) {
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("shot table layout: expected an array"));
  QList<Row> rows;
  for (const auto &item : answer.toArray()) {
    const auto preferences = item.toObject().value(QLatin1String("preferences"));
    if (!item.isObject() || !preferences.isObject())
      throw BackendError::decoding(QStringLiteral("shot table layout: row without preferences"));
    auto decoded = ShotTableLayoutPreferences::fromJson(preferences.toObject());
    if (!decoded) throw BackendError::decoding(QStringLiteral("shot table layout: malformed preferences"));
    rows.append(Row{std::move(*decoded)});
  }
  return rows;
}

QCoro::Task<std::optional<ShotTableLayoutPreferences>> fetch(QUuid projectID, BackendClient &client) {
  co_await client.session();
  const std::optional<QUuid> user = currentUserID(client);
  const GetParams params{lowerID(projectID)};
  const QJsonObject body = params.toJson();
  const QString procedure = QStringLiteral("get_shot_table_layout_preferences");
  const QJsonValue answer = co_await client.rpc(procedure, body);
  // Signed out or another user signed in while the call ran.
  if (!user || currentUserID(client) != user) throw BackendError::cancelled();
  const QList<Row> rows = decodeRows(answer);
  if (rows.isEmpty()) co_return std::nullopt;
  co_return rows.first().preferences;
}

QCoro::Task<> push(ShotTableLayoutPreferences preferences, QUuid projectID, BackendClient &client) {
  co_await client.session();
  if (!currentUserID(client)) throw BackendError::cancelled();
  const SetParams params{lowerID(projectID), preferences};
  const QJsonObject body = params.toJson();
  const QString procedure = QStringLiteral("set_shot_table_layout_preferences");
  co_await client.rpcRaw(procedure, body);
}

}  // namespace ShotTableLayoutSync

namespace ShotTableLayoutSync {

bool hasUnsent(const QUuid &projectID, Preferences *preferencesArg) {
  Preferences &preferences = preferencesOr(preferencesArg);
  const QString project = lowerID(projectID);
  const QString suffix = QLatin1Char('.') + project;
  const QString prefix = ShotColumnLayout::cacheKey(project, QString()).chopped(suffix.size());
  for (const QString &key : preferences.keys()) {
    if (!key.startsWith(prefix) || !key.endsWith(suffix)) continue;
    const QString user = key.mid(prefix.size(), key.size() - prefix.size() - suffix.size());
    if (const auto entry = cachedEntry(project, user, preferences); entry && entry->dirty) return true;
  }
  return false;
}

QCoro::Task<> pushUnsent(QUuid projectID, BackendClient &client, Preferences *preferencesArg) {
  Preferences &preferences = preferencesOr(preferencesArg);
  const std::optional<QUuid> userID = currentUserID(client);
  if (!userID) co_return;
  const QString project = lowerID(projectID);
  const QString user = lowerID(*userID);
  const auto entry = cachedEntry(project, user, preferences);
  if (!entry || !entry->dirty) co_return;
  const ShotTableLayoutPreferences sent = entry->layout.preferences();
  try {
    QCoro::Task<> pushing = push(sent, projectID, client);
    co_await std::move(pushing);
  } catch (const std::exception &error) {
    SyncErrorText::logError("ShotTableLayoutSync.pushUnsent", error);
    co_return;
  }
  // Changed again meanwhile: that layout stays marked for its own push.
  if (!isCurrentUser(userID, client)) co_return;
  const auto now = cachedEntry(project, user, preferences);
  if (now && now->dirty && now->layout == entry->layout)
    ShotColumnLayoutCache::store(project, user, entry->layout, false, preferences, Clock::system());
}

}  // namespace ShotTableLayoutSync
