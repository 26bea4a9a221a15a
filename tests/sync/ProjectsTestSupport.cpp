/*
 * Seeds accounts and projects for the sync tests and puts a recorder between a machine's client
 * and the network. The seeding helpers use the machine's own client, so a recorder installed on it
 * beforehand logs their requests as well. Once installed, handle() receives each request, logs it
 * if it is a REST call, and lets the test's hooks answer it or passes it on to sendOverNetwork.
 * The client's transport holds a plain pointer to the recorder, so the recorder must outlive the
 * requests sent through that client.
 */
#include "ProjectsTestSupport.h"

#include "backend/BackendClient.h"
#include "backend/BackendTime.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/Team.h"
#include "model/TeamMember.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>
#include <qcoro/qcoronetworkreply.h>

namespace ProjectsTestSupport {

namespace {

// Redirects are not followed: a 3xx answer comes back with its own status, as the client asked for
// it. The request is taken by value because the coroutine frame must keep it alive across the
// wait.
QCoro::Task<BackendResponse> sendOverNetwork(QNetworkAccessManager *network, BackendRequest request) {
  QNetworkRequest req(request.url);
  for (const auto &[name, value] : request.headers) req.setRawHeader(name, value);
  req.setTransferTimeout(request.timeoutMs);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QNetworkReply *reply = network->sendCustomRequest(req, request.method, request.body);
  co_await qCoro(reply).waitForFinished();
  BackendResponse response;
  response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  response.body = reply->readAll();
  for (const auto &pair : reply->rawHeaderPairs()) response.headers.append(pair);
  const auto error = reply->error();
  const QString text = reply->errorString();
  reply->deleteLater();
  // Without an HTTP answer (connection refused, timeout) the status attribute is empty and toInt()
  // gives 0, which becomes an exception. A 404 or 500 has a status and is returned as an ordinary
  // response.
  if (response.status == 0) throw BackendError::fromNetwork(error, text);
  co_return response;
}

}  // namespace

Project *serverProject(Machine &owner, const QString &name) {
  // The local project comes first because the server row is created under its remoteID, so both
  // sides name the same project.
  Project *project = SyncTestSupport::addProject(owner.context(), name);
  QJsonObject params{{QStringLiteral("p_id"), project->remoteID().toString(QUuid::WithoutBraces).toUpper()},
                     {QStringLiteral("p_name"), name},
                     {QStringLiteral("p_type"), QStringLiteral("ad")},
                     {QStringLiteral("p_orientation"), QStringLiteral("landscape")},
                     {QStringLiteral("p_client"), QStringLiteral("客户")},
                     {QStringLiteral("p_shooting_date"), QJsonValue(QJsonValue::Null)}};
  await(owner.client->rpc(QStringLiteral("upsert_project"), params));
  project->setOwnerID(owner.userIDText());
  project->setNeedsSync(false);
  owner.context().save();
  return project;
}

std::unique_ptr<Machine> newMember(const char *tag) {
  auto machine = SyncTestSupport::newUser(tag);
  QJsonObject record{{QStringLiteral("id"), machine->userIDText()}};
  await(machine->client->from(QStringLiteral("profiles")).upsert(record, QStringLiteral("id")).execute());
  return machine;
}

void setNickname(Machine &machine, const QString &nickname) {
  QJsonObject record{{QStringLiteral("id"), machine.userIDText()}, {QStringLiteral("display_name"), nickname}};
  await(machine.client->from(QStringLiteral("profiles")).upsert(record, QStringLiteral("id")).execute());
}

// Ten hex digits of a fresh UUID follow the tag, as in "nick-3f9a0c71be".
QString uniqueName(const char *tag) {
  return QStringLiteral("%1-%2").arg(QLatin1String(tag), QUuid::createUuid().toString(QUuid::Id128).left(10));
}

CallRecorder::CallRecorder(Machine &machine) {
  // Parented to the client, so the manager lives as long as the transport that uses it.
  auto *network = new QNetworkAccessManager(machine.client.get());
  m_real = [network](BackendRequest request) { return sendOverNetwork(network, std::move(request)); };
  // Not a coroutine itself: the client may copy the transport, so the work runs in handle().
  machine.client->setTransport([this](BackendRequest request) { return handle(this, std::move(request)); });
}

// The order is log, beforeSend, intercept, network. An intercepted call is therefore logged and
// seen by beforeSend, but afterAnswer does not run for it.
QCoro::Task<BackendResponse> CallRecorder::handle(CallRecorder *self, BackendRequest request) {
  const QString path = request.url.path();
  const qsizetype rest = path.indexOf(QLatin1String("/rest/v1/"));
  if (rest >= 0) {
    Call call;
    // The marker is 9 characters long, so "/rest/v1/rpc/upsert_project" is logged as
    // "rpc/upsert_project". Paths without it are not logged but still reach the hooks.
    call.procedure = path.mid(rest + 9);
    call.method = request.method;
    call.params = QJsonDocument::fromJson(request.body).object();
    self->calls.append(call);
  }
  if (self->beforeSend) self->beforeSend(request);
  if (self->intercept) {
    if (auto answer = self->intercept(request)) co_return *answer;
  }
  BackendTransport real = self->m_real;
  if (!self->afterAnswer) co_return co_await real(std::move(request));
  // The request is moved into the call, so the hook needs its own copy. If the call throws,
  // afterAnswer is skipped.
  const BackendRequest sent = request;
  const BackendResponse response = co_await real(std::move(request));
  self->afterAnswer(sent, response);
  co_return response;
}

int CallRecorder::count(const QString &rpcName) const { return int(paramsOf(rpcName).size()); }

QList<QJsonObject> CallRecorder::paramsOf(const QString &rpcName) const {
  QList<QJsonObject> out;
  for (const Call &call : calls)
    if (call.procedure == QStringLiteral("rpc/") + rpcName) out.append(call.params);
  return out;
}

BackendResponse errorResponse(int status, const QString &code, const QString &message) {
  BackendResponse response;
  response.status = status;
  response.body = QJsonDocument(QJsonObject{{QStringLiteral("code"), code},
                                            {QStringLiteral("message"), message},
                                            {QStringLiteral("details"), QJsonValue(QJsonValue::Null)},
                                            {QStringLiteral("hint"), QJsonValue(QJsonValue::Null)}})
                      .toJson(QJsonDocument::Compact);
  response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
  return response;
}

Team *teamByID(Machine &machine, const QUuid &id) {
  return machine.context().fetchFirst<Team>([&](const Team *t) { return t->remoteID() == id; });
}

// Accepts a null team, so the result of teamByID can be passed straight in.
TeamMember *memberOf(Team *team, const QString &userID) {
  if (!team) return nullptr;
  for (TeamMember *m : team->members())
    if (m->isLive() && m->userID().compare(userID, Qt::CaseInsensitive) == 0) return m;
  return nullptr;
}

}  // namespace ProjectsTestSupport
