#pragma once

#include <QString>
#include <QUrl>

// Where the backend lives: the service's base address, its public client key and the web origin.
// Read once from, in order of precedence per key: the environment (QV_BACKEND_URL,
// QV_BACKEND_ANON_KEY, QV_WEB_ORIGIN), the JSON file named by QUORVANE_DEPLOYMENT, and
// <AppConfig>/deployment.json ({"backendURL", "backendAnonKey", "webOrigin"}).
struct DeploymentConfig {
  QUrl backendURL;
  QString backendAnonKey;
  QUrl webOrigin;

  // The standard lookup described above.
  static DeploymentConfig load();

  // True when the base address is usable: absolute https, or http on a loopback host only
  // (tokens never travel in the clear beyond this machine), and a public key is present.
  bool isValid() const;
  static bool isAcceptableBackendURL(const QUrl &url);
};
