#pragma once

// What benches of a whole process share: a private home for its folders, and its resident memory
// as the kernel reports it.
#include <QByteArray>
#include <QFile>
#include <QLatin1String>
#include <QTemporaryDir>
#include <QtGlobal>

namespace benchprocess {

// The process's data, configuration and cache folders inside `home`; call before the application.
inline void useHome(const QTemporaryDir &home) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char *var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    qputenv(var, (home.path() + QLatin1Char('/') + QLatin1String(var)).toUtf8());
}

// A field of /proc/self/status in KiB: "VmRSS" (now) or "VmHWM" (peak).
inline long long statusKiB(const char *field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong();
  return 0;
}

// Starts a new peak: VmHWM from now on.
inline void resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace benchprocess
