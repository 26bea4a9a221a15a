#include "home/HomeLogic.h"

#include "platform/ElapsedTime.h"

#include "library/ProjectInfoCard.h"
#include "model/ModelContext.h"
#include "model/ModelText.h"
#include "model/Project.h"
#include "model/ShootDay.h"
#include "platform/Tr.h"

#include <QLocale>
#include <algorithm>

namespace HomeLogic {

QList<ProjectCardSnapshot> snapshots(const QList<Project *> &projects) {
  QList<ProjectCardSnapshot> out = ProjectCardSnapshot::makeAll(projects);
  std::stable_sort(out.begin(), out.end(), [](const ProjectCardSnapshot &a, const ProjectCardSnapshot &b) {
    if (a.lastActivity != b.lastActivity) return a.lastActivity > b.lastActivity;
    return a.id.toString(QUuid::WithoutBraces).toUpper() < b.id.toString(QUuid::WithoutBraces).toUpper();
  });
  return out;
}

Project *projectWithID(const QList<Project *> &projects, const QUuid &id) {
  for (Project *p : projects)
    if (p && p->isLive() && p->remoteID() == id) return p;
  return nullptr;
}

QString greetingText(int hour) {
  if (hour >= 5 && hour <= 11) return qvtr("早上好");
  if (hour >= 12 && hour <= 17) return qvtr("下午好");
  if (hour >= 18 && hour <= 22) return qvtr("晚上好");
  return qvtr("夜深了");
}

QString todayText(const QDateTime &now) { return formatWithPattern(now, qvtr("M 月 d 日 EEEE")); }

QString relativeTimeText(const QDateTime &date, const QDateTime &now) { return elapsedTimeText(date, now); }

QList<ShootDay *> upcomingShootDays(ModelContext &context, const QDateTime &now) {
  const QDateTime start(now.toLocalTime().date(), QTime(0, 0));
  QList<ShootDay *> days = context.fetch<ShootDay>([](const ShootDay *d) { return d->isLive(); });
  std::stable_sort(days.begin(), days.end(), [](const ShootDay *a, const ShootDay *b) { return a->date() < b->date(); });
  QList<ShootDay *> out;
  for (ShootDay *d : days)
    if (d->date() >= start) out.append(d);
  return out;
}

QString firstGrapheme(const QString &name) { return ModelText::firstGrapheme(name); }

}  // namespace HomeLogic
