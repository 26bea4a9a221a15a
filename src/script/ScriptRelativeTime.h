#pragma once

#include <QDateTime>
#include <QString>

// "3 分钟前", "昨天": a time relative to now in the application language, named where the
// language has a name for it, in wide units.
QString relativeTimeText(const QDateTime &when, const QDateTime &now = QDateTime::currentDateTimeUtc());
