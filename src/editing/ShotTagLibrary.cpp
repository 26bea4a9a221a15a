#include "editing/ShotTagLibrary.h"

#include "backend/BackendClient.h"

#include <QJsonArray>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace {

// The "tag" of every row, in order; none when any row does not decode.
std::optional<QStringList> decodeTags(const QJsonValue &answer) {
  if (!answer.isArray()) return std::nullopt;
  QStringList tags;
  const QJsonArray rows = answer.toArray();
  for (const QJsonValue &row : rows) {
    const QJsonValue tag = row.toObject().value(QStringLiteral("tag"));
    if (!row.isObject() || !tag.isString()) return std::nullopt;
    tags.append(tag.toString());
  }
  return tags;
}

std::optional<QList<ShotTagLibrary::HiddenEntry>> decodeHidden(const QJsonValue &answer) {
  if (!answer.isArray()) return std::nullopt;
  QList<ShotTagLibrary::HiddenEntry> entries;
  const QJsonArray rows = answer.toArray();
  for (const QJsonValue &row : rows) {
    if (!row.isObject()) return std::nullopt;
    const QJsonObject o = row.toObject();
    const QJsonValue tag = o.value(QStringLiteral("tag"));
    const QJsonValue at = o.value(QStringLiteral("hidden_at"));
    if (!tag.isString() || !(at.isString() || at.isNull() || at.isUndefined())) return std::nullopt;
    entries.append({tag.toString(), at.isString() ? std::optional<QString>(at.toString()) : std::nullopt});
  }
  return entries;
}

}  // namespace

ShotTagLibrary &ShotTagLibrary::shared() {
  static ShotTagLibrary *library = new ShotTagLibrary(backendClient());
  return *library;
}

ShotTagLibrary::ShotTagLibrary(BackendClient &client, QObject *parent)
    : ShotTagLibrary(Rpc([&client](QString name, QJsonObject params) { return client.rpc(name, params); }), parent) {
  connect(&client, &BackendClient::authStateChanged, this, [this](BackendClient::AuthEvent event) {
    if (event == BackendClient::AuthEvent::signedOut || event == BackendClient::AuthEvent::signedIn) reset();
  });
}

ShotTagLibrary::ShotTagLibrary(Rpc rpc, QObject *parent) : QObject(parent), m_rpc(std::move(rpc)) {}

QString ShotTagLibrary::tagKey(const QString &tag) { return ShotTagRules::caseKey(ShotTagRules::normalizeTagText(tag)); }

QString ShotTagLibrary::suggestionCacheKey(const std::optional<QUuid> &project, const QString &query) {
  const QString id = project ? project->toString(QUuid::WithoutBraces).toLower() : QString();
  return id + QLatin1Char('|') + tagKey(query);
}

void ShotTagLibrary::reset() {
  ++m_generation;
  m_hidden.clear();
  m_hiddenEntries.clear();
  m_hiddenLoaded = false;
  m_remoteCache.clear();
  emit changed();
}

std::optional<QStringList> ShotTagLibrary::cachedSuggestions(const std::optional<QUuid> &project,
                                                             const QString &query) const {
  const auto it = m_remoteCache.constFind(suggestionCacheKey(project, query));
  if (it == m_remoteCache.constEnd()) return std::nullopt;
  return *it;
}

QCoro::Task<std::optional<QStringList>> ShotTagLibrary::suggestions(std::optional<QUuid> project, QString query) {
  const QString key = suggestionCacheKey(project, query);
  const std::optional<QStringList> cached = cachedSuggestions(project, query);
  if (cached) co_return cached;
  QJsonObject params;
  if (project) params.insert(QStringLiteral("p_project"), project->toString(QUuid::WithoutBraces).toLower());
  params.insert(QStringLiteral("p_query"), tagKey(query));
  QPointer<ShotTagLibrary> self(this);
  const quint64 generation = m_generation;
  std::optional<QStringList> result;
  try {
    QCoro::Task<QJsonValue> call = m_rpc(QStringLiteral("get_shot_tag_suggestions"), params);
    const QJsonValue answer = co_await std::move(call);
    result = decodeTags(answer);
  } catch (...) {
    result.reset();
  }
  if (!self || !result || self->m_generation != generation) co_return result;
  self->m_remoteCache.insert(key, *result);
  co_return result;
}

QCoro::Task<> ShotTagLibrary::sendUsage(Rpc rpc, QJsonObject params) {
  try {
    QCoro::Task<QJsonValue> call = rpc(QStringLiteral("record_shot_tags"), params);
    co_await std::move(call);
  } catch (...) {
    // A lost use only makes a suggestion rank lower.
  }
}

void ShotTagLibrary::recordUsage(const QStringList &tags) {
  const QStringList normalized = normalizedTags(tags);
  if (normalized.isEmpty()) return;
  QSet<QString> keys;
  for (const QString &t : normalized) keys.insert(ShotTagRules::caseKey(t));
  if (m_hidden.intersects(keys)) {
    m_hidden.subtract(keys);
    m_hiddenEntries.removeIf([&keys](const HiddenEntry &e) { return keys.contains(tagKey(e.tag)); });
    emit changed();
  }
  m_remoteCache.clear();
  QJsonObject params;
  params.insert(QStringLiteral("p_tags"), QJsonArray::fromStringList(normalized));
  sendUsage(m_rpc, params);
}

void ShotTagLibrary::hideLocally(const QString &tag) {
  const QString key = tagKey(tag);
  if (key.isEmpty()) return;
  m_hidden.insert(key);
  m_remoteCache.clear();
  emit changed();
}

QCoro::Task<bool> ShotTagLibrary::hide(QString tag) {
  if (tagKey(tag).isEmpty()) co_return false;
  hideLocally(tag);
  QPointer<ShotTagLibrary> self(this);
  bool ok = false;
  try {
    QJsonObject params;
    params.insert(QStringLiteral("p_tag"), tag);
    QCoro::Task<QJsonValue> call = m_rpc(QStringLiteral("hide_shot_tag"), params);
    co_await std::move(call);
    ok = true;
  } catch (...) {
    ok = false;
  }
  if (!self) co_return ok;
  QCoro::Task<> reload = self->loadHidden(true);
  co_await std::move(reload);
  co_return ok;
}

QCoro::Task<bool> ShotTagLibrary::unhide(QString tag) {
  QPointer<ShotTagLibrary> self(this);
  bool ok = false;
  try {
    QJsonObject params;
    params.insert(QStringLiteral("p_tag"), tag);
    QCoro::Task<QJsonValue> call = m_rpc(QStringLiteral("unhide_shot_tag"), params);
    co_await std::move(call);
    ok = true;
  } catch (...) {
    ok = false;
  }
  if (!ok || !self) co_return ok;
  const QString key = tagKey(tag);
  self->m_hidden.remove(key);
  self->m_hiddenEntries.removeIf([&key](const HiddenEntry &e) { return tagKey(e.tag) == key; });
  self->m_remoteCache.clear();
  emit self->changed();
  co_return ok;
}

QCoro::Task<> ShotTagLibrary::loadHidden(bool force) {
  if (m_hiddenLoaded && !force) co_return;
  QPointer<ShotTagLibrary> self(this);
  if (m_loadsRunning > 0 && !force) {
    auto ended = qCoro(this, &ShotTagLibrary::hiddenLoadEnded);
    co_await std::move(ended);
    co_return;
  }
  ++m_loadsRunning;
  QCoro::Task<> load = fetchHidden();
  co_await std::move(load);
  if (!self) co_return;
  --self->m_loadsRunning;
  emit self->hiddenLoadEnded();
}

QCoro::Task<> ShotTagLibrary::fetchHidden() {
  QPointer<ShotTagLibrary> self(this);
  const quint64 generation = m_generation;
  std::optional<QList<HiddenEntry>> entries;
  try {
    QCoro::Task<QJsonValue> call = m_rpc(QStringLiteral("get_hidden_shot_tags"), QJsonObject());
    const QJsonValue answer = co_await std::move(call);
    entries = decodeHidden(answer);
  } catch (...) {
    entries.reset();
  }
  if (!self || !entries || self->m_generation != generation) co_return;
  self->m_hiddenEntries = *entries;
  QSet<QString> keys;
  for (const HiddenEntry &e : *entries) keys.insert(tagKey(e.tag));
  self->m_hidden = keys;
  self->m_hiddenLoaded = true;
  emit self->changed();
}
