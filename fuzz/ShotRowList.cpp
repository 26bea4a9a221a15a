// Bytes as a list answer of shot rows, through the streaming reader; where the rows read from the
// JSON document are accepted too, both are the same.
#include "FuzzTarget.h"

#include "backend/BackendError.h"
#include "backend/ShotRow.h"
#include "backend/ShotRowListReader.h"
#include "backend/StrictJson.h"

#include <QJsonDocument>

QV_FUZZ_TARGET(input) {
  std::optional<QList<ShotRow>> streamed;
  try {
    streamed = ShotRowListReader::read(input);
  } catch (const BackendError &) {
  }
  std::optional<QList<ShotRow>> documented;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(input, &error);
  if (error.error == QJsonParseError::NoError) {
    try {
      documented = decodeRows<ShotRow>(document.isArray() ? QJsonValue(document.array())
                                                                       : QJsonValue(document.object()));
    } catch (const BackendError &) {
    }
  }
  if (!streamed || !documented) return;
  fuzz::require(streamed->size() == documented->size(), "both readers read as many shot rows");
  for (qsizetype i = 0; i < streamed->size(); ++i)
    fuzz::require(streamed->at(i).toJson() == documented->at(i).toJson(), "both readers read the same shot rows",
                  QString::fromUtf8(QJsonDocument(streamed->at(i).toJson()).toJson()));
}
