#pragma once

#include <QDateTime>
#include <QString>

// A time relative to now in the application language, in wide units ("5 minutes ago", "5分钟前").
// `named` uses the language's own word where it has one ("昨天", "yesterday"); otherwise the
// phrase always carries the number ("1天前", "1 day ago"). The unit is the largest one the distance
// fills: seconds, minutes, hours, days, weeks, months (30 days), years (365 days).
enum class RelativeTimeStyle { named, numeric };
QString relativeTimeText(const QDateTime &when, const QDateTime &now, RelativeTimeStyle style);
