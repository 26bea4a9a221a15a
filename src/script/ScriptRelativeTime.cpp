#include "script/ScriptRelativeTime.h"

#include "platform/RelativeTime.h"

QString relativeTimeText(const QDateTime &when, const QDateTime &now) {
  return relativeTimeText(when, now, RelativeTimeStyle::named);
}
