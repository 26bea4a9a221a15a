#pragma once

#include <QString>
#include <QUuid>
#include <exception>

// An error of a sync service whose description is a finished message for the user.
class SyncUserError : public std::exception {
public:
  // The message in the application language (or the carried text).
  virtual QString errorDescription() const = 0;
  const char *what() const noexcept override;

protected:
  mutable QByteArray m_what;
};

namespace SyncErrorText {

// The text a view shows: a sync error's message, a backend error's message, else what().
QString localizedDescription(const std::exception &error);
// The complete text (message, code and details of a backend error) for console lines and matching.
QString fullDescription(const std::exception &error);
// localizedDescription + " " + fullDescription, lower-cased: what the classifiers search.
QString lowerCombined(const std::exception &error);
// Canonical upper-case hyphenated UUID text, as identifiers travel in parameters and models.
QString upperUuid(const QUuid &id);
// Writes "<operation> error: <full description>" to stderr.
void logError(const char *operation, const std::exception &error);

}  // namespace SyncErrorText

#include <QJsonObject>
namespace SyncErrorText {
// Named parameters of a procedure call (built outside co_await expressions).
QJsonObject params(const char *key, const QString &value);
QJsonObject params(const char *key1, const QString &value1, const char *key2, const QString &value2);
}  // namespace SyncErrorText
