#include "collab/ClientReviewSync.h"

#include "backend/BackendClient.h"
#include "backend/BackendError.h"
#include "backend/BackendTime.h"
#include "backend/StrictJson.h"
#include "platform/Tr.h"
#include "sync/InviteSync.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ClientReviewSync {

namespace {

bool flag(const QJsonObject &object, const char *key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isBool()) throw BackendError::decoding(QStringLiteral("%1: expected a flag").arg(QLatin1String(key)));
  return value.toBool();
}

QJsonArray list(const QJsonObject &object, const char *key) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isArray()) throw BackendError::decoding(QStringLiteral("%1: expected a list").arg(QLatin1String(key)));
  return value.toArray();
}

template <typename Row>
QList<Row> rows(const QJsonArray &array) {
  return decodeRows<Row>(QJsonValue(array));
}

QJsonObject answerObject(const QJsonValue &answer) {
  if (!answer.isObject()) throw BackendError::decoding(QStringLiteral("expected an object"));
  return answer.toObject();
}

}  // namespace

Version Version::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  Version v;
  v.id = json.uuid(QLatin1String("id"));
  v.version = json.integer(QLatin1String("version"));
  v.title = json.text(QLatin1String("title"));
  v.token = json.text(QLatin1String("token"));
  v.ready = flag(object, "ready");
  v.enabled = flag(object, "enabled");
  v.expires_at = json.text(QLatin1String("expires_at"));
  v.unresolved = json.integer(QLatin1String("unresolved"));
  v.approvals = json.integer(QLatin1String("approvals"));
  return v;
}

bool Version::isExpired(const QDateTime &now) const {
  const auto at = parseBackendTimestamp(std::optional<QString>(expires_at));
  return !at || *at <= now;
}

QUrl Version::reviewURL(const BackendClient &client) const {
  return InviteSync::webLink(QStringLiteral("/r/"), token, client);
}

ReviewShot ReviewShot::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  return {json.uuid(QLatin1String("id")), json.text(QLatin1String("shot_number")), json.text(QLatin1String("content"))};
}

Feedback Feedback::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  Feedback f;
  f.id = json.uuid(QLatin1String("id"));
  f.author_name = json.text(QLatin1String("author_name"));
  f.shot_id = json.optionalUuid(QLatin1String("shot_id"));
  f.kind = json.text(QLatin1String("kind"));
  f.body = json.text(QLatin1String("body"));
  f.reply = json.text(QLatin1String("reply"));
  f.resolved = flag(object, "resolved");
  f.created_at = json.text(QLatin1String("created_at"));
  return f;
}

Detail Detail::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  Detail d;
  d.id = json.uuid(QLatin1String("id"));
  d.version = json.integer(QLatin1String("version"));
  d.title = json.text(QLatin1String("title"));
  d.shots = rows<ReviewShot>(list(object, "shots"));
  d.feedback = rows<Feedback>(list(object, "feedback"));
  return d;
}

Published Published::fromJson(const QJsonObject &object) {
  const StrictJson json(object);
  return {json.uuid(QLatin1String("id")), json.text(QLatin1String("token")), json.integer(QLatin1String("version"))};
}

QCoro::Task<QList<Version>> listVersions(QUuid projectID, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), StrictJson::uuidText(projectID));
  const QString procedure = QStringLiteral("list_project_reviews");
  const QJsonValue answer = co_await client.rpc(procedure, params);
  co_return decodeRows<Version>(answer);
}

QCoro::Task<Detail> fetchDetail(QUuid reviewID, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_review_id"), StrictJson::uuidText(reviewID));
  const QString procedure = QStringLiteral("get_project_review");
  const QJsonValue answer = co_await client.rpc(procedure, params);
  co_return Detail::fromJson(answerObject(answer));
}

QCoro::Task<Published> publish(QUuid projectID, QUuid requestID, QString title, BackendClient &client) {
  QJsonObject body;
  body.insert(QStringLiteral("projectId"), StrictJson::uuidText(projectID));
  body.insert(QStringLiteral("requestId"), StrictJson::uuidText(requestID));
  body.insert(QStringLiteral("title"), title);
  const QString function = QStringLiteral("review-publish");
  const QJsonValue answer = co_await client.invokeFunctionJson(function, body);
  co_return Published::fromJson(answerObject(answer));
}

QCoro::Task<> setEnabled(QUuid reviewID, bool enabled, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_review_id"), StrictJson::uuidText(reviewID));
  params.insert(QStringLiteral("p_enabled"), enabled);
  const QString procedure = QStringLiteral("set_project_review_enabled");
  co_await client.rpc(procedure, params);
}

QCoro::Task<> deleteVersion(QUuid projectID, QUuid reviewID, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_project_id"), StrictJson::uuidText(projectID));
  params.insert(QStringLiteral("p_review_id"), StrictJson::uuidText(reviewID));
  const QString procedure = QStringLiteral("delete_project_review");
  co_await client.rpc(procedure, params);
}

QCoro::Task<> resolveFeedback(QUuid feedbackID, QString reply, bool resolved, BackendClient &client) {
  QJsonObject params;
  params.insert(QStringLiteral("p_feedback_id"), StrictJson::uuidText(feedbackID));
  params.insert(QStringLiteral("p_reply"), reply);
  params.insert(QStringLiteral("p_resolved"), resolved);
  const QString procedure = QStringLiteral("resolve_review_feedback");
  co_await client.rpc(procedure, params);
}

QString errorMessage(const std::exception &error) {
  const auto *backend = dynamic_cast<const BackendError *>(&error);
  const QString description = backend ? backend->message() : QString::fromUtf8(error.what());
  if (description.contains(QLatin1String("Could not find the function")))
    return qvtr("客户审阅服务尚未就绪，请稍后再试。");
  if (backend && backend->kind() == BackendError::Kind::http &&
      backend->code() == QLatin1String("functions_http_error")) {
    const QJsonDocument document = QJsonDocument::fromJson(backend->body());
    const QJsonObject object = document.object();
    bool allText = document.isObject() && !object.isEmpty();
    for (auto it = object.begin(); allText && it != object.end(); ++it) allText = it->isString();
    if (allText && object.contains(QLatin1String("error"))) return object.value(QLatin1String("error")).toString();
  }
  return description;
}

QString errorMessage(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return errorMessage(e);
  } catch (...) {
    return QString();
  }
}

}  // namespace ClientReviewSync
