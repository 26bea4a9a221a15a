#include "platform/ElapsedTime.h"

#include "platform/Tr.h"

#include <QLocale>

QString elapsedTimeText(const QDateTime &date, const QDateTime &now) {
  const double elapsed = double(date.msecsTo(now)) / 1000.0;
  if (elapsed < 60) return qvtr("刚刚");
  if (elapsed < 3600) return qvtr("%lld 分钟前", qint64(elapsed / 60));
  if (elapsed < 86400) return qvtr("%lld 小时前", qint64(elapsed / 3600));
  if (elapsed < 2592000) return qvtr("%lld 天前", qint64(elapsed / 86400));
  return QLocale::system().toString(date.toLocalTime(), QStringLiteral("M/d"));
}
