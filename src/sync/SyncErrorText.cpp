/*
 * Turns an exception into text by testing its dynamic type, and builds the small JSON objects that
 * carry call parameters. Views take localizedDescription and console lines take fullDescription;
 * lowerCombined joins the two, so a phrase is found whichever of them holds it.
 */
#include "sync/SyncErrorText.h"

#include "backend/BackendError.h"

#include <cstdio>

const char *SyncUserError::what() const noexcept {
  // Kept in the member because the returned pointer refers to these bytes; it holds until the next
  // what() on this object or its destruction.
  m_what = errorDescription().toUtf8();
  return m_what.constData();
}

namespace SyncErrorText {

QString localizedDescription(const std::exception &error) {
  if (const auto *own = dynamic_cast<const SyncUserError *>(&error)) return own->errorDescription();
  if (const auto *backend = dynamic_cast<const BackendError *>(&error)) return backend->message();
  return QString::fromUtf8(error.what());
}

QString fullDescription(const std::exception &error) {
  if (const auto *backend = dynamic_cast<const BackendError *>(&error)) {
    // The transport's own words are for the console only.
    if (!backend->transportText().isEmpty())
      return backend->description() + QStringLiteral(" (%1: %2)").arg(backend->code(), backend->transportText());
    return backend->description();
  }
  // A SyncUserError lands here too, and its what() gives errorDescription(), so both descriptions
  // then agree.
  return QString::fromUtf8(error.what());
}

QString lowerCombined(const std::exception &error) {
  return (localizedDescription(error) + QLatin1Char(' ') + fullDescription(error)).toLower();
}

QString upperUuid(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

void logError(const char *operation, const std::exception &error) {
  std::fprintf(stderr, "%s error: %s\n", operation, fullDescription(error).toUtf8().constData());
}

}  // namespace SyncErrorText

namespace SyncErrorText {

QJsonObject params(const char *key, const QString &value) {
  QJsonObject o;
  o.insert(QLatin1String(key), value);
  return o;
}

QJsonObject params(const char *key1, const QString &value1, const char *key2, const QString &value2) {
  QJsonObject o = params(key1, value1);
  o.insert(QLatin1String(key2), value2);
  return o;
}

}  // namespace SyncErrorText
