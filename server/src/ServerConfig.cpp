/*
 * Fills the gateway's settings from the QV_* environment variables and the token secret from a
 * file. A numeric field's current value doubles as its fallback, so a number that is unset or
 * unusable keeps the default without an error. Only a proxy list that does not parse, or a secret
 * file that is unreadable or too short, makes a read return false, with the reason in *error. The
 * worker setting is stored as given and resolved on demand by workerCount.
 */
#include "ServerConfig.h"

#include "ClientAddress.h"

#include <QFile>
#include <algorithm>
#include <thread>

namespace {

// Also reads counts, rates and MiB sizes, not just seconds. Unset, non-numeric, zero and negative
// values give the fallback, so a setting where 0 has a meaning needs its own test in the caller.
qint64 envSeconds(const char *name, qint64 fallback) {
  bool ok = false;
  const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok && value > 0 ? value : fallback;
}

}  // namespace

bool ServerConfig::readEnvironment(QString *error) {
  accessTokenSeconds = envSeconds("QV_JWT_EXPIRY", accessTokenSeconds);
  codeValiditySeconds = envSeconds("QV_AUTH_CODE_VALIDITY", codeValiditySeconds);
  resendIntervalSeconds = envSeconds("QV_AUTH_RESEND_INTERVAL", resendIntervalSeconds);
  realtimeIdleSeconds = envSeconds("QV_REALTIME_IDLE", realtimeIdleSeconds);
  lookupsPerMinute = envSeconds("QV_LOOKUP_LIMIT", lookupsPerMinute);
  // envSeconds turns 0 into the fallback, so the value that lifts the limit is matched as text.
  if (qEnvironmentVariable("QV_LOOKUP_LIMIT") == QLatin1String("0")) lookupsPerMinute = 0;
  autoConfirm = qEnvironmentVariable("QV_AUTH_AUTOCONFIRM") == QLatin1String("1");
  realtimeSocketsPerAddress =
      static_cast<int>(envSeconds("QV_REALTIME_SOCKETS_PER_ADDRESS", realtimeSocketsPerAddress));
  realtimeSocketsPerUser = static_cast<int>(envSeconds("QV_REALTIME_SOCKETS_PER_USER", realtimeSocketsPerUser));
  workers = static_cast<int>(envSeconds("QV_WORKERS", workers));
  ioThreads = static_cast<int>(std::clamp<qint64>(envSeconds("QV_IO_THREADS", ioThreads), 1, 16));
  keepAliveSeconds = envSeconds("QV_KEEPALIVE_IDLE", keepAliveSeconds);
  connectionsPerAddress = static_cast<int>(envSeconds("QV_CONNECTIONS_PER_ADDRESS", connectionsPerAddress));
  functionSeconds = envSeconds("QV_FUNCTION_SECONDS", functionSeconds);
  if (qEnvironmentVariableIsSet("QV_AUTH_RESEND_INTERVAL") &&
      qEnvironmentVariable("QV_AUTH_RESEND_INTERVAL") == QLatin1String("0"))
    resendIntervalSeconds = 0;
  transferMinRate = envSeconds("QV_TRANSFER_MIN_RATE", transferMinRate);
  transferWindowSeconds = envSeconds("QV_TRANSFER_WINDOW", transferWindowSeconds);
  // Budgets are kept in bytes but set in MiB: the 256 MiB default is shifted down to 256 for the
  // fallback, and a variable of 512 is stored as 536870912.
  bodyBudget = envSeconds("QV_BODY_BUDGET_MIB", bodyBudget >> 20) << 20;
  bodyBudgetPerAddress = envSeconds("QV_BODY_BUDGET_PER_ADDRESS_MIB", bodyBudgetPerAddress >> 20) << 20;
  answerBudget = envSeconds("QV_ANSWER_BUDGET_MIB", answerBudget >> 20) << 20;
  queuePerAddress = static_cast<int>(envSeconds("QV_QUEUE_PER_ADDRESS", queuePerAddress));
  realtimeSubscriptionsPerUser =
      static_cast<int>(envSeconds("QV_REALTIME_SUBSCRIPTIONS_PER_USER", realtimeSubscriptionsPerUser));
  realtimeSubscriptionsPerAddress =
      static_cast<int>(envSeconds("QV_REALTIME_SUBSCRIPTIONS_PER_ADDRESS", realtimeSubscriptionsPerAddress));
  realtimeUnsentBudget = envSeconds("QV_REALTIME_UNSENT_MIB", realtimeUnsentBudget >> 20) << 20;
  trustedProxies.clear();
  if (!ClientAddress::parseSubnets(qEnvironmentVariable("QV_TRUSTED_PROXIES"), &trustedProxies)) {
    *error = QStringLiteral("QV_TRUSTED_PROXIES: addresses or subnets separated by commas");
    return false;
  }
  return true;
}

// A setting of 100 gives 64. With no setting, hardware_concurrency may report 0, which the lower
// bound turns into 4.
int ServerConfig::workerCount() const {
  if (workers > 0) return std::clamp(workers, 1, 64);
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 4, 16);
}

bool ServerConfig::readSecretFile(const QString &path, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  // Trimmed before the length is measured, so a trailing newline does not count towards the 32
  // bytes.
  jwtSecret = file.readAll().trimmed();
  if (jwtSecret.size() < 32) {
    *error = QStringLiteral("secret in %1 is shorter than 32 bytes").arg(path);
    return false;
  }
  return true;
}
