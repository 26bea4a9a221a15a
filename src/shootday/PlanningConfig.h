#pragma once

#include <QString>
#include <QUrl>

// Where the planning aids' outside services live. Nothing is built in: each value comes, in this
// order, from the environment (QV_WEATHER_URL, QV_WEATHER_KEY, QV_GEOCODING_URL, QV_TILE_TEMPLATE),
// the file named by QUORVANE_DEPLOYMENT or <AppConfig>/deployment.json ("weatherURL",
// "QWeatherAPIKey", "geocodingURL", "tileTemplate"). The weather key is a run-time secret.
struct PlanningConfig {
  QUrl weatherBase;        // the forecast service's base ("/v7/weather/7d" is appended)
  QString weatherKey;      // trimmed
  QUrl geocodingBase;      // Nominatim-style "/search" and "/reverse"; empty: offline gazetteer
  QString tileTemplate;    // "{z}/{x}/{y}" URL template of map tiles; empty: no tiles
  int timeoutMs = 15000;   // transfer time-out of each request

  static PlanningConfig load();
  // https anywhere, plain http only to a loopback host.
  static bool isAcceptableServiceURL(const QUrl &url);
};
