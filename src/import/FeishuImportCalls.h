#pragma once

#include "import/FeishuDocImport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <exception>
#include <qcoro/qcorotask.h>

class BackendClient;

// The online-document route's one service call, the function "feishu-import": request bodies per
// action, strict decoding of its answers, and its error answers as FeishuImportFailure.
namespace FeishuImportCalls {

// The import's own failures: a machine code ("not_configured", "token_expired", "auth_failed",
// "auth_cancelled", "http_<status>", or the service's code) and the text for the user.
class Failure : public std::exception {
public:
  Failure(QString code, QString message);
  const QString &code() const { return m_code; }
  const QString &message() const { return m_message; }
  const char *what() const noexcept override { return m_utf8.constData(); }

private:
  QString m_code;
  QString m_message;
  QByteArray m_utf8;
};

struct ConfigResponse {
  QString appId;
  QString scopes;
};

struct TokenResponse {
  QString accessToken;
  std::optional<QString> refreshToken;
  double expiresIn = 0;
  double refreshExpiresIn = 0;
};

// The failure of an error answer with status `status` and body `body`: 404 without a code is
// "not_configured"; else the body's code or "http_<status>", and its text or the general text.
Failure failureFromAnswer(int status, const QByteArray &body);

// Decoders: a missing or mistyped required key throws BackendError::decoding.
ConfigResponse decodeConfig(const QByteArray &body);
TokenResponse decodeToken(const QByteArray &body);
FeishuDocImport::Document decodeDocument(const QByteArray &body);

// Posts `body` (string values) to "feishu-import"; answers the 2xx body as sent. Error answers
// throw Failure; transport failures and cancellation pass on as BackendError.
QCoro::Task<QByteArray> invoke(BackendClient &client, QJsonObject body);
// One "document" or "media" request with the given access token, without renewal.
QCoro::Task<FeishuDocImport::Document> requestDocument(BackendClient &client, QString accessToken, QString url);
QCoro::Task<QByteArray> requestMedia(BackendClient &client, QString accessToken, QString fileToken);

// The user text of any error of the route: a Failure's message, a BackendError's description.
QString describe(const std::exception &error);

}  // namespace FeishuImportCalls
