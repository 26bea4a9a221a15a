/*
 * Turns a request line's target into path and query, looks up headers and query values, and builds
 * responses down to their HTTP/1.1 bytes. setTarget() has a short way for plain paths and leaves
 * the others to QUrl. A response is put together by json() or empty() and the chained with...()
 * calls; head() then writes the status line and headers, and serialize() adds the body and the
 * file's bytes. Content-Length is worked out in head(), so body and file must be set by then.
 */
#include "HttpTypes.h"

#include <QFile>
#include <QJsonDocument>
#include <QUrl>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

// Requests share this through a shared_ptr, so it runs once for all their copies; copying the
// struct itself would remove the file too early. The result of remove() is not looked at: for a
// file moved away it is just false.
SpooledBody::~SpooledBody() {
  if (!path.isEmpty()) QFile::remove(path);
}

namespace {

// A path alone whose every byte stands for itself (no escapes, no query, no dot segment, no
// authority): QUrl would give it back as it is.
bool isPlainPath(const QByteArray &target) {
  // "//host/x" goes to QUrl, which reads "host" as an authority and not as part of the path.
  if (target.isEmpty() || target[0] != '/' || target.startsWith("//")) return false;
  char previous = 0;
  for (const char c : target) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '~' || c == '/' || c == '.';
    // A dot right after a slash may begin "." or "..", so "/../a" and also "/.a" go to QUrl, while
    // "/a.b" stays plain. '%' and '?' are not in the set either.
    if (!plain || (c == '.' && previous == '/')) return false;
    previous = c;
  }
  return true;
}

}  // namespace

void HttpRequest::setTarget(const QByteArray &target) {
  // Cleared before the short way returns, or a second call would keep the pairs of the first.
  query.clear();
  if (isPlainPath(target)) {
    path = QString::fromLatin1(target);
    encodedPath = target;
    return;
  }
  const QUrl url = QUrl::fromEncoded(target);
  // "/a%20b?x=1" gives path "/a b", encodedPath "/a%20b" and the one pair x, 1. A '+' in the query
  // stays a '+'.
  path = url.path(QUrl::FullyDecoded);
  encodedPath = url.path(QUrl::FullyEncoded).toUtf8();
  for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) query.append(item);
}

// Names are compared byte for byte, so `lowerName` must be lower-case. The first of repeated
// headers wins, and a missing one looks like one sent empty.
QByteArray HttpRequest::header(const QByteArray &lowerName) const {
  for (const auto &h : headers)
    if (h.first == lowerName) return h.second;
  return {};
}

// Gives the first value of a repeated key. A missing key and "key=" both give an empty string;
// hasQuery() tells them apart.
QString HttpRequest::queryValue(const QString &key) const {
  for (const auto &q : query)
    if (q.first == key) return q.second;
  return {};
}

bool HttpRequest::hasQuery(const QString &key) const {
  for (const auto &q : query)
    if (q.first == key) return true;
  return false;
}

HttpResponse HttpResponse::json(int status, const QByteArray &body) {
  HttpResponse r;
  r.status = status;
  r.body = body;
  r.headers.append(qMakePair(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8")));
  return r;
}

HttpResponse HttpResponse::json(int status, const QJsonObject &body) {
  return json(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

HttpResponse HttpResponse::empty(int status) {
  HttpResponse r;
  r.status = status;
  return r;
}

// Appends and does not replace: a name that is already there goes out twice.
HttpResponse &HttpResponse::withHeader(const QByteArray &name, const QByteArray &value) {
  headers.append(qMakePair(name, value));
  return *this;
}

HttpResponse &HttpResponse::withFile(std::unique_ptr<QFile> open) {
  // Measured from the current position: a 100-byte file at position 40 gives 60. It must come
  // before the move, which leaves `open` null.
  fileSize = open->size() - open->pos();
  file = std::move(open);
  return *this;
}

namespace {

const char *reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
    case 303:
      return "See Other";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 409:
      return "Conflict";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// The IMF-fixdate of the current second ("Sun, 06 Nov 1994 08:49:37 GMT"), made once a second per
// thread: clients measure the offset of their clocks from it.
const QByteArray &httpDate() {
  // One copy per thread needs no lock. The returned reference is to this thread's text, which a
  // call in a later second replaces.
  thread_local std::time_t second = -1;
  thread_local QByteArray text;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  if (now != second) {
    static const char *const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    // gmtime_r fills our own struct, not one shared between threads. The name tables keep the text
    // English whatever the locale.
    gmtime_r(&now, &utc);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    text = QByteArray(buffer);
    second = now;
  }
  return text;
}

}  // namespace

QByteArray HttpResponse::serialize(bool keepAlive) const {
  QByteArray out = head(keepAlive);
  // A 204 ends with its head: on a kept connection the client would take further bytes for the
  // next answer.
  if (status != 204) out += body;
  // Reads from the shared file and so moves its position; a second call would not get these bytes
  // again.
  if (status != 204 && file) out += file->read(fileSize);
  return out;
}

QByteArray HttpResponse::head(bool keepAlive) const {
  // Appended piece by piece into one buffer: no temporaries.
  const auto number = [](QByteArray &to, qint64 n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    to.append(digits, end - digits);
  };
  QByteArray out;
  out.reserve(256);
  out.append("HTTP/1.1 ");
  number(out, status);
  out.append(' ').append(reason(status)).append("\r\n");
  for (const auto &h : headers) out.append(h.first).append(": ").append(h.second).append("\r\n");
  out.append("Date: ").append(httpDate()).append("\r\n");
  if (status != 204 && status != 304) {
    out.append("Content-Length: ");
    // A body of 10 bytes and a file rest of 60 give 70. `fileSize` counts only while `file` is
    // set.
    number(out, body.size() + (file ? fileSize : 0));
    out.append("\r\n");
  }
  out.append(keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n");
  return out;
}
