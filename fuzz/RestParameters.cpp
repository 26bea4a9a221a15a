// Bytes as the query and Range header of a table read: refused with an error answer, or a row
// window of counts that are never negative.
#include "FuzzTarget.h"

#include "RestApi.h"

#include <QUrlQuery>

QV_FUZZ_TARGET(input) {
  const QList<QByteArray> fields = fuzz::parts(input, 3);
  HttpRequest request;
  request.method = "GET";
  request.query = QUrlQuery(QString::fromUtf8(fields[0])).queryItems(QUrl::FullyDecoded);
  if (!fields[1].isEmpty()) request.headers.append({"range", fields[1]});
  if (!fields[2].isEmpty()) request.headers.append({"prefer", fields[2]});
  try {
    const RestApi::RowWindow window = RestApi::rowWindow(request);
    fuzz::require(window.limit >= -1 && window.offset >= 0, "a row window has no negative count");
  } catch (const HttpError &error) {
    fuzz::require(error.response.status >= 400 && error.response.status < 500, "a bad parameter is the caller's fault");
  }
}
