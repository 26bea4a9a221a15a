#pragma once

#include "ProjectsTestSupport.h"
#include "SyncTestSupport.h"
#include "model/PermissionLevel.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <ostream>

class Membership;
class ModelContext;
class ModelStore;
class Project;
class Team;
class TeamMember;


// Local models for the member and team tests, built in an in-memory store.
namespace TeamTestSupport {

using SyncTestSupport::Machine;

QDateTime at(int minutes);
// A project owned by `ownerID` (none: no owner), optionally in `team` and private.
Project *project(ModelContext &context, const std::optional<QString> &ownerID, Team *team = nullptr,
                 bool isPrivate = false);
Membership *member(ModelContext &context, Project *project, const QString &userID, const QString &name,
                   PermissionLevel level, int joinedMinute, const std::optional<QString> &roleLabel = std::nullopt);
Team *team(ModelContext &context, const QString &name, PermissionLevel defaultLevel, const QString &myRole = QStringLiteral("member"));
TeamMember *teamMember(ModelContext &context, Team *team, const QString &userID, const QString &name,
                       const QString &teamRole, int joinedMinute, const std::optional<QString> &email = std::nullopt);

// Runs the event loop until `done` (or 15 s).
bool waitFor(const std::function<bool()> &done, int timeoutMs = 15000);

}  // namespace TeamTestSupport
