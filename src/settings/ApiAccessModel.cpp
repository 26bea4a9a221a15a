#include "settings/ApiAccessModel.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/StrictJson.h"
#include "platform/Tr.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QStringList textList(const QJsonObject &o, QLatin1String key) {
  const QJsonValue v = o.value(key);
  if (!v.isArray()) throw BackendError::decoding(QString(key));
  QStringList out;
  for (const QJsonValue &item : v.toArray()) {
    if (!item.isString()) throw BackendError::decoding(QString(key));
    out.append(item.toString());
  }
  return out;
}

bool boolean(const QJsonObject &o, QLatin1String key) {
  const QJsonValue v = o.value(key);
  if (!v.isBool()) throw BackendError::decoding(QString(key));
  return v.toBool();
}

QString upperUuid(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace

ApiAccessModel::ApiAccessModel(BackendClient *client, QObject *parent) : QObject(parent), m_client(client) {}

QString ApiAccessModel::rawValue(Scope scope) {
  switch (scope) {
    case Scope::read: return QStringLiteral("projects:read");
    case Scope::create: return QStringLiteral("projects:write");
    case Scope::shots: return QStringLiteral("shots:write");
  }
  return {};
}

std::optional<ApiAccessModel::Scope> ApiAccessModel::scopeFromRaw(const QString &raw) {
  for (const Scope s : allScopes()) {
    if (rawValue(s) == raw) return s;
  }
  return std::nullopt;
}

QString ApiAccessModel::label(Scope scope) {
  switch (scope) {
    case Scope::read: return qvtr("读取项目与分镜");
    case Scope::create: return qvtr("新建项目");
    case Scope::shots: return qvtr("追加与修改镜头");
  }
  return {};
}

QJsonObject ApiAccessModel::createParams(const QString &name, const QSet<Scope> &scopes,
                                         std::optional<int> expiresInDays) {
  QJsonArray raw;
  for (const Scope s : allScopes()) {
    if (scopes.contains(s)) raw.append(rawValue(s));
  }
  QJsonObject params;
  params.insert(QStringLiteral("p_name"), name);
  params.insert(QStringLiteral("p_scopes"), raw);
  if (expiresInDays) params.insert(QStringLiteral("p_expires_in_days"), *expiresInDays);
  return params;
}

std::optional<ApiAccessModel::TokenList> ApiAccessModel::decodeTokenList(const QJsonValue &answer) {
  if (answer.isNull() || answer.isUndefined()) return std::nullopt;
  if (!answer.isObject()) throw BackendError::decoding(QStringLiteral("my_api_tokens"));
  const QJsonObject o = answer.toObject();
  TokenList list;
  list.limit = StrictJson(o).integer(QLatin1String("limit"));
  const QJsonValue tokens = o.value(QLatin1String("tokens"));
  if (!tokens.isArray()) throw BackendError::decoding(QStringLiteral("tokens"));
  for (const QJsonValue &item : tokens.toArray()) {
    if (!item.isObject()) throw BackendError::decoding(QStringLiteral("tokens"));
    const QJsonObject t = item.toObject();
    const StrictJson j(t);
    Token token;
    token.id = j.uuid(QLatin1String("id"));
    token.name = j.text(QLatin1String("name"));
    token.prefix = j.text(QLatin1String("prefix"));
    token.scopes = textList(t, QLatin1String("scopes"));
    token.expiresAt = j.optionalText(QLatin1String("expires_at"));
    token.lastUsedAt = j.optionalText(QLatin1String("last_used_at"));
    token.createdAt = j.text(QLatin1String("created_at"));
    token.expired = boolean(t, QLatin1String("expired"));
    list.tokens.append(token);
  }
  return list;
}

std::optional<QVector<ApiAccessModel::Grant>> ApiAccessModel::decodeGrants(const QJsonValue &answer) {
  if (answer.isNull() || answer.isUndefined()) return std::nullopt;
  if (!answer.isArray()) throw BackendError::decoding(QStringLiteral("my_oauth_grants"));
  QVector<Grant> grants;
  for (const QJsonValue &item : answer.toArray()) {
    if (!item.isObject()) throw BackendError::decoding(QStringLiteral("my_oauth_grants"));
    const QJsonObject g = item.toObject();
    const StrictJson j(g);
    Grant grant;
    grant.id = j.uuid(QLatin1String("id"));
    grant.name = j.text(QLatin1String("name"));
    grant.scopes = textList(g, QLatin1String("scopes"));
    grant.createdAt = j.text(QLatin1String("created_at"));
    grant.lastUsedAt = j.optionalText(QLatin1String("last_used_at"));
    grants.append(grant);
  }
  return grants;
}

bool ApiAccessModel::isMissingProcedure(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const BackendError &e) {
    return e.kind() == BackendError::Kind::http && e.code() == QLatin1String("PGRST202");
  } catch (...) {
    return false;
  }
}

void ApiAccessModel::setState(State state) {
  if (m_state == state) return;
  m_state = state;
  emit changed();
}

void ApiAccessModel::setGrantsFailed(bool failed) {
  if (m_grantsFailed == failed) return;
  m_grantsFailed = failed;
  emit changed();
}

QCoro::Task<> ApiAccessModel::load(bool demoMode) {
  if (demoMode) {
    fillDemo();
    co_return;
  }
  QPointer<ApiAccessModel> self(this);
  QPointer<BackendClient> client = m_client;
  if (!client) {
    setState(State::failed);
    co_return;
  }
  std::optional<TokenList> list;
  std::exception_ptr failure;
  try {
    const QString procedure = QStringLiteral("my_api_tokens");
    QCoro::Task<QJsonValue> request = client->rpc(procedure);
    const QJsonValue answer = co_await request;
    list = decodeTokenList(answer);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    setState(isMissingProcedure(failure) ? State::unavailable : State::failed);
    co_return;
  }
  m_list = list;
  emit changed();
  setState(State::ready);

  if (!client) co_return;
  std::optional<QVector<Grant>> grants;
  std::exception_ptr grantFailure;
  try {
    const QString procedure = QStringLiteral("my_oauth_grants");
    QCoro::Task<QJsonValue> request = client->rpc(procedure);
    const QJsonValue answer = co_await request;
    grants = decodeGrants(answer);
  } catch (...) {
    grantFailure = std::current_exception();
  }
  if (!self) co_return;
  if (grantFailure) {
    setGrantsFailed(!isMissingProcedure(grantFailure));
    co_return;
  }
  m_grants = grants;
  emit changed();
  setGrantsFailed(false);
}

QCoro::Task<QString> ApiAccessModel::create(QString name, QSet<Scope> scopes, std::optional<int> expiresInDays) {
  QPointer<BackendClient> client = m_client;
  if (!client) throw BackendError::notSignedIn();
  const QJsonObject params = createParams(name, scopes, expiresInDays);
  const QString procedure = QStringLiteral("create_api_token");
  QCoro::Task<QJsonValue> request = client->rpc(procedure, params);
  const QJsonValue answer = co_await request;
  if (!answer.isObject()) throw BackendError::decoding(procedure);
  const QJsonObject object = answer.toObject();
  const QString token = StrictJson(object).text(QLatin1String("token"));
  co_return token;
}

namespace {

QCoro::Task<> revoke(QPointer<BackendClient> client, QString procedure, QUuid id) {
  if (!client) throw BackendError::notSignedIn();
  QJsonObject params;
  params.insert(QStringLiteral("p_id"), upperUuid(id));
  QCoro::Task<QJsonValue> request = client->rpc(procedure, params);
  co_await request;
}

}  // namespace

QCoro::Task<> ApiAccessModel::revokeToken(QUuid id) {
  QCoro::Task<> call = revoke(m_client, QStringLiteral("revoke_api_token"), id);
  co_await call;
}

QCoro::Task<> ApiAccessModel::revokeGrant(QUuid id) {
  QCoro::Task<> call = revoke(m_client, QStringLiteral("revoke_oauth_grant"), id);
  co_await call;
}

void ApiAccessModel::fillDemo() {
  Token token;
  token.id = QUuid::createUuid();
  token.name = QStringLiteral("MacBook");
  token.prefix = QStringLiteral("qvp_3f9a");
  token.scopes = {QStringLiteral("projects:read"), QStringLiteral("shots:write")};
  token.expiresAt = QStringLiteral("2027-03-03T00:00:00Z");
  token.lastUsedAt = QStringLiteral("2026-12-02T00:00:00Z");
  token.createdAt = QStringLiteral("2026-12-01T00:00:00Z");
  m_list = TokenList{10, {token}};
  Grant grant;
  grant.id = QUuid::createUuid();
  grant.name = QStringLiteral("Claude");
  grant.scopes = {QStringLiteral("projects:read"), QStringLiteral("shots:write")};
  grant.createdAt = QStringLiteral("2026-12-02T00:00:00Z");
  m_grants = QVector<Grant>{grant};
  emit changed();
  setState(State::ready);
}
