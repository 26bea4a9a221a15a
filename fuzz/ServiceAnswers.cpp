// Bytes as the answers of the outside services the app reads: the update feed, the weather
// forecast, the place search and reverse lookup, and the client review calls of the backend. The
// first byte picks the reader, the rest is the answer's body. Each reads or refuses, never more.
#include "FuzzTarget.h"

#include "backend/BackendError.h"
#include "collab/ClientReviewSync.h"
#include "palette/UpdateFeed.h"
#include "shootday/PlaceServices.h"
#include "shootday/WeatherClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

QV_FUZZ_TARGET(input) {
  if (input.isEmpty()) return;
  const QByteArray body = input.mid(1);
  switch (quint8(input[0]) % 5) {
    case 0:
      try {
        const QList<UpdateFeed::Release> releases = UpdateFeed::parse(body);
        if (const auto newest = UpdateFeed::newest(releases, QStringLiteral("1.0.0"), {QStringLiteral("beta")}))
          fuzz::require(!newest->version.isEmpty(), "a release has a version");
        for (const UpdateFeed::Release &release : releases) UpdateFeed::isOpenablePage(release.page);
      } catch (const std::runtime_error &) {
      }
      break;
    case 1:
      try {
        HttpWeatherClient::noteFromAnswer(body, QStringLiteral("2026-03-01"));
      } catch (const WeatherError &) {
      }
      break;
    case 2:
      try {
        HttpPlaceService::completionsFromAnswer(body);
      } catch (const PlaceSearchFailed &) {
      }
      break;
    case 3:
      try {
        HttpPlaceService::placemarkFromAnswer(body, 31.2, 121.5);
      } catch (const PlaceSearchFailed &) {
      }
      break;
    case 4: {
      // A row that does not decode is refused as the backend's malformed answer.
      const QJsonDocument document = QJsonDocument::fromJson(body);
      const QJsonObject object = document.object();
      try {
        ClientReviewSync::Detail::fromJson(object);
      } catch (const BackendError &) {
      }
      try {
        ClientReviewSync::Published::fromJson(object);
      } catch (const BackendError &) {
      }
      try {
        for (const QJsonValue &item : document.array()) ClientReviewSync::Version::fromJson(item.toObject()).isExpired();
      } catch (const BackendError &) {
      }
      break;
    }
  }
}
