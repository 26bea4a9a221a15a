#include "script/ScriptCountText.h"

#include "platform/LanguagePreferences.h"
#include "platform/Tr.h"

#include <QLocale>

QString characterCountText(qint64 count) { return qvtr("%@ 字", appLocale().toString(count)); }

QString readingTimeText(qint64 seconds) {
  if (seconds < 60) return qvtr("不足 1 分钟");
  const qint64 minutes = seconds / 60, rest = seconds % 60;
  if (rest != 0) return qvtr("约 %lld 分 %lld 秒", minutes, rest);
  return qvtr("约 %lld 分钟", minutes);
}
