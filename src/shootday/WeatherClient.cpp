#include "shootday/WeatherClient.h"

#include "platform/Tr.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <qcoro/qcoronetworkreply.h>

WeatherError::WeatherError(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}

QString WeatherError::localizedDescription() const {
  switch (m_kind) {
    case Kind::badResponse: return qvtr("天气服务返回异常（%@）。", m_text);
    case Kind::missingConfiguration: return qvtr("尚未配置天气服务，请手动填写天气。");
    case Kind::outOfRange: return qvtr("该日期超出 7 天预报范围，请手填天气。");
    case Kind::timedOut: return qvtr("天气请求超时，请检查网络后重试或手填天气。");
    case Kind::networkUnavailable: return qvtr("网络连接异常，暂时无法获取天气，请稍后重试或手填。");
  }
  return {};
}

const char *WeatherError::what() const noexcept {
  m_what = localizedDescription().toUtf8();
  return m_what.constData();
}

HttpWeatherClient::HttpWeatherClient(PlanningConfig config, QNetworkAccessManager *network)
    : m_config(std::move(config)), m_network(network) {
  m_config.weatherKey = m_config.weatherKey.trimmed();
  if (!m_network) {
    m_ownNetwork = std::make_unique<QNetworkAccessManager>();
    m_network = m_ownNetwork.get();
  }
}

QString HttpWeatherClient::languageParameter(const QString &code) {
  if (code == QLatin1String("zh-Hans")) return QStringLiteral("zh");
  if (code == QLatin1String("zh-Hant")) return QStringLiteral("zh-hant");
  if (code == QLatin1String("en") || code == QLatin1String("ja") || code == QLatin1String("ko")) return code;
  return QStringLiteral("en");
}

QString HttpWeatherClient::dateKey(const QDateTime &date) {
  return date.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QUrl> HttpWeatherClient::requestURL(const PlanningConfig &config, const QString &languageCode,
                                                  double latitude, double longitude) {
  if (!PlanningConfig::isAcceptableServiceURL(config.weatherBase)) return std::nullopt;
  QUrl url = config.weatherBase;
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QStringLiteral("/v7/weather/7d"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("location"), QString::asprintf("%.2f,%.2f", longitude, latitude));
  query.addQueryItem(QStringLiteral("lang"), languageParameter(languageCode));
  query.addQueryItem(QStringLiteral("key"), config.weatherKey);
  url.setQuery(query);
  return url;
}

QString HttpWeatherClient::noteFromAnswer(const QByteArray &body, const QString &key) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) throw WeatherError(WeatherError::Kind::badResponse, QStringLiteral("decode"));
  const QJsonObject root = doc.object();
  const QJsonValue code = root.value(QStringLiteral("code"));
  const QJsonValue daily = root.value(QStringLiteral("daily"));
  if (!code.isString() || (!daily.isUndefined() && !daily.isNull() && !daily.isArray()))
    throw WeatherError(WeatherError::Kind::badResponse, QStringLiteral("decode"));
  QList<QJsonObject> days;
  if (daily.isArray()) {
    for (const QJsonValue &v : daily.toArray()) {
      const QJsonObject d = v.toObject();
      for (const char *field : {"fxDate", "tempMax", "tempMin", "textDay"}) {
        if (!d.value(QLatin1String(field)).isString())
          throw WeatherError(WeatherError::Kind::badResponse, QStringLiteral("decode"));
      }
      days.append(d);
    }
  }
  if (code.toString() != QLatin1String("200") || !daily.isArray())
    throw WeatherError(WeatherError::Kind::badResponse, code.toString());
  for (const QJsonObject &d : days) {
    if (d.value(QStringLiteral("fxDate")).toString() != key) continue;
    return d.value(QStringLiteral("textDay")).toString() + QLatin1Char(' ') + d.value(QStringLiteral("tempMin")).toString() +
           QLatin1Char('~') + d.value(QStringLiteral("tempMax")).toString() + QStringLiteral("°C");
  }
  throw WeatherError(WeatherError::Kind::outOfRange);
}

QCoro::Task<QString> HttpWeatherClient::forecast(QDateTime date, QString languageCode, double latitude,
                                                 double longitude) {
  if (m_config.weatherKey.isEmpty() || m_config.weatherKey.startsWith(QLatin1String("$(")))
    throw WeatherError(WeatherError::Kind::missingConfiguration);
  const std::optional<QUrl> url = requestURL(m_config, languageCode, latitude, longitude);
  if (!url) throw WeatherError(WeatherError::Kind::badResponse, QStringLiteral("url"));
  if (!m_network) throw WeatherError(WeatherError::Kind::networkUnavailable);
  QNetworkRequest request(*url);
  request.setTransferTimeout(m_config.timeoutMs);
  QNetworkReply *reply = m_network->get(request);
  co_await qCoro(reply).waitForFinished();
  const QNetworkReply::NetworkError error = reply->error();
  const QByteArray body = reply->readAll();
  reply->deleteLater();
  if (error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError) {
    // A transfer time-out ends the reply as cancelled.
    throw WeatherError(WeatherError::Kind::timedOut);
  }
  // The HTTP status is not looked at: the service's own code tells; other transfer failures
  // (no connection, unknown host) are the network's.
  if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
    throw WeatherError(WeatherError::Kind::networkUnavailable);
  co_return noteFromAnswer(body, dateKey(date));
}
