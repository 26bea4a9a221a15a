#pragma once

#include "shootday/PlanningConfig.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// A failed forecast; its description is the message shown to the user.
class WeatherError final : public std::exception {
public:
  enum class Kind { badResponse, missingConfiguration, outOfRange, timedOut, networkUnavailable };
  explicit WeatherError(Kind kind, QString text = {});
  Kind kind() const { return m_kind; }
  QString text() const { return m_text; }  // badResponse only: "url", "decode" or the service's code
  QString localizedDescription() const;
  bool operator==(const WeatherError &other) const {
    return m_kind == other.m_kind && (m_kind != Kind::badResponse || m_text == other.m_text);
  }
  const char *what() const noexcept override;

private:
  Kind m_kind;
  QString m_text;
  mutable QByteArray m_what;
};

// The day's weather note ("晴 12~25°C") from a seven-day daily forecast.
class WeatherClient {
public:
  virtual ~WeatherClient() = default;
  // Throws WeatherError.
  virtual QCoro::Task<QString> forecast(QDateTime date, QString languageCode, double latitude, double longitude) = 0;
};

// The forecast service over HTTP ("/v7/weather/7d" with "location", "lang", "key" on the
// configured base). The key travels in the query string, so the address is never logged.
class HttpWeatherClient final : public WeatherClient {
public:
  explicit HttpWeatherClient(PlanningConfig config, QNetworkAccessManager *network = nullptr);
  QCoro::Task<QString> forecast(QDateTime date, QString languageCode, double latitude, double longitude) override;

  // "zh-Hans" → "zh", "zh-Hant" → "zh-hant", "en", "ja", "ko"; anything else "en".
  static QString languageParameter(const QString &code);
  // "yyyy-MM-dd" of the date in the device's zone.
  static QString dateKey(const QDateTime &date);
  // The request address; nothing when the base is not an acceptable service address.
  static std::optional<QUrl> requestURL(const PlanningConfig &config, const QString &languageCode, double latitude,
                                        double longitude);
  // The note for `dateKey` from an answer body; throws WeatherError.
  static QString noteFromAnswer(const QByteArray &body, const QString &dateKey);

private:
  PlanningConfig m_config;
  QPointer<QNetworkAccessManager> m_network;
  std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
};
