/*
 * Builds the addresses of the terms and privacy pages by choosing a web origin for the language
 * code and appending a fixed path.
 */
#include "auth/SiteLinks.h"

#include "platform/DeploymentConfig.h"

namespace {

QString siteURL(const DeploymentConfig &config, const QString &languageCode, QLatin1StringView path) {
  QUrl origin = languageCode == QLatin1String("zh-Hans") ? config.mainlandWebOrigin : config.internationalWebOrigin;
  if (origin.isEmpty()) origin = config.webOrigin;
  // The path brings its own slash, so an origin ending in one or more slashes still yields a
  // single one before "terms".
  QString text = origin.toString(QUrl::FullyEncoded);
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return text + path;
}

}  // namespace

namespace SiteLinks {

QString termsURLString(const DeploymentConfig &config, const QString &languageCode) {
  return siteURL(config, languageCode, QLatin1StringView("/terms"));
}

QString privacyURLString(const DeploymentConfig &config, const QString &languageCode) {
  return siteURL(config, languageCode, QLatin1StringView("/privacy"));
}

}  // namespace SiteLinks
