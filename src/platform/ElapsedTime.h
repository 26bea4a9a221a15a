#pragma once

#include <QDateTime>
#include <QString>

// How long ago `date` was, seen at `now`: "刚刚", "%lld 分钟前", "%lld 小时前", "%lld 天前" up to
// 30 days, then the month and day ("M/d").
QString elapsedTimeText(const QDateTime &date, const QDateTime &now);
