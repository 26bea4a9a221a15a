#pragma once

#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"

#include "auth/AuthService.h"
#include "backend/RealtimeSync.h"
#include "backend/SyncConnectivity.h"
#include "model/PermissionLevel.h"
#include "platform/Preferences.h"
#include "workspace/WorkspaceSeats.h"
#include "workspace/WorkspaceServices.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

// Readable QString values in GoogleTest failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) {
  *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}

class RootView;
class Team;

// One signed-in user of the stand-in with everything a root view works with: its own client,
// store (in memory), preferences, account session, realtime feed and reachability (fed by hand).
namespace WorkspaceTestSupport {

using SyncTestSupport::Machine;

struct Session {
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<AuthService> auth;
  std::unique_ptr<RealtimeSync> realtime;
  std::unique_ptr<SyncConnectivity> connectivity;

  ModelContext &context() { return machine->context(); }
  WorkspaceServices services();
  QString userText() const { return machine->userIDText(); }
};

// A new account, signed in, its session mirrored (waits for it).
std::unique_ptr<Session> signedIn(const char *tag);
// The same for an existing machine (its client stays signed in).
std::unique_ptr<Session> sessionFor(std::unique_ptr<Machine> machine);

// A root view of the session, shown at 1100 × 720 in a window of its own; with `sync` it starts
// its refresh and realtime hookup as the application does.
std::unique_ptr<RootView> showRootView(Session &session, WorkspaceSeats seats = {}, bool sync = false);

// A project in the local store (saved), owned by `ownerText` (upper-case id), clean.
Project *localProject(ModelContext &context, const QString &name, const std::optional<QString> &ownerText,
                      const std::optional<QString> &teamID = std::nullopt, bool isPrivate = false);
// A team in the local store with the user's role.
Team *localTeam(ModelContext &context, const QString &name, const QString &role,
                PermissionLevel defaultPermission = PermissionLevel::canEdit);
// A membership of `userText` (lower-cased) in the project.
void addMembership(ModelContext &context, Project *project, const QString &userText, PermissionLevel level);

}  // namespace WorkspaceTestSupport
