#include "platform/DeploymentConfig.h"

#include "platform/AppPaths.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject readJsonFile(const QString &path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
  return doc.isObject() ? doc.object() : QJsonObject();
}

QString firstOf(const char *envName, const QJsonObject &primary, const QJsonObject &secondary,
                const QString &key) {
  const QString env = qEnvironmentVariable(envName).trimmed();
  if (!env.isEmpty()) return env;
  for (const QJsonObject *o : {&primary, &secondary}) {
    const QString v = o->value(key).toString().trimmed();
    if (!v.isEmpty()) return v;
  }
  return {};
}

}  // namespace

DeploymentConfig DeploymentConfig::load() {
  const QJsonObject named = readJsonFile(qEnvironmentVariable("QUORVANE_DEPLOYMENT"));
  const QJsonObject standard = readJsonFile(AppPaths::configDir() + QStringLiteral("/deployment.json"));
  DeploymentConfig config;
  config.backendURL = QUrl(firstOf("QV_BACKEND_URL", named, standard, QStringLiteral("backendURL")),
                           QUrl::StrictMode);
  config.backendAnonKey = firstOf("QV_BACKEND_ANON_KEY", named, standard, QStringLiteral("backendAnonKey"));
  config.webOrigin = QUrl(firstOf("QV_WEB_ORIGIN", named, standard, QStringLiteral("webOrigin")),
                          QUrl::StrictMode);
  const auto site = [&](const char *envName, const QString &key) {
    const QString origin = firstOf(envName, named, standard, key);
    return origin.isEmpty() ? config.webOrigin : QUrl(origin, QUrl::StrictMode);
  };
  config.mainlandWebOrigin = site("QV_MAINLAND_WEB_ORIGIN", QStringLiteral("mainlandWebOrigin"));
  config.internationalWebOrigin = site("QV_INTERNATIONAL_WEB_ORIGIN", QStringLiteral("internationalWebOrigin"));
  return config;
}

bool DeploymentConfig::isAcceptableBackendURL(const QUrl &url) {
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  const QString host = url.host().toLower();
  if (host == QLatin1String("localhost")) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

bool DeploymentConfig::isValid() const {
  return isAcceptableBackendURL(backendURL) && !backendAnonKey.isEmpty();
}
