// Bytes as the body of a procedure call: what the gateway's flat reader takes, QJsonDocument reads
// to an object of the very same names and values, in any order; a request target read as it stands
// gives the path and query QUrl gives.
#include "FuzzTarget.h"

#include "HttpTypes.h"
#include "JsonMembers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

QV_FUZZ_TARGET(input) {
  if (const auto members = JsonMembers::readFlatObject(input)) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    fuzz::require(error.error == QJsonParseError::NoError && document.isObject(),
                  "a body the flat reader takes is a JSON object", QString::fromUtf8(input));
    const QJsonObject object = document.object();
    fuzz::require(object.size() == members->size(), "the flat reader takes every name once", QString::fromUtf8(input));
    for (const JsonMembers::Member &member : *members) {
      const QString key = QString::fromUtf8(member.key);
      fuzz::require(object.contains(key) && object.value(key) == JsonMembers::toJsonValue(member),
                    "the flat reader reads each value as the document does", key);
    }
  }

  HttpRequest request;
  request.setTarget(input);
  const QUrl url = QUrl::fromEncoded(input);
  fuzz::require(request.path == url.path(QUrl::FullyDecoded) &&
                    request.encodedPath == url.path(QUrl::FullyEncoded).toUtf8() &&
                    request.query == QUrlQuery(url).queryItems(QUrl::FullyDecoded),
                "a request target reads as QUrl reads it", QString::fromUtf8(input));
}
