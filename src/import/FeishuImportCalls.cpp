/*
 * Sends the import's requests to one backend function and turns the answers into typed values. The
 * request functions build a body with an action name and pass it to invoke, which returns the raw
 * answer or throws. HTTP error answers become a Failure through failureFromAnswer, while other
 * backend errors keep their type. The decoders are strict and throw at the first wrong field, and
 * describe turns whatever was thrown into text for the user.
 */
#include "import/FeishuImportCalls.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "platform/Tr.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace FeishuImportCalls {

namespace {

QJsonObject objectOf(const QByteArray &body) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) throw BackendError::decoding(QStringLiteral("feishu-import answer"));
  return doc.object();
}

// A missing key reads as undefined and so fails like null or a number does. An empty string
// passes.
QString requiredString(const QJsonObject &o, const char *key) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isString()) throw BackendError::decoding(QString::fromLatin1(key));
  return v.toString();
}

// A number sent as text, such as "7200" in quotes, is refused; the range isn't checked.
double requiredNumber(const QJsonObject &o, const char *key) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isDouble()) throw BackendError::decoding(QString::fromLatin1(key));
  return v.toDouble();
}

// One item that isn't a string rejects the whole list, while an empty array is a valid empty list.
// `what` only names the field in the error.
QStringList stringList(const QJsonValue &value, const char *what) {
  if (!value.isArray()) throw BackendError::decoding(QString::fromLatin1(what));
  QStringList out;
  for (const QJsonValue &item : value.toArray()) {
    if (!item.isString()) throw BackendError::decoding(QString::fromLatin1(what));
    out.append(item.toString());
  }
  return out;
}

}  // namespace

// m_utf8 is built from the member because the parameter has been moved from by then; this relies
// on m_message being declared first. Holding the bytes keeps the pointer from what() valid as long
// as the exception lives.
Failure::Failure(QString code, QString message)
    : m_code(std::move(code)), m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

Failure failureFromAnswer(int status, const QByteArray &body) {
  // A body that isn't a JSON object gives an empty one here instead of an error, so the fallbacks
  // below apply.
  const QJsonDocument doc = QJsonDocument::fromJson(body);
  const bool hasBody = doc.isObject();
  const QJsonObject o = doc.object();
  const QJsonValue code = o.value(QLatin1String("code"));
  const QJsonValue error = o.value(QLatin1String("error"));
  // A 404 that does carry a string code goes on to the general case and keeps that code.
  if (status == 404 && (!hasBody || !code.isString()))
    return Failure(QStringLiteral("not_configured"), qvtr("飞书导入还没有在服务器上开通。"));
  // Code and text fall back separately: a 502 with an HTML page gives "http_502" and the general
  // text, and a body with only a code keeps it beside the general text.
  return Failure(code.isString() ? code.toString() : QStringLiteral("http_%1").arg(status),
                 error.isString() ? error.toString() : qvtr("飞书导入失败，请稍后重试。"));
}

ConfigResponse decodeConfig(const QByteArray &body) {
  const QJsonObject o = objectOf(body);
  return {requiredString(o, "appId"), requiredString(o, "scopes")};
}

TokenResponse decodeToken(const QByteArray &body) {
  const QJsonObject o = objectOf(body);
  TokenResponse t;
  t.accessToken = requiredString(o, "accessToken");
  // Absent and null both leave the token unset, which makes StoredTokens::fromResponse keep the
  // previous one. Any other type is an error.
  const QJsonValue refresh = o.value(QLatin1String("refreshToken"));
  if (refresh.isString())
    t.refreshToken = refresh.toString();
  else if (!refresh.isUndefined() && !refresh.isNull())
    throw BackendError::decoding(QStringLiteral("refreshToken"));
  t.expiresIn = requiredNumber(o, "expiresIn");
  // Required even when the answer brings no refresh token.
  t.refreshExpiresIn = requiredNumber(o, "refreshExpiresIn");
  return t;
}

FeishuDocImport::Document decodeDocument(const QByteArray &body) {
  const QJsonObject o = objectOf(body);
  FeishuDocImport::Document d;
  d.title = requiredString(o, "title");
  d.headers = stringList(o.value(QLatin1String("headers")), "headers");
  const QJsonValue rows = o.value(QLatin1String("rows"));
  if (!rows.isArray()) throw BackendError::decoding(QStringLiteral("rows"));
  // One malformed row rejects the whole document. Row lengths aren't compared with the headers;
  // makeStoryboard checks its column indexes itself.
  for (const QJsonValue &item : rows.toArray()) {
    if (!item.isObject()) throw BackendError::decoding(QStringLiteral("rows"));
    const QJsonObject r = item.toObject();
    FeishuDocImport::Document::Row row;
    row.cells = stringList(r.value(QLatin1String("cells")), "cells");
    const QJsonValue images = r.value(QLatin1String("images"));
    if (!images.isArray()) throw BackendError::decoding(QStringLiteral("images"));
    // A column without pictures must be an empty array; null would throw.
    for (const QJsonValue &cell : images.toArray()) row.images.append(stringList(cell, "images"));
    d.rows.append(row);
  }
  return d;
}

// `client` is held by reference across the await and must outlive the task, while the body is the
// coroutine's own copy.
QCoro::Task<QByteArray> invoke(BackendClient &client, QJsonObject body) {
  const QString name = QStringLiteral("feishu-import");
  try {
    QCoro::Task<QByteArray> call = client.invokeFunction(name, body);
    const QByteArray answer = co_await call;
    co_return answer;
  } catch (const BackendError &e) {
    // Only an HTTP error has a status and body to read. The bare throw passes the others on
    // unchanged.
    if (e.kind() != BackendError::Kind::http) throw;
    throw failureFromAnswer(e.httpStatus(), e.body());
  }
}

// Can fail in two ways: with what invoke throws, or with a decoding error when the answer has the
// wrong shape.
QCoro::Task<FeishuDocImport::Document> requestDocument(BackendClient &client, QString accessToken, QString url) {
  QJsonObject body{{QStringLiteral("action"), QStringLiteral("document")},
                   {QStringLiteral("accessToken"), accessToken},
                   {QStringLiteral("url"), url}};
  QCoro::Task<QByteArray> call = invoke(client, body);
  const QByteArray answer = co_await call;
  co_return decodeDocument(answer);
}

QCoro::Task<QByteArray> requestMedia(BackendClient &client, QString accessToken, QString fileToken) {
  QJsonObject body{{QStringLiteral("action"), QStringLiteral("media")},
                   {QStringLiteral("accessToken"), accessToken},
                   {QStringLiteral("fileToken"), fileToken}};
  QCoro::Task<QByteArray> call = invoke(client, body);
  const QByteArray answer = co_await call;
  // Handed on undecoded; nothing here checks that the bytes are a picture.
  co_return answer;
}

// Tells the types apart at run time, so errors must be caught by reference: a copy as
// std::exception would always get the general text.
QString describe(const std::exception &error) {
  if (const auto *failure = dynamic_cast<const Failure *>(&error)) return failure->message();
  if (const auto *backend = dynamic_cast<const BackendError *>(&error)) {
    // Among backend errors only network ones show their own message. The rest, such as decoding
    // errors that name a JSON key, get the general text.
    if (backend->kind() == BackendError::Kind::network) return backend->message();
  }
  return qvtr("飞书导入失败，请稍后重试。");
}

}  // namespace FeishuImportCalls
