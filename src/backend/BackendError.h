#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QNetworkReply>
#include <QString>
#include <exception>

// An error of a backend call: the service's HTTP status, code and message (PostgREST: "code",
// "message", "details", "hint"; auth: "error_code", "msg"; storage: "error", "message";
// functions: the raw body), a transport failure, a cancelled request, a missing session or an
// answer that did not decode. Callers match `code()` and `message()`; `description()` holds both.
class BackendError : public std::exception {
public:
  enum class Kind {
    http,        // the service answered with an error status
    network,     // the request did not complete (see networkError())
    cancelled,   // the request or task was cancelled: not a failure for the user
    notSignedIn, // an operation needed a session and there is none
    decoding,    // the answer was not of the expected shape
    invalidInput // the caller passed something the client cannot send
  };

  BackendError(Kind kind, QString message, QString code = {}, int httpStatus = 0);

  static BackendError fromHttp(int status, const QByteArray &body);
  static BackendError fromNetwork(QNetworkReply::NetworkError error, const QString &text);
  static BackendError cancelled();
  static BackendError notSignedIn();
  static BackendError decoding(const QString &what);

  Kind kind() const { return m_kind; }
  int httpStatus() const { return m_status; }
  QString code() const { return m_code; }
  QString message() const { return m_message; }
  QString details() const { return m_details; }
  QString hint() const { return m_hint; }
  QNetworkReply::NetworkError networkError() const { return m_networkError; }
  // A transport failure's message is the user's text for it (never the transport's own words,
  // which stay here for the console); empty for other kinds.
  QString transportText() const { return m_transportText; }
  // A transport failure that says the backend could not be reached (refused, not found, timed
  // out, dropped): the machine is offline as far as sync goes.
  bool isUnreachable() const;
  // The user's text for a transport failure, in the application language.
  static QString networkFailureText(QNetworkReply::NetworkError error);
  // The raw answer body of an HTTP error (functions hand it to their callers).
  QByteArray body() const { return m_body; }

  // Replaces message and code, keeping status and body (function errors).
  void rephrase(QString message, QString code);

  // Message, then code (and details) when present: the text callers match substrings in. A
  // transport failure's is its message alone, as it may be shown.
  QString description() const;
  const char *what() const noexcept override { return m_what.constData(); }

private:
  void updateWhat();

  Kind m_kind;
  QString m_message;
  QString m_code;
  int m_status = 0;
  QString m_details;
  QString m_hint;
  QByteArray m_body;
  QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
  QString m_transportText;
  QByteArray m_what;
};

// True for a cancelled request or task; false for every other failure.
bool isCancellationError(const std::exception &error);
bool isCancellationError(const std::exception_ptr &error);
