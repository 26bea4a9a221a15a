#include "shootday/PlanningConfig.h"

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
  return QJsonDocument::fromJson(file.readAll()).object();
}

QString firstOf(const char *env, const QJsonObject &named, const QJsonObject &standard, const QString &key) {
  const QString fromEnv = qEnvironmentVariable(env);
  if (!fromEnv.isEmpty()) return fromEnv;
  if (named.value(key).isString()) return named.value(key).toString();
  return standard.value(key).toString();
}

}  // namespace

PlanningConfig PlanningConfig::load() {
  const QJsonObject named = readJsonFile(qEnvironmentVariable("QUORVANE_DEPLOYMENT"));
  const QJsonObject standard = readJsonFile(AppPaths::configDir() + QStringLiteral("/deployment.json"));
  PlanningConfig config;
  config.weatherBase = QUrl(firstOf("QV_WEATHER_URL", named, standard, QStringLiteral("weatherURL")), QUrl::StrictMode);
  config.weatherKey = firstOf("QV_WEATHER_KEY", named, standard, QStringLiteral("QWeatherAPIKey")).trimmed();
  config.geocodingBase =
      QUrl(firstOf("QV_GEOCODING_URL", named, standard, QStringLiteral("geocodingURL")), QUrl::StrictMode);
  config.tileTemplate = firstOf("QV_TILE_TEMPLATE", named, standard, QStringLiteral("tileTemplate"));
  return config;
}

bool PlanningConfig::isAcceptableServiceURL(const QUrl &url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  if (url.scheme() != QLatin1String("http")) return false;
  const QString host = url.host();
  if (host == QLatin1String("localhost")) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}
