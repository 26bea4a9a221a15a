#include "FixtureRoutes.h"
#include "FixtureServer.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FixtureRoutes {

namespace {

QString dayText(int index, const QString &lang) {
  static const char *zh[] = {"晴", "多云", "阴", "小雨", "晴", "多云", "雷阵雨"};
  static const char *en[] = {"Sunny", "Cloudy", "Overcast", "Light Rain", "Sunny", "Cloudy", "Thundershower"};
  return QString::fromUtf8(lang.startsWith(QLatin1String("zh")) ? zh[index % 7] : en[index % 7]);
}

FixtureResponse forecast(const FixtureRequest &request) {
  if (request.mode == QLatin1String("nonjson")) return {200, "text/html", "<html>maintenance</html>"};
  if (request.mode == QLatin1String("402")) return FixtureResponse::json(R"({"code":"402"})");
  if (request.mode == QLatin1String("nodaily")) return FixtureResponse::json(R"({"code":"200"})");
  const QString key = request.query.queryItemValue(QStringLiteral("key"));
  if (!key.startsWith(QLatin1String("fixture"))) return FixtureResponse::json(R"({"code":"401"})");
  const QStringList location = request.query.queryItemValue(QStringLiteral("location")).split(QLatin1Char(','));
  if (location.size() != 2) return FixtureResponse::json(R"({"code":"400"})");
  const QString lang = request.query.queryItemValue(QStringLiteral("lang"));
  QJsonArray daily;
  const QDate today = QDate::currentDate();
  for (int i = 0; i < 7; ++i) {
    daily.append(QJsonObject{{QStringLiteral("fxDate"), today.addDays(i).toString(QStringLiteral("yyyy-MM-dd"))},
                             {QStringLiteral("tempMax"), QString::number(25 + i)},
                             {QStringLiteral("tempMin"), QString::number(12 + i - 14)},
                             {QStringLiteral("textDay"), dayText(i, lang)},
                             {QStringLiteral("textNight"), dayText(i + 1, lang)}});
  }
  const QJsonObject answer{{QStringLiteral("code"), QStringLiteral("200")}, {QStringLiteral("daily"), daily}};
  return FixtureResponse::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

}  // namespace

void addWeatherRoutes(FixtureServer &server) {
  server.addRoute("GET", QStringLiteral("/v7/weather/7d"), forecast);
}

}  // namespace FixtureRoutes
