#include "shootday/CallSheetPickPerson.h"

#include "model/Membership.h"
#include "model/ModelContext.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "model/ShootDayMember.h"
#include "model/Team.h"
#include "model/TeamMember.h"

#include <QSet>
#include <QUuid>
#include <algorithm>

namespace {

QString canonicalID(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace

QList<CallSheetPickPerson> CallSheetPickPerson::candidates(const Project *project, ModelContext &context) {
  QList<CallSheetPickPerson> result;
  if (project == nullptr) return result;
  QSet<QString> seen;
  const auto offer = [&](CallSheetPickPerson person) {
    const QString key = person.userID.toLower();
    if (!key.isEmpty()) {
      if (seen.contains(key)) return;
      seen.insert(key);
    }
    result.append(std::move(person));
  };
  for (const Membership *m : project->members()) {
    offer({QStringLiteral("m-") + canonicalID(m->remoteID()), m->userID(), m->displayName(),
           m->roleDisplayName().value_or(QString()), m->avatarPath(), m->joinedAt()});
  }
  if (const auto teamText = project->teamID()) {
    const QUuid teamID = QUuid::fromString(*teamText);
    if (!teamID.isNull()) {
      const Team *team = context.fetchFirst<Team>([&](const Team *t) { return t->remoteID() == teamID; });
      if (team != nullptr) {
        for (const TeamMember *tm : team->members()) {
          offer({QStringLiteral("t-") + canonicalID(tm->remoteID()), tm->userID(), tm->displayName(),
                 tm->roleLabel().value_or(QString()), tm->avatarPath(), tm->joinedAt()});
        }
      }
    }
  }
  std::stable_sort(result.begin(), result.end(),
                   [](const CallSheetPickPerson &a, const CallSheetPickPerson &b) { return a.sortKey < b.sortKey; });
  return result;
}

bool CallSheetPickPerson::isOnDay(const ShootDay *day) const {
  if (day == nullptr) return false;
  for (const ShootDayMember *entry : day->members()) {
    const QString entryUser = entry->userID().value_or(QString());
    if (!entryUser.isEmpty() && !userID.isEmpty()) {
      if (entryUser == userID) return true;
    } else if (entry->name() == name) {
      return true;
    }
  }
  return false;
}
