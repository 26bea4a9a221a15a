/*
 * Keeps the app user's document-platform tokens in a secret store and lends out access tokens that
 * are still valid. Sign-in runs makeAuthorization, then exchangeCode with the same authorization,
 * which stores the first tokens. The fetches take a token from validAccessToken and, on a
 * token_expired failure, go through tokenAfter and renewAfterRefusal for one more try. Callers
 * waiting on one refresh share m_refreshing, m_refreshedToken and m_refreshError; there is no
 * lock, so the order of steps around each co_await matters.
 */
#include "import/FeishuSession.h"

#include "backend/BackendClient.h"
#include "platform/AppBus.h"
#include "platform/AppPaths.h"
#include "platform/DeploymentConfig.h"
#include "platform/KeychainSecretStore.h"
#include "platform/Tr.h"

#include <QCoroSignal>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace fa = FeishuAuthorization;
namespace fc = FeishuImportCalls;

namespace {

FeishuImportCalls::Failure tokenExpired() {
  return fc::Failure(QStringLiteral("token_expired"), qvtr("请先授权Velmora读取你的飞书文档。"));
}

QDateTime now() { return QDateTime::currentDateTimeUtc(); }

// An exception_ptr can only be inspected by throwing it again, so the code is read inside a
// handler. Other exception types count as not expired.
bool isTokenExpired(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const fc::Failure &failure) {
    return failure.code() == QLatin1String("token_expired");
  } catch (...) {
    return false;
  }
}

}  // namespace

// The first non-empty host wins: the environment variable, then the file named by
// QUORVANE_DEPLOYMENT, then deployment.json in the config folder, then the built-in default. An
// unreadable file or malformed JSON gives an empty host, and the search goes on.
FeishuSession::Settings FeishuSession::Settings::load() {
  Settings settings;
  QString host = qEnvironmentVariable("QV_FEISHU_HOST").trimmed();
  if (host.isEmpty()) {
    for (const QString &path : {qEnvironmentVariable("QUORVANE_DEPLOYMENT"), AppPaths::configDir() + QStringLiteral("/deployment.json")}) {
      QFile file(path);
      if (host.isEmpty() && !path.isEmpty() && file.open(QIODevice::ReadOnly))
        host = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("feishuHost")).toString().trimmed();
    }
  }
  if (host.isEmpty()) host = QStringLiteral("https://open.feishu.cn");
  // A bare host name gets a scheme in front; without one QUrl would take it for a relative path.
  if (!host.contains(QLatin1String("://"))) host.prepend(QStringLiteral("https://"));
  settings.authorizeBase = QUrl(host, QUrl::StrictMode);
  settings.webOrigin = DeploymentConfig::load().webOrigin;
  return settings;
}

FeishuSession::FeishuSession(BackendClient &client, SecretStore &secrets, Settings settings, QObject *parent)
    : QObject(parent), m_client(client), m_secrets(secrets), m_settings(std::move(settings)) {}

FeishuSession &FeishuSession::shared(BackendClient &client) {
  // Built on the first call and never deleted. The client passed then is kept by reference, so it
  // has to outlive the session; a different client in a later call is ignored.
  static FeishuSession *session = [&client] {
    auto *secrets = new KeychainSecretStore(QStringLiteral("cn.quorvane.feishu-import"));
    // Without the Secret Service the tokens stay in memory only; the user hears of it once, as a
    // warning rather than a success.
    QObject::connect(secrets, &KeychainSecretStore::unavailable, [] {
      AppBus::instance().postLater(QStringLiteral("qvToast"), {},
                                   {{QStringLiteral("message"), qvtr("系统钥匙串不可用，飞书授权只保留到退出应用为止。")},
                                    {QStringLiteral("isError"), true}});
    });
    auto *made = new FeishuSession(client, *secrets, Settings::load());
    secrets->setParent(made);
    return made;
  }();
  return *session;
}

QString FeishuSession::redirectAddress() const { return fa::redirectAddress(m_settings.webOrigin); }

QString FeishuSession::account() const {
  const std::optional<QUuid> user = currentUserID(m_client);
  return user ? user->toString(QUuid::WithoutBraces).toLower() : QStringLiteral("signed-out");
}

QCoro::Task<std::optional<fa::StoredTokens>> FeishuSession::loadTokens() {
  QCoro::Task<std::optional<QByteArray>> read = m_secrets.read(account());
  const std::optional<QByteArray> json = co_await read;
  if (!json) co_return std::nullopt;
  co_return fa::StoredTokens::fromJson(*json);
}

QCoro::Task<> FeishuSession::saveTokens(fa::StoredTokens tokens) {
  QCoro::Task<bool> write = m_secrets.write(account(), tokens.toJson());
  co_await write;
}

QCoro::Task<> FeishuSession::deleteTokens() {
  QCoro::Task<bool> remove = m_secrets.remove(account());
  co_await remove;
}

QCoro::Task<bool> FeishuSession::hasUsableTokens() {
  QCoro::Task<std::optional<fa::StoredTokens>> load = loadTokens();
  const std::optional<fa::StoredTokens> tokens = co_await load;
  co_return tokens && tokens->isUsable(now());
}

// The caller has to keep the result until the callback arrives, because exchangeCode needs the
// same object for its code verifier.
QCoro::Task<fa::Authorization> FeishuSession::makeAuthorization() {
  const QJsonObject body{{QStringLiteral("action"), QStringLiteral("config")}};
  QCoro::Task<QByteArray> call = fc::invoke(m_client, body);
  const QByteArray answer = co_await call;
  const fc::ConfigResponse config = fc::decodeConfig(answer);
  co_return fa::makeAuthorization(config, m_settings.authorizeBase, m_settings.webOrigin);
}

QCoro::Task<> FeishuSession::exchangeCode(QUrl callback, fa::Authorization authorization) {
  const QString code = fa::callbackCode(callback, authorization);
  // OAuth expects the redirect address here to equal the one in the authorisation request, so both
  // derive from m_settings.webOrigin.
  const QJsonObject body{{QStringLiteral("action"), QStringLiteral("exchange")},
                         {QStringLiteral("code"), code},
                         {QStringLiteral("redirectUri"), redirectAddress()},
                         {QStringLiteral("codeVerifier"), authorization.codeVerifier}};
  QCoro::Task<QByteArray> call = fc::invoke(m_client, body);
  const QByteArray answer = co_await call;
  const fa::StoredTokens tokens = fa::StoredTokens::fromResponse(fc::decodeToken(answer), std::nullopt, now());
  QCoro::Task<> save = saveTokens(tokens);
  co_await save;
}

// A loop, because another refresh may have begun by the time this waiter resumes. The outcome is
// read from the shared fields, so a waiter gets the same token or the same exception as the caller
// that ran the refresh.
QCoro::Task<QString> FeishuSession::joinRefresh() {
  while (m_refreshing) co_await qCoro(this, &FeishuSession::refreshEnded);
  if (m_refreshError) std::rethrow_exception(m_refreshError);
  co_return m_refreshedToken;
}

QCoro::Task<QString> FeishuSession::validAccessToken() {
  if (m_refreshing) {
    QCoro::Task<QString> join = joinRefresh();
    const QString joined = co_await join;
    co_return joined;
  }
  QCoro::Task<std::optional<fa::StoredTokens>> load = loadTokens();
  const std::optional<fa::StoredTokens> stored = co_await load;
  if (m_refreshing) {  // another caller started one while the store was read
    QCoro::Task<QString> join = joinRefresh();
    const QString joined = co_await join;
    co_return joined;
  }
  if (!stored) throw tokenExpired();
  const QDateTime at = now();
  if (stored->accessExpiry > at) co_return stored->accessToken;
  if (stored->refreshToken.isEmpty() || stored->refreshExpiry <= at) throw tokenExpired();
  // No co_await stands between the last m_refreshing check and this line, so on one thread two
  // callers cannot both start a refresh. A suspension added in between would break that.
  m_refreshing = true;
  m_refreshError = nullptr;
  QCoro::Task<QString> refresh = runRefresh(*stored);
  const QString token = co_await refresh;
  co_return token;
}

QCoro::Task<QString> FeishuSession::runRefresh(fa::StoredTokens stored) {
  QString token;
  // The failure is kept rather than let through, because the steps after the try block must run
  // either way: without them m_refreshing would stay true and joinRefresh would wait forever.
  std::exception_ptr error;
  try {
    const QJsonObject body{{QStringLiteral("action"), QStringLiteral("refresh")},
                           {QStringLiteral("refreshToken"), stored.refreshToken}};
    QCoro::Task<QByteArray> call = fc::invoke(m_client, body);
    const QByteArray answer = co_await call;
    const fa::StoredTokens renewed = fa::StoredTokens::fromResponse(fc::decodeToken(answer), stored, now());
    QCoro::Task<> save = saveTokens(renewed);
    co_await save;
    token = renewed.accessToken;
  } catch (...) {
    error = std::current_exception();
  }
  // The result goes in before the flag falls and the signal fires, since waiters resumed by
  // refreshEnded read these fields.
  m_refreshedToken = token;
  m_refreshError = error;
  m_refreshing = false;
  emit refreshEnded();
  if (error) std::rethrow_exception(error);
  co_return token;
}

// Example: two requests are refused with token A. The first marks A expired and refreshes to B;
// the second then finds B stored, which differs from `refused`, and gets B without another
// refresh. While a refresh runs, the marking is skipped and validAccessToken joins it.
QCoro::Task<QString> FeishuSession::renewAfterRefusal(QString refused) {
  if (!m_refreshing) {
    QCoro::Task<std::optional<fa::StoredTokens>> load = loadTokens();
    std::optional<fa::StoredTokens> stored = co_await load;
    // A caller refused before a refresh that has since ended finds the new token stored: marking
    // that one expired would start a second refresh (and may write back a rotated-away refresh token).
    const QDateTime expired = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    // m_refreshing is tested again because a refresh may have started during the load. An expiry
    // already at the epoch is not written a second time.
    if (stored && !m_refreshing && stored->accessToken == refused && stored->accessExpiry > expired) {
      stored->accessExpiry = expired;
      QCoro::Task<> save = saveTokens(*stored);
      co_await save;
    }
  }
  QCoro::Task<QString> valid = validAccessToken();
  co_return co_await valid;
}

QCoro::Task<QString> FeishuSession::tokenAfter(std::exception_ptr failure, QString token) {
  if (!isTokenExpired(failure)) std::rethrow_exception(failure);
  QCoro::Task<QString> again = renewAfterRefusal(token);
  co_return co_await again;
}

QCoro::Task<FeishuDocImport::Document> FeishuSession::fetchDocument(QString url) {
  QCoro::Task<QString> first = validAccessToken();
  const QString token = co_await first;
  std::exception_ptr failure;
  try {
    QCoro::Task<FeishuDocImport::Document> request = fc::requestDocument(m_client, token, url);
    const FeishuDocImport::Document document = co_await request;
    co_return document;
  } catch (...) {
    // co_await is not allowed in a catch handler, so the failure is carried out of the block and
    // the renewal happens below.
    failure = std::current_exception();
  }
  QCoro::Task<QString> again = tokenAfter(failure, token);
  const QString renewed = co_await again;
  // Outside the try block, so a second refusal reaches the caller instead of starting another
  // round.
  QCoro::Task<FeishuDocImport::Document> retry = fc::requestDocument(m_client, renewed, url);
  const FeishuDocImport::Document document = co_await retry;
  co_return document;
}

// Follows the same course as fetchDocument; a change to the retry rule belongs in both.
QCoro::Task<QByteArray> FeishuSession::fetchMedia(QString fileToken) {
  QCoro::Task<QString> first = validAccessToken();
  const QString token = co_await first;
  std::exception_ptr failure;
  try {
    QCoro::Task<QByteArray> request = fc::requestMedia(m_client, token, fileToken);
    const QByteArray bytes = co_await request;
    co_return bytes;
  } catch (...) {
    failure = std::current_exception();
  }
  QCoro::Task<QString> again = tokenAfter(failure, token);
  const QString renewed = co_await again;
  QCoro::Task<QByteArray> retry = fc::requestMedia(m_client, renewed, fileToken);
  const QByteArray bytes = co_await retry;
  co_return bytes;
}
