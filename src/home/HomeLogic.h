#pragma once

#include "library/ProjectCardSnapshot.h"

#include <QDateTime>
#include <QList>
#include <QString>

class ModelContext;
class Project;
class ShootDay;

// The home page's derived data and texts, recomputed at each redraw.
namespace HomeLogic {

inline constexpr int kRecentLimit = 6;

// One snapshot per live project, latest activity first; equal times by the upper-case id text.
QList<ProjectCardSnapshot> snapshots(const QList<Project *> &projects);
// The first live project whose id is `id`.
Project *projectWithID(const QList<Project *> &projects, const QUuid &id);

// "早上好" 5–11, "下午好" 12–17, "晚上好" 18–22, "夜深了" 23–4.
QString greetingText(int hour);
// The date with the language's "M 月 d 日 EEEE" pattern.
QString todayText(const QDateTime &now);
// "刚刚", "%lld 分钟前", "%lld 小时前", "%lld 天前", else "M/d".
QString relativeTimeText(const QDateTime &date, const QDateTime &now);

// Live shoot days of the user's own store dated from the start of today on, earliest first (days
// of equal date in store order).
QList<ShootDay *> upcomingShootDays(ModelContext &context, const QDateTime &now);

}  // namespace HomeLogic
