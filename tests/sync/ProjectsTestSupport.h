#pragma once

#include "SyncTestSupport.h"
#include "backend/BackendRequest.h"

#include <QJsonObject>
#include <exception>
#include <optional>
#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

class Project;
class Team;
class TeamMember;

// Helpers of the project, member and team sync tests.
namespace ProjectsTestSupport {

using SyncTestSupport::Machine;


// A project created on the stand-in by `owner` ("upsert_project") and the matching clean local
// project in the owner's store (owner id set, needsSync off).
Project *serverProject(Machine &owner, const QString &name = QStringLiteral("共享项目"));
// A new signed-in account with its "profiles" row (the app writes it at sign-in), no nickname.
std::unique_ptr<Machine> newMember(const char *tag);
// Sets the account's nickname in "profiles" (the e-mail is filled by the server).
void setNickname(Machine &machine, const QString &nickname);
// A nickname no other test uses.
QString uniqueName(const char *tag);

// The machine's local team with this server id, if any.
Team *teamByID(Machine &machine, const QUuid &id);
// The team's live member with this user id (any letter case), if any.
TeamMember *memberOf(Team *team, const QString &userID);

// Records the procedure calls a machine sends and lets a test answer some of them itself.
// Installed as the client's transport; everything not answered goes to the stand-in.
class CallRecorder {
public:
  explicit CallRecorder(Machine &machine);
  struct Call {
    QString procedure;  // "rpc/<name>" or the table path
    QByteArray method;
    QJsonObject params;
  };
  QList<Call> calls;
  // Return a response to answer a call instead of the stand-in; nothing to let it through.
  std::function<std::optional<BackendResponse>(const BackendRequest &)> intercept;
  // Runs before a call goes out (or is answered).
  std::function<void(const BackendRequest &)> beforeSend;
  // Runs with the stand-in's answer to a call that went out.
  std::function<void(const BackendRequest &, const BackendResponse &)> afterAnswer;
  int count(const QString &rpcName) const;
  QList<QJsonObject> paramsOf(const QString &rpcName) const;

private:
  static QCoro::Task<BackendResponse> handle(CallRecorder *self, BackendRequest request);
  BackendTransport m_real;
};

// An error answer of the stand-in's shape.
BackendResponse errorResponse(int status, const QString &code, const QString &message);

}  // namespace ProjectsTestSupport
