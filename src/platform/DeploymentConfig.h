#pragma once

#include <QString>
#include <QUrl>

// Where the backend lives: the service's base address, its public client key and the web origins.
// Read once from, in order of precedence per key: the environment (QV_BACKEND_URL,
// QV_BACKEND_ANON_KEY, QV_WEB_ORIGIN, QV_MAINLAND_WEB_ORIGIN, QV_INTERNATIONAL_WEB_ORIGIN), the
// JSON file named by QUORVANE_DEPLOYMENT, and <AppConfig>/deployment.json ({"backendURL",
// "backendAnonKey", "webOrigin", "mainlandWebOrigin", "internationalWebOrigin"}). The two sites
// fall back to the web origin.
struct DeploymentConfig {
  QUrl backendURL;
  QString backendAnonKey;
  QUrl webOrigin;
  QUrl mainlandWebOrigin;       // the site for readers of Simplified Chinese
  QUrl internationalWebOrigin;  // the site for everybody else

  // The standard lookup described above.
  static DeploymentConfig load();

  // True when the base address is usable: absolute https, or http on a loopback host only
  // (tokens never travel in the clear beyond this machine), and a public key is present.
  bool isValid() const;
  static bool isAcceptableBackendURL(const QUrl &url);
};
