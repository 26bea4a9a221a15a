#pragma once

#include <QString>

struct DeploymentConfig;

// The addresses of the service's site pages for a language code: the mainland site for exactly
// "zh-Hans", else the international site (each from the deployment, else its web origin).
namespace SiteLinks {

QString termsURLString(const DeploymentConfig &config, const QString &languageCode);
QString privacyURLString(const DeploymentConfig &config, const QString &languageCode);

}  // namespace SiteLinks
