/*
 * Turns the ways a backend call can fail into one exception type. The factories pick a kind, fill
 * message and code, and add what belongs to that kind: details, hint and body for HTTP, the
 * network error and transport text for a transport failure. what() points into a cached UTF-8 copy
 * of description(), so a method that changes message, code or details must call updateWhat() last.
 * isCancellationError separates a cancelled call from a failure, for an exception or an
 * exception_ptr.
 */
#include "backend/BackendError.h"

#include "platform/Tr.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Codes may arrive as text or as a number: 404 and "404" both give "404". Null, a missing key, a
// bool, an array or an object gives an empty text, which fromHttp treats as absent.
QString textOf(const QJsonValue &v) {
  if (v.isString()) return v.toString();
  if (v.isDouble()) return QString::number(v.toInteger());
  return {};
}

}  // namespace

BackendError::BackendError(Kind kind, QString message, QString code, int httpStatus)
    : m_kind(kind), m_message(std::move(message)), m_code(std::move(code)), m_status(httpStatus) {
  updateWhat();
}

BackendError BackendError::fromHttp(int status, const QByteArray &body) {
  const QJsonDocument doc = QJsonDocument::fromJson(body);
  // A body that is not a JSON object gives an empty object here, so no branch below matches and
  // only the status remains to describe the error.
  const QJsonObject o = doc.object();
  QString code;
  QString message;
  // Tested first because an auth body also has "code": the next branch would match it and report
  // the status number instead of the error_code.
  if (o.contains(QLatin1String("error_code")) || o.contains(QLatin1String("msg"))) {
    // Auth: {"code": <status>, "error_code", "msg"}.
    code = textOf(o.value(QLatin1String("error_code")));
    message = textOf(o.value(QLatin1String("msg")));
  } else if (o.contains(QLatin1String("message")) || o.contains(QLatin1String("code"))) {
    // PostgREST {"code","message","details","hint"} or storage {"statusCode","error","message"}.
    code = textOf(o.value(QLatin1String("code")));
    if (code.isEmpty()) code = textOf(o.value(QLatin1String("error")));
    message = textOf(o.value(QLatin1String("message")));
  } else if (o.contains(QLatin1String("error"))) {
    code = textOf(o.value(QLatin1String("error")));
    message = textOf(o.value(QLatin1String("error_description")));
    // With {"error":"x"} alone, "x" serves as both message and code.
    if (message.isEmpty()) message = code;
  }
  // A 502 with an HTML body reads "HTTP 502".
  if (message.isEmpty()) message = QStringLiteral("HTTP %1").arg(status);
  BackendError error(Kind::http, message, code, status);
  error.m_details = textOf(o.value(QLatin1String("details")));
  error.m_hint = textOf(o.value(QLatin1String("hint")));
  error.m_body = body;
  // The constructor built the text before the details were set; without this call what() would
  // lack them.
  error.updateWhat();
  return error;
}

BackendError BackendError::fromNetwork(QNetworkReply::NetworkError networkError, const QString &text) {
  // An aborted request gets the cancelled kind, so isCancellationError recognises it and no
  // network text is made for it.
  if (networkError == QNetworkReply::OperationCanceledError) return cancelled();
  // The code carries the enum's number: ConnectionRefusedError is 1 and gives "network_1".
  BackendError error(Kind::network, networkFailureText(networkError), QStringLiteral("network_%1").arg(int(networkError)));
  error.m_networkError = networkError;
  error.m_transportText = text;
  error.updateWhat();
  return error;
}

QString BackendError::networkFailureText(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError: return qvtr("连接超时，请稍后重试。");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError: return qvtr("网络好像断开了，请检查后重试。");
    default: return qvtr("网络异常，请稍后重试。");
  }
}

bool BackendError::isUnreachable() const {
  if (m_kind != Kind::network) return false;
  switch (m_networkError) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    // Counts as unreachable, though networkFailureText has only its general text for it. Errors
    // not listed, such as a failed TLS handshake, do not.
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return true;
    default: return false;
  }
}

BackendError BackendError::cancelled() {
  BackendError error(Kind::cancelled, QStringLiteral("cancelled"), QStringLiteral("cancelled"));
  error.m_networkError = QNetworkReply::OperationCanceledError;
  return error;
}

BackendError BackendError::notSignedIn() {
  return BackendError(Kind::notSignedIn, QStringLiteral("Auth session missing!"),
                      QStringLiteral("session_missing"));
}

BackendError BackendError::decoding(const QString &what) {
  return BackendError(Kind::decoding, QStringLiteral("The data couldn't be read: %1").arg(what),
                      QStringLiteral("decoding_failed"));
}

QString BackendError::description() const {
  QString text = m_message;
  if (m_kind == Kind::network) return text;
  // Message "denied", code "42501" and details "row 7" give "denied (code: 42501) row 7".
  if (!m_code.isEmpty()) text += QStringLiteral(" (code: %1)").arg(m_code);
  if (!m_details.isEmpty()) text += QStringLiteral(" %1").arg(m_details);
  return text;
}

void BackendError::rephrase(QString message, QString code) {
  m_message = std::move(message);
  m_code = std::move(code);
  // Details of the replaced message would otherwise be appended to the new one by description().
  m_details.clear();
  updateWhat();
}

void BackendError::updateWhat() { m_what = description().toUtf8(); }

bool isCancellationError(const std::exception &error) {
  const auto *backend = dynamic_cast<const BackendError *>(&error);
  return backend && backend->kind() == BackendError::Kind::cancelled;
}

bool isCancellationError(const std::exception_ptr &error) {
  // Rethrowing a null exception_ptr is undefined, so null is answered before the try.
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return isCancellationError(e);
  } catch (...) {
    return false;
  }
}
