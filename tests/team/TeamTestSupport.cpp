#include "TeamTestSupport.h"

#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/RoleTag.h"
#include "model/Team.h"
#include "model/TeamMember.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimeZone>
#include <QUuid>

namespace TeamTestSupport {

QDateTime at(int minutes) { return QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).addSecs(minutes * 60); }

Project *project(ModelContext &context, const std::optional<QString> &ownerID, Team *team, bool isPrivate) {
  auto *p = new Project(QStringLiteral("片子"), ProjectType::film, ProjectOrientation::landscape, QString(), std::nullopt,
                        at(0));
  context.insert(p);
  p->setOwnerID(ownerID);
  if (team) p->setTeamID(team->remoteID().toString(QUuid::WithoutBraces).toUpper());
  p->setVisibilityRawValue(isPrivate ? QStringLiteral("private") : QStringLiteral("team"));
  return p;
}

Membership *member(ModelContext &context, Project *project, const QString &userID, const QString &name,
                   PermissionLevel level, int joinedMinute, const std::optional<QString> &roleLabel) {
  auto *m = new Membership(QUuid::createUuid(), userID, name, std::nullopt, RoleTags::fromLabelOrRaw(roleLabel), roleLabel,
                           level, at(joinedMinute));
  context.insert(m);
  m->setProject(project);
  return m;
}

Team *team(ModelContext &context, const QString &name, PermissionLevel defaultLevel, const QString &myRole) {
  auto *t = new Team(QUuid::createUuid(), name, std::nullopt, defaultLevel, myRole, at(0), std::nullopt);
  context.insert(t);
  return t;
}

TeamMember *teamMember(ModelContext &context, Team *team, const QString &userID, const QString &name,
                       const QString &teamRole, int joinedMinute, const std::optional<QString> &email) {
  auto *m = new TeamMember(QUuid::createUuid(), userID, name, email, std::nullopt, std::nullopt, std::nullopt, teamRole,
                           at(joinedMinute));
  context.insert(m);
  m->setTeam(team);
  return m;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs) { return SyncTestSupport::waitUntil(done, timeoutMs); }

}  // namespace TeamTestSupport
